// The averaging time of the average daily dose is the case's own years, however the years arrive:
// a request of the main program, the product defaults, a stored case, a typed value. Each way is
// driven as a person drives it, ends with Submit Data, and the stored row is read back with an
// independent reader and checked against doses worked by hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <functional>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/scenario_page.h"
#include "consumer/pages/start_dialogs.h"
#include "consumer/pages/startup.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

const ProductChoice kCleaner{"General Purpose Cleaner", 1, "appliedsurfacecleaner", 2};

// General Purpose Cleaner, adult: 104 events a year on 12.26 cm2/kg of body, 0.0007 g/cm2 on the
// skin, a weight fraction of 0.05. Averaged over the years of use, the daily dose does not depend
// on them: 104 x 12.26 x 0.05 x 0.0007 x 1000 / 365 mg/kg-day.
constexpr double kDermalAdd = 104 * 12.26 * 0.05 * 0.0007 * 1000 / 365;  // 0.1222641...
// The lifetime dose over 78 years: the same times years / 78.
double DermalLadd(double years) {
    return 104 * 12.26 * 0.05 * 0.0007 * 1000 * years / (78 * 365);
}

// The window of a linked start: the Scenario page visited (its question about the product
// defaults answered No, so that the years sent stand), Submit Data, the frame closed.
void VisitScenarioSubmitAndClose(forms::ScriptedUi& ui) {
    KIVFrame frame;
    frame.show();
    Settle();
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
    VisitScenarioAndSubmit(frame, ui);
    frame.close();
}

// A linked start of the request, as the main program starts it.
void StartLinkedCase(const KivFolder& folder, forms::ScriptedUi& ui, double years,
                     std::vector<std::string> args = {"nyr"}) {
    StartLinkedOn(
        folder, SentRequest(years), [&] { VisitScenarioSubmitAndClose(ui); }, args);
}

// A row of the product as an older program stored it: 12 years of use averaged over 25.
void StoreRowOfOtherAveragingTime(const KivFolder& folder,
                                  const ProductChoice& product = kCleaner) {
    ExposureInputs in;
    MakeProductCase(in, product);
    in.IdNumber = "DEMO-0001";
    in.WeightFractionMedian = 0.05;
    in.WeightFraction90 = 0.2;
    in.YEARSOFUSE = 12;
    in.AveragingTimeAdd = 25;
    ExposureResults results{};
    results[13] = 104;
    std::filesystem::copy_file(folder.Kiv() + "dbfiles/com.dbf", folder.Data() + "cases.dbf");
    std::filesystem::copy_file(folder.Kiv() + "dbfiles/com.dbt", folder.Data() + "cases.dbt");
    SaveCase("cases", folder.Data(), 1, in.IdNumber, in, results);
}

// Open Existing KIV File on the start screen, the table of the one stored case chosen.
void OpenStoredCase(KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui) {
    ASSERT_NO_FATAL_FAILURE(OpenStoredCases(frame, folder, ui));
    ASSERT_EQ(CaseInputs->IdNumber, "DEMO-0001");
}

// The Dermal Inputs page of the open case, reached with its page button.
NumberEdit* DermalYearsEdit(KIVFrame& frame) {
    Click(frame.Client()->OpenPage()->PageButton(104));
    Settle();
    EXPECT_EQ(frame.Client()->OpenPage()->Title(), "Dermal Inputs");
    return frame.Client()->OpenPage()->findChild<NumberEdit*>("edit200");
}

void TypeYears(NumberEdit* edit, const char* years) {
    ASSERT_NE(edit, nullptr);
    Click(edit);
    edit->selectAll();
    QTest::keyClicks(edit, years);
}

// Submit Data and the save into the data folder's "cases".
void SubmitIntoCases(KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui) {
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
    EXPECT_TRUE(ResultsReady);
}

