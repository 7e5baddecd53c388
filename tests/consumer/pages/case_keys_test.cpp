// What a case must hold before it is run, stored or sent back: ids and product names the case
// table can hold whole, weight fractions whatever the molecular weight, a mass the model can
// release, the hands ratio the main program sent; and values shown whole in the edits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>

#include "consumer/model/case_state.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/start_dialogs.h"
#include "consumer/pages/startup.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

const ProductChoice kLatex{"Latex Paint", 2, "appliedsurfacepaint", 2};
const ProductChoice kBarSoap{"Bar Soap", 7, "contactskin", 0};

// A new stand-alone case of the product on the page of the code, the window active.
void OpenNewCase(KIVFrame& frame, const ProductChoice& product, char code) {
    MakeProductCase(*CaseInputs, product);
    CaseInputs->ScenarioApplyCount = 2;  // as the Scenario page leaves a product chosen
    CaseSaved = false;
    PageCode = code;
    ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
}

struct KeyText {
    const char* name;
    bool product;  // typed as the product name, else as the id
    const char* typed;
    const char* named;  // what the refusal names; "" when the text is stored whole
};

const KeyText kKeyTexts[] = {
    {"id of characters outside the code page", false, "Ω日本\"q'<>ω€", "Ω日本ω"},
    {"product name of characters outside the code page", true, "Ω日本\"q'<>ω€", "Ω日本ω"},
    {"id of 30 accented letters, 60 bytes of UTF-8", false, "éééééééééééééééééééééééééééééé", ""},
    {"product name of 30 accented letters and the euro sign", true, "€éééééééééééééééééééééééééééé",
     ""},
};

// Typed on the Introduction page: a text the case table cannot hold whole is refused at Submit
// and again at Exit, naming the field and the characters, and nothing is stored (no row with an
// empty id); one it holds is stored whole, as counted in the table's own bytes.
TEST(CaseKeys, ATextTheTableCannotHoldIsRefusedBeforeRunAndSave) {
    for (const KeyText& key : kKeyTexts) {
        SCOPED_TRACE(key.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        OpenNewCase(frame, kLatex, '0');
        auto* intro = dynamic_cast<TInputIntro*>(frame.Client()->OpenPage());
        ASSERT_NE(intro, nullptr);
        TypeOverAndLeave(intro->Identification(), key.product ? "P-01-0001" : key.typed);
        TypeOverAndLeave(intro->Product(), key.product ? key.typed : "Wall paint");
        const bool refused = std::string(key.named) != "";
        for (const char* step : {"Submit", "Exit"}) {
            SCOPED_TRACE(step);
            ui.ClearShown();
            ui.AnswerNextDialog(folder.Data() + "cases");
            frame.Command(std::string(step) == "Submit" ? 34 : 25)->trigger();
            Settle();
            if (!refused)
                break;
            ASSERT_EQ(ui.Boxes().size(), 1u);
            const std::string text = ui.Boxes()[0].text;
            EXPECT_EQ(ui.Boxes()[0].caption, "Error");
            EXPECT_NE(text.find(key.product ? "Product" : "Identification Number"),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find(key.named), std::string::npos) << text;
            EXPECT_EQ(CountShown(ui, "save"), 0);
            EXPECT_FALSE(frame.Client()->Exited()) << "the program stays for the correction";
            EXPECT_FALSE(folder.Exists("data/cases.dbf"));
        }
        if (refused)
            continue;
        std::vector<StoredRow> rows = StoredRows(folder.Data() + "cases.dbf");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at(key.product ? "PRODUCT" : "PMN_ID"), key.typed);
    }
}

// A new stand-alone case begun from the start screen as a person begins one: the Introduction
// page open, no product chosen yet.
void BeginNewCase(KIVFrame& frame) {
    ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
    TStartModel* start = frame.Client()->StartScreen();
    ASSERT_NE(start, nullptr);
    Click(start->BeginNew());
    Settle();
    ASSERT_NE(dynamic_cast<TInputIntro*>(frame.Client()->OpenPage()), nullptr);
}

struct Ending {
    const char* name;
    void (*close)(KIVFrame&);
};

const Ending kEndings[] = {
    {"File > Exit", [](KIVFrame& frame) { frame.Command(25)->trigger(); }},
    {"the close box", [](KIVFrame& frame) { frame.close(); }},
};

