// Each chemical's releases keep their own exposure factors and chemical block: a factor typed on
// the exposure-factor page of one chemical never reaches another when the release form is
// opened for it, whichever chemical was loaded last. Rows are read back with dbfread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "dilution/pdm_results.h"
#include "releases/release_renumber.h"
#include "results/scr_res_form.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/globals.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "tests/releases/release_form_fixture.h"

namespace {

constexpr const char* kOther = "P-17-0043";

// Two releases of a chemical with the adult factors of the shipped table (body weight 80,
// drinking water 2.958 L/day) and a chemical block of its own.
void WriteChemical(const std::string& id, const std::string& name, double adsorption) {
    for (int n = 1; n <= 2; ++n) {
        ResetScenarioRecord();
        SplitReleaseKey(ReleaseKey(id, n));
        CurrentPmn.MODGUYS = "110000011";
        CurrentPmn.CHEMNAME = name;
        CurrentPmn.SLUDGEAB = adsorption;
        CurrentPmn.BW = 80;
        CurrentPmn.DRINK = 2.958;
        CurrentPmn.RELEASES = "0000";
        SaveScenarioRecord();
    }
}

void ExpectRows(const std::string& id, double bodyWeight, const std::string& name,
                double adsorption) {
    for (int n = 1; n <= 2; ++n) {
        const QJsonObject row = RowByDbfread(ReleaseKey(id, n));
        SCOPED_TRACE(ReleaseKey(id, n));
        ASSERT_FALSE(row.isEmpty());
        EXPECT_DOUBLE_EQ(row.value("BW").toDouble(), bodyWeight);
        EXPECT_DOUBLE_EQ(row.value("DRINK").toDouble(), 2.958);
        EXPECT_EQ(row.value("CHEMNAME").toString().toStdString(), name);
        EXPECT_DOUBLE_EQ(row.value("SLUDGEAB").toDouble(), adsorption);
    }
}

class ChemicalFactorsTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        WriteChemical(kChem, "Test chemical", 20);
        WriteChemical(kOther, "Other chemical", 35);
        LoadChemical(kChem);
        SaveAllExposureFactors();
    }

    // The release form opened for a chemical, as the main page opens it.
    void OpenFor(const std::string& id) {
        SelectedChemId = id;
        Open();
        ui.ClearShown();
    }

    // "Release activities completed?", a body weight typed on the exposure-factor page, its
    // "Calculate", then the form closed with its close box.
    void TypeBodyWeightAndClose(const std::string& typed) {
        Click(form->GenRelInfoContinue);
        ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
        TypeAndTab(form->BwExp, typed);
        Click(form->ExpFactorContinue);
        form->close();
        QApplication::processEvents();
    }

    std::string ShownBodyWeight() {
        Click(form->GenRelInfoContinue);
        EXPECT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
        return form->BwExp->Text();
    }

    // Whether the main page left the chosen chemical loaded or the last one, the form opened for
    // another chemical stores and shows that chemical's own factors and block; the typed factor
    // stays with its chemical.
    void SwitchChemicals(bool mainPageLoadsTheChoice) {
        OpenFor(kChem);
        TypeBodyWeightAndClose("65");
        ExpectRows(kChem, 65, "Test chemical", 20);

        if (mainPageLoadsTheChoice)
            LoadChemical(kOther);
        OpenFor(kOther);
        ExpectRows(kOther, 80, "Other chemical", 35);
        EXPECT_EQ(ShownBodyWeight(), "80.00");
        form->close();

        if (mainPageLoadsTheChoice)
            LoadChemical(kChem);
        OpenFor(kChem);
        ExpectRows(kChem, 65, "Test chemical", 20);
        EXPECT_EQ(ShownBodyWeight(), "65.00");
        ExpectRows(kOther, 80, "Other chemical", 35);
    }
};

TEST_F(ChemicalFactorsTest, AFactorTypedForOneChemicalNeverReachesAnother) {
    SwitchChemicals(false);
}

TEST_F(ChemicalFactorsTest, AFactorTypedForOneChemicalNeverReachesAnotherLoadedFirst) {
    SwitchChemicals(true);
}

// A release added to the other chemical takes that chemical's factors, not the ones typed for
// the first.
TEST_F(ChemicalFactorsTest, AReleaseAddedTakesItsOwnChemicalsFactors) {
    OpenFor(kChem);
    TypeBodyWeightAndClose("65");
    OpenFor(kOther);
    Click(form->NextReleaseActivity);
    form->close();
    const QJsonObject row = RowByDbfread(ReleaseKey(kOther, 2));
    EXPECT_DOUBLE_EQ(row.value("BW").toDouble(), 80);
    EXPECT_EQ(row.value("CHEMNAME").toString().toStdString(), "Other chemical");
}

