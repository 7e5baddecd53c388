// Every typed input is run only within the range in which its formula means something: a value
// outside it, typed as a person types it (click, type, Tab) and submitted, is refused with a
// message that names the value, nothing is run and no case is saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <string>

#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

const ProductChoice kPaint{"Latex Paint", 2, "appliedsurfacepaint", 2};
const ProductChoice kSprayed{"Fabric Protector", 3, "sprayedsurface", 1};
const ProductChoice kSoap{"Bar Soap", 7, "contactskin", 0};
const ProductChoice kSoapAbsorbed{"Bar Soap", 7, "contactskin", 0, 1, "Absorbed"};

struct OutOfRange {
    const ProductChoice& product;
    char page;
    const char* edit;
    const char* typed;
    std::string message;     // the start of the refusal
    std::string names = "";  // further text the refusal holds (the values it names)
};

// Other ranges, by page: 2 inhalation, 4 day of use, 3 dermal.
const OutOfRange kInputs[] = {
    {kPaint, '2', "edit122", "1e308", "The High-End Mass of Product Used must be greater the "},
    {kPaint, '2', "edit123", "10", "The High-End Mass of Product Used must be greater the "},
    {kPaint, '2', "edit204", "25", "The Duration of Event - High-End cannot exceed 24 hours"},
    {kSprayed, '2', "edit131", "0", "The Portion of Aerosol in the Air must be a number"},
    {kSprayed, '2', "edit131", "1.5", "The Portion of Aerosol in the Air must be a number"},
    {kPaint, '4', "edit129", "1e6", "The Volume of Zone 1 must be less than the House Volume"},
    {kSoap, '3', "edit136", "0", "The Surface Area to Body Weight Ratio for the Body\n"},
    {kSoap, '3', "edit137", "0", "The Surface Area to Body Weight Ratio for the Hands\n"},
    {kSoap, '3', "edit201", "1e308", "The inputs give a dose too large to be a number"},
    {kSoapAbsorbed, '3', "edit319", "25", "The Duration of Event cannot exceed 24 hours"},
    {kSoapAbsorbed, '3', "edit318", "0", "The Dilution must be between 0 and 1"},
    {kSoapAbsorbed, '3', "edit318", "1.5", "The Dilution must be between 0 and 1"},
    {kSoapAbsorbed, '3', "edit136", "0", "The Surface Area to Body Weight Ratio for the Body\n"},
};

// A chronic duration beyond the chronic averaging time, by either value: the refusal names both.
struct OverAveragingTime {
    const ProductChoice& product;
    char page;
    const char* edit;
    const char* typed;
    const char* years;      // the duration, as the refusal names it
    const char* averaging;  // the averaging time, as the refusal names it
};

const OverAveragingTime kOverAveragingTime[] = {
    {kPaint, '2', "edit121", "1e300", "1e+300", "78"},
    {kPaint, '2', "edit121", "78.5", "78.5", "78"},
    {kPaint, '2', "edit132", "30", "57", "30"},
    {kSoap, '3', "edit200", "1e300", "1e+300", "78"},
    {kSoap, '3', "edit132", "40", "57", "40"},
    {kSoapAbsorbed, '3', "edit121", "90", "90", "78"},
};

// The inputs whose formula means something only above zero: 0 typed is refused with "The
// <quantity> must be greater than zero".
struct ZeroRefused {
    const ProductChoice& product;
    char page;
    const char* edit;
    const char* quantity;
};

