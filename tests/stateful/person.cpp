// A person at the main program: the forms driven offscreen as a person drives them.
#include "tests/stateful/person.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "disposal/disposal_form.h"
#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/wordproc/processor.h"
#include "releases/results_handoff.h"
#include "results/report_parts.h"
#include "results/scr_res_form.h"
#include "results/word_report_install.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "shell/startup.h"
#include "tests/documents/wpd/wpd_read.h"
#include "tests/stateful/dbf_rows.h"
#include "tests/stateful/dilution_model.h"
#include "tests/stateful/worked_doses.h"
#include "tests/support/bring_forward.h"
#include "tests/support/command_output.h"
#include "tests/support/unrtf_text.h"

namespace stateful {

namespace {

// A release row as the forms store it: the chemical's block and the release's own values.
void WriteRelease(const ChemicalModel& chemical, int number, const ReleaseModel& release) {
    // The record is reset first, so that fields from a previously written release do not carry
    // over into this one.
    ResetScenarioRecord();
    // The key "<chemical>,<number>" is split into the record's own key fields before the values
    // are filled in.
    SplitReleaseKey(ReleaseKeyOf(chemical.id, number));
    pmn_record& r = CurrentPmn;
    // Nine flag characters: water, landfill and flush modules, then the fixed "00001", then the
    // air module.
    r.MODGUYS = std::string(chemical.waterModule ? "1" : "0") +
                (chemical.landfillModule ? "1" : "0") + (chemical.flushModule ? "1" : "0") +
                "00001" +
                (chemical.airModule ? "1" : "0");
    r.CHEMNAME = "Chemical " + chemical.id;
    r.SLUDGEAB = chemical.sludgeAdsorption;
    r.INCIN_LO = chemical.stackRemoval;
    r.INCIN_HI = chemical.fugitiveRemoval;
    r.BCF = chemical.bcf;
    r.WWT_LOW = r.WWT_HI = chemical.wastewaterRemoval;
    r.DWT = chemical.drinkingWaterRemoval;
    r.MIGRATE = 3;
    r.MIGFACT = chemical.migration;
    r.MigrateText = "Moderate";
    r.MW = 150;
    r.VP = 0.001;
    r.WSOLUBLE = 100;
    r.KOW = 3;
    r.AEROSOL = 1;
    r.WTFRAC_MED = 0.05;
    r.WTFRAC_90 = 0.1;
    const GroupFactors& f = release.factors;
    r.BW = f.bodyWeight;
    r.DRINK = f.drink;
    r.DRINKCHRON = f.drinkChron;
    r.FISH = f.fish;
    r.FISHCHRON = f.fishChron;
    r.INHALE = f.inhale;
    r.POP_NUM = release.ageGroup;
    r.EXPDURCAN = f.edCancer;
    r.EXPDURNCAN = f.edNonCancer;
    r.CANCERAT = f.atCancer;
    r.NCANCERAT = f.atNonCancer;
    r.SITE_LO = r.SITE_HI = release.sites;
    r.RELEASE = "Release " + std::to_string(number);
    r.NOWATER = release.noWater;
    r.NOLAND = release.noLand;
    r.NOAIR = release.noAir;
    // Four characters: X or 0 for water, X or 0 for landfill, then XX or 00 for the two air
    // sources.
    r.RELEASES = std::string(release.water ? "X" : "0") + (release.landfill ? "X" : "0") +
                 (release.air ? "XX" : "00");
    r.H2O_HI = r.H2O_LO = release.waterAmount;
    r.H2ODAYLO = r.H2ODAYHI = release.waterDays;
    r.LANDREL = release.landfillAmount;
    r.DAYSNSLUDG = release.nonSludgeDays;
    r.SORPTION = release.sludge;
    r.DAYSSLUDGE = release.sludgeDays;
    r.INCINREL = release.stack.amount;
    r.INCINDAYS = release.stack.days;
    r.FUGREL = release.fugitive.amount;
    r.FUGDAYLO = r.FUGDAYHI = release.fugitive.days;
    // The stored air fields are worked out by the test's own air model from each source's release
    // and its removal.
    const AirPair stack = WorkedAir(release.stack, chemical.stackRemoval);
    const AirPair fugitive = WorkedAir(release.fugitive, chemical.fugitiveRemoval);
    r.IREL_DOWN = stack.annual;
    r.ACUTE_CONC = stack.day;
    r.IREL_DOWNF = fugitive.annual;
    r.ACUTECONCF = fugitive.day;
    r.METCLASS = "Full";
    r.DO_PDM = release.pdm ? 1 : 0;
    r.WHICHANAL = release.highEnd ? 1 : 0;
    r.GAGE_POS = release.station;
    if (release.water) {
        r.NPDES = release.npdes;
        // The SIC category is stored only when no facility is named; a named facility stores -1.
        r.SIC_CODE = release.npdes.empty() ? release.category : -1;
        r.COC0 = release.concern;
        if (!release.npdes.empty()) {
            // A facility chosen in an earlier session: its flows as the lookup stored them.
            const FacilityFlows& flows = FacilityOf(release.npdes);
            r.PLANTFLO = flows.plant;
            r.MEANFLOW = flows.mean;
            r.FLOW7Q10 = flows.low;
            r.HARFLOW = flows.harmonic;
            r.FLOW30Q5 = flows.flow30q5;
            r.FLOW1Q10 = flows.flow1q10;
            // The gage count comes from the test's own station lookup on the stored reach,
            // matching what the forms would show.
            r.NUM_GAGES = double(StationsOfReach(flows.reach).size());
        }
    }
    // Saved last, so that the table row holds every field set above.
    SaveScenarioRecord();
}

}  // namespace

// For chemical "A" and release 2 this gives "A,2"; WriteRelease and the constructor build keys in
// this form.
std::string ReleaseKeyOf(const std::string& chemical, int number) {
    return chemical + "," + std::to_string(number);
}

Person::Person(const CaseModel& start) {
    // The report templates, results opener and word writers are all in place before the start-up
    // work runs, so the run finds them.
    CopyReportTemplates(program_.path(), {".wpd", ".doc"});
    SetResultsFormOpener(OpenScrResForm);
    InstallWordReportWriters();
    HealthFlags = "111";
    // A failed start-up aborts the test, because no later step would mean anything.
    if (!RunStartupWork())
        throw std::runtime_error("the program's start-up work failed");
    SurfaceWaterSelected = start.Chosen().waterModule ? 1 : 0;
    LandfillSelected = 1;
    AmbientAirSelected = start.Chosen().airModule ? 1 : 0;
    std::filesystem::create_directories(PredictorFolder());
    const std::string predictor = PredictorFolder() + "/chimramn";
    sys::WriteWholeFile(predictor, "#!/bin/sh\ncat answer > chimra.out\n");
    std::filesystem::permissions(predictor, std::filesystem::perms::owner_all);
    ChimraProgramPath = PredictorFolder() + "\\chimramn.exe";
    // Every release of every chemical is written to the table before any form opens, so the forms
    // load them as stored data.
    for (const ChemicalModel& chemical : start.chemicals) {
        for (size_t n = 0; n < chemical.releases.size(); ++n)
            WriteRelease(chemical, int(n) + 1, chemical.releases[n]);
    }
    SelectedChemId = start.Chosen().id;
    // Release 1 of the chosen chemical is loaded as the current record, so the form opens on it.
    LoadScenarioRecord(ReleaseKeyOf(SelectedChemId, 1));
    SaveAllExposureFactors();
    ShowMainPage();
    // The release form is created only after the main page, once start-up and its question about
    // the word processor are done.
    form_ = std::make_unique<TScrLevelForm>();
    // Boxes seen during start-up are dropped, so that TakeBoxes reports only what the test itself
    // provoked.
    ui_.ClearShown();
}

Person::~Person() {
    // The release form goes before the main page, and the global hooks are cleared last, so that
    // later tests start without them.
    form_.reset();
    main_.reset();
    WordWriters() = WordReportWriters{};
    wordproc::Processor::Shared().Quit();
    SetResultsFormOpener(nullptr);
    print::SetReportPdfTarget("");
}

// Three passes let events that are posted by handlers of other events run as well.
void Person::Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The form shown and made the active window: its own show and activation handlers run, once
// each, as they do when the main page's picture opens it.
void Person::OpenReleaseForm() {
    form_->show();
    form_->activateWindow();
    // Throws, because every later step depends on the form having focus.
    if (!QTest::qWaitForWindowActive(form_.get()))
        throw std::runtime_error("the release form never became the active window");
    Settle();
}

bool Person::CloseReleaseForm() {
    form_->close();
    Settle();
    // Returns false when a close handler kept the form open.
    return !form_->isVisible();
}

void Person::BringForward(QWidget* widget) {
    test_support::BringForward(widget, [this] { Settle(); });
}

void Person::ClickRelease(int row) {
    BringForward(form_->ChemList);
    forms::TStringGrid* list = form_->ChemList;
    // The row is scrolled into view first, so that its cell has an on-screen rectangle for the
    // click.
    list->scrollToItem(list->item(row, 0));
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
}

// Sites has no line edit of its own, so it gives null; TypeInto and ShownText reach its spin box's
// inner line edit instead.
forms::TEdit* Person::EditOf(Edit edit) const {
    switch (edit) {
        case Edit::Water:
            return form_->FacilityRel;
        case Edit::WaterDays:
            return form_->SurfDays;
        case Edit::Landfill:
            return form_->LandfillRel;
        case Edit::NonSludgeDays:
            return form_->NonSludgeDays;
        case Edit::Sludge:
            return form_->SludgeRel;
        case Edit::SludgeDays:
            return form_->SludgeDays;
        case Edit::Bw:
            return form_->BwExp;
        case Edit::Stack:
            return form_->Incinerate;
        case Edit::StackDays:
            return form_->IncinDays;
        case Edit::Fugitive:
            return form_->FugitiveRel;
        case Edit::FugitiveDays:
            return form_->FugDays;
        case Edit::Sites:
            break;
    }
    return nullptr;
}

namespace {

// A click gives the field focus, select-all makes the typed text replace the old value, and Tab
// leaves the field so that its exit handler runs.
void TypeOver(QWidget* field, QLineEdit* line, const std::string& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    line->selectAll();
    QTest::keyClicks(line, QString::fromStdString(text));
    QTest::keyClick(line, Qt::Key_Tab);
}

}  // namespace

void Person::TypeInto(Edit edit, const std::string& text) {
    if (edit == Edit::Sites) {
        BringForward(form_->NumSites);
        auto* line = form_->NumSites->findChild<QLineEdit*>();
        TypeOver(line, line, text);
    } else {
        forms::TEdit* field = EditOf(edit);
        BringForward(field);
        TypeOver(field, field, text);
    }
    Settle();
}

void Person::ClickBox(QWidget* box) {
    BringForward(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    Settle();
}

void Person::ClickButton(QWidget* button) {
    BringForward(button);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

void Person::TickWater(int category, const std::string& amount, const std::string& days) {
    ClickBox(form_->SurfWaterCheck);
    // Category -2 ticks water without choosing any site and sets the concentration of concern to
    // "0".
    if (category != -2)
        ChooseSite(category);
    const std::string concern = category == -2 ? "0" : "5";
    // The concentration of concern comes first, then the amount and the days, each typed and left
    // with Tab in that order.
    for (auto [field, text] : {std::pair{form_->Coc0, concern},
                               {form_->FacilityRel, amount},
                               {form_->SurfDays, days}}) {
        // The concentration of concern shows with the dilution run only.
        if (field == form_->Coc0 && !form_->DoPdm->Checked())
            continue;
        BringForward(field);
        TypeOver(field, field, text);
        Settle();
    }
}

void Person::ChooseSite(int category) {
    // Category -1 always takes the search path; for other categories a facility number found for
    // the row is typed directly into the field.
    const std::string typed = category == -1 ? "" : FacilityOfSiteRow(category);
    if (!typed.empty()) {
        ClickBox(form_->FacilityRadio);
        BringForward(form_->NpdesGri);
        TypeOver(form_->NpdesGri, form_->NpdesGri, typed);
        Settle();
        return;
    }
    // Here the demonstration permit is searched for and the first result row is double-clicked.
    if (category < 0) {
        ClickBox(form_->FacilityRadio);
        BringForward(form_->SearchFor);
        TypeOver(form_->SearchFor, form_->SearchFor, kDemonstrationPermit);
        ClickButton(form_->PerformSearch);
        DoubleClickRow(form_->FacilityGrid, 1);
        return;
    }
    // Otherwise the category's row of the SIC grid is double-clicked.
    ClickBox(form_->SicRadio);
    DoubleClickRow(form_->SICGrid, category);
}

bool Person::ChooseStation(int station) {
    // The demonstration facility is chosen first, so that its reach's gage list is filled.
    ChooseSite(-1);
    QComboBox* list = form_->GageList;
    // Returns false when the list is hidden or has no entry at that position.
    if (!list->isVisible() || station >= list->count())
        return false;
    // The station chosen with the keyboard, as a person picks an entry of a closed list.
    list->setFocus(Qt::MouseFocusReason);
    // Home, then Down once per step, selects entry `station` counted from 0.
    QTest::keyClick(list, Qt::Key_Home);
    for (int n = 0; n < station; ++n)
        QTest::keyClick(list, Qt::Key_Down);
    Settle();
    ClickButton(form_->BitBtn4);
    return true;
}

void Person::ClickPdmBox() {
    ClickBox(form_->DoPdm);
}

void Person::ChooseAnalysis(bool highEnd) {
    ClickBox(highEnd ? form_->HiEndPdm : form_->AvePdm);
}

void Person::DoubleClickRow(forms::TStringGrid* grid, int row) {
    BringForward(grid);
    // A single click selects the row before the double-click, which acts on the selected row.
    grid->scrollToItem(grid->item(row, 0));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
}

bool Person::TypeBodyWeight(const std::string& text) {
    ClickButton(form_->GenRelInfoContinue);
    // The factors page only shows when Continue is accepted; if it is not, nothing is typed.
    if (form_->ScreenPages->currentWidget() != form_->ExpFactorsPage)
        return false;
    TypeOver(form_->BwExp, form_->BwExp, text);
    Settle();
    BringForward(form_->ChemList);
    // Succeeds only when the release pages are current again after the factors are left.
    return form_->ScreenPages->currentWidget() == form_->ReleaseInfoPage;
}

std::string Person::TypeFactor(int field, const std::string& text) {
    // field 0..7 indexes this list in order: body weight, four acute and chronic intake edits,
    // inhalation, then the cancer exposure duration and averaging time.
    forms::TEdit* const edits[] = {form_->BwExp,    form_->DwAExp,   form_->FishAExp,
                                   form_->InhaleExp, form_->DwCExp,  form_->FishCExp,
                                   form_->EdCExp,   form_->AtCExp};
    ClickButton(form_->GenRelInfoContinue);
    if (form_->ScreenPages->currentWidget() != form_->ExpFactorsPage)
        return "the exposure factors page was not reached";
    forms::TEdit* edit = edits[field];
    if (!edit->isVisible())
        return "the exposure factors page does not show the edit " + edit->objectName().toStdString();
    TypeOver(edit, edit, text);
    Settle();
    BringForward(form_->ChemList);
    if (form_->ScreenPages->currentWidget() != form_->ReleaseInfoPage)
        return "the exposure factors page was not left for the release pages";
    // An empty string means success; every failure returns a sentence naming the step that went
    // wrong.
    return "";
}

namespace {

// A result page as the test reads it: the page, its release list and its "Print Page" button.
struct ResultPage {
    QWidget* page;
    forms::TStringGrid* list;
    QWidget* print;
};

// Any name other than the six listed falls back to the landfill page.
ResultPage PageOf(const TScrResForm& form, const std::string& name) {
    if (name == "Site")
        return {form.SurfWaterResPage, form.ChemListSite, form.Button2};
    if (name == "Sic")
        return {form.SicPage, form.ChemListSic, form.Button3};
    if (name == "Lake")
        return {form.LakesPage, form.ChemListLakes, form.Button4};
    if (name == "Air")
        return {form.FugitivePage, form.ChemListFugitive, form.Button5};
    if (name == "PdmSite")
        return {form.PdmSitePage, form.ChemListPdmSite, form.Button7};
    if (name == "PdmSic")
        return {form.PdmSicPage, form.ChemListPdmSic, form.Button8};
    return {form.LandfillPage, form.ChemListLandfill, form.Button6};
}

// The report's text as an independent reader finds it: unrtf for the Word format, wpd2text for
// the WordPerfect format; "<error>..." when the reader fails or finds nothing.
std::string ReportText(const std::string& path, bool word) {
    if (!word)
        return WpdToText(path);
    if (!std::filesystem::exists(path))
        return "<error> no document " + path;
    return test_support::UnrtfText(path);
}

}  // namespace

// Each release of the page's list chosen with the mouse, its dose fields read and its page
// printed.
void Person::ReadResultPage(TScrResForm& form, const std::string& name, ResultsSeen& seen) {
    const ResultPage page = PageOf(form, name);
    QTabWidget* tabs = form.ScrResults;
    const int index = tabs->indexOf(page.page);
    // A hidden tab means the run produced no page of that kind, so nothing is recorded for it.
    if (!tabs->isTabVisible(index))
        return;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    Settle();
    const std::string pdf = program_.path() + "/page.pdf";
    // Reading starts at row 1, and rows with an empty first cell are skipped.
    for (int row = 1; row < page.list->RowCount(); ++row) {
        const std::string key = page.list->Cells(0, row);
        if (key.empty())
            continue;
        page.list->scrollToItem(page.list->item(row, 0));
        const QRect cell = page.list->visualItemRect(page.list->item(row, 0));
        QTest::mouseClick(page.list->viewport(), Qt::LeftButton, {}, cell.center());
        Settle();
        for (const std::string& field : DoseFields(name)) {
            // The industry category's analysis is the radio checked on its page.
            if (field == "Analysis")
                seen.fields[name][key][field] =
                    form.HiEndPdmSic->isChecked() ? "High-end" : "Average";
            else
                seen.fields[name][key][field] = form.FieldText(field);
        }
        // The old PDF is removed first, so that a print that writes nothing is not mistaken for
        // this release's page.
        std::filesystem::remove(pdf);
        // The print dialog's answer is queued before the click that opens it.
        ui_.AnswerNextPrintDialog(true);
        print::SetReportPdfTarget(pdf, 300);
        QTest::mouseClick(page.print, Qt::LeftButton);
        Settle();
        // The text with its bounding boxes is stored per page and release key.
        seen.printed[name][key] =
            test_support::CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    }
}

// The results window as the run shows it: each page's releases read, the pages printed.
int Person::ReadResults(forms::Form& shown) {
    auto* results = dynamic_cast<TScrResForm*>(&shown);
    if (!results)
        return int(forms::mrCancel);
    // Set before anything can fail, so RunResults can tell that the results window appeared.
    results_.ran = true;
    // Shown as the modal run shows it, so that the mouse reaches its lists and buttons.
    results->show();
    results->activateWindow();
    if (!QTest::qWaitForWindowExposed(results))
        return int(forms::mrCancel);
    // Reads the pages in the order ResultPages lists them, all into the same results record.
    for (const std::string& name : ResultPages())
        ReadResultPage(*results, name, results_);
    results->hide();
    return int(forms::mrOk);
}

bool Person::RunResults() {
    // Results from an earlier run are cleared, so that a refused run leaves nothing stale behind.
    results_ = ResultsSeen{};
    ResultsSeen& seen = results_;
    ClickButton(form_->GenRelInfoContinue);
    if (form_->ScreenPages->currentWidget() != form_->ExpFactorsPage)
        return false;
    // The modal handler is registered before the click that starts the run.
    WaitForModal();
    seen.word = !main_->WordPerfectFormat();
    const std::string document =
        sys::NativePath(DataFolder + SelectedChemId + (seen.word ? ".doc" : ".wpd"));
    // The old document is removed, so that ReportText sees only this run's output.
    std::filesystem::remove(document);
    ClickButton(form_->ExpFactorContinue);
    seen.document = ReportText(document, seen.word);
    // Back at the release form, which the run's window covered.
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get()))
        return false;
    BringForward(form_->ChemList);
    return seen.ran;
}

void Person::ShowMainPage() {
    main_ = std::make_unique<TScrMain>();
    // The answer is queued before show, because showing the page asks about the word processor; if
    // no box appeared, the start-up throws.
    ui_.AnswerNextBox(forms::mrNo);
    main_->show();
    main_->activateWindow();
    if (!QTest::qWaitForWindowActive(main_.get()))
        throw std::runtime_error("the main page never became the active window");
    Settle();
    if (ui_.Boxes().empty())
        throw std::runtime_error("the main page did not ask about the word processor");
}

bool Person::ChooseReportFormat(bool word) {
    // Nothing is done when the format already matches.
    if (WordReports() == word)
        return true;
    const bool reopen = FormOpen();
    // An open release form is closed first and reopened afterwards; if it refuses to close, the
    // result is false.
    if (reopen && !CloseReleaseForm())
        return false;
    main_->activateWindow();
    if (!QTest::qWaitForWindowActive(main_.get()))
        throw std::runtime_error("the main page never became the active window");
    // The question about the word processor, when it comes, is answered by its first button,
    // Yes, and the note that follows by OK.
    QWidget* panel = word ? main_->NoWord : main_->NoWp;
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(4, 4));
    Settle();
    if (reopen)
        OpenReleaseForm();
    return true;
}

