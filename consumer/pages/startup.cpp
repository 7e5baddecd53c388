// The start of the consumer model in its three run modes.
#include "consumer/pages/startup.h"

#include <cstdlib>

#include "consumer/data/case_fields.h"
#include "consumer/data/case_table.h"
#include "consumer/data/chemical_lookup.h"
#include "consumer/data/defaults.h"
#include "consumer/model/case_reset.h"
#include "consumer/model/case_state.h"
#include "consumer/model/file_test.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/sent_values.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace consumer {
namespace {

const char* const kRequestFile = "nyrinput.txt";
const char* const kAnswerFile = "nyrout.txt";

// Field widths of the texts a request carries.
constexpr size_t kIdWidth = 30;
constexpr size_t kChemicalNameWidth = 28;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A number at the start of a line, as "%lg" reads it (leading white space skipped).
bool LineNumber(const std::string& line, double& value) {
    const char* begin = line.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    return end != begin;
}

std::string FirstWord(const std::string& line) {
    std::string trimmed = sys::Trim(line);
    return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

bool ReadRequestInto(bool secondReading, ExposureInputs& target, std::string& error) {
    std::optional<std::string> text =
        sys::ReadWholeFile(sys::NativePath(WorkingFolder + kRequestFile));
    if (!text) {
        error.clear();
        return false;
    }
    return ReadNyrRequest(*text, secondReading, target, error);
}

// No to the age group's defaults: the surface areas, the years of use and the inhalation rate
// after use are the ones the main program got back from the last run and sends again (the answer
// file of that run is gone: the main program removes it before it starts this program); the
// inhalation rate during use, which it does not send, stays as the stored case has it.
void KeepRequestedExposureFactors(ExposureInputs& in) {
    ExposureInputs requested;
    std::string error;
    if (!ReadRequestInto(false, requested, error))
        return;
    in.SurfaceAreaBody = requested.SurfaceAreaBody;
    in.SurfaceAreaHands = requested.SurfaceAreaHands;
    SetYearsOfUse(in, requested.YEARSOFUSE);
    in.INHALRATEAFTERUSE = requested.INHALRATEAFTERUSE;
}

// True when the person took the age group's defaults.
bool AskAgeGroupDefaults(ExposureInputs& in) {
    if (in.AgeGroup == in.StoredAgeGroup || in.StoredAgeGroup == 0)
        return false;
    int answer = forms::Ui().MessageBox(
        "You have changed the age of the exposed population.\nDo you wish to use default values "
        "for the selected age group?",
        "Note", forms::Buttons::YesNo, forms::Icon::Question);
    if (answer != forms::mrYes) {
        KeepRequestedExposureFactors(in);
        return false;
    }
    // A product without hands has no hands value: the one the case holds goes back unchanged.
    const double hands = in.SurfaceAreaHands;
    LoadHouseVolume(in);
    LoadAgeGroupFactors(in);
    if (in.ScenarioNumber < 9) {
        LoadProductDefaults(in);
        if (!in.ScenarioName.empty())
            HeldProductName = in.ScenarioName;
    }
    if (!UsesHands(in))
        in.SurfaceAreaHands = hands;
    if (in.AgeGroup > 1)
        in.ActivityPattern = kNonAdultUseDayPattern;
    return true;
}

bool ReadRequestFile(bool secondReading, std::string& error) {
    return ReadRequestInto(secondReading, *CaseInputs, error);
}

bool ReportUnreadableRequest(const std::string& error) {
    forms::ShowMessage(
        "The NYR data file " + std::string(kRequestFile) + " could not be read: " + error + ".",
        "Error", forms::Icon::Error);
    return false;
}

void WriteAnswerFile(double sentHands) {
    std::string path = sys::NativePath(WorkingFolder + kAnswerFile);
    if (!sys::WriteWholeFile(path, NyrOutputText(*CaseInputs, *CaseResults, sentHands))) {
        const std::string cause = sys::WriteProblem(path);
        forms::ShowMessage("The results could not be written to " + path +
                               (cause.empty() ? "" : ": " + cause) + ".",
                           "Error", forms::Icon::Error);
    }
}

}  // namespace

int RunModeOfArguments(const std::vector<std::string>& args) {
    if (args.empty())
        return kRunStandAlone;
    return args[0] == "nyr" ? kRunLinked : kRunChemicalId;
}

bool ReadNyrRequest(const std::string& text, bool secondReading, ExposureInputs& inputs,
                    std::string& error) {
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 16) {
        error = "it holds " + std::to_string(lines.size()) + " lines where 16 are needed";
        return false;
    }
    ExposureInputs in = inputs;
    double years = 0;
    struct NumberLine {
        size_t line;
        double* field;
    };
    const NumberLine numbers[] = {{3, &in.WeightFractionMedian},
                                  {4, &in.WeightFraction90},
                                  {5, &in.MOLECWEIGHT},
                                  {6, &in.VAPORPRESS},
                                  {7, secondReading ? nullptr : &in.BODYWEIGHT},
                                  {8, &in.INHALRATEAFTERUSE},
                                  {9, &in.YEARSLIFETIME},
                                  {13, secondReading ? nullptr : &in.SurfaceAreaBody},
                                  {14, secondReading ? nullptr : &in.SurfaceAreaHands},
                                  {15, &years}};
    for (const NumberLine& number : numbers) {
        double value = 0;
        if (!LineNumber(lines[number.line - 1], value)) {
            error = "line " + std::to_string(number.line) + " holds no number";
            return false;
        }
        if (number.field)
            *number.field = value;
    }
    for (size_t line : {size_t{10}, size_t{11}}) {
        double value = 0;
        // A code outside what an int holds (or not a number at all) is no whole number: casting it
        // would be undefined.
        if (!LineNumber(lines[line - 1], value) || !(value >= -1e9 && value <= 1e9)) {
            error = "line " + std::to_string(line) + " holds no whole number";
            return false;
        }
        (line == 10 ? in.AgeGroup : in.ScenarioNumber) = static_cast<int>(value);
    }
    // The id is the case's key in the case tables and the product name goes back to the main
    // program: either cut to its field (or stored without the characters the table has no place
    // for) would no longer be the one sent, so such a request is refused.
    const struct {
        size_t line;
        const char* what;
    } keyTexts[] = {{1, "an identification number"}, {16, "a product name"}};
    for (const auto& key : keyTexts) {
        const std::string& keyText = lines[key.line - 1];
        const std::string unheld = UnheldCharacters(keyText);
        const std::string named = "line " + std::to_string(key.line) + " holds " + key.what;
        if (!unheld.empty()) {
            error = named + " with characters the case table has no place for (" + unheld + ")";
            return false;
        }
        if (StoredLength(keyText) > kIdWidth) {
            error = named + " longer than " + std::to_string(kIdWidth) + " characters";
            return false;
        }
    }
    SetYearsOfUse(in, years);
    in.IdNumber = lines[0];
    in.ChemicalName = CutToStoredWidth(lines[1], kChemicalNameWidth);
    in.DocumentFormat = FirstWord(lines[11]);
    in.ProductName = lines[15];
    inputs = in;
    return true;
}

