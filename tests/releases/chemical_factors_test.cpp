// Each chemical's releases keep their own exposure factors and chemical block: a factor typed on
// the exposure-factor page of one chemical never reaches another when the release form is
// opened for it, whichever chemical was loaded last. Rows are read back with dbfread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "releases/release_renumber.h"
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

}  // namespace