bool Person::WordReports() const {
    return !main_->WordPerfectFormat();
}

void Person::ChooseAgeGroup(int popNum) {
    BringForward(form_->GenPopSheet);
    ClickBox(popNum == 0 ? form_->Adult : form_->Child);
    ClickButton(form_->BitBtn2);
}

bool Person::ChooseAgeGroupOnMainPage(int popNum) {
    main_->activateWindow();
    if (!QTest::qWaitForWindowActive(main_.get()))
        return false;
    // popNum 0..6 indexes these radios in order.
    QWidget* const radios[] = {main_->Adult,   main_->Youth,     main_->Child,   main_->Toddler,
                               main_->Infant1_2, main_->Infant1, main_->YouthNew};
    QWidget* radio = radios[popNum];
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    Settle();
    return true;
}

bool Person::OnPropertiesScreen(const std::function<void(TPchemFate&)>& step) {
    // A fresh properties screen is opened for each step; its activation handler is called directly
    // before it takes focus.
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    screen.activateWindow();
    if (!QTest::qWaitForWindowActive(&screen))
        return false;
    Settle();
    step(screen);
    // The step may have committed already (Enter on the screen's default button).
    if (screen.isVisible())
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    Settle();
    // True only when the screen ended with OK.
    return screen.ModalResult() == forms::mrOk;
}

