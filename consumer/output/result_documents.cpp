// The result documents merged from the consumer model's WordPerfect-format templates.
#include "consumer/output/result_documents.h"

#include "consumer/model/case_state.h"
#include "documents/merge/marker_codes.h"
#include "documents/merge/template_merge.h"
#include "documents/merge/wpd_text.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/write_guard.h"

namespace consumer {
namespace {

// If() returns this single blank when its condition is false and no other text is given. Codes
// that must be empty are instead set to "" explicitly, so a hidden line's code gets a space rather
// than nothing.
const char* const kBlank = " ";

bool IsBarSoap(const ExposureInputs& in) {
    return in.ScenarioName == "Bar Soap";
}
bool IsPotential(const ExposureInputs& in) {
    return in.DoseType == "Potential";
}
bool IsAbsorbed(const ExposureInputs& in) {
    return in.DoseType == "Absorbed";
}

// Only a scenario named exactly "Laundry Detergent" gets the suffix. With " (Hand Washing)" it
// yields "Laundry Detergent (Hand Washing)"; any other name comes back unchanged.
std::string ScenarioWith(const ExposureInputs& in, const char* laundrySuffix) {
    return in.ScenarioName + (in.ScenarioName == "Laundry Detergent" ? laundrySuffix : "");
}

// Both texts are built by the caller before the choice is made. So If(soap, "x" + t.SaBwHands)
// still concatenates when soap is false and then discards the result.
std::string If(bool condition, const std::string& text, const std::string& otherwise = kBlank) {
    return condition ? text : otherwise;
}

// Codes 1 to 26, shared by the all-results and the inhalation documents.
void InputCodes(const ExposureInputs& in, const DisplayTexts& t, DocumentValues& v) {
    // The aerosol label and value (codes 20 and 21) appear only for the keyword "sprayedsurface".
    // Any other keyword leaves both codes as kBlank.
    bool sprayed = in.ScenarioKeyword == "sprayedsurface";
    v[1] = in.IdNumber;
    v[2] = in.ProductName;
    v[3] = in.ScenarioName;
    v[4] = t.MolecularWeight;
    v[5] = t.VapourPressure;
    v[6] = t.WeightFractionCentral;
    v[7] = in.ChemicalName;
    v[8] = t.WeightFractionHighEnd;
    v[9] = t.InhFrequency;
    v[10] = t.InhDuration;
    v[11] = t.MassCentral;
    v[12] = t.MassHighEnd;
    v[13] = t.InhRateDuring;
    v[14] = t.DurationCentral;
    v[15] = t.InhRateAfter;
    v[16] = t.Zone1Volume;
    v[17] = t.AirExchange;
    v[18] = t.HouseVolume;
    v[19] = t.InhBodyWeight;
    v[20] = If(sprayed, "Portion of Aerosol in Air (unitless):");
    v[21] = If(sprayed, t.AerosolFraction);
    v[22] = t.UseDayText;
    v[23] = t.StartTime;
    v[24] = t.NonUseDayText;
    v[25] = t.RoomName;
    v[26] = t.HourScale;
}

// The hands lines of bar soap and the permeability block of an absorbed dose (codes 29 to 43 of
// the all-results document), keyed by those codes.
DocumentValues DermalInputCodes(const ExposureInputs& in, const DisplayTexts& t) {
    // Codes 29 to 32 follow bar soap, 33 a potential dose and 34 to 43 an absorbed dose. A dose
    // type that is neither leaves codes 33 to 43 as kBlank.
    bool soap = IsBarSoap(in);
    bool absorbed = IsAbsorbed(in);
    DocumentValues v;
    v[29] = If(soap, "Frequency of Use - Hands (chronic) (events/yr):");
    v[30] = If(soap, t.FrequencyHands);
    v[31] = If(soap, "SA/BW - Hands (cm2/kg):");
    v[32] = If(soap, t.SaBwHands);
    v[33] = If(IsPotential(in), t.AmountOnSkin);
    v[34] = If(absorbed, "Permeability coefficient (cm/hr):");
    v[35] = If(absorbed, t.Permeability);
    v[36] = If(absorbed, "Kow:");
    // A Kow text of exactly "0" prints as "NA". DermalValues overwrites its own copy of this code
    // with the raw text.
    v[37] = If(absorbed, t.Kow == "0" ? "NA" : t.Kow);
    v[38] = If(absorbed, "Exposure Duration (hr/event):");
    v[39] = If(absorbed, t.EventDuration);
    v[40] = If(absorbed, "Density of Formulation (g/cm3):");
    v[41] = If(absorbed, t.Density);
    v[42] = If(absorbed, "Dilution (unitless):");
    v[43] = If(absorbed, t.Dilution);
    return v;
}

std::string HandsArea(const ExposureInputs& in, const DisplayTexts& t) {
    return If(IsBarSoap(in), "SA/BW Hands (cm2/kg): " + t.SaBwHands);
}

std::string HandsFrequency(const ExposureInputs& in, const DisplayTexts& t) {
    return If(IsBarSoap(in), "Frequency of Use Hands (chronic) (events/year): " + t.FrequencyHands);
}

// Any dose type other than "Potential", not only "Absorbed", gets the "abs" mark and note.
std::string DoseMark(const ExposureInputs& in) {
    return IsPotential(in) ? "pot" : "abs";
}

std::string DoseNote(const ExposureInputs& in) {
    return IsPotential(in) ? "pot - potential dose" : "abs - absorbed dose";
}

// The target name is checked first, so a refused name costs no template read. The display texts
// are refreshed before valuesOf reads them, so the document reflects the current case. Every path
// shows exactly one message and returns whether the file was written.
bool WriteDocument(const std::string& templateName, int maxCode,
                   DocumentValues (*valuesOf)(const ExposureInputs&, const DisplayTexts&),
                   const std::string& fileName) {
    // A document written over a template would be copied into every later document.
    std::string reason = sys::WriteRefusal(fileName);
    if (!reason.empty()) {
        forms::ShowMessage(
            reason + "\nThe document was not written: choose another name or folder.", "Error",
            forms::Icon::Error);
        return false;
    }
    RefreshDisplayTexts();
    // The template is looked up by name in WorkingFolder, not beside the target file.
    std::string templatePath = sys::NativePath(WorkingFolder + templateName);
    std::optional<std::string> templateBytes = sys::ReadWholeFile(templatePath);
    if (!templateBytes) {
        forms::ShowMessage("The document template " + templatePath +
                               " could not be read.\nNo document was written.",
                           "Error", forms::Icon::Error);
        return false;
    }
    // valuesOf builds the code table from the global *CaseInputs and Display. The case comments go
    // separately, to be appended after the merged text.
    std::string bytes = MergeResultDocument(*templateBytes, maxCode, valuesOf(*CaseInputs, Display),
                                            CaseInputs->Comments);
    if (!sys::WriteWholeFile(fileName, bytes)) {
        // The cause the disk or the failed write shows; a document held open by another program
        // does not stop a write here, so that is never guessed.
        const std::string problem = sys::WriteProblem(fileName);
        // A FileLength of zero or more means a file of that name exists after the failed write, so
        // the message tells the user it was left in place.
        const std::string kept =
            sys::FileLength(fileName) >= 0 ? "; a file of that name was kept as it was." : ".";
        forms::ShowMessage("Unable to create results document!\n" + fileName +
                               (problem.empty() ? " could not be written whole"
                                                : " could not be written: " + problem) +
                               kept,
                           "Error", forms::Icon::Error);
        return false;
    }
    forms::ShowMessage(fileName + " has been saved", "Complete", forms::Icon::Information);
    return true;
}

}  // namespace

// The dermal codes 29 to 43 come first, then InputCodes fills 1 to 26; the two ranges never
// overlap. Codes such as 48, 56, 57, 73, 86 and 102 to 105 get no entry, so the merge lookup
// returns nullopt for them.
DocumentValues AllResultsValues(const ExposureInputs& in, const DisplayTexts& t) {
    DocumentValues v = DermalInputCodes(in, t);
    InputCodes(in, t, v);
    bool soap = IsBarSoap(in);
    v[27] = t.FrequencyBody;
    v[28] = t.SaBwBody;
    v[44] = t.DermLaddAt;
    // Code 45 is "2" for bar soap and "1" otherwise. InhalationValues and DermalValues set their
    // own code 45 the same way.
    v[45] = soap ? "2" : "1";
    v[46] = t.DermAdrAt;
    v[47] = in.IdNumber;
    // The machine-washing suffix heads the inhalation results (codes 50 to 71). The hand-washing
    // suffix at code 74 heads the dermal results.
    v[49] = ScenarioWith(in, " (Machine Washing)");
    v[50] = t.InhRate;
    v[51] = t.InhDuration;
    v[52] = t.InhBodyWeight;
    v[53] = t.InhFrequency;
    v[54] = t.InhLadd;
    v[55] = t.InhLaddAt;
    v[58] = t.InhLadc;
    v[59] = t.InhLadcAt;
    v[60] = t.InhAdd;
    v[61] = t.InhAddAt;
    // A chained assignment makes both codes empty strings, not kBlank.
    v[62] = v[63] = "";
    v[64] = t.InhAdc;
    v[65] = t.InhAdcAt;
    v[66] = t.InhAdr;
    v[67] = t.InhAdrAt;
    v[68] = v[69] = "";
    v[70] = t.InhCp;
    v[71] = t.InhCpAt;
    v[72] = in.IdNumber;
    v[74] = ScenarioWith(in, " (Hand Washing)");
    v[75] = t.DermDuration;
    v[76] = t.SaBwBody;
    v[77] = HandsArea(in, t);
    v[78] = t.FrequencyBody;
    v[79] = HandsFrequency(in, t);
    v[80] = t.DermLadd;
    v[81] = t.DermLaddAt;
    v[82] = v[83] = "";
    v[84] = t.DermAdd;
    v[85] = t.DermAddAt;
    v[87] = "";
    v[88] = t.DermAdr;
    v[89] = t.DermAdrAt;
    v[90] = v[91] = "";
    v[92] = If(IsPotential(in), "Amount Retained / Absorbed to Skin (g/cm2-event):");
    v[93] = v[94] = v[95] = t.Population;
    v[96] = t.DurationHighEnd;
    // The same dose mark fills codes 97 to 99, and code 100 carries the note that explains it.
    v[97] = v[98] = v[99] = DoseMark(in);
    v[100] = DoseNote(in);
    v[101] = t.InhDuration;
    return v;
}

// Codes 1 to 26 match the all-results document through InputCodes. From 27 on, the numbering is
// this template's own: the inhalation "At" texts first, then identity and inhalation results.
DocumentValues InhalationValues(const ExposureInputs& in, const DisplayTexts& t) {
    DocumentValues v;
    InputCodes(in, t, v);
    v[27] = t.InhLaddAt;
    v[28] = t.InhAddAt;
    v[29] = t.InhAdrAt;
    v[30] = in.IdNumber;
    v[31] = in.ProductName;
    v[32] = ScenarioWith(in, " (Machine Washing)");
    v[33] = t.InhRate;
    v[34] = t.InhDuration;
    v[35] = t.InhBodyWeight;
    v[36] = t.InhFrequency;
    v[37] = t.InhLadd;
    v[38] = t.InhLaddAt;
    v[39] = v[40] = "";
    v[41] = t.InhLadc;
    v[42] = t.InhLadcAt;
    v[43] = t.InhAdd;
    v[44] = t.InhAddAt;
    v[45] = IsBarSoap(in) ? "2" : "1";
    v[46] = "";
    v[47] = t.InhAdc;
    v[48] = t.InhAdcAt;
    v[49] = t.InhAdr;
    v[50] = t.InhAdrAt;
    v[51] = v[52] = "";
    v[53] = t.InhCp;
    v[54] = t.InhCpAt;
    v[55] = v[56] = t.Population;
    v[57] = t.DurationHighEnd;
    return v;
}

// The shared dermal codes are reused 20 positions lower. Codes 9 to 12 take 29 to 32 (the bar-soap
// hands lines) and 14 to 23 take 34 to 43 (the permeability block); code 13 is filled directly.
DocumentValues DermalValues(const ExposureInputs& in, const DisplayTexts& t) {
    DocumentValues shared = DermalInputCodes(in, t);
    bool soap = IsBarSoap(in);
    DocumentValues v;
    v[1] = in.IdNumber;
    v[2] = in.ProductName;
    v[3] = in.ScenarioName;
    v[4] = t.MolecularWeight;
    v[5] = t.WeightFractionCentral;
    v[6] = t.WeightFractionHighEnd;
    v[7] = t.FrequencyBody;
    v[8] = t.SaBwBody;
    for (int code = 9; code <= 12; ++code)
        v[code] = shared[code + 20];
    v[13] = If(IsPotential(in), t.AmountOnSkin);
    for (int code = 14; code <= 23; ++code)
        v[code] = shared[code + 20];
    // This replaces the copied code 37 so Kow shows as typed for an absorbed dose. A Kow of "0"
    // prints "0" here but "NA" in the all-results document.
    v[17] = If(IsAbsorbed(in), t.Kow);
    v[24] = t.DermLaddAt;
    v[25] = t.DermAddAt;
    v[26] = t.DermAdrAt;
    v[27] = in.IdNumber;
    v[28] = in.ChemicalName;
    v[29] = ScenarioWith(in, " (Hand Washing)");
    v[30] = t.DermDuration;
    v[31] = t.SaBwBody;
    v[32] = HandsArea(in, t);
    v[33] = t.FrequencyBody;
    v[34] = HandsFrequency(in, t);
    v[35] = t.DermLadd;
    v[36] = t.DermLaddAt;
    v[37] = DoseMark(in);
    v[38] = If(soap, "2");
    v[39] = If(soap, "Frequency of Use - Hands (acute) (events/day): ");
    v[40] = t.DermAddAt;
    v[41] = v[42] = "";
    // The dose of the ADD row, which the codes above leave out.
    v[58] = t.DermAdd;
    v[43] = t.DermAdr;
    v[44] = t.DermAdrAt;
    v[45] = soap ? "2" : "1";
    v[46] = "";
    v[47] = If(IsPotential(in), "Amount Retained/Absorbed to Skin (g/cm2-event):");
    v[48] = DoseMark(in);
    v[49] = t.Population;
    v[50] = v[51] = DoseMark(in);
    v[52] = DoseNote(in);
    // Codes 53 to 55 read "body" only for bar soap, and are empty otherwise.
    v[53] = v[54] = v[55] = soap ? "body" : "";
    v[56] = t.Population;
    v[57] = G4(in.YEARSOFUSE);
    return v;
}

// Each code MergeTemplate asks for, up to maxCode, is looked up in the map. A code with no entry
// yields nullopt, and MergeTemplate decides what stays in its place.
std::string MergeResultDocument(const std::string& templateBytes, int maxCode,
                                const DocumentValues& values, const std::string& comments) {
    MergedPart part =
        MergeTemplate(templateBytes, maxCode, [&](int n) -> std::optional<std::string> {
            auto it = values.find(n);
            if (it == values.end())
                return std::nullopt;
            return it->second;
        });
    std::string bytes = part.bytes;
    // The document shows no start marker.
    if (part.startMarkerOffset >= 0)
        bytes.erase(static_cast<size_t>(part.startMarkerOffset), 3);
    // Empty comments add nothing. Otherwise a hard page, the heading "Comments:" and a 0x0D byte
    // come before the encoded comments, so they start on a page after the results.
    if (!comments.empty()) {
        bytes += WpdHardPage;
        bytes += "Comments:";
        bytes += '\x0D';
        bytes += EncodeWpdText(comments);
    }
    return bytes;
}

bool WriteAllResultsDocument(const std::string& fileName) {
    // Each document pairs its template with the highest code that template's merge looks up: 105
    // here, 100 for the other two.
    return WriteDocument("kiv.wpd", 105, AllResultsValues, fileName);
}

bool WriteInhalationDocument(const std::string& fileName) {
    return WriteDocument("kiv_ino.wpd", 100, InhalationValues, fileName);
}

bool WriteDermalDocument(const std::string& fileName) {
    return WriteDocument("kiv_dro.wpd", 100, DermalValues, fileName);
}

}  // namespace consumer
