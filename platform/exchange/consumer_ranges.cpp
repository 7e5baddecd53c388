// The consumer model's ranges for the values it and the main program exchange.
#include "platform/exchange/consumer_ranges.h"

#include <cmath>

namespace exchange {

bool AboveLowest(const ConsumerRange& range, double value, bool mayBeUnused) {
    return value > 0 || (value == 0 && mayBeUnused && range.zeroWhenUnused);
}

bool TooLarge(const ConsumerRange& range, double value) {
    return value > range.most || !std::isfinite(value * range.scale);
}

}  // namespace exchange
