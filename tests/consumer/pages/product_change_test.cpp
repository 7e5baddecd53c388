// A product chosen other than the one whose usage the case holds brings the question about the
// new product's defaults, however the case was started; answered Yes, the run and the stored row
// have the new product's usage from the shipped defaults table (read with the test's own reader),
// none of the old product's.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <functional>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/intro_page.h"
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

const char* const kQuestion =
    "You have changed the scenario. Do you want to use\nthe default input values for the new "
    "scenario?";

// The usage fields the defaults table and the case table share.
const char* const kUsageFields[] = {"EVENTS", "MASSCT", "MASSHE",  "DURCT",
                                    "DURHE",  "AMTSKIN", "YEARSUSE"};

StoredRow ShippedDefaults(const KivFolder& folder, const std::string& product) {
    for (const StoredRow& row : StoredRows(folder.Kiv() + "dbfiles/cnsmrdef.dbf")) {
        if (row.at("SCENARIO") == product)
            return row;
    }
    ADD_FAILURE() << "no defaults row for " << product;
    return {};
}

// Latex Paint chosen on the Scenario page.
void ChooseLatexPaint(KIVFrame& frame) {
    ChooseProduct(frame, 119);
}

// The window of a start: Latex Paint chosen, Submit Data (a stand-alone save into the data
// folder's "cases"), the frame closed.
void ChooseLatexPaintAndSubmit(const KivFolder& folder, forms::ScriptedUi& ui) {
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseLatexPaint(frame));
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
    EXPECT_TRUE(ResultsReady);
    frame.close();
}

// A General Purpose Cleaner case run in a linked start and stored in the data folder's kiv.dbf.
void StoreLinkedCleaner(const KivFolder& folder, forms::ScriptedUi& ui) {
    StartLinkedOn(folder, SentRequest(12), [&] {
        KIVFrame frame;
        frame.show();
        Settle();
        VisitScenarioAndSubmit(frame, ui);
        frame.close();
    });
    ui.ClearShown();
}

void StartLinkedWithScenario(const KivFolder& folder, forms::ScriptedUi& ui, int scenario,
                             std::vector<std::string> args = {"nyr"}) {
    ConsumerCaseInput request = SentRequest(12);
    request.kivScen = scenario;
    StartLinkedOn(folder, request, [&] { ChooseLatexPaintAndSubmit(folder, ui); }, args);
}

// A stand-alone case of the cleaner stored in the data folder's "cases".
void StoreStandAloneCleaner(const KivFolder& folder) {
    ExposureInputs in;
    MakeProductCase(in, {"General Purpose Cleaner", 1, "appliedsurfacecleaner", 2});
    in.IdNumber = "DEMO-0001";
    ExposureResults results{};
    results[13] = 104;
    std::filesystem::copy_file(folder.Kiv() + "dbfiles/com.dbf", folder.Data() + "cases.dbf");
    std::filesystem::copy_file(folder.Kiv() + "dbfiles/com.dbt", folder.Data() + "cases.dbt");
    SaveCase("cases", folder.Data(), 1, in.IdNumber, in, results);
}

struct StartPath {
    const char* name;
    // Starts the program, chooses Latex Paint and submits; returns the table the case went to.
    std::function<std::string(const KivFolder&, forms::ScriptedUi&)> drive;
    bool asked;  // a chemical-id start loads the defaults without asking
    std::string id = "DEMO-0001";
};

const StartPath kPaths[] = {
    {"linked, a request without a scenario over a stored cleaner case",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreLinkedCleaner(folder, ui);
         StartLinkedWithScenario(folder, ui, 0);
         return folder.Data() + "kiv.dbf";
     },
     true},
    {"linked, a request for the cleaner over a stored cleaner case",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreLinkedCleaner(folder, ui);
         StartLinkedWithScenario(folder, ui, 1);
         return folder.Data() + "kiv.dbf";
     },
     true},
    {"linked \"pirat\", a request without a scenario over a stored cleaner case",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreLinkedCleaner(folder, ui);
         StartLinkedWithScenario(folder, ui, 0, {"nyr", "pirat"});
         return folder.Data() + "kiv.dbf";
     },
     true},
    {"stand-alone, a stored cleaner case opened",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreStandAloneCleaner(folder);
         KIVFrame frame;
         OpenStoredCases(frame, folder, ui);
         ChooseLatexPaint(frame);
         ui.AnswerNextDialog(folder.Data() + "cases");
         frame.Command(34)->trigger();
         Settle();
         return folder.Data() + "cases.dbf";
     },
     true},
    // A stand-alone new case has no molecular weight, so Latex Paint cannot be run there: the
    // usage the page leaves in the case is what is checked ("" for the table).
    {"stand-alone, a new case given the cleaner first",
     [](const KivFolder&, forms::ScriptedUi& ui) {
         KIVFrame frame;
         ShowStartScreen(frame);
         Click(frame.Client()->StartScreen()->BeginNew());
         Settle();
         ChooseProduct(frame, 118);
         ui.ClearShown();
         ChooseLatexPaint(frame);
         return std::string();
     },
     true},
    {"chemical id, the chemical's cleaner",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         std::filesystem::copy_file(std::string(OMBRIX_PROGRAM_DIR) + "/results/pmnmgr02.dbf",
                                    folder.Data() + "pmnmgr02.dbf");
         StartChemicalId("EX-0001", [&] { ChooseLatexPaintAndSubmit(folder, ui); });
         return folder.Data() + "kiv.dbf";
     },
     false,
     "EX-0001"},
};

TEST(ProductChange, AnotherProductAsksForItsDefaultsOnEveryStart) {
    for (const StartPath& path : kPaths) {
        SCOPED_TRACE(path.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        const std::string table = path.drive(folder, ui);
        int questions = 0;
        for (const auto& box : ui.Boxes()) {
            questions += box.text == kQuestion;
            EXPECT_NE(box.caption, "Error") << box.text;
        }
        EXPECT_EQ(questions, path.asked ? 1 : 0);
        const StoredRow latex = ShippedDefaults(folder, "Latex Paint");
        const StoredRow cleaner = ShippedDefaults(folder, "General Purpose Cleaner");
        if (table.empty()) {
            const ExposureInputs& in = *CaseInputs;
            EXPECT_EQ(in.ScenarioName, "Latex Paint");
            EXPECT_EQ(in.EVENTSPERYEAR, NumberOf(latex, "EVENTS"));
            EXPECT_EQ(in.MassUsedCentral, NumberOf(latex, "MASSCT"));
            EXPECT_EQ(in.AmountOnSkin, NumberOf(latex, "AMTSKIN"));
        } else {
            std::vector<StoredRow> rows = StoredRowsOf(table, path.id);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at("SCENARIO"), "Latex Paint");
            for (const char* field : kUsageFields) {
                SCOPED_TRACE(field);
                EXPECT_EQ(NumberOf(rows[0], field), NumberOf(latex, field));
            }
        }
        // The fixture's sanity: the two products differ in their usage.
        EXPECT_NE(NumberOf(latex, "EVENTS"), NumberOf(cleaner, "EVENTS"));
    }
}

}  // namespace
