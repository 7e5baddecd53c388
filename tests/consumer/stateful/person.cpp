// The person's actions on the real window and the checks after each step.
#include "tests/consumer/stateful/person.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "consumer/model/case_state.h"
#include "consumer/pages/activity_pages.h"
#include "consumer/pages/case_list_dialog.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/scenario_dialogs.h"
#include "consumer/pages/scenario_page.h"
#include "consumer/pages/startup.h"
#include "consumer/pages/text_pages.h"
#include "platform/sys/text.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/stateful/case_row.h"
#include "tests/consumer/stateful/dbf_rows.h"
#include "tests/consumer/stateful/inhalation_reference.h"
#include "tests/consumer/stateful/output_checks.h"
#include "tests/consumer/stateful/reference_tables.h"

namespace consumer_stateful {
namespace {

using namespace consumer;
namespace fs = std::filesystem;

constexpr const char* kLinkedId = "DEMO-0001,1";
constexpr double kSentHands = 2.5;
constexpr double kSentWeights[2] = {0.05, 0.2};
constexpr double kSentBodyWeight = 71.8;
constexpr double kSentRateAfter = 0.63;
constexpr double kSentLifetime = 75;
// The case field of the air exchange rate, and the room of use that is the car.
constexpr int kAirExchangeField = 14;
constexpr int kCarRoom = 6;

// What an id or product name typed is stored as: an edit left empty stores "Unknown".
std::string StoredName(const std::string& typed) {
    return sys::Trim(typed).empty() ? std::string("Unknown") : sys::Trim(typed);
}

// The names a save dialog is answered with: 0 cancels.
std::optional<std::string> TableAnswer(const consumer_test::KivFolder& folder, int answer) {
    switch (answer) {
        case 1:
            return folder.Data() + "cases";
        case 2:
            return folder.Data() + "more.dbf";
        default:
            return std::nullopt;
    }
}

// The script of the person's answers for the action under way.
class PersonUi : public forms::ScriptedUi {
  public:
    std::optional<std::string> saveAnswer;
    std::optional<std::string> openAnswer;
    std::string printFile;
    int caseRow = 0;
    int saveDialogs = 0;
    int openDialogs = 0;
    std::string lastSaveFilter;
    size_t shownBefore = 0;

    // Bit k of the action's answers tells the k-th question of the action: Yes (0) or No (1);
    // a question with Cancel takes Cancel for bit k + 8.
    int answers = 0;
    int questions = 0;
    // The weight-fraction dialog: the line chosen, or Cancel below 0.
    int weightLine = -1;
    // The User Defined dialog: the category chosen (0 to 5).
    int userCategory = 0;

    void NextAction(int answerBits = 0) {
        answers = answerBits;
        questions = 0;
        weightLine = -1;
        saveAnswer.reset();
        openAnswer.reset();
        printFile.clear();
        saveDialogs = openDialogs = 0;
        shownBefore = Shown().size();
    }
    // The boxes shown during the action under way.
    std::vector<forms::ShownItem> BoxesOfAction() const {
        std::vector<forms::ShownItem> boxes;
        for (size_t i = shownBefore; i < Shown().size(); ++i) {
            if (Shown()[i].kind == "box")
                boxes.push_back(Shown()[i]);
        }
        return boxes;
    }

