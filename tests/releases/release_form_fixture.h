// The input form on a copy of the program folder, with one chemical whose modules are chosen.
#pragma once

#include <QTabWidget>

#include <gtest/gtest.h>

#include <QJsonObject>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/ui_service.h"
#include "releases/scr_level_form.h"
#include "scenario/scenario_record.h"
#include "tests/shell/forms/program_folder.h"

inline constexpr const char* kChem = "P-17-0042";

class ReleaseFormTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the form as the main page does: its show and activation events.
    void Open();
    // A new form over what the table holds now, opened and active.
    void Reopen();
    // Types a text into an edit and leaves it, as a person would.
    void Type(forms::TEdit* edit, const std::string& text);
    // Clicks a control with the real mouse button.
    void Click(QWidget* widget);
    // Double-clicks a row of a grid with the real mouse button.
    void DoubleClickRow(forms::TStringGrid* grid, int row);
    // Selects a release of the list as a click on its row would.
    void SelectRelease(int row);
    // Clicks a row of the release list with the real mouse button.
    void ClickListRow(int row);
    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() const;
    // The row of the scenario table of a key, loaded into CurrentPmn; false when it is missing.
    bool LoadRow(const std::string& key);
    // The number of rows of the chemical in the scenario table.
    int ChemicalRows() const;
    // Enters a complete surface-water release at a facility of the demonstration region, with a
    // concentration of concern of 5.
    void EnterWaterRelease(const std::string& amount, const std::string& days,
                           const std::string& npdes);

    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    TScrLevelForm* form = nullptr;
};

// The row of a key as dbfread, an independent reader, reads it from the scenario table's file
// (an empty object when the table has no such row).
QJsonObject RowByDbfread(const std::string& key);
// The scenario table's file as it is on the disk.
std::string ScenarioTableBytes();

// Moves the data folder to `folder` as a person does (its tables copied there, the program
// started again); false when that did not take.
bool MoveDataFolderTo(const std::string& folder);

// A click into a text of the page, its text selected and typed over.
void TypeIntoMemo(forms::TMemo* memo, const std::string& text);

// The comment form shown over the release form as the program shows it, the text typed after
// what it holds.
void TypeIntoCommentForm(forms::Form& comment, forms::TMemo* memo, const std::string& text);

// Shows a form as the program shows it: shown (its show event runs) and activated.
void ShowAsTheProgramDoes(forms::Form& shown);

// Clicks the tab of a page in its tab widget with the real mouse button.
void ClickTab(QTabWidget* tabs, QWidget* page);
// Clicks every tab, outermost first, that stands between the window and the control, so that
// the control's page is the one shown.
void ClickTabsTo(QWidget* control);

// Types into an edit of the active form as a person does: a click into it, the old text
// selected and typed over, Tab to leave it. The edit's tab must be the one shown.
void TypeAndTab(forms::TEdit* edit, const std::string& text);
// The same without leaving the edit: the person is still typing in it.
void TypeWithoutLeaving(forms::TEdit* edit, const std::string& text);

// Writes a release row of the chemical straight into the scenario table; a surface-water release
// ("X..." marks) is complete: at facility NY0020371 with a concentration of concern of 5.
void WriteRelease(int number, const std::string& releases, double water, double days);

// Release n of the chemical stored through the scenario record: a stack release of 2 kg/day for
// 100 days, the activity "Release n" and the comment "comment n", the chemical "Test chemical"
// with a log Kow of 3.5, a molecular weight of 150.25 and 20 % sludge adsorption; the step sets
// the rest of the record.
void StoreStackRelease(int n, const std::function<void(pmn_record&)>& set);
