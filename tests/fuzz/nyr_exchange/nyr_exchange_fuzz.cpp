// Fuzz target: the consumer model's answer file (nyrout.txt) as the main program reads it. An
// answer read holds only values the consumer model runs, none too large for it; a refusal is a
// short message whatever the file holds, and a file longer than any answer is never taken.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/exchange/consumer_ranges.h"
#include "shell/consumer_exchange.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto values = ParseNyrOutput(std::string(fuzz::AsText(data, size)), error);
    // "line N holds the <longest name> <number>, ..." with a line quoted by its start only.
    if (!values && (error.empty() || error.size() > 160))
        std::abort();
    if (values && size > exchange::kLongestConsumerAnswer)
        std::abort();
    if (values) {
        if (exchange::TooLarge(exchange::kInhalationRate, values->inhale) ||
            exchange::TooLarge(exchange::kChronicAveragingTime, values->cancerAt))
            std::abort();
        const bool fractions =
            values->wtFracMed > 0 && values->wtFracMed <= values->wtFrac90 && values->wtFrac90 <= 1;
        const bool positive = values->bw > 0 && values->cancerAt > 0 && values->edKiv > 0 &&
                              values->edKiv <= values->cancerAt;
        const bool notNegative = values->inhale >= 0 && values->saBody >= 0 && values->saHand >= 0;
        const bool scenario = values->kivScen >= 0 && values->kivScen <= kLastConsumerScenario;
        if (!fractions || !positive || !notNegative || !scenario)
            std::abort();
    }
    return 0;
}