bool Person::ChooseChemical(const std::string& id) {
    return OnPropertiesScreen([&](TPchemFate& screen) {
        const std::vector<std::string> items = screen.ChemId->Items();
        // Every matching item is chosen in turn, so with duplicates the last one stays chosen; an
        // id with no match chooses nothing.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == id)
                screen.ChemId->ChooseItem(int(i));
        }
        Settle();
    });
}

bool Person::TypeAdsorption(const std::string& text) {
    return OnPropertiesScreen([&](TPchemFate& screen) {
        TypeOver(screen.SludgeAbsorption, screen.SludgeAbsorption, text);
        Settle();
    });
}

// The member pointer chooses which check box of the screen gets clicked.
bool Person::ClickModuleBox(forms::TCheckBox* TPchemFate::*box) {
    return OnPropertiesScreen([&](TPchemFate& screen) {
        forms::TCheckBox* clicked = screen.*box;
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(8, clicked->height() / 2));
        Settle();
    });
}

bool Person::ToggleWaterModule() {
    return ClickModuleBox(&TPchemFate::SurfaceWater);
}

bool Person::ToggleAirModule() {
    return ClickModuleBox(&TPchemFate::AmbientAir);
}

bool Person::ToggleFlushModule() {
    return ClickModuleBox(&TPchemFate::Flush);
}

