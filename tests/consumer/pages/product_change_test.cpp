// A product chosen other than the one whose usage the case holds brings the question about the
// new product's defaults, however the case was started; answered Yes, the run and the stored row
// have the new product's usage from the shipped defaults table (read with the test's own reader),
// none of the old product's.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <functional>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/scenario_dialogs.h"
#include "consumer/pages/scenario_page.h"
#include "consumer/pages/text_pages.h"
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
    bool asked;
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
     true,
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

// The ways a case comes to the pages: each leaves the window active on the Introduction page.
struct Start {
    const char* name;
    std::function<void(const KivFolder&, forms::ScriptedUi&, KIVFrame&)> open;
};

void CopyChemicalTable(const KivFolder& folder) {
    std::filesystem::copy_file(std::string(OMBRIX_PROGRAM_DIR) + "/results/pmnmgr02.dbf",
                               folder.Data() + "pmnmgr02.dbf");
}

// Runs the start's window: the steps get the frame on the Introduction page.
void RunStart(const char* mode, const KivFolder& folder, forms::ScriptedUi& ui,
              const std::function<void(KIVFrame&)>& steps) {
    const std::string which = mode;
    auto window = [&] {
        KIVFrame frame;
        if (which == "stand-alone") {
            ASSERT_NO_FATAL_FAILURE(ShowStartScreen(frame));
            Click(frame.Client()->StartScreen()->BeginNew());
            Settle();
        } else {
            ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        }
        ASSERT_NE(frame.Client()->OpenPage(), nullptr);
        steps(frame);
    };
    if (which == "stand-alone") {
        window();
    } else if (which == "chemical id") {
        CopyChemicalTable(folder);
        StartChemicalId("EX-0001", window);
    } else {
        StartLinkedOn(folder, SentRequest(57), window);
    }
}

const char* const kStarts[] = {"stand-alone", "chemical id", "linked"};

void GoToPage(KIVFrame& frame, int button) {
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
    Click(frame.Client()->OpenPage()->PageButton(button));
    Settle();
}

// A value the person typed is replaced by another product's defaults only when the person takes
// them: every start asks, and No keeps the typed value.
TEST(ProductChange, ATypedValueStaysWhenTheDefaultsAreRefusedOnEveryStart) {
    for (const char* start : kStarts) {
        SCOPED_TRACE(start);
        KivFolder folder;
        forms::ScriptedUi ui;
        int asked = 0;
        double frequencyAfter = 0;
        RunStart(start, folder, ui, [&](KIVFrame& frame) {
            ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 113));  // Laundry Detergent
            GoToPage(frame, 104);
            ASSERT_NO_FATAL_FAILURE(
                TypeOverAndLeave(frame.Client()->OpenPage()->Number(201), "99"));
            GoToPage(frame, 101);
            ui.ClearShown();
            ui.AnswerNextBox(forms::mrNo);
            ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 118));  // General Purpose Cleaner
            for (const auto& box : ui.Boxes())
                asked += box.text == kQuestion;
            GoToPage(frame, 104);
            EXPECT_EQ(frame.Client()->OpenPage()->Number(201)->text().toStdString(), "99");
            frequencyAfter = CaseInputs->FrequencyBody;
            GoToPage(frame, 101);
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(frequencyAfter, 99);
    }
}

// Picks the line of the Scenario page's weight-fraction list that begins with the component, with
// the mouse, and OK.
void ChooseWeightFractionLine(KIVFrame& frame, forms::ScriptedUi& ui, const char* component) {
    GoToPage(frame, 102);
    auto* scenario = dynamic_cast<TScenario*>(frame.Client()->OpenPage());
    ASSERT_NE(scenario, nullptr);
    const std::string wanted = component;
    OnNext<TWFValue>(ui, [wanted](TWFValue& dialog) {
        QListWidget* list = dialog.List();
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().toStdString().rfind(wanted, 0) != 0)
                continue;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            Click(dialog.OkButton());
            return;
        }
        ADD_FAILURE() << "no line of " << wanted;
    });
    Click(scenario->WeightFractionButton());
    Settle();
    GoToPage(frame, 101);
}

void Submit(KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder) {
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
}