    std::optional<std::string> SaveFileDialog(const forms::FileDialogRequest& request) override {
        lastSaveFilter = request.filter;
        // A person who is refused three times gives up.
        ++saveDialogs;
        AnswerNextDialog(saveDialogs <= 3 ? saveAnswer : std::nullopt);
        return ScriptedUi::SaveFileDialog(request);
    }
    std::optional<std::string> OpenFileDialog(const forms::FileDialogRequest& request) override {
        ++openDialogs;
        // The dialog takes only a file that exists.
        const bool exists = openAnswer && std::filesystem::exists(*openAnswer);
        AnswerNextDialog(openDialogs <= 1 && exists ? openAnswer : std::nullopt);
        return ScriptedUi::OpenFileDialog(request);
    }
    bool PrintDialog(const std::string& proposed) override {
        if (printFile.empty())
            AnswerNextPrintDialog(false);
        else
            AnswerNextPrintDialogToFile(printFile);
        return ScriptedUi::PrintDialog(proposed);
    }
    int MessageBox(const std::string& text, const std::string& caption, forms::Buttons buttons,
                   forms::Icon icon) override {
        if (buttons == forms::Buttons::YesNo || buttons == forms::Buttons::YesNoCancel) {
            const int k = questions++;
            int answer = (answers >> k) & 1 ? forms::mrNo : forms::mrYes;
            if (buttons == forms::Buttons::YesNoCancel && ((answers >> (k + 8)) & 1))
                answer = forms::mrCancel;
            AnswerNextBox(answer);
        }
        return ScriptedUi::MessageBox(text, caption, buttons, icon);
    }
    int ShowModal(forms::Form& form) override {
        if (dynamic_cast<TWFValue*>(&form)) {
            const int line = weightLine;
            OnNextModal([line](forms::Form& shown) {
                auto& list = dynamic_cast<TWFValue&>(shown);
                const int count = list.List()->count();
                if (line >= 0 && count > 0) {
                    list.List()->setCurrentRow(line % count);
                    consumer_test::Click(list.OkButton());
                } else {
                    consumer_test::Click(list.CancelButton());
                }
                return shown.ModalResult();
            });
        }
        if (dynamic_cast<TUserDef*>(&form)) {
            const int category = 301 + userCategory;
            OnNextModal([category](forms::Form& shown) {
                auto& dialog = dynamic_cast<TUserDef&>(shown);
                consumer_test::Click(dialog.Category(category));
                consumer_test::Click(dialog.Potential());
                consumer_test::Click(dialog.OkButton());
                return shown.ModalResult();
            });
        }
        if (dynamic_cast<TCaseList*>(&form)) {
            const int row = caseRow;
            OnNextModal([row](forms::Form& shown) {
                auto& list = dynamic_cast<TCaseList&>(shown);
                const int count = list.List()->count();
                if (count > 0) {
                    list.List()->setCurrentRow(row % count);
                    consumer_test::Click(list.OkButton());
                }
                return shown.ModalResult();
            });
        }
        return ScriptedUi::ShowModal(form);
    }
};

bool ReadsWhole(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) &&
           text.find(',') == std::string::npos;
}

std::string PageTitleOf(int button) {
    switch (button) {
        case 101:
            return "Introduction";
        case 102:
            return "Scenario Data";
        case 103:
            return "Inhalation Inputs";
        case 104:
            return "Dermal Inputs";
        case 105:
            return "Day of Use Data";
        default:
            return "Day After Use Data";
    }
}

// The case field a number edit of the open page stores into; 0 for none the model follows.
int FieldOfEdit(TInputPage* page, int edit) {
    const bool absorbed = dynamic_cast<TDermInput2*>(page) != nullptr;
    const bool dermal = absorbed || dynamic_cast<TDermInput*>(page) != nullptr;
    static const std::map<int, int> inhalation = {
        {120, fEvents},      {121, fYears},      {122, 9},        {123, 10},
        {124, 11},           {204, 12},          {125, 14},       {127, fInhalAfter},
        {128, fInhalDuring}, {126, fBodyWeight}, {132, fLifetime}};
    static const std::map<int, int> potential = {
        {135, fAmountOnSkin}, {201, fFrequencyBody}, {138, fFrequencyHands}, {200, fYears},
        {132, fLifetime},     {136, fAreaBody},      {137, fAreaHands}};
    static const std::map<int, int> absorbedFields = {
        {319, fDermalDuration}, {320, fDensity},  {318, fDilution}, {120, fFrequencyBody},
        {121, fYears},          {132, fLifetime}, {136, fAreaBody}};
    static const std::map<int, int> dayOfUse = {{130, 18}, {129, 17}};
    const std::map<int, int>& fields = absorbed                             ? absorbedFields
                                       : dermal                             ? potential
                                       : page->Title() == "Day of Use Data" ? dayOfUse
                                                                            : inhalation;
    auto it = fields.find(edit);
    return it == fields.end() ? 0 : it->second;
}

// The case as the program holds it, in the places of the table's fields.
CaseRow RowOfCase(const ExposureInputs& in, const ExposureResults& er) {
    CaseRow row;
    row.cells.assign(61, "");
    auto text = [&](int field, const std::string& value) {
        row.cells[static_cast<size_t>(field - 1)] = value;
    };
    auto number = [&](int field, double value) {
        char cell[40];
        std::snprintf(cell, sizeof cell, "%.17g", value);
        text(field, cell);
    };
    text(fId, in.IdNumber);
    text(fProduct, in.ProductName);
    text(fScenario, in.ScenarioName);
    text(4, in.ScenarioKeyword);
    text(32, in.ChemicalName);
    text(40, in.ActivityPattern);
    text(41, in.NonUseDayPattern);
    number(fAgeGroup, in.AgeGroup);
    number(42, in.ROOMOFUSE);
    number(43, in.STARTTIME);
    number(fScenarioClass, in.ScenarioClass);
    text(fDoseType, in.DoseType);
    const std::pair<int, double> numbers[] = {{fEvents, in.EVENTSPERYEAR},
                                              {9, in.MassUsedCentral},
                                              {10, in.MassUsedHighEnd},
                                              {11, in.DurationCentral},
                                              {12, in.DurationHighEnd},
                                              {fYears, in.YEARSOFUSE},
                                              {14, in.AIREXRATE},
                                              {fInhalDuring, in.INHALRATEDURINGUSE},
                                              {fInhalAfter, in.INHALRATEAFTERUSE},
                                              {17, in.ZONE1VOL},
                                              {18, in.HOUSEVOL},
                                              {19, in.FRACTAEROSOL},
                                              {fBodyWeight, in.BODYWEIGHT},
                                              {fLifetime, in.YEARSLIFETIME},
                                              {fAtAdd, in.AveragingTimeAdd},
                                              {23, in.AveragingTimeAcute},
                                              {fAmountOnSkin, in.AmountOnSkin},
                                              {fDermalDuration, in.DermalEventDuration},
                                              {fDensity, in.FormulationDensity},
                                              {fDilution, in.Dilution},
                                              {fAreaBody, in.SurfaceAreaBody},
                                              {fFrequencyBody, in.FrequencyBody},
                                              {fFrequencyHands, in.FrequencyHands},
                                              {fAreaHands, in.SurfaceAreaHands},
                                              {fWfMedian, in.WeightFractionMedian},
                                              {fWf90, in.WeightFraction90},
                                              {33, in.MOLECWEIGHT},
                                              {34, in.VAPORPRESS},
                                              {37, in.HENRYSLAW},
                                              {38, in.KowValue},
                                              {fPermeability, in.PermeabilityCoefficient}};
    for (const auto& [field, value] : numbers)
        number(field, value);
    for (int i = 0; i <= 11; ++i)
        number(fInhLadd + i, er[i]);
    for (int i = 17; i <= 22; ++i)
        number(fDermLadd + i - 17, er[i]);
    return row;
}

// True when the case as the program holds it is the one the stored row holds: every field the
// table keeps (texts as the table holds them, numbers to the table's decimals).
bool SameCase(const CaseRow& held, const CaseRow& stored) {
    const std::set<int> texts = {fId, fProduct, fScenario, 4, fDoseType, 32, 40, 41};
    for (int field = 1; field <= 61; ++field) {
        if (texts.count(field)) {
            if (sys::Trim(held.Text(field)) != sys::Trim(Utf8OfWindows1252(stored.Text(field))))
                return false;
        } else if (!StoredClose(stored.Number(field), held.Number(field))) {
            return false;
        }
    }
    return true;
}

// The inputs of the case the run worked, for the test's own inhalation hand check.
InhalationCase InhalationCaseOf(const ExposureInputs& in) {
    InhalationCase c;
    c.keyword = in.ScenarioKeyword;
    c.chronic = in.AgeGroup == 1 || in.ScenarioName == "User Defined";
    c.years = in.YEARSOFUSE;
    c.lifetime = in.YEARSLIFETIME;
    c.bodyWeight = in.BODYWEIGHT;
    c.eventsPerYear = in.EVENTSPERYEAR;
    c.massCentral = in.MassUsedCentral;
    c.massHighEnd = in.MassUsedHighEnd;
    c.durationCentral = in.DurationCentral;
    c.durationHighEnd = in.DurationHighEnd;
    c.airExchange = in.AIREXRATE;
    c.rateDuring = in.INHALRATEDURINGUSE;
    c.rateAfter = in.INHALRATEAFTERUSE;
    c.zone1Volume = in.ZONE1VOL;
    c.houseVolume = in.HOUSEVOL;
    c.aerosolFraction = in.FRACTAEROSOL;
    c.room = in.ROOMOFUSE;
    c.startHour = in.STARTTIME;
    c.useDay = in.ActivityPattern;
    c.afterUseDay = in.NonUseDayPattern;
    c.molecularWeight = in.MOLECWEIGHT;
    c.vapourPressure = in.VAPORPRESS;
    c.weightFractionMedian = in.WeightFractionMedian;
    c.weightFraction90 = in.WeightFraction90;
    // The daily averages are averaged over the case's own years of use.
    c.averagingYears = in.YEARSOFUSE;
    return c;
}

InhalationResults InhalationResultsOf(const ExposureResults& er) {
    InhalationResults r;
    r.ladd = er[0];
    r.ladc = er[1];
    r.add = er[2];
    r.adc = er[3];
    r.highest24Hour = er[4];
    r.peak = er[5];
    r.laddAt = er[6];
    r.ladcAt = er[7];
    r.addAt = er[8];
    r.adcAt = er[9];
    r.massInhaled = er[16];
    return r;
}

// What the result pages should show of the inhalation results: the worked values where the
// balance can be worked, within the tolerance the run is held to (the run's fixed steps may lie
// that far from the exact balance, and the pages show the run's numbers), else the run's own
// (their places and the not-applicable marks still tell).
InhalationShown ShownOf(const InhalationCase& in, const InhalationResults& run) {
    const WorkedInhalation worked = WorkInhalation(in);
    const InhalationResults& r = worked.checkable ? worked.results : run;
    const double tolerance = worked.checkable ? worked.tolerance : 0;
    auto value = [&](double v) { return consumer_test::ShownValue{v, false, tolerance}; };
    auto chronic = [&](double v) { return consumer_test::ShownValue{v, !in.chronic, tolerance}; };
    auto time = [&](double v) { return consumer_test::ShownValue{v, !in.chronic}; };
    InhalationShown shown;
    shown.ladd = chronic(r.ladd);
    shown.ladc = chronic(r.ladc);
    shown.add = chronic(r.add);
    shown.adc = chronic(r.adc);
    // The averaging times are plain products: no tolerance beyond the display's.
    shown.laddAt = time(in.lifetime * 365);
    shown.ladcAt = time(in.lifetime * 365);
    shown.addAt = time(in.years * 365);
    shown.adcAt = time(in.years * 365);
    shown.adr = value(r.highest24Hour);
    shown.cp = value(r.peak);
    shown.acuteAt = consumer_test::ShownValue{1.0, false};
    return shown;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    return text;
}

// What the test expects of the program: its own account of the person's case and the tables.
struct Model {
    Kind mode = Kind::StartNew;
    std::string caseId;
    // The values the person typed into the case since it was started, by case field.
    std::map<int, double> typed;
    // The product name the person typed, when they did.
    std::optional<std::string> product;
    // The person changed the case since it was last stored other than by typing a number (a
    // product chosen counts when it is not the one stored: clicked away and back, it is no change).
    bool unsaved = false;
    // The value each number typed since the last store held then: typed back to it, it is no
    // change.
    std::map<int, double> storedNumbers;
    std::string storedProduct;
    // The id as last stored, and the product name the stored row holds (known once a row of the
    // case was saved or opened): typed away and back, they are no change.
    std::string storedId;
    std::optional<std::string> storedName;
    // The main program asked for documents in the Word format.
    bool wordDocuments = false;
    // Where the inputs of a run must come from, as far as the test knows: the product whose
    // defaults the case took last (none when it kept the values it had), a room or start hour
    // chosen since, the weight fractions of the request or of the line chosen in their list, and
    // the request's body weight.
    std::optional<std::string> defaultsOf;
    std::optional<std::string> pendingDefaults;  // chosen, its defaults question not yet answered
    bool placeChosen = false;
    std::optional<std::pair<double, double>> weights;
    // The weight fractions the case held when it was last stored, known once a line was chosen
    // since or the case was stored with weights the test knows: chosen away and back, no change.
    std::optional<std::pair<double, double>> storedWeights;
    std::map<int, double> requestInputs;
    // The changed-scenario question was answered since the person last chose a product.
    bool scenarioAsked = false;
    // The edit holding a text that is no number (0 when none), and the value it showed before.
    int pendingEdit = 0;
    double pendingBefore = 0;
    // The case of the last run, as the program held it then, and its inhalation results as the
    // test works them.
    std::optional<CaseRow> lastRun;
    std::optional<InhalationShown> lastInhalation;
    // The row this session last saved of the case.
    std::optional<CaseRow> savedRow;
    // Every table's live rows after the last step.
    std::map<std::string, DbfTable> tables;
};

class Runner {
  public:
    Outcome Run(const std::vector<Action>& actions);