const ZeroRefused kAboveZero[] = {
    {kPaint, '2', "edit120", "Frequency of Use"},
    {kPaint, '2', "edit121", "Chronic Exposure Duration"},
    {kPaint, '2', "edit132", "Averaging Time (Cancer)"},
    {kPaint, '2', "edit122", "Central Tendency Mass of Product Used"},
    {kPaint, '2', "edit123", "High-End Mass of Product Used"},
    {kPaint, '2', "edit124", "Duration of Event - Central Tendency"},
    {kPaint, '2', "edit204", "Duration of Event - High-End"},
    {kPaint, '2', "edit125", "Air Exchange Rate"},
    {kPaint, '2', "edit127", "Inhalation Rate After Use"},
    {kPaint, '2', "edit128", "Inhalation Rate During Use"},
    {kPaint, '2', "edit126", "Body Weight"},
    {kPaint, '4', "edit130", "Volume of the House"},
    {kPaint, '4', "edit129", "Volume of Zone 1"},
    {kSoap, '3', "edit135", "Amount Retained / Absorbed on Skin"},
    {kSoap, '3', "edit201", "Frequency of Use"},
    {kSoap, '3', "edit200", "Chronic Exposure Duration"},
    {kSoap, '3', "edit132", "Averaging Time (Cancer)"},
    {kSoap, '3', "edit138", "Frequency of Use for the Hands"},
    {kSoapAbsorbed, '3', "edit319", "Exposure Duration"},
    {kSoapAbsorbed, '3', "edit320", "Density"},
    {kSoapAbsorbed, '3', "edit120", "Frequency of Use"},
    {kSoapAbsorbed, '3', "edit121", "Chronic Exposure Duration"},
    {kSoapAbsorbed, '3', "edit132", "Averaging Time (Cancer)"},
};

// Clicks into the edit in the active window, types the text over what it holds and leaves it
// with Tab.
void TypeAndTab(NumberEdit* edit, const char* text) {
    Click(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
}

// Typed and submitted: refused with its message, nothing run, nothing saved.
void ExpectRefusedAtSubmit(const OutOfRange& input) {
    SCOPED_TRACE(std::string(input.product.name) + " " + input.product.doseType + ", " +
                 input.edit + " typed \"" + input.typed + "\"");
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    OpenCaseOnPage(frame, input.product, input.page);
    auto* edit = frame.Client()->OpenPage()->findChild<NumberEdit*>(input.edit);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    TypeAndTab(edit, input.typed);
    ASSERT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
    // Were the case run, it would be saved into the data folder's "cases".
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    const std::string text = ui.Boxes()[0].text;
    EXPECT_EQ(text.rfind(input.message, 0), 0u) << text;
    EXPECT_NE(text.find(input.names), std::string::npos) << text;
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_FALSE(ResultsReady);
    EXPECT_FALSE(folder.Exists("data/cases.dbf"));
    EXPECT_NE(frame.Client()->OpenPage(), nullptr) << "a page is shown for the correction";
}

TEST(InputRanges, AValueOutsideItsRangeIsRefusedAtSubmitAndNothingIsSaved) {
    for (const OutOfRange& input : kInputs)
        ExpectRefusedAtSubmit(input);
    for (const ZeroRefused& input : kAboveZero) {
        ExpectRefusedAtSubmit(
            {input.product, input.page, input.edit, "0",
             "The " + std::string(input.quantity) + " must be greater than zero"});
    }
    for (const OverAveragingTime& input : kOverAveragingTime) {
        ExpectRefusedAtSubmit({input.product, input.page, input.edit, input.typed,
                               "The Chronic Exposure Duration (",
                               "(" + std::string(input.years) +
                                   " years) cannot exceed the Averaging Time (chronic) (" +
                                   input.averaging + " years)"});
    }
}

// The duration equal to the averaging time is the longest that runs: the adult bar soap case of
// 78 years over 78 is stored with both, its dose averaged over 78 x 365 days.
TEST(InputRanges, ADurationAsLongAsTheAveragingTimeRuns) {
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    OpenCaseOnPage(frame, kSoap, '3');
    TypeAndTab(frame.Client()->OpenPage()->findChild<NumberEdit*>("edit200"), "78");
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
    for (const auto& box : ui.Boxes())
        EXPECT_NE(box.caption, "Error") << box.text;
    ASSERT_TRUE(ResultsReady);
    std::vector<StoredRow> rows = StoredRowsOf(folder.Data() + "cases.dbf", "P-01-0001");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(NumberOf(rows[0], "YEARSUSE"), 78);
    EXPECT_EQ(NumberOf(rows[0], "LIFETIME"), 78);
    EXPECT_EQ(NumberOf(rows[0], "ATLADDDERM"), 28470);
    EXPECT_EQ(NumberOf(rows[0], "ATADDDERM"), 28470);
}

}  // namespace