void ApplyRequestedScenario(ExposureInputs& in) {
    in.ScenarioName.clear();
    if (in.AgeGroup > 1 && in.ScenarioNumber == 8) {
        in.ScenarioNumber = 0;
        in.HOUSEVOL = 0.0;
    }
    in.ScenarioName = ScenarioNameOfNumber(in.ScenarioNumber);
    CaseChemical->ScenarioName = in.ScenarioName;
}

std::string NyrResultText(double value) {
    if (value > 100000.0 || !(value >= 0.001))
        return sys::Format("%.2e\n", value);
    return sys::Format("%f\n", value);
}

std::string NyrOutputText(const ExposureInputs& in, const ExposureResults& results,
                          double sentHands) {
    std::string text = sys::Format("%d\n", in.ScenarioNumber);
    text += in.ProductName + "\n";
    text += sys::Format("%g\n", in.WeightFractionMedian);
    text += sys::Format("%g\n", in.WeightFraction90);
    for (double value :
         {in.BODYWEIGHT, in.INHALRATEAFTERUSE, in.YEARSLIFETIME, in.SurfaceAreaBody,
          UsesHands(in) ? in.SurfaceAreaHands : sentHands, in.YEARSOFUSE, in.INHALRATEDURINGUSE}) {
        text += sys::Format("%f\n", value);
    }
    for (int entry : {1, 0, 4, 17, 19})
        text += NyrResultText(results[entry]);
    return text;
}

