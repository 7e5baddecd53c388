// The ranges the consumer model runs the values in that it and the main program hand each other:
// the consumer's checks before a run and the main program's reading of the model's answer judge
// a value by the same entry, so a value one program refuses the other never takes.
#pragma once

#include <cstddef>
#include <limits>

namespace exchange {

// One value of the consumer model's case.
struct ConsumerRange {
    double most;  // the largest value taken by itself
    // The model works with the value times this (hours a day, days a year): a value whose product
    // is past what a number holds would reach the model as infinite, and is too large.
    double scale;
    // A value only some products use (the inhalation rate for those breathed in, the surface areas
    // for those on the skin): the other products carry what they were given, 0 among it.
    bool zeroWhenUnused;
};

inline constexpr double kNoMost = std::numeric_limits<double>::max();
inline constexpr double kHoursPerDay = 24;
inline constexpr double kDaysPerYear = 365.25;

inline constexpr ConsumerRange kWeightFraction{1, 1, false};
inline constexpr ConsumerRange kBodyWeight{kNoMost, 1, false};
inline constexpr ConsumerRange kInhalationRate{kNoMost, kHoursPerDay, true};         // m3/hr
inline constexpr ConsumerRange kChronicAveragingTime{kNoMost, kDaysPerYear, false};  // years
inline constexpr ConsumerRange kSurfaceAreaRatio{kNoMost, 1, true};
// At most the chronic averaging time besides, which bounds it.
inline constexpr ConsumerRange kExposureDuration{kNoMost, 1, false};  // years

// Greater than 0 (or 0, for a value the product need not use).
bool AboveLowest(const ConsumerRange& range, double value, bool mayBeUnused = false);
// Larger than the most taken, or past what a number holds once scaled.
bool TooLarge(const ConsumerRange& range, double value);

// The longest answer file (nyrout.txt) the consumer model writes is some hundreds of bytes a line
// for a few lines; a file longer than this is no answer of the model's and is not read further.
inline constexpr std::size_t kLongestConsumerAnswer = 64 * 1024;

}  // namespace exchange
