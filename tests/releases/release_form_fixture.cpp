// The input form on a copy of the program folder, with one chemical whose modules are chosen.
#include "tests/releases/release_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "releases/release_renumber.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/startup.h"
#include "tests/support/dbfread_row.h"
#include "tests/support/type_and_leave.h"

// Order matters here: startup must succeed first, the record is reset before its fields are set,
// and the saves run before the form exists. SelectedChemId picks the chemical the form shows.
// Clearing the scripted UI at the end means a test sees only the boxes it causes itself.
void ReleaseFormTest::SetUp() {
    ASSERT_TRUE(RunStartupWork());
    SurfaceWaterSelected = 1;
    LandfillSelected = 1;
    AmbientAirSelected = 1;
    ResetScenarioRecord();
    CurrentPmn.CaseNum = kChem;
    CurrentPmn.ScenNum = "1";
    // Surface water, landfill, dilution model and ambient air chosen.
    CurrentPmn.MODGUYS = "110000011";
    CurrentPmn.SLUDGEAB = 20;
    CurrentPmn.INCIN_HI = 90;
    CurrentPmn.INCIN_LO = 80;
    CurrentPmn.CHEMNAME = "Test chemical";
    // Stores the chemical's release 1 from CurrentPmn; ScenNum "1" and CaseNum kChem make up its
    // key.
    SaveScenarioRecord();
    SaveAllExposureFactors();
    SelectedChemId = kChem;
    form = new TScrLevelForm();
    ui.ClearShown();
}

// If SetUp stopped on its assertion, form is still nullptr, and deleting nullptr does nothing.
void ReleaseFormTest::TearDown() {
    delete form;
}

// Calls the show and activation handlers directly, in the order the program's own showing runs
// them.
void ReleaseFormTest::Open() {
    form->show();
    form->FormShow();
    form->FormActivate();
}

// A fresh form reads what the table holds now. The wait for activation lets later clicks and keys
// reach it; EXPECT rather than ASSERT lets the test go on when the wait times out.
void ReleaseFormTest::Reopen() {
    delete form;
    form = new TScrLevelForm();
    Open();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
}

void ReleaseFormTest::Type(forms::TEdit* edit, const std::string& text) {
    test_support::TypeAndLeave(edit, text);
}

// Any other widget takes QTest's default click, at its centre.
void ReleaseFormTest::Click(QWidget* widget) {
    // A check box or radio button takes the click on its box, at its left end.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    else
        QTest::mouseClick(widget, Qt::LeftButton);
}

// The window is shown and events processed so the grid has real geometry before visualRect is
// read. The row is scrolled into view so its cell lies inside the viewport. A single click selects
// the cell before the double click.
void ReleaseFormTest::DoubleClickRow(forms::TStringGrid* grid, int row) {
    grid->window()->show();
    QApplication::processEvents();
    grid->scrollToItem(grid->item(row, 0));
    QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Sets the current cell without mouse events, so no control gains or loses focus.
void ReleaseFormTest::SelectRelease(int row) {
    form->ChemList->setCurrentCell(row, 0);
}

// Unlike DoubleClickRow, this does not show the window; the caller must have opened the form.
void ReleaseFormTest::ClickListRow(int row) {
    form->ChemList->scrollToItem(form->ChemList->item(row, 0));
    QRect cell = form->ChemList->visualRect(form->ChemList->model()->index(row, 0));
    QTest::mouseClick(form->ChemList->viewport(), Qt::LeftButton, {}, cell.center());
}

std::vector<std::string> ReleaseFormTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const forms::ShownItem& box : ui.Boxes())
        texts.push_back(box.text);
    return texts;
}

// Checks PMN_ID after the load, so the result is false whenever the row loaded is not the one for
// key.
bool ReleaseFormTest::LoadRow(const std::string& key) {
    LoadScenarioRecord(key);
    return PmnFieldAsString("PMN_ID") == key;
}

int ReleaseFormTest::ChemicalRows() const {
    return CountReleaseRows(kChem);
}

void ReleaseFormTest::EnterWaterRelease(const std::string& amount, const std::string& days,
                                        const std::string& npdes) {
    form->SurfWaterCheck->SetChecked(true);
    form->FacilityRadio->SetChecked(true);
    Type(form->FacilityRel, amount);
    Type(form->SurfDays, days);
    Type(form->NpdesGri, npdes);
    Type(form->Coc0, "5");
}