// One step waits for the next modal form, whichever it is: a results run the form refused leaves
// it waiting, and the down-the-drain form shown next must not be taken for the run's window.
void Person::WaitForModal() {
    // A handler that is already waiting is kept, so no second one is registered.
    if (modalStepWaiting_)
        return;
    modalStepWaiting_ = true;
    ui_.OnNextModal([this](forms::Form& shown) {
        // The flag is cleared as soon as any modal form arrives, so the next step can register
        // again.
        modalStepWaiting_ = false;
        if (auto* disposal = dynamic_cast<TDisposalForm*>(&shown))
            return RunDisposalForm(*disposal);
        return ReadResults(shown);
    });
}

bool Person::RunDisposal(const std::string& volume) {
    main_->activateWindow();
    if (!QTest::qWaitForWindowActive(main_.get()))
        return false;
    // The volume and the shown flag are set before the click, because the disposal form reads them
    // while it is shown.
    disposalVolume_ = volume;
    disposalShown_ = false;
    WaitForModal();
    QTest::mouseClick(main_->FlushImage, Qt::LeftButton, {}, QPoint(4, 4));
    Settle();
    // Reports whether the click brought up the disposal form at all.
    return disposalShown_;
}

int Person::RunDisposalForm(TDisposalForm& form) {
    disposalShown_ = true;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form))
        return int(forms::mrCancel);
    Settle();
    // The volume is typed and left with Tab before RunDisp is clicked.
    TypeOver(form.ProdVolDispInp, form.ProdVolDispInp, disposalVolume_);
    Settle();
    QTest::mouseClick(form.RunDisp, Qt::LeftButton);
    Settle();
    form.hide();
    return int(forms::mrOk);
}