  private:
    void Session(const Action& start, const std::vector<Action>& actions, size_t& next);
    void StartModel(const Action& start);
    void WindowSession(const Action& start, const std::vector<Action>& actions, size_t& next);
    void Do(const Action& action);
    bool GoTo(int button);
    void TypeNumber(const Action& action);
    // A value the person typed into a case field, with the fields that hold the same value.
    void RecordTyped(int caseField, double value, double held);
    bool TypedNumbersDiffer() const;
    void TypeIdentity(const Action& action);
    void ChooseProduct(const Action& action);
    void ChooseWeightFractions(const Action& action);
    void ChooseLocation(const Action& action);
    void FollowRoomAirExchange(int roomLeft, int roomChosen);
    // After a product chosen: whether the case took the new product's defaults.
    void NoteDefaults(const std::string& before, bool userDefined);
    void TakeDefaults(const std::string& product);
    void NoteSentValuesQuestion();
    void NoteScenarioQuestion();
    // The answer to the question of the action that begins with the text, if it was asked.
    std::optional<bool> AnsweredYes(const std::string& question) const;
    // The inputs of the run against the tables, the request and the list lines chosen.
    void CheckRunInputs(const CaseRow& run);
    void Submit(const Action& action);
    void Exit(const Action& action);
    void CloseAtEnd();
    void CorrectRefusal();
    void Print();
    void Document(const Action& action);

    // Checks after a step: the tables, and what the step showed.
    void CheckTables(const Action& action);
    std::map<std::string, DbfTable> ReadTables();
    // With STATEFUL_TRACE set, what the step did: the page, the results, the boxes shown.
    void Trace() const;
    void CheckChangedRow(const std::string& table, const CaseRow& row);
    void CheckAnswerFile();
    // One change of product raises the changed-scenario question once.
    void CheckQuestions();
    void Fail(const std::string& fault) {
        if (fault_.empty() && !fault.empty())
            fault_ = "step " + std::to_string(steps_) + " (" + ReplayText(current_) + "): " + fault;
    }
    bool ResultsShown() const { return frame_ && forms::Visible(frame_->Client()->InputsButton()); }
    TInputPage* Page() const { return frame_ ? frame_->Client()->OpenPage() : nullptr; }

