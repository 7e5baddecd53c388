// Fuzz target: chimra.out as the input form reads the predictor's answer; a complete answer has
// a stability class 0 to 5 and four concentrations air can hold, and anything else is refused
// with a reason.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "releases/predictor_exchange.h"

namespace {

bool AirCanHold(double value) {
    return std::isfinite(value) && value >= 0 && value <= kMostAirConcentration;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    if (std::optional<PredictorAnswer> answer = ParsePredictorAnswer(text, &fault)) {
        if (answer->StabilityClass < 0 || answer->StabilityClass > 5 ||
            !AirCanHold(answer->StackAnnual) || !AirCanHold(answer->StackMax24Hour) ||
            !AirCanHold(answer->FugitiveAnnual) || !AirCanHold(answer->FugitiveMax24Hour) ||
            answer->MetClass.size() > 200 || !fault.empty())
            std::abort();
    } else if (fault.empty()) {
        std::abort();
    }
    return 0;
}