bool Person::ToggleLandfillModule() {
    return ClickModuleBox(&TPchemFate::Landfill);
}

std::string Person::TypeProperty(int property, const std::string& text) {
    std::string shown;
    const bool committed = OnPropertiesScreen([&](TPchemFate& screen) {
        // property 0..2 selects BCF, Wwt or Dwt in that order.
        forms::TEdit* const edits[] = {screen.Bcf, screen.Wwt, screen.Dwt};
        forms::TEdit* edit = edits[property];
        if (!edit->isVisible()) {
            shown = "the properties screen does not show " + edit->objectName().toStdString();
            return;
        }
        TypeOver(edit, edit, text);
        Settle();
    });
    // The message about a hidden edit takes precedence over the one about an uncommitted screen.
    if (shown.empty() && !committed)
        shown = "the properties screen did not take the property";
    return shown;
}

void Person::ClickNoDose(int part) {
    // part 0..2 selects the water, land or air box.
    forms::TCheckBox* const boxes[] = {form_->NoWater, form_->NoLand, form_->NoAir};
    ClickBox(boxes[part]);
}

bool Person::NoDoseTicked(int part) const {
    const forms::TCheckBox* boxes[] = {form_->NoWater, form_->NoLand, form_->NoAir};
    return boxes[part]->Checked();
}

