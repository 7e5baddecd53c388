// A case without the chemical's molecular weight and vapour pressure, which no page takes: the
// "Chemical Properties" button and the refusal at Submit tell the person where they come from
// and what to do.
#include <gtest/gtest.h>

#include <QAction>

#include "consumer/model/case_state.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/scenario_page.h"
#include "consumer/pages/start_dialogs.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"

namespace {

using namespace consumer;
using namespace consumer_test;

// Begin New KIV Run on the start screen, General Purpose Cleaner chosen on the Scenario page,
// back on the Introduction page.
void BeginNewCleanerCase(KIVFrame& frame, forms::ScriptedUi& ui) {
    ASSERT_NO_FATAL_FAILURE(ShowStartScreen(frame));
    Click(frame.Client()->StartScreen()->BeginNew());
    Settle();
    ASSERT_NE(dynamic_cast<TInputIntro*>(frame.Client()->OpenPage()), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 118));
    ASSERT_NE(dynamic_cast<TInputIntro*>(frame.Client()->OpenPage()), nullptr);
    ui.ClearShown();
}

std::string BoxTexts(const forms::ScriptedUi& ui) {
    std::string texts;
    for (const auto& box : ui.Boxes())
        texts += "[" + box.caption + "] " + box.text + "\n";
    return texts;
}

bool SaysWhatToDo(const std::string& text) {
    return text.find("Open Existing KIV File") != std::string::npos &&
           text.find("main program") != std::string::npos &&
           text.find("chemical's id") != std::string::npos;
}

TEST(ChemicalSource, TheButtonSaysWhereMolecularWeightAndVapourPressureComeFrom) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    BeginNewCleanerCase(frame, ui);
    Click(frame.Client()->OpenPage()->PageButton(107));
    Settle();
    ASSERT_NE(dynamic_cast<TScenario*>(frame.Client()->OpenPage()), nullptr)
        << "the weight fractions are on the Scenario page";
    ASSERT_EQ(ui.Boxes().size(), 1u) << BoxTexts(ui);
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    EXPECT_EQ(ui.Boxes()[0].text.rfind("This case has no molecular weight or vapour pressure.", 0),
              0u);
    EXPECT_TRUE(SaysWhatToDo(ui.Boxes()[0].text)) << ui.Boxes()[0].text;
    EXPECT_NE(frame.Client()->OpenPage()->PageButton(107)->toolTip().indexOf("molecular weight"),
              -1);
}

// A case that has them is not told.
TEST(ChemicalSource, ACaseWithTheChemicalIsNotTold) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    OpenCaseOnPage(frame, {"Latex Paint", 2, "appliedsurfacepaint", 2}, '0');
    Click(frame.Client()->OpenPage()->PageButton(107));
    Settle();
    ASSERT_NE(dynamic_cast<TScenario*>(frame.Client()->OpenPage()), nullptr);
    EXPECT_TRUE(ui.Boxes().empty());
}

// The new stand-alone cleaner case submitted: the refusal says what the person can do.
TEST(ChemicalSource, SubmitWithoutMolecularWeightSaysWhatToDo) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    BeginNewCleanerCase(frame, ui);
    frame.Command(34)->trigger();
    Settle();
    ASSERT_EQ(ui.Boxes().size(), 1u) << BoxTexts(ui);
    const std::string text = ui.Boxes()[0].text;
    EXPECT_EQ(text.rfind("The Molecular Weight must be greater than zero\n", 0), 0u) << text;
    EXPECT_TRUE(SaysWhatToDo(text)) << text;
    EXPECT_FALSE(ResultsReady);
}

// Linked, the request without a molecular weight: the main program is where it is entered.
TEST(ChemicalSource, ALinkedCaseIsToldOfTheMainProgram) {
    KivFolder folder;
    forms::ScriptedUi ui;
    ConsumerCaseInput request = SentRequest(12);
    request.mw = 0;
    StartLinkedOn(folder, request, [&] {
        KIVFrame frame;
        frame.show();
        Settle();
        Click(frame.Client()->OpenPage()->PageButton(102));
        Settle();
        Click(frame.Client()->OpenPage()->PageButton(101));
        Settle();
        ui.ClearShown();
        frame.Command(34)->trigger();
        Settle();
        ASSERT_FALSE(ui.Boxes().empty());
        const std::string text = ui.Boxes()[0].text;
        EXPECT_EQ(text.rfind("The Molecular Weight must be greater than zero\n", 0), 0u) << text;
        EXPECT_NE(text.find("in the main program: enter them there"), std::string::npos) << text;
        EXPECT_FALSE(ResultsReady);
        frame.close();
    });
}

}  // namespace