// Weight fractions chosen from one product's list are not another product's: after the product
// changes the run asks for fractions, and runs with the line chosen from the new product's list.
// Used Motor Oil (12.26 cm2/kg, 0.00175 g/cm2) with the Additive line's 0.05: ADR = 12.26 x 0.05 x
// 0.00175 x 1000 = 1.07275 mg/kg/day; with Bar Soap's Fragrance line (0.02) it would be 0.4291.
TEST(ProductChange, AnotherProductsWeightFractionsAreNotRunOnEveryStart) {
    for (const char* start : kStarts) {
        SCOPED_TRACE(start);
        KivFolder folder;
        forms::ScriptedUi ui;
        std::vector<std::string> refusals;
        double adr = 0;
        RunStart(start, folder, ui, [&](KIVFrame& frame) {
            ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 114));  // Bar Soap
            ASSERT_NO_FATAL_FAILURE(ChooseWeightFractionLine(frame, ui, "Fragrance"));
            ASSERT_EQ(CaseInputs->WeightFraction90, 0.02);
            ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 115));  // Used Motor Oil
            ui.ClearShown();
            Submit(frame, ui, folder);
            for (const auto& box : ui.Boxes())
                refusals.push_back(box.text);
            ASSERT_FALSE(ResultsReady);
            GoToPage(frame, 101);
            ASSERT_NO_FATAL_FAILURE(ChooseWeightFractionLine(frame, ui, "Additive"));
            Submit(frame, ui, folder);
            EXPECT_TRUE(ResultsReady);
            adr = (*CaseResults)[kDermalAcuteDose];
        });
        EXPECT_EQ(refusals,
                  std::vector<std::string>{
                      "The Central Tendency Weight Fraction must be between 0 and 1"});
        EXPECT_NEAR(adr, 1.07275, 1e-12);
    }
}

// A product without a list of its own (User Defined, the sprayed and placed products) has no way
// to weight fractions but those the case holds: after another product's list line, the person is
// asked, naming the fractions and their list. Yes runs on them: User Defined, skin contact,
// potential dose, 0.001 g/cm2 on 20 cm2/kg typed: ADR = 20 x 0.02 x 0.001 x 1000 = 0.4 mg/kg/day.
// No clears them, and the run asks for fractions as before.
TEST(ProductChange, AProductWithoutAListAsksBeforeRunningOnAnotherListsFractions) {
    struct Row {
        int radio;
        const char* product;
        int answer;
    };
    const Row rows[] = {{116, "User Defined", forms::mrYes},
                        {116, "User Defined", forms::mrNo},
                        {112, "Aerosol Paint", forms::mrYes}};
    for (const char* start : kStarts) {
        for (const Row& row : rows) {
            // A new stand-alone case has no vapour pressure, so no sprayed product at all.
            if (row.radio == 112 && std::string(start) == "stand-alone")
                continue;
            SCOPED_TRACE(std::string(start) + ", " + row.product +
                         (row.answer == forms::mrYes ? ", Yes" : ", No"));
            KivFolder folder;
            forms::ScriptedUi ui;
            std::vector<std::string> boxes;
            double adr = 0;
            bool ran = false;
            RunStart(start, folder, ui, [&](KIVFrame& frame) {
                ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 114));  // Bar Soap
                ASSERT_NO_FATAL_FAILURE(ChooseWeightFractionLine(frame, ui, "Fragrance"));
                ASSERT_EQ(CaseInputs->WeightFraction90, 0.02);
                GoToPage(frame, 102);
                ui.ClearShown();
                if (row.radio == 116) {
                    OnNext<TUserDef>(ui, [](TUserDef& dialog) {
                        Click(dialog.Category(306));
                        Click(dialog.Potential());
                        Click(dialog.OkButton());
                    });
                    // The only question of this step.
                    ui.AnswerNextBox(row.answer);
                }
                Click(dynamic_cast<TScenario*>(frame.Client()->OpenPage())->Radio(row.radio));
                Settle();
                if (row.radio == 116) {
                    GoToPage(frame, 104);
                    ASSERT_NE(dynamic_cast<TDermInput*>(frame.Client()->OpenPage()), nullptr);
                    ASSERT_NO_FATAL_FAILURE(
                        TypeOverAndLeave(frame.Client()->OpenPage()->Number(135), "0.001"));
                    ASSERT_NO_FATAL_FAILURE(
                        TypeOverAndLeave(frame.Client()->OpenPage()->Number(136), "20"));
                }
                GoToPage(frame, 101);
                Submit(frame, ui, folder);
                for (const auto& box : ui.Boxes())
                    boxes.push_back(box.text);
                ran = ResultsReady;
                if (ran)
                    adr = (*CaseResults)[kDermalAcuteDose];
            });
            const std::string question =
                std::string("The weight fractions 0.01 (central tendency) and 0.02 (high end) "
                            "were chosen from the list for Bar Soap. ") +
                row.product + " has no list of weight fractions.\n\nDo you wish to use these "
                "weight fractions for " + row.product + "?";
            EXPECT_EQ(std::count(boxes.begin(), boxes.end(), question), 1)
                << ::testing::PrintToString(boxes);
            const std::string refusal =
                "The Central Tendency Weight Fraction must be between 0 and 1";
            if (row.answer == forms::mrYes) {
                EXPECT_TRUE(ran);
                EXPECT_EQ(std::count(boxes.begin(), boxes.end(), refusal), 0);
                if (row.radio == 116) {
                    EXPECT_NEAR(adr, 0.4, 1e-12);
                }
            } else {
                EXPECT_FALSE(ran);
                EXPECT_EQ(std::count(boxes.begin(), boxes.end(), refusal), 1);
            }
        }
    }
}