    consumer_test::KivFolder folder_;
    PersonUi ui_;
    KIVFrame* frame_ = nullptr;
    Model model_;
    Action current_;
    std::string fault_;
    int steps_ = 0;
    bool savedThisStep_ = false;
    bool exitWithoutQuestion_ = false;
};

void Runner::Trace() const {
    if (!std::getenv("STATEFUL_TRACE"))
        return;
    std::string line = ReplayText(current_);
    line += ResultsShown() ? " | results" : Page() ? " | page " + Page()->Title() : " | no page";
    for (size_t i = ui_.shownBefore; i < ui_.Shown().size(); ++i) {
        const forms::ShownItem& item = ui_.Shown()[i];
        std::string text = item.text.substr(0, 120);
        for (char& c : text)
            c = c == '\n' ? '/' : c;
        line += " | " + item.kind + " \"" + item.caption + "\" " + text;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

Outcome Runner::Run(const std::vector<Action>& actions) {
    fs::copy_file(std::string(OMBRIX_PROGRAM_DIR) + "/results/pmnmgr02.dbf",
                  folder_.Data() + "pmnmgr02.dbf");
    model_.tables = ReadTables();
    size_t next = 0;
    while (next < actions.size() && fault_.empty()) {
        const Action& action = actions[next++];
        if (StartsProgram(action.kind))
            Session(action, actions, next);
    }
    return {fault_, steps_};
}

void Runner::StartModel(const Action& start) {
    model_.mode = start.kind;
    model_.typed.clear();
    model_.storedNumbers.clear();
    model_.product.reset();
    model_.unsaved = false;
    model_.pendingEdit = 0;
    model_.scenarioAsked = false;
    model_.lastRun.reset();
    model_.lastInhalation.reset();
    model_.savedRow.reset();
    model_.wordDocuments = false;
    model_.defaultsOf.reset();
    model_.pendingDefaults.reset();
    model_.placeChosen = false;
    model_.weights.reset();
    model_.storedWeights.reset();
    model_.requestInputs.clear();
    model_.caseId = "";
    if (start.kind == Kind::StartLinked || start.kind == Kind::StartPirat)
        model_.caseId = kLinkedId;
    if (start.kind == Kind::StartChemical)
        model_.caseId = start.a % 2 == 0 ? "EX-0001" : "EX-0002";
}

void Runner::Session(const Action& start, const std::vector<Action>& actions, size_t& next) {
    consumer_test::ResetProgramState();
    WorkingFolder = folder_.Kiv();
    StartModel(start);
    current_ = start;
    ++steps_;
    ui_.NextAction(start.b);
    auto window = [&] { WindowSession(start, actions, next); };
    if (start.kind == Kind::StartLinked || start.kind == Kind::StartPirat) {
        const Request& request = Requests()[static_cast<size_t>(start.a) % Requests().size()];
        // Every other round of the requests asks for documents in the Word format.
        model_.wordDocuments = start.a / static_cast<int>(Requests().size()) % 2 == 1;
        model_.weights = std::pair<double, double>(kSentWeights[0], kSentWeights[1]);
        // An adult's request gives the case its lifetime, years and rate after use; its body
        // weight only to a case not stored before (a stored case keeps its own).
        if (request.population == 0) {
            model_.requestInputs = {
                {fInhalAfter, kSentRateAfter}, {fLifetime, kSentLifetime}, {fYears, request.years}};
            if (!fs::exists(folder_.Data() + "kiv.dbf"))
                model_.requestInputs[fBodyWeight] = kSentBodyWeight;
        }
        // The request as the main program writes it for the demonstration case.
        const ConsumerCaseInput in{.caseNum = kLinkedId,
                                   .chemName = "Test solvent",
                                   .wtFracMed = kSentWeights[0],
                                   .wtFrac90 = kSentWeights[1],
                                   .mw = 120,
                                   .vp = 0.5,
                                   .bw = kSentBodyWeight,
                                   .inhale = kSentRateAfter,
                                   .cancerAt = kSentLifetime,
                                   .popNum = request.population,
                                   .kivScen = request.scenario,
                                   .wordPerfect = !model_.wordDocuments,
                                   .saBody = 12.26,
                                   .saHand = kSentHands,
                                   .edKiv = request.years,
                                   .prodName = request.product};
        folder_.Write("kiv/nyrinput.txt", FormatNyrInput(in));
        fs::remove(folder_.Kiv() + "nyrout.txt");
        std::vector<std::string> args = {"nyr"};
        if (start.kind == Kind::StartPirat)
            args.push_back("pirat");
        StartLinked(args, window);
        if (fault_.empty())
            CheckAnswerFile();
    } else if (start.kind == Kind::StartChemical) {
        StartChemicalId(model_.caseId, window);
    } else {
        StartStandAlone(window);
    }
}

void Runner::WindowSession(const Action& start, const std::vector<Action>& actions, size_t& next) {
    KIVFrame frame;
    frame_ = &frame;
    frame.show();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame))
        Fail("the window did not become active");
    consumer_test::Settle();
    if (start.kind == Kind::StartNew || start.kind == Kind::StartOpen) {
        TStartModel* screen = frame.Client()->StartScreen();
        if (!screen) {
            Fail("no start screen in a stand-alone start");
        } else if (start.kind == Kind::StartNew) {
            consumer_test::Click(screen->BeginNew());
        } else {
            const char* const tables[] = {"cases.dbf", "more.dbf", "kiv.dbf"};
            ui_.openAnswer = folder_.Data() + tables[start.a % 3];
            ui_.caseRow = start.a / 3;
            consumer_test::Click(screen->OpenExisting());
        }
        consumer_test::Settle();
        if (auto* intro = dynamic_cast<TInputIntro*>(Page())) {
            model_.caseId = sys::Trim(intro->Identification()->Text());
            // An opened case's product name is what it holds: typed away and back is no change.
            if (start.kind == Kind::StartOpen)
                model_.product = StoredName(intro->Product()->Text());
        }
    }
    // Defaults for another age group replace what the request gave.
    if (AnsweredYes("You have changed the age").value_or(false))
        model_.requestInputs.clear();
    model_.storedProduct = CaseInputs->ScenarioName;
    model_.storedId = model_.caseId;
    model_.storedName = model_.product;
    CheckTables(start);
    Trace();
    while (next < actions.size() && fault_.empty() && !frame.Client()->Exited()) {
        const Action& action = actions[next];
        if (StartsProgram(action.kind))
            break;
        ++next;
        current_ = action;
        ++steps_;
        ui_.NextAction(action.b);
        savedThisStep_ = false;
        Do(action);
        NoteSentValuesQuestion();
        NoteScenarioQuestion();
        CheckQuestions();
        CheckTables(action);
        Trace();
    }
    if (!frame.Client()->Exited() && fault_.empty())
        CloseAtEnd();
    frame_ = nullptr;
}

void Runner::Do(const Action& action) {
    switch (action.kind) {
        case Kind::TypeId:
        case Kind::TypeProduct:
            TypeIdentity(action);
            break;
        case Kind::ChooseProduct:
            ChooseProduct(action);
            break;
        case Kind::TypeNumber:
            TypeNumber(action);
            break;
        case Kind::GoToPage:
            GoTo(action.a);
            break;
        case Kind::WeightFractions:
            ChooseWeightFractions(action);
            break;
        case Kind::ChooseLocation:
            ChooseLocation(action);
            break;
        case Kind::Submit:
            Submit(action);
            break;
        case Kind::ReturnToInputs:
            if (ResultsShown())
                consumer_test::Click(frame_->Client()->ReturnButton());
            consumer_test::Settle();
            break;
        case Kind::Print:
            Print();
            break;
        case Kind::Document:
            Document(action);
            break;
        case Kind::ExitMenu:
        case Kind::CloseBox:
            Exit(action);
            break;
        default:
            break;
    }
}

// Goes to the page of the button as a person does: back from the results first, then the
// page's button. False when the page cannot be reached.
bool Runner::GoTo(int button) {
    if (ResultsShown()) {
        consumer_test::Click(frame_->Client()->ReturnButton());
        consumer_test::Settle();
    }
    TInputPage* page = Page();
    if (!page)
        return false;
    if (page->Title() == PageTitleOf(button))
        return true;
    forms::TButton* pageButton = page->PageButton(button);
    if (!pageButton || !pageButton->isVisible() || !pageButton->isEnabled())
        return false;
    consumer_test::Click(pageButton);
    consumer_test::Settle();
    // Leaving a page stores it, which may ask about the product's defaults: the answer holds for
    // what the action does next on the new page.
    NoteSentValuesQuestion();
    NoteScenarioQuestion();
    return Page() && Page()->Title() == PageTitleOf(button);
}

void Runner::TypeNumber(const Action& action) {
    const NumberField& field =
        NumberFields()[static_cast<size_t>(action.a) % NumberFields().size()];
    int editId = field.edit;
    // A text refused earlier holds the focus: the person corrects it first.
    if (model_.pendingEdit != 0) {
        editId = model_.pendingEdit;
    } else if (!GoTo(field.page)) {
        return;
    }
    TInputPage* page = Page();
    NumberEdit* edit = page ? page->Number(editId) : nullptr;
    if (!edit || !edit->isVisibleTo(page) || !edit->isEnabled())
        return;
    const double before = edit->Number();
    const std::string& text = action.text;
    consumer_test::TypeOverAndLeave(edit, text);
    double value = 0;
    const int caseField = FieldOfEdit(page, editId);
    if (!ReadsWhole(text, value)) {
        bool named = false;
        for (const forms::ShownItem& box : ui_.BoxesOfAction())
            named = named || box.text.find(edit->FieldName()) != std::string::npos;
        if (!named)
            Fail("the text \"" + text + "\" was left without a refusal naming " +
                 edit->FieldName());
        if (model_.pendingEdit == 0)
            model_.pendingBefore = before;
        model_.pendingEdit = editId;
        return;
    }
    // A refused text leaves the case's value as it was, while the edit reads it as 0: the
    // correction is a change only against the value held before the refusal.
    const double held = model_.pendingEdit != 0 ? model_.pendingBefore : before;
    model_.pendingEdit = 0;
    if (caseField == 0 || value == held)
        return;
    RecordTyped(caseField, value, held);
}

void Runner::RecordTyped(int caseField, double value, double held) {
    auto record = [&](int field) {
        model_.typed[field] = value;
        model_.storedNumbers.emplace(field, held);
    };
    record(caseField);
    // A value typed over the request's is the person's: a product's defaults asked for later
    // replace it without the question about values sent.
    const auto sent = model_.requestInputs.find(caseField);
    if (sent != model_.requestInputs.end() && sent->second != value)
        model_.requestInputs.erase(sent);
    // Outside the laundry product the inhalation and dermal frequencies are one value.
    const bool laundry = CaseInputs->ScenarioName == "Laundry Detergent";
    if (!laundry && caseField == fEvents)
        record(fFrequencyBody);
    if (!laundry && caseField == fFrequencyBody)
        record(fEvents);
}

bool Runner::TypedNumbersDiffer() const {
    for (const auto& [field, value] : model_.typed) {
        auto stored = model_.storedNumbers.find(field);
        if (stored == model_.storedNumbers.end() || stored->second != value)
            return true;
    }
    return false;
}

void Runner::TypeIdentity(const Action& action) {
    if (model_.pendingEdit != 0 || !GoTo(101))
        return;
    auto* intro = dynamic_cast<TInputIntro*>(Page());
    if (!intro)
        return;
    forms::TEdit* edit = action.kind == Kind::TypeId ? intro->Identification() : intro->Product();
    if (!edit->isEnabled() || edit->isReadOnly())
        return;
    const std::string before = StoredName(edit->Text());
    consumer_test::TypeOverAndLeave(edit, action.text);
    if (StoredName(action.text) == before)
        return;
    if (action.kind == Kind::TypeId)
        model_.caseId = StoredName(action.text);
    else
        model_.product = StoredName(action.text);
}

void Runner::ChooseProduct(const Action& action) {
    if (model_.pendingEdit != 0 || !GoTo(102))
        return;
    auto* scenario = dynamic_cast<TScenario*>(Page());
    if (!scenario)
        return;
    const int radio = ProductRadios()[static_cast<size_t>(action.a) % ProductRadios().size()];
    forms::TRadioButton* button = scenario->Radio(radio);
    if (!button->isEnabled() || button->isChecked())
        return;
    ui_.userCategory = action.a / static_cast<int>(ProductRadios().size()) % 6;
    const std::string before = CaseInputs->ScenarioName;
    consumer_test::Click(button);
    consumer_test::Settle();
    NoteDefaults(before, radio == 116);
    // A new product brings its own defaults: what was typed for the other one is gone (a change
    // typed before stays a change).
    if (TypedNumbersDiffer())
        model_.unsaved = true;
    model_.typed.clear();
    model_.scenarioAsked = false;
}

std::optional<bool> Runner::AnsweredYes(const std::string& question) const {
    std::optional<bool> yes;
    for (const forms::ShownItem& box : ui_.BoxesOfAction()) {
        if (box.text.rfind(question, 0) == 0)
            yes = box.result == forms::mrYes;
    }
    return yes;
}

void Runner::NoteDefaults(const std::string& before, bool userDefined) {
    const std::string now = CaseInputs->ScenarioName;
    if (now == before)
        return;
    model_.defaultsOf.reset();
    model_.pendingDefaults.reset();
    // A room or start hour chosen after the product stands over its defaults, taken then or
    // later.
    model_.placeChosen = false;
    if (userDefined)
        return;
    // The question may come with the choice or at the next step that stores the page.
    model_.pendingDefaults = now;
    NoteScenarioQuestion();
}

// The question counts the page's stores, so it may come at any step after the choice that stores
// the Scenario page (leaving it, Submit, the exit), after numbers were typed for the new product.
// Yes sets the case to the new product's defaults: of what was typed, only the body weight and
// the breathing rates, which the product's defaults do not give, stay the person's.
void Runner::NoteScenarioQuestion() {
    const std::optional<bool> yes = AnsweredYes("You have changed the scenario.");
    if (!yes || !model_.pendingDefaults)
        return;
    if (*yes) {
        TakeDefaults(*model_.pendingDefaults);
        std::erase_if(model_.typed, [](const auto& typed) {
            return typed.first != fBodyWeight && typed.first != fInhalDuring &&
                   typed.first != fInhalAfter;
        });
    }
    model_.pendingDefaults.reset();
}

// In a linked case the request's values stand over a product's defaults, whichever question
// brought them, until the person takes the defaults for them (below).
void Runner::TakeDefaults(const std::string& product) {
    model_.defaultsOf = product;
}

// A linked case's defaults name the values sent that they would replace: taken, the defaults
// stand; refused, the values sent stand over the product's other defaults.
void Runner::NoteSentValuesQuestion() {
    const std::optional<bool> yes =
        AnsweredYes("The product defaults differ from values sent by the main program:");
    if (!yes)
        return;
    TakeDefaults(CaseInputs->ScenarioName);
    if (*yes)
        model_.requestInputs.clear();
}

void Runner::CheckRunInputs(const CaseRow& run) {
    const std::string tables = folder_.Kiv() + "dbfiles/";
    auto compare = [&](const std::string& what, double used, double source) {
        if (!StoredClose(used, source))
            Fail("the run used " + std::to_string(used) + " for " + what + " where " +
                 std::to_string(source) + " is its source");
    };
    if (model_.defaultsOf && *model_.defaultsOf == CaseInputs->ScenarioName) {
        for (const auto& [field, value] : ProductDefaults(tables, *model_.defaultsOf)) {
            // The room of use brings its own volume and, for the car, its own air exchange.
            const bool place =
                field == kRoomKey || field == kStartKey || field == 17 || field == 14;
            // An absorbed dose works the amount on the skin from the permeability.
            const bool worked = field == fAmountOnSkin && run.Text(fDoseType) == "Absorbed";
            if (model_.typed.count(field) || (place && model_.placeChosen) || worked)
                continue;
            const double used = field == kRoomKey    ? CaseInputs->ROOMOFUSE
                                : field == kStartKey ? CaseInputs->STARTTIME
                                                     : run.Number(field);
            compare("the " + *model_.defaultsOf + " default of field " + std::to_string(field),
                    used, value);
        }
    }
    if (model_.weights) {
        compare("the median weight fraction", run.Number(fWfMedian), model_.weights->first);
        compare("the 90th percentile weight fraction", run.Number(fWf90), model_.weights->second);
    }
    for (const auto& [field, value] : model_.requestInputs) {
        if (!model_.typed.count(field))
            compare("the request's value of field " + std::to_string(field), run.Number(field),
                    value);
    }
}

// The Scenario page's weight-fraction list: a line chosen, or Cancel.
void Runner::ChooseWeightFractions(const Action& action) {
    if (model_.pendingEdit != 0 || !GoTo(102))
        return;
    auto* scenario = dynamic_cast<TScenario*>(Page());
    if (!scenario || !scenario->WeightFractionButton()->isEnabled())
        return;
    ui_.weightLine = action.a % 4 == 0 ? -1 : action.a;
    const auto lines = WeightFractionLines(folder_.Kiv() + "dbfiles/", CaseInputs->ScenarioName);
    const std::pair<double, double> held = {CaseInputs->WeightFractionMedian,
                                            CaseInputs->WeightFraction90};
    consumer_test::Click(scenario->WeightFractionButton());
    consumer_test::Settle();
    if (ui_.weightLine < 0 || lines.empty())
        return;
    // A line chosen is a change when it gives the case other weight fractions than it held when
    // last stored: the held ones, if none was chosen since.
    if (!model_.storedWeights)
        model_.storedWeights = held;
    model_.weights = lines[static_cast<size_t>(ui_.weightLine) % lines.size()];
}

// An activity-pattern list moved a line with the keyboard, and left with Tab.
void Runner::ChooseLocation(const Action& action) {
    const bool useDay = action.a % 2 == 0;
    if (model_.pendingEdit != 0 || !GoTo(useDay ? 105 : 106))
        return;
    QComboBox* list = nullptr;
    const int hour = action.a / 2 % 24 + 1;
    auto* dayOfUse = dynamic_cast<TUserAct*>(Page());
    if (dayOfUse) {
        list = action.text == "room"    ? dayOfUse->RoomList()
               : action.text == "start" ? dayOfUse->StartList()
                                        : dayOfUse->Hours().Hour(hour);
    } else if (auto* dayAfter = dynamic_cast<TNUserAct*>(Page())) {
        list = dayAfter->Hours().Hour(hour);
    }
    if (!list || !list->isVisibleTo(Page()) || !list->isEnabled())
        return;
    // The room the page shows: an hour of the use period moved elsewhere may change it too.
    const int roomBefore = dayOfUse ? dayOfUse->RoomList()->currentIndex() + 1 : 0;
    // An hour of the use period moved elsewhere moves the room of use with it.
    if (useDay)
        model_.placeChosen = true;
    consumer_test::Click(list);
    consumer_test::Settle();
    // The click opens the list; Escape closes it, then the arrow key moves the choice.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list,
                    Qt::Key_Escape);
    list->setFocus();
    QTest::keyClick(list, action.text == "Up" ? Qt::Key_Up : Qt::Key_Down);
    consumer_test::Settle();
    if (QApplication::focusWidget())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    consumer_test::Settle();
    if (dayOfUse)
        FollowRoomAirExchange(roomBefore, dayOfUse->RoomList()->currentIndex() + 1);
}