// The row of the key is loaded first so the changed fields go onto it. releases must not be empty,
// since its first mark is read. For example, "X000" adds facility NY0020371, SIC code -1 and COC
// 5, while "0000" leaves those fields as loaded.
void WriteRelease(int number, const std::string& releases, double water, double days) {
    LoadScenarioRecord(ReleaseKey(kChem, number));
    CurrentPmn.RELEASES = releases;
    CurrentPmn.H2O_HI = water;
    CurrentPmn.H2ODAYLO = days;
    CurrentPmn.RELEASE = "Release " + std::to_string(number);
    if (releases[0] == 'X') {
        CurrentPmn.NPDES = "NY0020371";
        CurrentPmn.SIC_CODE = -1;
        CurrentPmn.COC0 = 5;
    }
    SaveScenarioRecord();
}

QJsonObject RowByDbfread(const std::string& key) {
    return test_support::DbfreadRow(Tables().PmnTable.NativeFileName(), key);
}

std::string ScenarioTableBytes() {
    // A failed read yields the text "<unreadable>" instead of the file's contents.
    return sys::ReadWholeFile(Tables().PmnTable.NativeFileName()).value_or("<unreadable>");
}

// Only files whose names begin with "nyr01." are copied, since rfind at 0 tests a prefix.
// copy_file with default options fails when the target file exists. The && chain skips the restart
// when writing the drive file fails, and the final check needs DataFolder to end in "/".
bool MoveDataFolderTo(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("nyr01.", 0) == 0)
            std::filesystem::copy_file(entry.path(), folder + "/" + name);
    }
    return sys::WriteWholeFile(ProgramPath(kDataDriveFile), folder + "/\n") && RunStartupWork() &&
           DataFolder == folder + "/";
}

void TypeIntoMemo(forms::TMemo* memo, const std::string& text) {
    // The memo's page must be shown first, or the click would land on a hidden widget.
    ClickTabsTo(memo);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    ASSERT_TRUE(memo->hasFocus());
    memo->selectAll();
    QTest::keyClicks(memo, QString::fromStdString(text));
}

// No text is selected here, so the typed text goes where the click leaves the caret.
void TypeIntoCommentForm(forms::Form& comment, forms::TMemo* memo, const std::string& text) {
    comment.show();
    comment.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&comment));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClicks(memo, QString::fromStdString(text));
}

void ShowAsTheProgramDoes(forms::Form& shown) {
    shown.show();
    shown.FormActivate();
}

// page must be a page of tabs; its index picks the tab rectangle whose centre is clicked.
void ClickTab(QTabWidget* tabs, QWidget* page) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
}

// In Qt, a page's parent is the tab widget's internal stack, and the QTabWidget is that stack's
// parent. Tabs are collected innermost first and clicked in reverse, because an inner tab bar is
// hidden until its outer page is shown.
void ClickTabsTo(QWidget* control) {
    std::vector<std::pair<QTabWidget*, QWidget*>> tabs;
    for (QWidget* w = control; w->parentWidget(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* widget = qobject_cast<QTabWidget*>(stack->parentWidget());
            widget && widget->indexOf(w) >= 0)
            tabs.emplace_back(widget, w);
    }
    for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
        ClickTab(it->first, it->second);
}

void TypeWithoutLeaving(forms::TEdit* edit, const std::string& text) {
    QWidget* window = edit->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(edit, Qt::LeftButton);
    // The object name in the failure message identifies which edit did not take focus.
    EXPECT_TRUE(edit->hasFocus()) << edit->objectName().toStdString();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
}

void TypeAndTab(forms::TEdit* edit, const std::string& text) {
    TypeWithoutLeaving(edit, text);
    // Tab moves the focus out, so the edit's leave handling runs.
    QTest::keyClick(edit, Qt::Key_Tab);
}

// The record starts from a default pmn_record rather than a loaded row. set runs last, so it can
// override any of these values. The comment is written through the table straight after the save,
// for the row just stored.
void StoreStackRelease(int n, const std::function<void(pmn_record&)>& set) {
    CurrentPmn = pmn_record();
    pmn_record& r = CurrentPmn;
    r.CaseNum = kChem;
    r.ScenNum = std::to_string(n);
    r.RELEASES = "00X0";
    r.INCINREL = 2;
    r.INCINDAYS = 100;
    r.RELEASE = "Release " + std::to_string(n);
    r.CHEMNAME = "Test chemical";
    r.KOW = 3.5;
    r.MW = 150.25;
    r.SLUDGEAB = 20;
    set(r);
    SaveScenarioRecord();
    tables::Table& table = Tables().PmnTable;
    table.Edit();
    table.SetString("SWMEMO", sys::Format("comment %d", n));
    table.Post();
}