bool Person::TypeRemoval(int source, const std::string& text, bool enter) {
    return OnPropertiesScreen([&](TPchemFate& screen) {
        forms::TEdit* edit = source == 0 ? screen.StackRemoval : screen.FugitiveRemoval;
        // With `enter` set, Return is pressed instead of Tab, which can commit the screen itself.
        if (!enter) {
            TypeOver(edit, edit, text);
        } else {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromStdString(text));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        Settle();
    });
}

void Person::UntickWater() {
    ClickBox(form_->SurfWaterCheck);
}

void Person::TickLandfill(const std::string& amount, const std::string& days) {
    ClickBox(form_->LandfillCheck);
    TypeInto(Edit::Landfill, amount);
    TypeInto(Edit::NonSludgeDays, days);
}

void Person::UntickLandfill() {
    ClickBox(form_->LandfillCheck);
}

void Person::TickAir(int sources, const std::string& amount, const std::string& days) {
    ClickBox(form_->FugitiveCheck);
    // `sources` is a bit set: 1 is the stack, 2 is fugitive, and 3 is both.
    if (sources & 1) {
        TypeInto(Edit::Stack, amount);
        TypeInto(Edit::StackDays, days);
    }
    if (sources & 2) {
        TypeInto(Edit::Fugitive, amount);
        TypeInto(Edit::FugitiveDays, days);
    }
}