// A room chosen brings its own air exchange rate over a rate nobody chose: 0, which reads as none,
// or the rate the room left brought. A rate typed so is the room's from then on.
void Runner::FollowRoomAirExchange(int roomLeft, int roomChosen) {
    auto ownRate = [](int room) { return room == kCarRoom ? 12.5 : 0.45; };
    auto typed = model_.typed.find(kAirExchangeField);
    if (roomChosen == roomLeft || typed == model_.typed.end())
        return;
    if (typed->second == 0 || typed->second == ownRate(roomLeft))
        typed->second = ownRate(roomChosen);
}

void Runner::Submit(const Action& action) {
    const bool shownBefore = ResultsShown();
    ui_.saveAnswer = TableAnswer(folder_, action.a);
    frame_->Command(34)->trigger();
    consumer_test::Settle();
    NoteSentValuesQuestion();
    NoteScenarioQuestion();
    if (shownBefore || !ResultsShown())
        return;
    // A run: its doses are worked again here from the inputs it ran with.
    CaseRow run = RowOfCase(*CaseInputs, *CaseResults);
    std::vector<std::string> faults = RowDoseFaults(run);
    if (!faults.empty())
        Fail("the run's results: " + Joined(faults));
    for (const auto& [field, value] : model_.typed) {
        if (!StoredClose(run.Number(field), value))
            Fail("the run used " + run.Text(field) + " in field " + std::to_string(field) +
                 " where the person typed " + std::to_string(value));
    }
    if (fault_.empty())
        CheckRunInputs(run);
    // A run whose every input (checked against its sources above) is the stored row's is the
    // stored case, however it came back to it: nothing of it is left unsaved.
    if (fault_.empty() && model_.savedRow && SameCase(run, *model_.savedRow)) {
        model_.unsaved = false;
        for (const auto& [field, value] : model_.typed)
            model_.storedNumbers[field] = value;
        model_.storedWeights = model_.weights;
    }
    model_.lastInhalation.reset();
    if (CaseInputs->ScenarioClass != 0) {
        const InhalationCase inhalation = InhalationCaseOf(*CaseInputs);
        const InhalationResults results = InhalationResultsOf(*CaseResults);
        if (std::getenv("STATEFUL_TRACE")) {
            const WorkedInhalation worked = WorkInhalation(inhalation);
            std::fprintf(stderr,
                         "inhalation case: %s\nrun LADD %.9g peak %.9g ADR %.9g; worked LADD %.9g "
                         "peak %.9g ADR %.9g, tolerance %.3g%s\n",
                         InhalationCaseText(inhalation).c_str(), results.ladd, results.peak,
                         results.highest24Hour, worked.results.ladd, worked.results.peak,
                         worked.results.highest24Hour, worked.tolerance,
                         worked.checkable ? "" : " (not checkable)");
        }
        if (fault_.empty())
            Fail(InhalationReferenceFault(inhalation, results));
        model_.lastInhalation = ShownOf(inhalation, results);
    }
    model_.lastRun = run;
    if (fault_.empty())
        Fail(ShownDoseFault(*frame_->Client(), run));
    if (fault_.empty() && model_.lastInhalation)
        Fail(ShownInhalationFault(*frame_->Client(), *model_.lastInhalation));
}

