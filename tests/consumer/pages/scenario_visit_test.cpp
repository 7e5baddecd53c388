// What a visit to the Scenario page may change: a number typed on any page stays through the
// visit (the defaults of a case come only before it has a scenario), and after a run the outputs
// show only doses worked from the inputs the case has now.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <functional>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/scenario_page.h"
#include "tests/consumer/pages/kiv_fixture.h"

namespace {

using namespace consumer;
using namespace consumer_test;
namespace fs = std::filesystem;

const ProductChoice kLatexPaint = {"Latex Paint", 2, "appliedsurfacepaint", 2};

// How the case reached the pages: with its defaults; a stored case opened that never had them
// (no house volume); or a case with its defaults whose house volume the person typed 0 over first.
enum class Arrival { WithDefaults, StoredWithoutDefaults, HouseVolumeTypedZero };

TInputPage* Page(KIVFrame& frame) {
    return frame.Client()->OpenPage();
}

// Types the text over the named edit of the open page and leaves it with Tab.
void TypeInto(KIVFrame& frame, const char* name, const char* text) {
    auto* edit = Page(frame)->findChild<NumberEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    TypeOverAndLeave(edit, text);
}

// The window on the page of the code with a case whose scenario is chosen, as an opened case
// or one past its first commit has it, the frame active so that the edits take the keyboard; the
// house volume typed 0 there when the case arrived so (its edit is on the page of code '4').
void OpenOnPage(KIVFrame& frame, Arrival arrival, char code) {
    MakeProductCase(*CaseInputs, kLatexPaint);
    if (arrival == Arrival::StoredWithoutDefaults)
        CaseInputs->HOUSEVOL = 0;
    CaseInputs->ScenarioApplyCount = 2;
    ScenarioChosen = 1;
    PageCode = code;
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Settle();
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
    if (arrival == Arrival::HouseVolumeTypedZero)
        TypeInto(frame, "edit130", "0");
}

// The page's button to another page; on that page already, nothing.
void ClickPageButton(KIVFrame& frame, int id) {
    if (!Page(frame)->PageButton(id))
        return;
    Click(Page(frame)->PageButton(id));
    Settle();
}

struct TypedNumber {
    char page;  // '2' inhalation, '3' dermal, '4' day of use
    int button;
    const char* edit;
    double ExposureInputs::*field;
};

// Every number of the pages that the product defaults and exposure factors fill (the paint has
// no hands values).
const TypedNumber kNumbers[] = {
    {'2', 103, "edit120", &ExposureInputs::EVENTSPERYEAR},
    {'2', 103, "edit121", &ExposureInputs::YEARSOFUSE},
    {'2', 103, "edit122", &ExposureInputs::MassUsedCentral},
    {'2', 103, "edit123", &ExposureInputs::MassUsedHighEnd},
    {'2', 103, "edit124", &ExposureInputs::DurationCentral},
    {'2', 103, "edit204", &ExposureInputs::DurationHighEnd},
    {'2', 103, "edit125", &ExposureInputs::AIREXRATE},
    {'2', 103, "edit127", &ExposureInputs::INHALRATEAFTERUSE},
    {'2', 103, "edit128", &ExposureInputs::INHALRATEDURINGUSE},
    {'2', 103, "edit126", &ExposureInputs::BODYWEIGHT},
    {'2', 103, "edit132", &ExposureInputs::YEARSLIFETIME},
    {'3', 104, "edit135", &ExposureInputs::AmountOnSkin},
    {'3', 104, "edit201", &ExposureInputs::FrequencyBody},
    {'3', 104, "edit136", &ExposureInputs::SurfaceAreaBody},
    {'4', 105, "edit129", &ExposureInputs::ZONE1VOL},
};

// Each number typed (3.25, which no default holds), the Scenario page visited with its button and
// left again by the number's page button: the case and the edit hold 3.25, without a question.
TEST(ScenarioVisit, ANumberTypedOnAnyPageStaysThroughTheVisit) {
    for (Arrival arrival : {Arrival::StoredWithoutDefaults, Arrival::HouseVolumeTypedZero}) {
        for (const TypedNumber& number : kNumbers) {
            SCOPED_TRACE(std::string(number.edit) + (arrival == Arrival::StoredWithoutDefaults
                                                         ? ", a stored case without defaults"
                                                         : ", house volume typed 0"));
            KivFolder folder;
            forms::ScriptedUi ui;
            KIVFrame frame;
            OpenOnPage(frame, arrival, '4');
            ClickPageButton(frame, number.button);
            TypeInto(frame, number.edit, "3.25");
            ClickPageButton(frame, 102);
            ASSERT_EQ(Page(frame)->Title(), "Scenario Data");
            ClickPageButton(frame, number.button);
            EXPECT_EQ((*CaseInputs).*number.field, 3.25);
            EXPECT_EQ(CaseInputs->HOUSEVOL, 0.0) << "no defaults came over the case";
            auto* edit = Page(frame)->findChild<NumberEdit*>(number.edit);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->Text(), "3.25");
            EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
        }
    }
}