// Typed on the Introduction page of a new case before its product is chosen, then Submit: a text
// the table cannot hold is refused and the page shown again still holds it (it once came back
// empty, and the exit stored the case as "Unknown"); the exit refuses it in turn, naming it, until
// the person corrects it. A text the table holds is stored whole, in the table's own code page.
TEST(CaseKeys, ANewCaseKeepsItsTypedTextsUntilTheyAreStored) {
    struct NewText {
        bool product;  // typed as the product name, else as the id
        const char* typed;
        const char* named;  // what the refusals name; "" when it is stored whole
    };
    const NewText kTexts[] = {
        {false, "\u03A9mega-\u20AC", "\u03A9"},
        {true, "\u03A9mega paint", "\u03A9"},
        {false, "   ", "no Identification Number"},
        {false, "Mega-\u20AC \u00E9t\u00E9", ""},
        {true, "Peinture \u00E0 l'\u00E9ponge \u20AC", ""},
    };
    for (const NewText& text : kTexts) {
        for (const Ending& ending : kEndings) {
            SCOPED_TRACE(std::string("\"") + text.typed + "\", " + ending.name);
            KivFolder folder;
            forms::ScriptedUi ui;
            const char* const field = text.product ? "PRODUCT" : "PMN_ID";
            const std::string corrected = text.product ? "Corrected paint" : "Omega-\u20AC";
            StartStandAlone([&] {
                KIVFrame frame;
                BeginNewCase(frame);
                auto* intro = dynamic_cast<TInputIntro*>(frame.Client()->OpenPage());
                ASSERT_NE(intro, nullptr);
                forms::TEdit* edit = text.product ? intro->Product() : intro->Identification();
                TypeOverAndLeave(edit, text.typed);
                ui.ClearShown();
                frame.Command(34)->trigger();
                Settle();
                ASSERT_FALSE(ui.Boxes().empty());
                const bool refused = std::string(text.named) != "";
                if (refused) {
                    EXPECT_NE(ui.Boxes()[0].text.find(text.named), std::string::npos)
                        << ui.Boxes()[0].text;
                    intro = dynamic_cast<TInputIntro*>(frame.Client()->OpenPage());
                    ASSERT_NE(intro, nullptr) << "the refusal shows the Introduction page";
                    edit = text.product ? intro->Product() : intro->Identification();
                    EXPECT_EQ(edit->Text(), text.typed);
                    ui.ClearShown();
                    ui.AnswerNextDialog(folder.Data() + "cases");
                    ending.close(frame);
                    Settle();
                    ASSERT_EQ(ui.Boxes().size(), 1u);
                    EXPECT_NE(ui.Boxes()[0].text.find(text.named), std::string::npos)
                        << ui.Boxes()[0].text;
                    EXPECT_EQ(CountShown(ui, "save"), 0);
                    EXPECT_FALSE(frame.Client()->Exited());
                    EXPECT_FALSE(folder.Exists("data/cases.dbf"));
                    TypeOverAndLeave(edit, corrected);
                }
                ui.AnswerNextDialog(folder.Data() + "cases");
                ending.close(frame);
                Settle();
                EXPECT_TRUE(frame.Client()->Exited());
            });
            std::vector<StoredRow> rows = StoredRows(folder.Data() + "cases.dbf");
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at(field), *text.named ? corrected : std::string(text.typed));
        }
    }
}

struct SentKey {
    const char* id;
    const char* product;
    const char* refusal;  // part of the message; "" when the start goes on
};

