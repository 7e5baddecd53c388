// The results form over a copy of the program folder with the demonstration tables and the
// report templates, with one release of a chemical stored, for the dilution pages' tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ui_service.h"
#include "results/scr_res_form.h"
#include "tests/shell/forms/program_folder.h"

class PdmPageTest : public ::testing::Test {
  protected:
    static constexpr const char* kChem = "P-17-0042";
    static std::string Key(int number) { return std::string(kChem) + "," + std::to_string(number); }

    void SetUp() override;
    void TearDown() override;

    // An input typed and left: the message expected (none when nullptr), and the value the
    // record holds after, which the input shows again after a message.
    struct InputCase {
        const char* field;
        const char* typed;
        const char* message;
        double* stored;
        double expected;
    };
    void ExpectInputChecks(const std::vector<InputCase>& cases);

    std::string Text(const char* name) const { return form->FieldText(name); }
    void Type(const char* name, const std::string& text) { form->Field(name)->SetText(text); }
    // The cells of a row of a page's results table.
    static std::vector<std::string> RowOf(const forms::TStringGrid& grid, int columns, int row);

    // A page's "Save." as its check drives it: the results grid and its columns, the page's
    // count of used rows, the first press and any press after, and the concentration typed anew.
    struct SaveDotPage {
        forms::TStringGrid* grid;
        int columns;
        int* usedRows;
        std::function<void()> firstSave;
        std::function<void()> save;
        std::function<void(const std::string&)> typeCoc;
    };
    // With the run inputs of 10 ug/L entered: "Save." runs again onto the row of the last submit;
    // with no submit before, onto row 1, never onto the units row above the rows.
    static void ExpectSaveDotRerunsOntoTheLastRow(const SaveDotPage& page);

    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    std::unique_ptr<TScrResForm> form;
};
