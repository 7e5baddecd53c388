// Fuzz target: the consumer model's answer file (nyrout.txt) as the main program reads it. An
// answer read holds only values the consumer model runs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/consumer_exchange.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto values = ParseNyrOutput(std::string(fuzz::AsText(data, size)), error);
    if (values) {
        const bool fractions = values->wtFracMed > 0 && values->wtFracMed <= values->wtFrac90 &&
                               values->wtFrac90 <= 1;
        const bool positive = values->bw > 0 && values->cancerAt > 0 && values->edKiv > 0 &&
                              values->edKiv <= values->cancerAt;
        const bool notNegative = values->inhale >= 0 && values->saBody >= 0 && values->saHand >= 0;
        const bool scenario = values->kivScen >= 0 && values->kivScen <= kLastConsumerScenario;
        if (!fractions || !positive || !notNegative || !scenario)
            std::abort();
    }
    return 0;
}
