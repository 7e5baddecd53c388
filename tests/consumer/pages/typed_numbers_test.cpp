// Numbers typed into the input pages as a person types them: a text that is one whole number is
// taken as it stands; any other is refused when the edit is left, with a message naming the
// field, and the edit keeps the text; no page change, run or exit takes a value from it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "tests/consumer/pages/kiv_fixture.h"

namespace {

using namespace consumer;
using namespace consumer_test;

NumberEdit* EditOf(KIVFrame& frame, const char* name) {
    return frame.Client()->OpenPage()->findChild<NumberEdit*>(name);
}

void LeaveWithTab(NumberEdit* edit) {
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
}

struct TypedText {
    const char* text;
    bool accepted;
    double value;  // what an accepted text stores
};

const TypedText kTexts[] = {
    {"2.5", true, 2.5},       {"+3", true, 3},     {".5", true, 0.5},   {"7.", true, 7},
    {"1.5e-3", true, 0.0015}, {"2E2", true, 200},  {"-4", true, -4},    {"0", true, 0},
    {"1e308", true, 1e308},   {"2,5", false, 0},   {"1,000", false, 0}, {"2.5.1", false, 0},
    {"+-3", false, 0},        {"--3", false, 0},   {"3-", false, 0},    {"1e", false, 0},
    {"e3", false, 0},         {"1e5e5", false, 0}, {"1e999", false, 0}, {"-1e999", false, 0},
    {"1e-999", false, 0},     {".", false, 0},     {"", false, 0},
};

// The table of texts through Exposure Duration (chronic) on the Inhalation page: each typed,
// left with Tab, and the page left with its Day of Use button.
TEST(TypedNumbers, ATextIsTakenWholeOrRefusedWhenTheEditIsLeft) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    OpenCaseOnPage(frame, {"Latex Paint", 2, "appliedsurfacepaint", 2}, '2');
    for (const TypedText& typed : kTexts) {
        SCOPED_TRACE(std::string("typed \"") + typed.text + "\"");
        ASSERT_EQ(frame.Client()->OpenPage()->Title(), "Inhalation Inputs");
        NumberEdit* edit = EditOf(frame, "edit121");
        ASSERT_NE(edit, nullptr);
        const double before = CaseInputs->YEARSOFUSE;
        ui.ClearShown();
        TypeOver(edit, typed.text);
        LeaveWithTab(edit);
        if (typed.accepted) {
            EXPECT_TRUE(ui.Boxes().empty());
            EXPECT_FALSE(edit->hasFocus());
            Click(frame.Client()->OpenPage()->PageButton(105));
            Settle();
            EXPECT_EQ(CaseInputs->YEARSOFUSE, typed.value);
            ASSERT_EQ(frame.Client()->OpenPage()->Title(), "Day of Use Data");
            Click(frame.Client()->OpenPage()->PageButton(103));
            Settle();
            continue;
        }
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(ui.Boxes()[0].text.rfind(std::string("Exposure Duration (chronic): \"") +
                                               typed.text + "\" is not a number.",
                                           0),
                  0u)
            << ui.Boxes()[0].text;
        EXPECT_EQ(edit->Text(), typed.text) << "the text stays for correction";
        EXPECT_TRUE(edit->hasFocus()) << "the focus comes back to the edit";
        // A page button does not leave the page: nothing is stored from the text.
        Click(frame.Client()->OpenPage()->PageButton(105));
        Settle();
        EXPECT_EQ(frame.Client()->OpenPage()->Title(), "Inhalation Inputs");
        EXPECT_EQ(CaseInputs->YEARSOFUSE, before);
        EXPECT_EQ(edit->Text(), typed.text);
        TypeOver(edit, "57");
        LeaveWithTab(edit);
    }
}

// Submit and Exit from the menu while the edit still holds "2,5": refused with the field's
// message, no run, no save, the program stays; corrected to 2.5, the run and the saved row
// take 2.5.
TEST(TypedNumbers, SubmitAndExitNeverTakeAValueOtherThanTheOneOnScreen) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    OpenCaseOnPage(frame, {"Latex Paint", 2, "appliedsurfacepaint", 2}, '2');
    NumberEdit* edit = EditOf(frame, "edit121");
    TypeOver(edit, "2,5");
    frame.Command(34)->trigger();
    Settle();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text.rfind("Exposure Duration (chronic): \"2,5\"", 0), 0u);
    EXPECT_FALSE(ResultsReady);
    EXPECT_FALSE(folder.Exists("cases.dbf"));
    EXPECT_EQ(frame.Client()->OpenPage()->Title(), "Inhalation Inputs");
    frame.Command(25)->trigger();
    Settle();
    EXPECT_FALSE(frame.Client()->Exited());
    EXPECT_EQ(ui.Boxes().size(), 2u);
    EXPECT_TRUE(ui.Shown().back().kind == "box") << "no save dialog";
    TypeOver(edit, "2.5");
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
    ASSERT_TRUE(ResultsReady);
    EXPECT_EQ(CaseInputs->YEARSOFUSE, 2.5);
    ExposureInputs stored;
    ExposureResults results{};
    LoadCase("cases", folder.Data(), 1, "P-01-0001", stored, results);
    EXPECT_EQ(stored.YEARSOFUSE, 2.5);
}

// Every number edit of the program refuses the same way, whatever page holds it.
TEST(TypedNumbers, EveryPageRefusesATextThatIsNoNumber) {
    const struct {
        ProductChoice product;
        char page;
        const char* edit;
        const char* field;
        const char* text;
        double ExposureInputs::*value;
    } routes[] = {
        {{"Bar Soap", 7, "contactskin", 0},
         '3',
         "edit137",
         "Surface Area to Body Weight Ratio - Hands",
         "1e999",
         &ExposureInputs::SurfaceAreaHands},
        {{"Latex Paint", 2, "appliedsurfacepaint", 2},
         '4',
         "edit129",
         "Zone 1 Volume",
         "2,5",
         &ExposureInputs::ZONE1VOL},
        {{"Latex Paint", 2, "appliedsurfacepaint", 2},
         '4',
         "edit130",
         "Whole House Volume",
         "3..5",
         &ExposureInputs::HOUSEVOL},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.field);
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        OpenCaseOnPage(frame, route.product, route.page);
        const std::string title = frame.Client()->OpenPage()->Title();
        const double before = (*CaseInputs).*route.value;
        NumberEdit* edit = EditOf(frame, route.edit);
        ASSERT_NE(edit, nullptr);
        TypeOver(edit, route.text);
        LeaveWithTab(edit);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(
            ui.Boxes()[0].text.rfind(std::string(route.field) + ": \"" + route.text + "\"", 0), 0u)
            << ui.Boxes()[0].text;
        EXPECT_EQ(edit->Text(), route.text);
        Click(frame.Client()->OpenPage()->PageButton(102));
        Settle();
        EXPECT_EQ(frame.Client()->OpenPage()->Title(), title);
        EXPECT_EQ((*CaseInputs).*route.value, before);
    }
}

}  // namespace
