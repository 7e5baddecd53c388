// Running the reference integration on the run's own inputs and comparing each result.
#include "tests/consumer/stateful/inhalation_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "consumer/model/comtransfer.h"
#include "consumer/model/keyword_file.h"
#include "consumer/model/zonaromain.h"

namespace consumer_stateful {
namespace {

std::string Differs(const char* what, double run, double reference) {
    const bool same = run == reference || std::fabs(run - reference) <=
                                              1e-9 * std::max(std::fabs(run), std::fabs(reference));
    if (same)
        return "";
    char text[200];
    std::snprintf(text, sizeof text, "inhalation %s %.12g where the reference gives %.12g", what,
                  run, reference);
    return text;
}

struct ReferenceResults {
    double ladd, ladc, add, adc, peak, adr;
};

// The reference of a model input; an input seen before is not integrated again.
std::optional<ReferenceResults> ReferenceOf(const std::string& cmi) {
    static std::map<std::string, ReferenceResults> seen;
    std::ifstream file(cmi, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    auto it = seen.find(text);
    if (it != seen.end())
        return it->second;
    consumer::comtransfer transfer;
    int code = 0;
    std::optional<std::string> trn = transfer.Read(cmi, code);
    consumer::zonaromain reference;
    if (!trn || reference.Parse(*trn) != 1)
        return std::nullopt;
    reference.RunStageByStage();
    ReferenceResults r{
        reference.LifetimeAverageDailyDose(), reference.LifetimeAverageDailyConcentration(),
        reference.AverageDailyDose(),         reference.AverageDailyConcentration(),
        reference.PeakConcentration(),        reference.HighestDailyDose()};
    seen[text] = r;
    return r;
}

}  // namespace

std::string InhalationReferenceFault(const consumer::ExposureInputs& in,
                                     const consumer::ExposureResults& er,
                                     const std::string& folder) {
    using namespace consumer;
    if (in.ScenarioClass == 0)
        return "";
    for (int pass = HasChronicResults(in) ? 1 : 2; pass <= 2; ++pass) {
        const std::string cmi = folder + "reference.cmi";
        if (!WriteKeywordFile(cmi, in, pass))
            return "the reference's model input could not be written";
        std::optional<ReferenceResults> reference = ReferenceOf(cmi);
        if (!reference)
            return "the reference could not read the run's model input";
        std::string fault;
        if (pass == 1) {
            fault = Differs("LADD", er[kInhalationLadd], reference->ladd);
            if (fault.empty())
                fault = Differs("LADC", er[kInhalationLadc], reference->ladc);
            if (fault.empty())
                fault = Differs("ADD", er[kInhalationAdd], reference->add);
            if (fault.empty())
                fault = Differs("ADC", er[kInhalationAdc], reference->adc);
        } else {
            fault = Differs("peak concentration", er[kPeakConcentration], reference->peak);
            if (fault.empty())
                fault = Differs("ADR", er[kInhalationAcuteDose], reference->adr);
        }
        if (!fault.empty())
            return fault;
    }
    return "";
}

}  // namespace consumer_stateful