void Runner::Print() {
    const std::string pdf = folder_.Data() + "printed.pdf";
    fs::remove(pdf);
    ui_.printFile = pdf;
    frame_->Command(23)->trigger();
    consumer_test::Settle();
    if (model_.lastRun && fs::exists(pdf))
        Fail(PrintedDoseFault(pdf, *model_.lastRun));
    if (model_.lastInhalation && fs::exists(pdf) && fault_.empty())
        Fail(PrintedInhalationFault(pdf, *model_.lastInhalation));
}

void Runner::Document(const Action& action) {
    const std::string path = folder_.Data() + (model_.wordDocuments ? "result.doc" : "result.wpd");
    fs::remove(path);
    if (action.a != 0)
        ui_.saveAnswer = path;
    ui_.lastSaveFilter.clear();
    frame_->Command(24)->trigger();
    consumer_test::Settle();
    const std::string filter =
        model_.wordDocuments ? "KIV Word Files (*.doc)" : "KIV WP Files (*.wpd)";
    if (!ui_.lastSaveFilter.empty() && ui_.lastSaveFilter != filter)
        Fail("the document's save dialog offers " + ui_.lastSaveFilter + " where " + filter +
             " was asked for");
    if (model_.lastRun && fs::exists(path))
        Fail(DocumentedDoseFault(path, *model_.lastRun));
    if (model_.lastInhalation && fs::exists(path) && fault_.empty())
        Fail(DocumentedInhalationFault(path, *model_.lastInhalation));
}