// The same through Submit from the menu while the Scenario page is open: the run and the saved
// row take the typed value.
TEST(ScenarioVisit, ANumberTypedBeforeTheVisitIsRunAndSaved) {
    for (Arrival arrival : {Arrival::StoredWithoutDefaults, Arrival::HouseVolumeTypedZero}) {
        SCOPED_TRACE(arrival == Arrival::StoredWithoutDefaults ? "stored without defaults"
                                                               : "house volume typed 0");
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        OpenOnPage(frame, arrival, '4');
        ClickPageButton(frame, 103);
        TypeInto(frame, "edit120", "25");
        ClickPageButton(frame, 102);
        ui.AnswerNextDialog(folder.Data() + "cases");
        frame.Command(34)->trigger();
        Settle();
        EXPECT_EQ(CaseInputs->EVENTSPERYEAR, 25);
        if (fs::exists(folder.Data() + "cases.dbf")) {
            ExposureInputs stored;
            ExposureResults results{};
            LoadCase("cases", folder.Data(), 1, "P-01-0001", stored, results);
            EXPECT_EQ(stored.EVENTSPERYEAR, 25);
        }
    }
}

// After a run, a change of the inputs and an output command: the printer, the screen and the
// document show doses only of the inputs the case has now.
struct ChangeAfterRun {
    const char* name;
    std::function<void(KIVFrame&)> change;
    bool outputs;  // the doses held are still those of the case's inputs
};

void ChooseProduct(KIVFrame& frame, int radio) {
    ClickPageButton(frame, 102);
    auto* scenario = dynamic_cast<TScenario*>(Page(frame));
    ASSERT_NE(scenario, nullptr);
    Click(scenario->Radio(radio));
    Settle();
}

void TypeId(KIVFrame& frame) {
    ClickPageButton(frame, 101);
    auto* intro = dynamic_cast<TInputIntro*>(Page(frame));
    ASSERT_NE(intro, nullptr);
    Click(intro->Identification());
    intro->Identification()->selectAll();
    QTest::keyClicks(intro->Identification(), "P-01-0002");
    QTest::keyClick(intro->Identification(), Qt::Key_Tab);
    Settle();
}

const ChangeAfterRun kChanges[] = {
    {"nothing", [](KIVFrame&) {}, true},
    {"the id typed", TypeId, true},
    {"another product, its defaults declined", [](KIVFrame& frame) { ChooseProduct(frame, 118); },
     false},
    {"another product and back",
     [](KIVFrame& frame) {
         ChooseProduct(frame, 118);
         ChooseProduct(frame, 119);
     },
     true},
    {"a number typed",
     [](KIVFrame& frame) {
         ClickPageButton(frame, 103);
         TypeInto(frame, "edit120", "3.25");
     },
     false},
};

enum class Output { Printer, Screen, Document };

TEST(ScenarioVisit, OutputsShowOnlyDosesOfThePresentInputs) {
    for (Output output : {Output::Printer, Output::Screen, Output::Document}) {
        for (const ChangeAfterRun& change : kChanges) {
            SCOPED_TRACE(std::string(change.name) + ", output " +
                         std::to_string(static_cast<int>(output)));
            KivFolder folder;
            forms::ScriptedUi ui;
            KIVFrame frame;
            OpenOnPage(frame, Arrival::WithDefaults, '1');
            ClickPageButton(frame, 101);
            ui.AnswerNextDialog(folder.Data() + "cases");
            frame.Command(34)->trigger();
            Settle();
            ASSERT_TRUE(ResultsReady);
            Click(frame.Client()->ReturnButton());
            Settle();
            // The defaults question of another product: No.
            ui.AnswerNextBox(forms::mrNo);
            change.change(frame);
            ui.ClearShown();
            const std::string target = folder.Data() + "out.pdf";
            if (output == Output::Printer) {
                ui.AnswerNextPrintDialogToFile(target);
                frame.Command(23)->trigger();
            } else if (output == Output::Document) {
                ui.AnswerNextDialog(folder.Data() + "out.wpd");
                frame.Command(24)->trigger();
            } else {
                frame.Command(22)->trigger();
            }
            Settle();
            const bool shown = output == Output::Printer ? fs::exists(target)
                               : output == Output::Document
                                   ? fs::exists(folder.Data() + "out.wpd")
                                   : forms::Visible(frame.Client()->ReturnButton());
            EXPECT_EQ(shown, change.outputs);
            if (change.outputs)
                continue;
            // After the defaults question, when one came.
            ASSERT_FALSE(ui.Boxes().empty());
            EXPECT_EQ(ui.Boxes().back().caption, "Error");
            EXPECT_EQ(ui.Boxes().back().text,
                      "The inputs were changed after the last run.\nSubmit the data again before "
                      "you view the results.");
        }
    }
}

}  // namespace
