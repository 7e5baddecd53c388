// A body weight typed on the release form's exposure factors page outlives a down-the-drain run
// opened from the main page, which runs with the age group's factors of the shipped table.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTest>

#include "disposal/disposal_form.h"
#include "releases/release_renumber.h"
#include "releases/results_handoff.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "shell/scr_main.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/next_modal.h"

namespace {

// The value of a row of the copied program folder's exposure-factor table, as dbfread reads it.
double ShippedFactor(const ProgramFolderCopy& program, const std::string& name) {
    const test_support::CommandRun dbfread = test_support::RunCommand(
        "/usr/bin/python3 " OMBRIX_SOURCE_DIR "/tests/platform/tables/read_with_dbfread.py '" +
        program / "kiv/dbfiles/efmodule.dbf" + "'");
    EXPECT_EQ(dbfread.status, 0) << dbfread.output;
    for (const std::string& line : test_support::OutputLines(dbfread.output)) {
        const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (row.value("FIELD").toString().toStdString() == name)
            return row.value("EFHVALUE").toDouble();
    }
    ADD_FAILURE() << "no row " << name;
    return -1;
}

class DrainFactorsTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        SetResultsFormOpener([] {});
        CopyReportTemplates(program.path(), {".wpd", ".doc"});
    }
    void TearDown() override {
        SetResultsFormOpener(nullptr);
        ReleaseFormTest::TearDown();
    }
};

// The person types a body weight for release 1 on the factors page and calculates; then, from
// the main page, runs down-the-drain for 10000 kg/yr without the dilution model. The run takes
// the group's weight from the shipped table (80 kg for an adult, 31.8 kg for a child of 6-10),
// while release 1 keeps the typed one in its row, also after a later store of the record.
TEST_F(DrainFactorsTest, ATypedBodyWeightOutlivesADownTheDrainRun) {
    struct Case {
        const char* group;
        const char* tableRow;  // the group's body weight in the exposure-factor table
        const char* typed;
    };
    const Case cases[] = {{"Adult", "Body Weight-Adult", "65"},
                          {"Child", "Body Weight-Child(age 6-10)", "28"}};
    const std::string release1 = ReleaseKey(kChem, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const bool adult = std::string(c.group) == "Adult";
        const double typed = std::stod(c.typed);
        ASSERT_NE(ShippedFactor(program, c.tableRow), typed) << "the run's weight differs";

        delete form;
        form = new TScrLevelForm();
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        Click(adult ? form->Adult : form->Child);
        Click(form->GenRelInfoContinue);
        ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
        TypeAndTab(form->BwExp, c.typed);
        Click(form->ExpFactorContinue);
        ASSERT_EQ(RowByDbfread(release1).value("BW").toDouble(), typed);
        delete form;
        form = nullptr;

        TScrMain page;
        ShowAsTheProgramDoes(page);
        {
            TDisposalForm drain;
            ShowAsTheProgramDoes(drain);
            Click(drain.PdmNoRunItem);
            TypeAndTab(drain.ProdVolDispInp, "10000");
            if (adult)
                TypeAndTab(drain.YrsUseDispInp, "30");
            Click(drain.RunDisp);
            ASSERT_TRUE(drain.RunSucceeded) << ::testing::PrintToString(BoxTexts());
            EXPECT_EQ(CurrentPmn.BW, ShippedFactor(program, c.tableRow)) << "the run's weight";
            EXPECT_EQ(RowByDbfread(release1).value("BW").toDouble(), typed);
            drain.close();
        }
        SaveScenarioRecord();  // a later store of the record by another form
        const QJsonObject row = RowByDbfread(release1);
        EXPECT_EQ(row.value("BW").toDouble(), typed);
        EXPECT_EQ(row.value("POP_NUM").toInt(), adult ? 0 : 2);
        EXPECT_EQ(row.value("PRODVOL").toDouble(), 10000);
    }
}

// Down-the-drain run for another chemical typed on its form leaves that chemical's release in
// hand; the age group then clicked on the main page is the main page's chemical's, written into
// its release 1, and the other chemical's release 1 keeps its own group (rows read with dbfread).
TEST_F(DrainFactorsTest, TheMainPagesAgeGroupAfterADrainRunOfAnotherChemicalStaysWithItsChemical) {
    const std::string other = "P-17-0043";
    LoadScenarioRecord(ReleaseKey(other, 1));
    CurrentPmn.MODGUYS = "110000011";
    CurrentPmn.CHEMNAME = "Other chemical";
    SaveScenarioRecord();
    LoadScenarioRecord(ReleaseKey(kChem, 1));
    SelectedChemId = kChem;

    FlushSelected = 1;
    TScrMain page;
    ShowAsTheProgramDoes(page);
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    bool shown = false;
    test_support::OnNextModalOf<TDisposalForm>(ui, shown, [&](TDisposalForm& drain) {
        TypeAndTab(drain.ChemIdDispInp1, other);
        EXPECT_EQ(CurrentPmn.CaseNum, other) << "the drain form shows the other chemical";
    });
    QTest::mouseClick(page.FlushImage, Qt::LeftButton);
    ASSERT_TRUE(shown);
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    Click(page.Child);
    ASSERT_TRUE(page.Child->Checked());
    EXPECT_EQ(RowByDbfread(ReleaseKey(kChem, 1)).value("POP_NUM").toInt(), 2);
    EXPECT_EQ(RowByDbfread(ReleaseKey(other, 1)).value("POP_NUM").toInt(), 0);
    FlushSelected = 0;
}

}  // namespace