// A sent product name is kept whole or refused as the id is: never cut and sent back cut.
TEST(CaseKeys, ASentProductNameIsKeptWholeOrRefusedAsTheIdIs) {
    const SentKey kSent[] = {
        {"DEMO-0001", "A product name of thirty-one ch", "line 16 holds a product name longer"},
        {"DEMO-0001", "Interior latex paint for kitchens and baths",
         "line 16 holds a product name longer than 30 characters"},
        {"DEMO-0001", "Ω paint", "line 16 holds a product name with characters"},
        {"DEMO-Ω", "Paint", "line 1 holds an identification number with characters"},
        {"DEMO-0001", "A product name of thirty chars", ""},
        {"DEMO-0001", "Peinture intérieure à l'éponge", ""},
    };
    for (const SentKey& sent : kSent) {
        SCOPED_TRACE(sent.product);
        KivFolder folder;
        forms::ScriptedUi ui;
        WriteRequest(folder, SentRequest(25, sent.id, sent.product));
        bool windowRan = false;
        StartLinked({"nyr"}, [&] { windowRan = true; });
        if (std::string(sent.refusal).empty()) {
            EXPECT_TRUE(windowRan);
            std::string error;
            auto back = ParseNyrOutput(folder.Read("kiv/nyrout.txt"), error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(back->prodName, sent.product);
            continue;
        }
        EXPECT_FALSE(windowRan);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_NE(ui.Boxes()[0].text.find(sent.refusal), std::string::npos) << ui.Boxes()[0].text;
        EXPECT_FALSE(folder.Exists("kiv/nyrout.txt"));
    }
}

// Stand-alone Bar Soap, no chemical chosen (no molecular weight, no weight fraction): Submit is
// refused with the weight-fraction message; no dose is shown or stored.
TEST(WeightFractions, ARunWithoutThemIsRefusedWhateverTheMolecularWeight) {
    struct Fractions {
        double molecularWeight, median, high;
        const char* message;
    };
    const Fractions kFractions[] = {
        {0, 0, 1.0, "The Central Tendency Weight Fraction must be between 0 and 1"},
        {0, 0.5, 0.1, "The High-End Weight Fraction must be greater than the Central Tendency"},
        {100, 0, 1.0, "The Central Tendency Weight Fraction must be between 0 and 1"},
    };
    for (const Fractions& f : kFractions) {
        SCOPED_TRACE(f.message);
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        OpenNewCase(frame, kBarSoap, '0');
        CaseInputs->MOLECWEIGHT = f.molecularWeight;
        CaseInputs->WeightFractionMedian = f.median;
        CaseInputs->WeightFraction90 = f.high;
        ui.AnswerNextDialog(folder.Data() + "cases");
        frame.Command(34)->trigger();
        Settle();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, f.message);
        EXPECT_FALSE(ResultsReady);
        EXPECT_EQ(CountShown(ui, "save"), 0);
        EXPECT_FALSE(folder.Exists("data/cases.dbf"));
    }
}

// A mass past what the model can release is refused naming the mass, as the other checks name
// their input, not as a fault of the file transfer.
TEST(MassChecks, AMassTooLargeIsNamed) {
    struct Masses {
        const char* central;
        const char* highEnd;
        const char* message;
    };
    const Masses kMasses[] = {
        {"1e308", "1e308", "The Central Tendency Mass of Product Used is too large"},
        {"1500", "1e308", "The High-End Mass of Product Used is too large"},
        {"1500", "1.7e305", "The High-End Mass of Product Used is too large"},
    };
    for (const Masses& m : kMasses) {
        SCOPED_TRACE(m.highEnd);
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        OpenNewCase(frame, kLatex, '2');
        TypeOverAndLeave(frame.Client()->OpenPage()->findChild<NumberEdit*>("edit122"), m.central);
        TypeOverAndLeave(frame.Client()->OpenPage()->findChild<NumberEdit*>("edit123"), m.highEnd);
        ui.ClearShown();
        frame.Command(34)->trigger();
        Settle();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, m.message);
        EXPECT_FALSE(ResultsReady);
    }
}

// An input each of whose checks passes may still take the model's working past what a number
// holds (air flows per day, air breathed per day, the lifetime in days): it is refused naming the
// input and its value, not as a fault of the model's transfer file.
TEST(MassChecks, AnInputWhoseWorkingOverflowsIsNamedWithItsValue) {
    struct Input {
        char page;
        const char* edit;
        const char* typed;
        const char* message;
    };
    const Input kInputs[] = {
        {'2', "edit125", "1e308",
         "The Air Exchange Rate (1e+308 air exchanges per hour) is too large"},
        {'2', "edit125", "1e306",
         "The Air Exchange Rate (1e+306 air exchanges per hour) is too large"},
        {'2', "edit127", "1e308", "The Inhalation Rate After Use (1e+308 m3/hr) is too large"},
        // Just past what a number holds once worked per day (24 x 7.5e306 > 1.8e308), and per
        // day of the years (365.25 x 4.93e305 > 1.8e308): the bounds the main program reads the
        // model's answer by.
        {'2', "edit127", "7.5e306", "The Inhalation Rate After Use (7.5e+306 m3/hr) is too large"},
        {'2', "edit132", "4.93e305", "The Averaging Time (chronic) (4.93e+305 years) is too large"},
        {'2', "edit128", "1e308", "The Inhalation Rate During Use (1e+308 m3/hr) is too large"},
        {'2', "edit132", "1e308", "The Averaging Time (chronic) (1e+308 years) is too large"},
        {'4', "edit130", "1e307", "The Volume of the House (1e+307 m3) is too large"},
    };
    for (const Input& input : kInputs) {
        SCOPED_TRACE(std::string(input.edit) + " " + input.typed);
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        OpenNewCase(frame, kLatex, input.page);
        TypeOverAndLeave(frame.Client()->OpenPage()->findChild<NumberEdit*>(input.edit),
                         input.typed);
        ui.ClearShown();
        frame.Command(34)->trigger();
        Settle();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, input.message);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_FALSE(ResultsReady);
        EXPECT_EQ(CountShown(ui, "save"), 0);
    }
}

