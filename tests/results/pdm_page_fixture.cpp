// The dilution pages' fixture.
#include "pdm_page_fixture.h"

#include <filesystem>

#include "dilution/pdm_results.h"
#include "results/report_parts.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "shell/startup.h"

// Startup, the stored release and the form are set up in this order; a failed startup stops the
// test before the record is touched.
void PdmPageTest::SetUp() {
    CopyReportTemplates(program.path(), {".wpd"});
    ASSERT_TRUE(RunStartupWork());
    ResetScenarioRecord();
    SplitReleaseKey(Key(1));
    pmn_record& r = CurrentPmn;
    r.RELEASE = "Rinsing";
    r.RELEASES = "X000";
    r.NPDES = "NY0020371";
    // COC0 of 10 is the concentration the Save. check later finds as "     10.00" in row 1.
    r.WWT_LOW = r.WWT_HI = 50;
    r.COC0 = 10;
    SaveScenarioRecord();
    form = std::make_unique<TScrResForm>();
    PdmPagesActive = 1;
    // A count of 1 means only the units row above the result rows is used.
    PdmSiteResultRows = PdmSicResultRows = 1;
}

void PdmPageTest::TearDown() {
    form.reset();
    PdmPagesActive = 0;
    PdmSiteResultRows = PdmSicResultRows = 1;
    // The writers a test installs capture that test's object, so they are cleared before the
    // object goes.
    WordWriters().WritePdmPageDoc = nullptr;
    WordWriters().SavePdmDocument = nullptr;
}

// Reads columns 0 to columns-1 of the row; a count of zero or less gives an empty vector.
std::vector<std::string> PdmPageTest::RowOf(const forms::TStringGrid& grid, int columns, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < columns; ++col)
        cells.push_back(grid.Cells(col, row));
    return cells;
}

void PdmPageTest::ExpectSaveDotRerunsOntoTheLastRow(const SaveDotPage& page) {
    const auto row = [&page](int n) { return RowOf(*page.grid, page.columns, n); };
    page.grid->SetCells(0, 0, "  (ug/L)");
    page.firstSave();
    EXPECT_EQ(page.grid->Cells(0, 0), "  (ug/L)");
    EXPECT_EQ(row(1)[0], "     10.00");
    EXPECT_EQ(*page.usedRows, 2);

    // A second save overwrites row 1 with 100.00 instead of adding row 2, which stays blank, and
    // the count stays at 2.
    page.typeCoc("100");
    page.save();
    EXPECT_EQ(row(1)[0], "    100.00");
    EXPECT_EQ(row(2), std::vector<std::string>(size_t(page.columns), ""));
    EXPECT_EQ(*page.usedRows, 2);

    // In a full run the submit keeps no row of its own: the counter stays at 1.
    PdmPagesActive = 0;
    *page.usedRows = 1;
    page.save();
    EXPECT_EQ(page.grid->Cells(0, 0), "  (ug/L)");
    EXPECT_EQ(*page.usedRows, 1);
    EXPECT_EQ(row(1)[0], "    100.00");
}

void PdmPageTest::ExpectInputChecks(const std::vector<InputCase>& cases) {
    for (const InputCase& c : cases) {
        // Cleared for each case so the box count below covers only this input's exit.
        ui.ClearShown();
        form->Field(c.field)->SetText(c.typed);
        form->Field(c.field)->OnExit();
        EXPECT_DOUBLE_EQ(*c.stored, c.expected) << c.field << " " << c.typed;
        if (c.message) {
            ASSERT_EQ(ui.Boxes().size(), 1u) << c.typed;
            EXPECT_EQ(ui.Boxes()[0].text, c.message);
            // After a message the input shows the kept value again, as DisplayValue formats it.
            EXPECT_EQ(form->FieldText(c.field), DisplayValue(c.expected)) << c.field;
        } else {
            EXPECT_TRUE(ui.Boxes().empty()) << c.typed;
        }
    }
}
