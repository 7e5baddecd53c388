// The shipped reference tables of the consumer program as the test reads them itself: a
// product's defaults and its weight-fraction lines, for holding a run's inputs to where they
// must come from.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace consumer_stateful {

// The inputs a product's defaults give, by the case table's field positions (case_row.h), with
// the room of use and the start hour under the keys below.
inline constexpr int kRoomKey = -1;
inline constexpr int kStartKey = -2;
std::map<int, double> ProductDefaults(const std::string& tablesFolder, const std::string& product);

// The weight-fraction lines of a product, in the order the list shows them: (median, 90th %).
std::vector<std::pair<double, double>> WeightFractionLines(const std::string& tablesFolder,
                                                           const std::string& product);

}  // namespace consumer_stateful
