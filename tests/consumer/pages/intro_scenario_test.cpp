// The Introduction and Scenario pages: what they store, refuse and enable.
#include <gtest/gtest.h>

#include "consumer/model/case_state.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/scenario_page.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/support/radio_groups.h"

namespace {

using namespace consumer;
using namespace consumer_test;

TEST(IntroductionPage, StoresIdentityAndCommentsAndWaitsForAScenario) {
    KivFolder folder;
    forms::ScriptedUi ui;
    // The page is built on its own, without a KIVFrame, and shown so that clicks reach it.
    TInputIntro page;
    page.show();
    page.SetupWindow();
    // SetupWindow alone sets PageCode to '9'.
    EXPECT_EQ(PageCode, '9');
    EXPECT_EQ(page.Identification()->Text(), "");
    // Forty characters are typed although the id field keeps thirty.
    page.Identification()->SetText(std::string(40, 'A'));
    // An empty product name is stored as "Unknown".
    page.Product()->SetText("");
    // The newlines are typed here but dropped in storage, as the expected "first linesecondthird"
    // shows.
    page.CommentsEdit()->SetText("first line\nsecond\nthird");
    // No scenario yet: a page button warns and stores nothing.
    Click(page.PageButton(103));
    // A single warning box is shown, and IdNumber keeps the value it had before.
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "You must first select a scenario!");
    EXPECT_EQ(ui.Boxes()[0].caption, "Warning");
    EXPECT_EQ(CaseInputs->IdNumber, " ");
    EXPECT_FALSE(page.Closed());
    // The Scenario button always goes on, storing first.
    Click(page.PageButton(102));
    // Button 102 closes the page and sets PageCode '1' and NavigationPending "0" as well as
    // storing the fields.
    EXPECT_TRUE(page.Closed());
    EXPECT_EQ(PageCode, '1');
    EXPECT_EQ(NavigationPending, "0");
    // The edit takes the field's 30 characters and the id is stored whole.
    EXPECT_EQ(CaseInputs->IdNumber, std::string(30, 'A'));
    EXPECT_EQ(CaseInputs->ProductName, "Unknown");
    EXPECT_EQ(CaseInputs->Comments, "first linesecondthird");
}

TEST(IntroductionPage, PathwayButtonsFollowTheScenarioClass) {
    KivFolder folder;
    // ScenarioChosen is set to 1, so the page buttons act on the scenario class instead of
    // warning.
    ScenarioChosen = 1;
    // For each class 0, 1 and 2, buttons 103, 105 and 106 are disabled only for class 0, and 104
    // only for class 1.
    for (int scenarioClass : {0, 1, 2}) {
        CaseInputs->ScenarioClass = scenarioClass;
        // A fresh page is built on each pass, so each SetupWindow reads the class just set.
        TInputIntro page;
        page.SetupWindow();
        EXPECT_EQ(page.PageButton(103)->isEnabled(), scenarioClass != 0);
        EXPECT_EQ(page.PageButton(104)->isEnabled(), scenarioClass != 1);
        EXPECT_EQ(page.PageButton(105)->isEnabled(), scenarioClass != 0);
        EXPECT_EQ(page.PageButton(106)->isEnabled(), scenarioClass != 0);
    }
}

// One radio click on the Scenario page, with the age group and vapour pressure set before it. An
// empty message means the choice is accepted.
struct ScenarioCase {
    int radio;
    int ageGroup;
    double vapourPressure;
    std::string name;     // after the choice
    int scenarioClass;    // after the choice
    std::string message;  // the box shown, if any
};