void Person::UntickAir() {
    ClickBox(form_->FugitiveCheck);
}

void Person::VisitAirBox(int source) {
    forms::TEdit* box = source == 0 ? form_->AirConcAcuteRel : form_->AirConcAcuteRelFug;
    BringForward(box);
    // Click and Tab without typing, so that only the box's enter and exit handlers run.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
}

std::string Person::PredictorFolder() const {
    return program_.path() + "/chimra";
}

void Person::CalculateAirConcentration(const std::string& answer) {
    // The answer file is written before the click, so the predictor script copies it when the run
    // starts.
    sys::WriteWholeFile(PredictorFolder() + "/answer", answer);
    ClickButton(form_->CalcAirConc);
}

void Person::AddRelease() {
    ClickButton(form_->NextReleaseActivity);
}

void Person::DeleteRelease() {
    // The confirmation is answered Yes before the click that raises it.
    ui_.AnswerNextBox(forms::mrYes);
    ClickButton(form_->DelRelease);
}

std::string Person::ShownText(Edit edit) const {
    if (edit == Edit::Sites)
        return form_->NumSites->findChild<QLineEdit*>()->text().toStdString();
    return EditOf(edit)->Text();
}

bool Person::BoxTicked(int part) const {
    const forms::TCheckBox* boxes[] = {form_->SurfWaterCheck, form_->LandfillCheck,
                                       form_->FugitiveCheck};
    return boxes[part]->Checked();
}

std::string Person::TablePath() const {
    return sys::NativePath(DataFolder + "nyr01.dbf");
}

std::string Person::TableBytes() const {
    return ReadFileBytes(TablePath());
}

std::vector<std::string> Person::TakeBoxes() {
    std::vector<std::string> texts;
    for (const forms::ShownItem& box : ui_.Boxes())
        texts.push_back(box.text);
    // The boxes are cleared after reading, so each call returns only the boxes shown since the
    // last one.
    ui_.ClearShown();
    return texts;
}

}  // namespace stateful