void Runner::Exit(const Action& action) {
    ui_.saveAnswer = TableAnswer(folder_, action.a);
    // A product name typed is a change when it is not the one the stored row holds.
    const bool unsaved = model_.unsaved || TypedNumbersDiffer() ||
                         CaseInputs->ScenarioName != model_.storedProduct ||
                         model_.caseId != model_.storedId ||
                         (model_.product && model_.product != model_.storedName) ||
                         (model_.weights && model_.storedWeights &&
                          *model_.weights != *model_.storedWeights);
    if (action.kind == Kind::ExitMenu)
        frame_->Command(25)->trigger();
    else
        frame_->close();
    consumer_test::Settle();
    if (!frame_->Client()->Exited()) {
        // Only a text that is no number, or the person's Cancel to a question, keeps it open.
        if (model_.pendingEdit == 0 && ui_.BoxesOfAction().empty() && ui_.saveDialogs == 0)
            Fail("the program stayed after the exit");
        return;
    }
    // A case changed since it was stored is saved, or the person is asked about it: the tables
    // read after the step tell whether it was saved.
    exitWithoutQuestion_ = unsaved && ui_.saveDialogs == 0 && ui_.BoxesOfAction().empty();
}

// The person closes the window; what it refuses (a text that is no number, an id or a name the
// table cannot hold) is corrected as its message asks, and the window closed again.
void Runner::CloseAtEnd() {
    for (int attempt = 0; attempt < 3 && fault_.empty(); ++attempt) {
        if (attempt > 0)
            CorrectRefusal();
        current_ = Action{Kind::CloseBox, 0, 0, ""};
        ui_.NextAction();
        savedThisStep_ = false;
        Exit(current_);
        NoteSentValuesQuestion();
        NoteScenarioQuestion();
        CheckQuestions();
        CheckTables(current_);
        Trace();
        if (frame_->Client()->Exited())
            return;
    }
    Fail("the window could not be closed");
}