// The child chosen on release 2, whose air part lacks its concentrations: "Continue" stores
// release 2 and keeps the person there with the reminder, so the chemical's age group stays the
// adult's. That choice ends with the form, however the form is left or its chemical read again:
// release 1 and the releases made after keep the chemical's own factors (body weight 70,
// inhalation 1, not the table's 80 and 0.6604 nor the child's 31.8 and 0.5).
class StoppedGroupChoiceTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        WriteChemical(kChem, "Test chemical", 20);
        WriteChemical(kOther, "Other chemical", 35);
        for (int n = 1; n <= 2; ++n) {
            ASSERT_TRUE(LoadRow(ReleaseKey(kChem, n)));
            CurrentPmn.BW = 70;
            CurrentPmn.INHALE = 1;
            SaveScenarioRecord();
        }
        LoadChemical(kChem);
        SaveAllExposureFactors();
        Open();
        ClickListRow(2);
        Click(form->FugitiveCheck);
        Type(form->Incinerate, "5");
        Type(form->IncinDays, "250");
        form->ScreenPages->setCurrentWidget(form->GenPopSheet);
        Click(form->Child);
        ui.ClearShown();
        Click(form->BitBtn2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                                  "You must calculate air concentration before continuing."});
        ASSERT_TRUE(form->Child->Checked());
    }

    void ExpectChemicalsOwnFactors(const std::string& key) {
        const QJsonObject row = RowByDbfread(key);
        SCOPED_TRACE(key);
        ASSERT_FALSE(row.isEmpty());
        EXPECT_DOUBLE_EQ(row.value("BW").toDouble(), 70);
        EXPECT_DOUBLE_EQ(row.value("INHALE").toDouble(), 1);
        EXPECT_EQ(row.value("POP_NUM").toInt(), 0);
    }

    void CloseByItsBox() {
        form->close();
        QApplication::processEvents();
        ASSERT_FALSE(form->isVisible());
    }

    // A release made on the dilution pages opened alone from the main page.
    void MakeReleaseOnTheDilutionPage() {
        auto pages = std::make_unique<TScrResForm>();
        PdmPagesActive = 1;
        ChemIdIndex = 0;
        pages->ChemListSoloPdmSic->addItem(kChem);
        pages->show();
        pages->ScrResults->setCurrentWidget(pages->PdmSicPage);
        pages->ChemListSoloPdmSicChange();
        QTest::mouseClick(pages->NextReleaseActivityPdmSic, Qt::LeftButton);
        PdmPagesActive = 0;
    }
};

// The ways the form is left, or its chemical read again, after the stopped choice.
enum class Leave { CloseAndOpenAgain, CloseThenDilutionPage, OtherChemicalAndBack };

class StoppedGroupChoiceWays : public StoppedGroupChoiceTest,
                               public ::testing::WithParamInterface<Leave> {};

TEST_P(StoppedGroupChoiceWays, EndsTheChoice) {
    switch (GetParam()) {
        case Leave::CloseAndOpenAgain:
            CloseByItsBox();
            Open();
            EXPECT_TRUE(form->Adult->Checked());
            Click(form->GenRelInfoContinue);
            ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
            EXPECT_EQ(form->BwExp->Text(), "70.00");
            break;
        case Leave::CloseThenDilutionPage:
            CloseByItsBox();
            MakeReleaseOnTheDilutionPage();
            ExpectChemicalsOwnFactors(ReleaseKey(kChem, 3));
            break;
        case Leave::OtherChemicalAndBack:
            // The form's chemical list is never shown: it is set as the code sets it.
            form->ChemId->setCurrentIndex(form->ChemId->findText(kOther));
            form->ChemId->setCurrentIndex(form->ChemId->findText(kChem));
            EXPECT_TRUE(form->Adult->Checked());
            // Release 2 is stored again, under the group the form now shows.
            Click(form->BitBtn2);
            ExpectChemicalsOwnFactors(ReleaseKey(kChem, 2));
            break;
    }
    ExpectChemicalsOwnFactors(ReleaseKey(kChem, 1));
}

std::string WayName(const ::testing::TestParamInfo<Leave>& way) {
    switch (way.param) {
        case Leave::CloseAndOpenAgain:
            return "CloseAndOpenAgain";
        case Leave::CloseThenDilutionPage:
            return "CloseThenDilutionPage";
        case Leave::OtherChemicalAndBack:
            return "OtherChemicalAndBack";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppedGroupChoiceWays,
                         ::testing::Values(Leave::CloseAndOpenAgain, Leave::CloseThenDilutionPage,
                                           Leave::OtherChemicalAndBack),
                         WayName);

}  // namespace