// A stored case's fractions are a line of its product's list: another product chosen after Open
// does not run on them. The fractions a start brings from the main program are the chemical's own,
// not a list's, and stay with any product (the first test's linked and chemical-id paths run).
TEST(ProductChange, AStoredCasesListFractionsAreNotRunForAnotherProduct) {
    KivFolder folder;
    ExposureInputs in;
    MakeProductCase(in, {"Bar Soap", 7, "contactskin", 0});
    in.IdNumber = "SOAP-0001";
    in.WeightFractionMedian = 0.01;
    in.WeightFraction90 = 0.02;
    ExposureResults results{};
    std::filesystem::copy_file(folder.Kiv() + "dbfiles/com.dbf", folder.Data() + "cases.dbf");
    std::filesystem::copy_file(folder.Kiv() + "dbfiles/com.dbt", folder.Data() + "cases.dbt");
    ASSERT_TRUE(SaveCase("cases", folder.Data(), 1, in.IdNumber, in, results));
    forms::ScriptedUi ui;
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(OpenStoredCases(frame, folder, ui));
    ASSERT_EQ(CaseInputs->ScenarioName, "Bar Soap");
    ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 115));
    ui.ClearShown();
    Submit(frame, ui, folder);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "The Central Tendency Weight Fraction must be between 0 and 1");
    EXPECT_FALSE(ResultsReady);
}

// User Defined has no defaults: its values are the person's. No question offers its none over the
// values held (a 0 years of use for a youth), on any start, and the values stay.
TEST(ProductChange, UserDefinedOffersNoDefaultsOnEveryStart) {
    for (const char* start : kStarts) {
        SCOPED_TRACE(start);
        KivFolder folder;
        forms::ScriptedUi ui;
        ConsumerCaseInput request = SentRequest(5);
        request.popNum = 1;  // Youth (age 16-20)
        request.kivScen = 0;
        std::vector<std::string> boxes;
        double years = 0;
        double frequency = 0;
        double heldFrequency = 0;
        auto steps = [&](KIVFrame& frame) {
            if (std::string(start) != "linked") {
                ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 118));
                GoToPage(frame, 104);
                ASSERT_NO_FATAL_FAILURE(
                    TypeOverAndLeave(frame.Client()->OpenPage()->Number(201), "20"));
                GoToPage(frame, 101);
            }
            heldFrequency = CaseInputs->EVENTSPERYEAR;
            ui.ClearShown();
            GoToPage(frame, 102);
            ScriptUserDefinedSkinAbsorbed(ui, "0.002");
            Click(dynamic_cast<TScenario*>(frame.Client()->OpenPage())->Radio(116));
            Settle();
            GoToPage(frame, 104);
            ASSERT_NE(dynamic_cast<TDermInput2*>(frame.Client()->OpenPage()), nullptr);
            for (const auto& box : ui.Boxes())
                boxes.push_back(box.text);
            years = CaseInputs->YEARSOFUSE;
            frequency = CaseInputs->EVENTSPERYEAR;
            GoToPage(frame, 101);
        };
        if (std::string(start) == "linked") {
            StartLinkedOn(folder, request, [&] {
                KIVFrame frame;
                ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
                steps(frame);
            });
            EXPECT_EQ(years, 5) << "the years sent";
        } else {
            RunStart(start, folder, ui, steps);
            EXPECT_EQ(years, 57) << "the cleaner's years";
            EXPECT_EQ(frequency, 20) << "the frequency typed";
        }
        EXPECT_EQ(frequency, heldFrequency);
        for (const std::string& box : boxes) {
            EXPECT_EQ((box + "\n").find(", default 0\n"), std::string::npos) << box;
            EXPECT_NE(box, kQuestion);
        }
    }
}

// What the person does with the case, in order, for the question about another list's fractions.
enum class Step { BarSoapList, AerosolPaint, FabricProtector, UserDefined, SaveAndReopen };

// The question of a product without a list about fractions chosen from another's.
std::string FractionsQuestion(const std::string& list, const std::string& product) {
    return "The weight fractions 0.01 (central tendency) and 0.02 (high end) were chosen from the "
           "list for " + list + ". " + product + " has no list of weight fractions.\n\nDo you "
           "wish to use these weight fractions for " + product + "?";
}

