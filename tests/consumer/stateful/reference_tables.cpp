// Reading the product defaults and the weight-fraction lines from the tables' bytes.
#include "tests/consumer/stateful/reference_tables.h"

#include <cstdlib>
#include <sstream>

#include "tests/consumer/stateful/case_row.h"
#include "tests/consumer/stateful/dbf_rows.h"

namespace consumer_stateful {
namespace {

DbfTable TableOf(const std::string& path) {
    return ParseDbf(FileBytes(path).value_or(""));
}

double Number(const std::string& cell) {
    return std::strtod(cell.c_str(), nullptr);
}

// The room's air volume (m3) the program takes for the room of use.
double RoomVolume(int room) {
    switch (room) {
        case 1:
        case 2:
        case 5:
            return 36.0;
        case 3:
            return 18.0;
        case 4:
            return 48.0;
        default:
            return 2.4;
    }
}

}  // namespace

std::map<int, double> ProductDefaults(const std::string& tablesFolder, const std::string& product) {
    std::map<int, double> defaults;
    for (const auto& cells : TableOf(tablesFolder + "cnsmrdef.dbf").rows) {
        if (cells.size() < 14 || cells[0] != product)
            continue;
        // Columns: name, events, mass central and high end, duration central and high end, air
        // exchange, amount on skin, years, SA/BW body and hands, dermal duration, room, start.
        const std::pair<int, size_t> columns[] = {{fEvents, 1},   {9, 2},         {10, 3},
                                                  {11, 4},        {12, 5},        {14, 6},
                                                  {kRoomKey, 12}, {kStartKey, 13}};
        for (const auto& [field, column] : columns)
            defaults[field] = Number(cells[column]);
        defaults[17] = RoomVolume(static_cast<int>(defaults[kRoomKey]));
        defaults[fAmountOnSkin] = Number(cells[7]);
        defaults[fDermalDuration] = Number(cells[11]);
        // The dermal frequency is the product's events, but for laundry: once a week.
        defaults[fFrequencyBody] = product == "Laundry Detergent" ? 52 : defaults[fEvents];
        break;
    }
    return defaults;
}

std::vector<std::pair<double, double>> WeightFractionLines(const std::string& tablesFolder,
                                                           const std::string& product) {
    std::vector<std::pair<double, double>> lines;
    for (const auto& cells : TableOf(tablesFolder + "wtfract.dbf").rows) {
        if (cells.size() < 2 || cells[0] != product)
            continue;
        // The line names the ingredient, then its median and 90th percentile.
        std::istringstream words(cells[1]);
        std::vector<std::string> all;
        for (std::string word; words >> word;)
            all.push_back(word);
        if (all.size() >= 2)
            lines.push_back({Number(all[all.size() - 2]), Number(all.back())});
    }
    return lines;
}

}  // namespace consumer_stateful