void Runner::CorrectRefusal() {
    ui_.NextAction();
    if (model_.pendingEdit != 0) {
        if (NumberEdit* edit = Page() ? Page()->Number(model_.pendingEdit) : nullptr) {
            const int field = FieldOfEdit(Page(), model_.pendingEdit);
            consumer_test::TypeOverAndLeave(edit, "1");
            if (field != 0 && model_.pendingBefore != 1)
                RecordTyped(field, 1, model_.pendingBefore);
        }
        model_.pendingEdit = 0;
        return;
    }
    // The Introduction page is reached through a product the case can have.
    if (!GoTo(101)) {
        ChooseProduct(Action{Kind::ChooseProduct, 6, 0, ""});
        GoTo(101);
    }
    TypeIdentity(Action{Kind::TypeId, 0, 0, "P-01-0009"});
    TypeIdentity(Action{Kind::TypeProduct, 0, 0, "Corrected product"});
}

std::map<std::string, DbfTable> Runner::ReadTables() {
    std::map<std::string, DbfTable> now;
    for (const std::string& folder : {folder_.Data(), folder_.Root()}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".dbf")
                continue;
            std::optional<std::string> bytes = FileBytes(entry.path().string());
            DbfTable table = ParseDbf(bytes.value_or(""));
            if (!table.error.empty())
                Fail(entry.path().string() + ": " + table.error);
            now[entry.path().string()] = table;
        }
    }
    return now;
}

// The live rows of a table by id: an update may write the new copy of a row elsewhere in the
// file, so rows are matched by their key, not their place. Two live rows under one id are a fault.
std::map<std::string, std::vector<std::string>> RowsById(const DbfTable& table,
                                                         std::string& fault) {
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto& cells : table.rows) {
        const std::string id = cells.empty() ? "" : cells[0];
        if (rows.count(id))
            fault = "two rows under the id \"" + id + "\"";
        rows[id] = cells;
    }
    return rows;
}

void Runner::CheckTables(const Action& action) {
    const bool maySave = action.kind == Kind::Submit || EndsProgram(action.kind);
    std::map<std::string, DbfTable> now = ReadTables();
    for (const auto& [path, table] : now) {
        // ..\kiv.dbf holds the one case saved last, whichever it was.
        const bool lastCaseTable = path == folder_.Root() + "kiv.dbf";
        std::string fault;
        const auto rows = RowsById(table, fault);
        const auto kept = model_.tables.count(path)
                              ? RowsById(model_.tables.at(path), fault)
                              : std::map<std::string, std::vector<std::string>>{};
        if (!fault.empty())
            Fail(path + ": " + fault);
        std::vector<std::string> changed;
        for (const auto& [id, cells] : rows) {
            auto it = kept.find(id);
            if (it == kept.end() || it->second != cells)
                changed.push_back(id);
        }
        for (const auto& [id, cells] : kept) {
            if (!rows.count(id) && !lastCaseTable)
                Fail(path + " lost the row of \"" + id + "\"");
        }
        if (changed.empty())
            continue;
        if (!maySave) {
            Fail(path + ": the row of \"" + changed[0] + "\" changed without a save");
            continue;
        }
        if (changed.size() > 1)
            Fail(path + ": the rows of \"" + changed[0] + "\" and \"" + changed[1] +
                 "\" changed by one save");
        savedThisStep_ = true;
        CheckChangedRow(path, CaseRow{rows.at(changed[0])});
    }
    if (exitWithoutQuestion_ && !savedThisStep_)
        Fail("a changed case was given up at the exit without a question");
    exitWithoutQuestion_ = false;
    if (savedThisStep_) {
        model_.unsaved = false;
        model_.storedNumbers.clear();
        for (const auto& [field, value] : model_.typed)
            model_.storedNumbers[field] = value;
        model_.storedProduct = CaseInputs->ScenarioName;
        model_.storedId = model_.caseId;
        model_.storedWeights = model_.weights;
    }
    model_.tables = now;
}

// A row the step wrote: the case under its own id, with what the person typed, and results that
// its own inputs give (or none).
void Runner::CheckChangedRow(const std::string& table, const CaseRow& row) {
    const std::string id = Utf8OfWindows1252(row.Text(fId));
    // A new case whose id was never typed is stored as "Unknown".
    if (id != model_.caseId && !(model_.caseId.empty() && id == "Unknown"))
        Fail(table + ": a row stored under the id \"" + id + "\" where the case is \"" +
             model_.caseId + "\"");
    const std::string product = Utf8OfWindows1252(row.Text(fProduct));
    if (model_.product && product != *model_.product)
        Fail(table + ": the product name \"" + product + "\" where the person typed \"" +
             *model_.product + "\"");
    model_.storedName = product;
    model_.savedRow = row;
    std::vector<std::string> faults = RowDoseFaults(row);
    if (!faults.empty())
        Fail(table + ": " + Joined(faults));
    for (const auto& [field, value] : model_.typed) {
        if (!StoredClose(row.Number(field), value))
            Fail(table + ": field " + std::to_string(field) + " holds " + row.Text(field) +
                 " where the person typed " + std::to_string(value));
    }
    if (model_.lastRun && !DermalNotAssessed(row) &&
        !StoredClose(row.Number(fDermAdr), model_.lastRun->Number(fDermAdr)))
        Fail(table + ": the stored dermal ADR " + row.Text(fDermAdr) + " is not the run's " +
             model_.lastRun->Text(fDermAdr));
}

void Runner::CheckQuestions() {
    for (const forms::ShownItem& box : ui_.BoxesOfAction()) {
        if (box.text.rfind("You have changed the scenario.", 0) != 0)
            continue;
        if (model_.scenarioAsked)
            Fail("the changed-scenario question came again for the same change");
        model_.scenarioAsked = true;
    }
}

// What goes back to the main program is what the case holds: its stored row where results go
// back, the person's values where the case goes back not assessed.
void Runner::CheckAnswerFile() {
    std::optional<std::string> text = FileBytes(folder_.Kiv() + "nyrout.txt");
    if (!text) {
        Fail("no nyrout.txt after a linked start");
        return;
    }
    const DbfTable& collected = model_.tables[folder_.Data() + "kiv.dbf"];
    std::optional<CaseRow> stored;
    for (const auto& cells : collected.rows) {
        if (!cells.empty() && Utf8OfWindows1252(cells[0]) == model_.caseId)
            stored = CaseRow{cells};
    }
    Fail(AnswerFileFault(*text, stored, model_.typed, kSentHands));
}

}  // namespace

Outcome RunActions(const std::vector<Action>& actions) {
    Runner runner;
    return runner.Run(actions);
}

}  // namespace consumer_stateful