// A product's radio clicked on the Scenario page, the page left; every question answered Yes.
void ClickProduct(KIVFrame& frame, forms::ScriptedUi& ui, int radio) {
    GoToPage(frame, 102);
    auto* scenario = dynamic_cast<TScenario*>(frame.Client()->OpenPage());
    ASSERT_NE(scenario, nullptr);
    if (radio == 116) {
        OnNext<TUserDef>(ui, [](TUserDef& dialog) {
            Click(dialog.Category(306));
            Click(dialog.Potential());
            Click(dialog.OkButton());
        });
    }
    Click(scenario->Radio(radio));
    Settle();
    GoToPage(frame, 101);
}

void TakeStep(KIVFrame& frame, forms::ScriptedUi& ui, Step step) {
    switch (step) {
        case Step::BarSoapList:
            ASSERT_NO_FATAL_FAILURE(ChooseProduct(frame, 114));
            ASSERT_NO_FATAL_FAILURE(ChooseWeightFractionLine(frame, ui, "Fragrance"));
            break;
        case Step::AerosolPaint:
            ClickProduct(frame, ui, 112);
            break;
        case Step::FabricProtector:
            ClickProduct(frame, ui, 111);
            break;
        case Step::UserDefined:
            ClickProduct(frame, ui, 116);
            break;
        case Step::SaveAndReopen:
            break;
    }
}

// The steps up to a save and reopening in a chemical id start, Submit Data storing the case in
// the data folder's kiv.dbf; the rest in a stand-alone start on that table opened again.
void TakeSteps(const KivFolder& folder, forms::ScriptedUi& ui, const std::vector<Step>& steps) {
    const auto reopen = std::find(steps.begin(), steps.end(), Step::SaveAndReopen);
    CopyChemicalTable(folder);
    StartChemicalId("EX-0001", [&] {
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        for (auto step = steps.begin(); step != reopen; ++step)
            ASSERT_NO_FATAL_FAILURE(TakeStep(frame, ui, *step));
        if (reopen != steps.end()) {
            frame.Command(34)->trigger();
            Settle();
            ASSERT_TRUE(CaseSaved);
        }
    });
    if (reopen == steps.end())
        return;
    ResetProgramState();
    WorkingFolder = folder.Kiv();
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(ShowStartScreen(frame));
    ui.AnswerNextDialog(folder.Data() + "kiv.dbf");
    Click(frame.Client()->StartScreen()->OpenExisting());
    Settle();
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
    ASSERT_EQ(CaseInputs->WeightFraction90, 0.02);
    for (auto step = reopen + 1; step != steps.end(); ++step)
        ASSERT_NO_FATAL_FAILURE(TakeStep(frame, ui, *step));
}

// After Yes for one product without a list, the next one's question names the product whose list
// the fractions came from, not the product they were last taken for. A stored case's fractions
// that are no line of its own product's list count as given with the chemical: opened again, they
// bring no question.
TEST(ProductChange, TheFractionsQuestionNamesTheListTheyCameFrom) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> questions;
    } rows[] = {
        {"Aerosol Paint Yes, User Defined",
         {Step::BarSoapList, Step::AerosolPaint, Step::UserDefined},
         {FractionsQuestion("Bar Soap", "Aerosol Paint"),
          FractionsQuestion("Bar Soap", "User Defined")}},
        {"Aerosol Paint Yes, Fabric Protector",
         {Step::BarSoapList, Step::AerosolPaint, Step::FabricProtector},
         {FractionsQuestion("Bar Soap", "Aerosol Paint"),
          FractionsQuestion("Bar Soap", "Fabric Protector")}},
        {"saved and opened, Aerosol Paint Yes, Fabric Protector",
         {Step::BarSoapList, Step::SaveAndReopen, Step::AerosolPaint, Step::FabricProtector},
         {FractionsQuestion("Bar Soap", "Aerosol Paint"),
          FractionsQuestion("Bar Soap", "Fabric Protector")}},
        {"Aerosol Paint Yes, saved and opened, User Defined",
         {Step::BarSoapList, Step::AerosolPaint, Step::SaveAndReopen, Step::UserDefined},
         {FractionsQuestion("Bar Soap", "Aerosol Paint")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        ASSERT_NO_FATAL_FAILURE(TakeSteps(folder, ui, row.steps));
        std::vector<std::string> questions;
        for (const auto& box : ui.Boxes()) {
            if (box.text.find("has no list of weight fractions") != std::string::npos)
                questions.push_back(box.text);
        }
        EXPECT_EQ(questions, row.questions);
        EXPECT_EQ(CaseInputs->WeightFractionMedian, 0.01);
        EXPECT_EQ(CaseInputs->WeightFraction90, 0.02);
    }
}

}  // namespace

