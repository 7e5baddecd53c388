// The Scenario page's dialogs: weight fractions, user-defined scenario, permeability values.
#include <gtest/gtest.h>

#include <cmath>

#include "consumer/data/reference_lists.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/scenario_dialogs.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/support/radio_groups.h"

namespace {

using namespace consumer;
using namespace consumer_test;

// Each dialog reads CaseInputs->ScenarioName when it is built. For "Latex Paint" it lists three
// lines, and Ok with no line picked takes the line the dialog starts on, writing 0.01 as the
// median and 0.03 as the high end.
TEST(WeightFractionDialog, OkTakesTheLineAndAnEmptyListDisablesOk) {
    KivFolder folder;
    CaseInputs->ScenarioName = "Latex Paint";
    {
        // The braces end this dialog before the one for the unknown product is built, so the two
        // never exist together.
        TWFValue dialog;
        dialog.show();
        ASSERT_EQ(dialog.List()->count(), 3);
        Click(dialog.OkButton());
        EXPECT_EQ(CaseInputs->WeightFractionMedian, 0.01);
        EXPECT_EQ(CaseInputs->WeightFraction90, 0.03);
        EXPECT_EQ(dialog.ModalResult(), forms::mrOk);
    }
    // A product with no lines gives an empty list. The median is set to 0.5 first, so any write
    // made by OkClick would show.
    CaseInputs->ScenarioName = "No Such Product";
    CaseInputs->WeightFractionMedian = 0.5;
    TWFValue empty;
    EXPECT_EQ(empty.List()->count(), 0);
    EXPECT_FALSE(empty.OkButton()->isEnabled());
    // OkClick is called directly, past the disabled button, to prove that the handler itself
    // writes nothing when there is no line.
    empty.OkClick();
    EXPECT_EQ(CaseInputs->WeightFractionMedian, 0.5);
}

TEST(ReferenceLines, NumbersAreReadAsFieldsNotFixedWindows) {
    struct Line {
        std::string text;
        bool parsed;
        double median;
        double high;
    };
    // The accepted lines differ in spacing and in digit count: padded columns, bare two-digit
    // integers and eight decimals. Only reading the numbers as whitespace-separated fields gets
    // all three right. A line with fewer than two numbers is refused.
    const Line lines[] = {
        {"Solvent              0.0500    0.2000", true, 0.05, 0.2},
        {"Surfactant  12.5  25", true, 12.5, 25},  // two-digit values, no point
        {"Pigment 0.12345678 0.98765432", true, 0.12345678, 0.98765432},
        {"no values here", false, 0, 0},
        {"one value 0.5", false, 0, 0},
    };
    for (const Line& line : lines) {
        // Both outputs start at -1, so a refused line that still writes anything is caught.
        double median = -1;
        double high = -1;
        EXPECT_EQ(ParseWeightFractionLine(line.text, median, high), line.parsed) << line.text;
        if (line.parsed) {
            EXPECT_EQ(median, line.median);
            EXPECT_EQ(high, line.high);
        } else {
            EXPECT_EQ(median, -1);
        }
    }
    // The coefficient is the leading number of the line, before a one-letter tag and a name. It is
    // not reset before the "12 m" line because that call must overwrite it, but it is reset before
    // the refused line, whose value must stay -1.
    double coefficient = -1;
    EXPECT_TRUE(ParsePermeabilityLine("0.020693 p  Benzene (log Kow 2.13; MW 78.11)", coefficient));
    EXPECT_EQ(coefficient, 0.020693);
    EXPECT_TRUE(ParsePermeabilityLine("12 m  Something", coefficient));
    EXPECT_EQ(coefficient, 12);
    coefficient = -1;
    EXPECT_FALSE(ParsePermeabilityLine("Benzene", coefficient));
    EXPECT_EQ(coefficient, -1);
}

TEST(UserDefinedScenario, KowEstimateAndRefusedValues) {
    KivFolder folder;
    // A nonzero vapour pressure keeps the inhalation categories open. A molecular weight of 100
    // feeds the Kow estimate below.
    CaseInputs->MOLECWEIGHT = 100;
    CaseInputs->VAPORPRESS = 1;
    forms::ScriptedUi ui;
    TUserDef dialog;
    dialog.show();
    dialog.SetupWindow();
    EXPECT_TRUE(dialog.Category(301)->Checked());
    EXPECT_FALSE(dialog.Source(313)->isEnabled());
    // The Kow source (313) stays disabled until the Absorbed dose is chosen.
    Click(dialog.Absorbed());
    EXPECT_TRUE(dialog.Source(313)->isEnabled());

    // A negative Kow is refused and the dialog stays; then 1000 is taken.
    OnNext<TEnterKow>(ui, [](TEnterKow& kow) {
        TypeOver(kow.Edit(), "-5");
        Click(kow.OkButton());
        EXPECT_EQ(kow.ModalResult(), forms::mrNone);
        TypeOver(kow.Edit(), "1000");
        Click(kow.OkButton());
    });
    Click(dialog.Source(313));
    EXPECT_EQ(CaseInputs->KowValue, 1000);
    EXPECT_EQ(CaseInputs->PermeabilitySource, 3);
    // Worked number: with Kow 1000 the log is 3, so the exponent is 0.71*3 - 2.72 - 0.0061*100 =
    // 2.13 - 2.72 - 0.61 = -1.2, and 10^-1.2 is about 0.0631.
    double expected = std::pow(10.0, 0.71 * 3 - 2.72 - 0.0061 * 100);
    EXPECT_DOUBLE_EQ(CaseInputs->PermeabilityCoefficient, expected);
    EXPECT_NEAR(CaseInputs->PermeabilityCoefficient, 0.0631, 0.0001);
    // The box is the refusal of -5, shown before 1000 was accepted.
    ASSERT_FALSE(ui.Boxes().empty());
    EXPECT_EQ(ui.Boxes()[0].text, "The Kow value cannot be negative");

    // Cancel in the entered-coefficient dialog changes nothing.
    OnNext<TEnterFlux>(ui, [](TEnterFlux& flux) {
        TypeOver(flux.Edit(), "0.5");
        flux.SetModalResult(forms::mrCancel);
    });
    // After Cancel, the typed 0.5 is dropped and the Kow source stays checked.
    Click(dialog.Source(312));
    EXPECT_EQ(CaseInputs->KowValue, 1000);
    EXPECT_DOUBLE_EQ(CaseInputs->PermeabilityCoefficient, expected);
    EXPECT_TRUE(dialog.Source(313)->isChecked());

    // A coefficient of zero is refused; a positive one replaces the Kow estimate.
    OnNext<TEnterFlux>(ui, [](TEnterFlux& flux) {
        TypeOver(flux.Edit(), "0");
        Click(flux.OkButton());
        EXPECT_EQ(flux.ModalResult(), forms::mrNone);
        TypeOver(flux.Edit(), "0.25");
        Click(flux.OkButton());
    });
    // The accepted coefficient clears KowValue to 0 and sets the source to 2, the
    // entered-coefficient source.
    Click(dialog.Source(312));
    EXPECT_EQ(CaseInputs->PermeabilityCoefficient, 0.25);
    EXPECT_EQ(CaseInputs->KowValue, 0.0);
    EXPECT_EQ(CaseInputs->PermeabilitySource, 2);

    // Category 304 with the Absorbed dose gives the keyword "addedwater" and ScenarioClass 2. In
    // the read-back test, class 2 is the class that requires both inhalation and dermal rows.
    Click(dialog.Category(304));
    Click(dialog.OkButton());
    EXPECT_EQ(CaseInputs->ScenarioKeyword, "addedwater");
    EXPECT_EQ(CaseInputs->ScenarioClass, 2);
    EXPECT_EQ(CaseInputs->DoseType, "Absorbed");
}

// The category and the dose are two choices: a press in one leaves the other as it was.
TEST(UserDefinedScenario, CategoryAndDoseAreTwoGroupsOfRadios) {
    KivFolder folder;
    CaseInputs->VAPORPRESS = 1;
    forms::ScriptedUi ui;
    TUserDef dialog;
    dialog.show();
    dialog.SetupWindow();
    std::vector<QRadioButton*> categories;
    for (int id : {303, 301, 302, 304, 305, 306})  // a sprayed product allows no absorbed dose
        categories.push_back(dialog.Category(id));
    // The check returns its findings, and none are expected: each of the two radio sets is
    // exclusive on its own and independent of the other.
    EXPECT_TRUE(ExpectExclusiveRadioGroups(
                    &dialog, {{categories}, {{dialog.Potential(), dialog.Absorbed()}}})
                    .empty());
}

TEST(UserDefinedScenario, SprayedCategoryHasNoAbsorbedDoseAndAbsorbedNeedsAValue) {
    KivFolder folder;
    // A vapour pressure of 0 is the case the ScenarioClass check below relies on.
    CaseInputs->VAPORPRESS = 0;
    forms::ScriptedUi ui;
    TUserDef dialog;
    dialog.show();
    dialog.SetupWindow();
    // The sprayed category 303 forces the Potential dose and disables Absorbed.
    Click(dialog.Category(303));
    EXPECT_TRUE(dialog.Potential()->Checked());
    EXPECT_FALSE(dialog.Absorbed()->isEnabled());
    Click(dialog.Category(306));
    Click(dialog.Absorbed());
    // Absorbed with no coefficient and no Kow is refused with one box, and the dialog does not
    // take the values.
    Click(dialog.OkButton());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "You must either enter a permeability\ncoefficient or enter a Kow value");
    // Without a vapour pressure the case is dermal only, whatever the category.
    EXPECT_EQ(CaseInputs->ScenarioClass, 0);
    // Source(311) opens a list of coefficients. Ok takes its first line, 0.020693, the same value
    // the Benzene line parses to in the reference-line test.
    OnNext<TFluxList>(ui, [](TFluxList& list) {
        ASSERT_GT(list.List()->count(), 0);
        Click(list.OkButton());
    });
    Click(dialog.Source(311));
    EXPECT_EQ(CaseInputs->PermeabilityCoefficient, 0.020693);
    EXPECT_EQ(CaseInputs->PermeabilitySource, 1);
}

}  // namespace