TEST(ScenarioPage, ChoicesByAgeGroupAndVapourPressure) {
    const ScenarioCase cases[] = {
        {114, 1, 1.0, "Bar Soap", 0, ""},
        {111, 1, 0.0, "", 1,
         "Since you did not enter a value for vapor pressure, this product cannot be analyzed."},
        {119, 1, 0.0, "Latex Paint", 0, ""},
        {118, 3, 1.0, "General Purpose Cleaner", 1, ""},
        // A younger person without a vapour pressure is refused: no scenario is left to go on with.
        {118, 3, 0.0, "", 0,
         "You have selected a non-adult and no vapor pressure.  Therefore, you cannot use this "
         "scenario."},
        {113, 2, 0.0, "", 0,
         "You have selected a non-adult and no vapor pressure.  Therefore, you cannot use this "
         "scenario."},
    };
    // Each case gets its own KivFolder, whose constructor resets the program state before the
    // fields below are set.
    for (const ScenarioCase& c : cases) {
        KivFolder folder;
        CaseInputs->AgeGroup = c.ageGroup;
        CaseInputs->VAPORPRESS = c.vapourPressure;
        // ScenarioName is cleared, so a refused choice shows as an empty name.
        CaseInputs->ScenarioName = "";
        forms::ScriptedUi ui;
        TScenario page;
        page.show();
        page.SetupWindow();
        Click(page.Radio(c.radio));
        EXPECT_EQ(CaseInputs->ScenarioName, c.name) << c.radio;
        EXPECT_EQ(CaseInputs->ScenarioClass, c.scenarioClass) << c.radio;
        // An accepted choice shows no box and leaves its radio checked. A refused one shows its
        // message and leaves the radio unchecked.
        if (c.message.empty()) {
            EXPECT_TRUE(ui.Boxes().empty()) << c.radio;
            EXPECT_TRUE(page.Radio(c.radio)->Checked());
        } else {
            ASSERT_EQ(ui.Boxes().size(), 1u) << c.radio;
            EXPECT_EQ(ui.Boxes()[0].text, c.message);
            EXPECT_FALSE(page.Radio(c.radio)->Checked());
            // Leaving asks for a scenario and stays; nothing is marked as chosen.
            ui.ClearShown();
            Click(page.PageButton(101));
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].text, "You must select a scenario before continuing");
            EXPECT_FALSE(page.Closed());
            EXPECT_EQ(ScenarioChosen, 0);
        }
        // In every case, radio 115 is enabled only for age group 1.
        EXPECT_EQ(page.Radio(115)->isEnabled(), c.ageGroup == 1);
    }
}

// The products and the user-defined scenario are one choice, across the page's product headings.
TEST(ScenarioPage, TheScenarioIsOneGroupOfRadios) {
    KivFolder folder;
    CaseInputs->AgeGroup = 1;
    CaseInputs->VAPORPRESS = 1;
    forms::ScriptedUi ui;
    TScenario page;
    page.show();
    page.SetupWindow();
    std::vector<QRadioButton*> scenarios;
    // Nine radio ids are taken from the page's several headings. The check passes when it reports
    // nothing, so all nine must act as one exclusive group.
    for (int id : {118, 119, 111, 112, 113, 117, 114, 115, 116})
        scenarios.push_back(page.Radio(id));
    EXPECT_TRUE(ExpectExclusiveRadioGroups(&page, {{scenarios}}).empty());
}

TEST(ScenarioPage, BarSoapLeavesOnlyTheDermalPathway) {
    KivFolder folder;
    CaseInputs->VAPORPRESS = 1;
    TScenario page;
    page.SetupWindow();
    // The radio is set in code, without a click or a shown page, and the page buttons follow it
    // all the same.
    page.Radio(114)->SetChecked(true);
    EXPECT_FALSE(page.PageButton(103)->isEnabled());
    EXPECT_TRUE(page.PageButton(104)->isEnabled());
    EXPECT_FALSE(page.PageButton(105)->isEnabled());
    EXPECT_FALSE(page.PageButton(106)->isEnabled());
}

TEST(ScenarioPage, ALaterChangeOfScenarioAsksForDefaults) {
    KivFolder folder;
    // The case counts as applied twice, and its Scenario page as shown before, so a new choice
    // asks about the defaults.
    MakeAppliedLatexPaintCase();
    // ROOMOFUSE is set to 0 first, so its value of 6 afterwards shows that the change wrote it.
    CaseInputs->ROOMOFUSE = 0;
    forms::ScriptedUi ui;
    // No is queued before the page is built. Even so, ROOMOFUSE, ZONE1VOL and STARTTIME take the
    // new scenario's values, as the checks below expect.
    ui.AnswerNextBox(forms::mrNo);
    TScenario page;
    page.show();
    page.SetupWindow();
    Click(page.Radio(113));
    Click(page.PageButton(101));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Warning");
    EXPECT_EQ(CaseInputs->ROOMOFUSE, 6);
    EXPECT_EQ(CaseInputs->ZONE1VOL, 2.4);
    EXPECT_EQ(CaseInputs->STARTTIME, 12);
    // The earlier scenario name becomes "Laundry Detergent", the product on radio 113.
    EXPECT_EQ(PreviousScenarioName, "Laundry Detergent");
    EXPECT_EQ(ScenarioChosen, 1);
    EXPECT_EQ(PageCode, '0');
}

TEST(ScenarioPage, WeightFractionsHaveNoListForSprayedProducts) {
    KivFolder folder;
    CaseInputs->VAPORPRESS = 1;
    CaseInputs->ScenarioName = "Fabric Protector";
    // The sprayed keyword alone, with no radio clicked, decides that there is no weight-fraction
    // list.
    CaseInputs->ScenarioKeyword = "sprayedsurface";
    forms::ScriptedUi ui;
    TScenario page;
    page.show();
    page.SetupWindow();
    Click(page.WeightFractionButton());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "There is no list of Weight Fractions for the scenario chosen");
}

}  // namespace