struct YearsPath {
    const char* name;
    // Drives the person's steps; returns the table the case was stored in.
    std::function<std::string(const KivFolder&, forms::ScriptedUi&)> drive;
    double years;  // the years the case has after the steps
};

const YearsPath kPaths[] = {
    {"linked: a request of 12 years after a stored run of 25",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StartLinkedCase(folder, ui, 25);
         StartLinkedCase(folder, ui, 12);
         return folder.Data() + "kiv.dbf";
     },
     12},
    {"linked, \"pirat\": a request of 15 years over the product's 57",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StartLinkedCase(folder, ui, 25);
         StartLinkedCase(folder, ui, 15, {"nyr", "pirat"});
         return folder.Data() + "kiv.dbf";
     },
     15},
    {"stand-alone: a stored case of 12 years averaged over 25, run again",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreRowOfOtherAveragingTime(folder);
         KIVFrame frame;
         OpenStoredCase(frame, folder, ui);
         SubmitIntoCases(frame, folder, ui);
         return folder.Data() + "cases.dbf";
     },
     12},
    {"stand-alone: 20 years typed and Submit without leaving the edit",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreRowOfOtherAveragingTime(folder);
         KIVFrame frame;
         OpenStoredCase(frame, folder, ui);
         TypeYears(DermalYearsEdit(frame), "20");
         SubmitIntoCases(frame, folder, ui);
         return folder.Data() + "cases.dbf";
     },
     20},
    {"stand-alone: 20 years typed, left with Tab, then Submit",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreRowOfOtherAveragingTime(folder);
         KIVFrame frame;
         OpenStoredCase(frame, folder, ui);
         NumberEdit* edit = DermalYearsEdit(frame);
         TypeYears(edit, "20");
         QTest::keyClick(edit, Qt::Key_Tab);
         Settle();
         SubmitIntoCases(frame, folder, ui);
         return folder.Data() + "cases.dbf";
     },
     20},
    {"stand-alone: the product chosen on the Scenario page brings its 57 years",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreRowOfOtherAveragingTime(folder, {"Latex Paint", 2, "appliedsurfacepaint", 2});
         KIVFrame frame;
         OpenStoredCase(frame, folder, ui);
         Click(frame.Client()->OpenPage()->PageButton(102));
         Settle();
         auto* scenario = dynamic_cast<TScenario*>(frame.Client()->OpenPage());
         EXPECT_NE(scenario, nullptr);
         if (scenario) {
             Click(scenario->Radio(118));
             Settle();
         }
         // "You have changed the scenario ... the default input values?" Yes.
         ui.AnswerNextBox(forms::mrYes);
         SubmitIntoCases(frame, folder, ui);
         return folder.Data() + "cases.dbf";
     },
     57},
};

TEST(AveragingTime, FollowsTheYearsHoweverTheyArrive) {
    for (const YearsPath& path : kPaths) {
        SCOPED_TRACE(path.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        const std::string table = path.drive(folder, ui);
        for (const auto& box : ui.Boxes())
            EXPECT_NE(box.caption, "Error") << box.text;
        std::vector<StoredRow> rows = StoredRowsOf(table, "DEMO-0001");
        ASSERT_EQ(rows.size(), 1u);
        const StoredRow& row = rows[0];
        EXPECT_EQ(NumberOf(row, "YEARSUSE"), path.years);
        EXPECT_EQ(NumberOf(row, "ATADD"), path.years);
        // The stored dose has 12 decimals.
        EXPECT_NEAR(NumberOf(row, "ADDDERM"), kDermalAdd, 6e-13);
        EXPECT_NEAR(NumberOf(row, "LADDDERM"), DermalLadd(path.years), 6e-13);
        EXPECT_EQ(NumberOf(row, "ATADDDERM"), path.years * 365);
        EXPECT_EQ(NumberOf(row, "ATADDINH"), path.years * 365);
        EXPECT_EQ(NumberOf(row, "ATADCINH"), path.years * 365);
    }
}

}  // namespace