std::string ReadCaseDataFolder() {
    // A line that can name no folder (longer than any path, or no text) counts as no data.drv:
    // it would otherwise be carried into every file name and message.
    std::optional<sys::PathFileLine> read =
        sys::ReadPathFileLine(sys::NativePath(WorkingFolder + "..\\data.drv"));
    if (!read || !read->usable)
        return "";
    std::string folder = sys::Trim(read->line);
    if (folder.empty())
        return "";
    folder = sys::NativePath(folder);
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

int StartStandAlone(const std::function<void()>& runWindow) {
    RunMode = kRunStandAlone;
    SentInputs.reset();
    SplashPending = true;
    PageCode = 'a';
    runWindow();
    return 1;
}

int StartLinked(const std::vector<std::string>& args, const std::function<void()>& runWindow) {
    *CaseChemical = ChemicalInfo();
    if (!sys::FileExists(sys::NativePath(WorkingFolder + kRequestFile))) {
        forms::ShowMessage("Could not find NYR data file!", "Error", forms::Icon::Error);
        return 1;
    }
    RunMode = kRunLinked;
    SentInputs.reset();
    ResetCaseIdentity(*CaseInputs);
    ResetExposureInputs(*CaseInputs, *CaseResults);
    PageCode = '0';
    std::string error;
    if (!ReadRequestFile(false, error))
        return ReportUnreadableRequest(error), 1;
    ExposureInputs& in = *CaseInputs;
    const ExposureInputs sent = in;
    CaseChemical->IdNumber = in.IdNumber;
    in.AveragingTimeAcute = 1.0;
    ApplyRequestedScenario(in);
    CaseDataFolder = ReadCaseDataFolder();
    HeldProductName.clear();
    // The weight fractions are the request's: the main program's own for the chemical, not a
    // line of a product's list.
    FractionsProductName.clear();
    const bool pirat = args.size() > 1 && args[1] == "pirat";
    bool storedCase = false;
    if (!CaseDataFolder.empty() && FileExists(CaseDataFolder + "kiv.dbf")) {
        LoadCase("kiv", CaseDataFolder, 1, in.IdNumber, in, *CaseResults);
        // The stored case's usage values are its product's, whatever scenario the request names.
        storedCase = in.StoredAgeGroup != 0;
        if (storedCase)
            HeldProductName = in.ScenarioName;
        ExposureInputs beforeSecond = in;
        if (pirat) {
            ResetExposureInputs(in, *CaseResults);
            LoadProductDefaults(in);
            LoadExposureFactors(in);
        }
        // A request that cannot be read again leaves the first reading and the stored case.
        if (ReadRequestFile(true, error))
            ApplyRequestedScenario(in);
        else
            in = beforeSecond;
    }
    // The body weight and surface areas the stored case keeps over the request's, unless the
    // person took the age group's defaults for them just now, stand only with the person's word.
    // Every later load of defaults (the Scenario page's) judges against the values settled here.
    if (!AskAgeGroupDefaults(in) && storedCase) {
        KeepSentUnlessStoredChosen(
            in, sent, pirat ? "The stored case, brought back to its defaults," : "The stored case");
    }
    SentInputs = in;
    runWindow();
    WriteAnswerFile(sent.SurfaceAreaHands);
    return in.ScenarioNumber;
}

int StartChemicalId(const std::string& chemicalId, const std::function<void()>& runWindow) {
    RunMode = kRunChemicalId;
    SentInputs.reset();
    *CaseChemical = ChemicalInfo();
    ResetCaseIdentity(*CaseInputs);
    ResetExposureInputs(*CaseInputs, *CaseResults);
    PageCode = '0';
    CaseDataFolder = ReadCaseDataFolder();
    // Without the chemical there is nothing to assess: after the message that says why, the
    // program ends as a linked start without its request does, and nothing is written.
    if (!LookupChemical(CaseDataFolder, chemicalId, *CaseChemical))
        return 1;
    ExposureInputs& in = *CaseInputs;
    const ChemicalInfo& chem = *CaseChemical;
    in.IdNumber = chem.IdNumber;
    in.WeightFractionMedian = chem.WeightFractionMedian;
    in.WeightFraction90 = chem.WeightFraction90;
    in.MOLECWEIGHT = chem.MolecularWeight;
    in.VAPORPRESS = chem.VaporPressure;
    in.HENRYSLAW = chem.HenrysLaw;
    in.ChemicalName = chem.ChemicalName;
    in.ScenarioName = chem.ScenarioName;
    in.ProductName = chem.ProductName;
    // A scenario name outside the eight products gives a case without a scenario.
    int index = ScenarioIndexOfName(chem.ScenarioName);
    CaseChemical->ScenarioIndex = index;
    HeldProductName.clear();
    FractionsProductName.clear();
    if (index >= 0) {
        SelectScenarioByIndex(in, index);
        HeldProductName = in.ScenarioName;
    } else {
        in.ScenarioName.clear();
    }
    runWindow();
    return 1;
}

int StartProgram(const std::vector<std::string>& args, const std::function<void()>& runWindow) {
    // Kept whole: a folder cut to a fixed length would name another folder.
    std::string folder = sys::WorkingFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    WorkingFolder = folder;
    // A save into the table of the case saved last and the data folder's that a stop cut short
    // is finished before any case is read.
    const std::string dataFolder = ReadCaseDataFolder();
    if (!dataFolder.empty()) {
        FinishSaveToBoth(sys::NativePath(WorkingFolder + "..\\kiv.dbf"), dataFolder + "kiv.dbf",
                         sys::NativePath(WorkingFolder + "dbfiles\\"));
    }
    switch (RunModeOfArguments(args)) {
        case kRunLinked:
            return StartLinked(args, runWindow);
        case kRunChemicalId:
            return StartChemicalId(args[0], runWindow);
        default:
            return StartStandAlone(runWindow);
    }
}

}  // namespace consumer