// A product without hands has no hands ratio of its own: the main program gets back the one it
// sent, whether the case came from the product defaults ("pirat") or from a stored row.
TEST(HandsRatio, TheOneSentGoesBackWhenTheProductHasNone) {
    for (bool pirat : {false, true}) {
        SCOPED_TRACE(pirat ? "pirat" : "stored case");
        KivFolder folder;
        forms::ScriptedUi ui;
        // A stored case of the id with no hands ratio, as the product defaults leave it.
        ExposureInputs stored;
        MakeProductCase(stored, {"General Purpose Cleaner", 1, "appliedsurfacecleaner", 2});
        stored.IdNumber = "DEMO-0001";
        ASSERT_EQ(stored.SurfaceAreaHands, 0);
        RunMode = kRunLinked;
        CaseDataFolder = folder.Data();
        *CaseInputs = stored;
        {
            KIVFrame frame;
            frame.Client()->CmFileSave();
        }
        ResetProgramState();
        WorkingFolder = folder.Kiv();
        WriteRequest(folder, SentRequest(25));
        std::vector<std::string> args{"nyr"};
        if (pirat)
            args.push_back("pirat");
        StartLinked(args, [] {
            KIVFrame frame;
            frame.show();
            Settle();
            frame.close();
        });
        std::string error;
        auto back = ParseNyrOutput(folder.Read("kiv/nyrout.txt"), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->saHand, 12.26);
        EXPECT_EQ(back->saBody, 12.26);
    }
}

// A value sent with more than four significant digits is shown whole: the youth's 7.0001 years
// are not shown as the 7 the refusal at Submit names as the limit.
TEST(ShownValues, ASentValueIsShownWhole) {
    KivFolder folder;
    forms::ScriptedUi ui;
    ConsumerCaseInput in = SentRequest(7.0001, "DEMO-0001", "Paint");
    in.bw = 56.123456789;
    in.popNum = 1;  // youth 16-20: inhalation only for latex paint
    in.kivScen = 2;
    in.saHand = 2.5;
    WriteRequest(folder, in);
    std::string shownYears, shownWeight, refusal;
    StartLinked({"nyr"}, [&] {
        KIVFrame frame;
        frame.show();
        Settle();
        Click(frame.Client()->OpenPage()->PageButton(102));
        Settle();
        ui.AnswerNextBox(forms::mrNo);  // the values sent stand
        Click(frame.Client()->OpenPage()->PageButton(103));
        Settle();
        auto* years = frame.Client()->OpenPage()->findChild<NumberEdit*>("edit121");
        auto* weight = frame.Client()->OpenPage()->findChild<NumberEdit*>("edit126");
        ASSERT_NE(years, nullptr);
        ASSERT_NE(weight, nullptr);
        shownWeight = weight->Text();
        ui.ClearShown();
        frame.Command(34)->trigger();
        Settle();
        ASSERT_FALSE(ui.Boxes().empty());
        refusal = ui.Boxes()[0].text;
        years = frame.Client()->OpenPage()->findChild<NumberEdit*>("edit121");
        ASSERT_NE(years, nullptr);
        shownYears = years->Text();
        frame.close();
    });
    EXPECT_EQ(refusal, "The Chronic Exposure Duration for a youth (16-20) cannot exceed 7 years");
    EXPECT_EQ(shownYears, "7.0001");
    EXPECT_EQ(shownWeight, "56.123457");  // as the request carries it ("%f")
}

}  // namespace
