// The values the main program sends with a linked case (years of use, lifetime, body weight...)
// stand over a product's defaults unless the person takes the defaults for them, whichever
// question brings the defaults: the first ones, a product the request names other than the stored
// case's, a product clicked. Each way is driven as a person drives it, the
// questions answered, Submit Data, the window closed; the stored row is read back with an
// independent reader.
#include <gtest/gtest.h>

#include <QAction>
#include <functional>

#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/scenario_dialogs.h"
#include "consumer/pages/scenario_page.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

const char* const kProductQuestion = "You have changed the scenario.";
const char* const kSentQuestion =
    "The product defaults differ from values sent by the main program:";

// The request of the second start: 15 years of use averaged over a 75-year lifetime.
constexpr double kSentYears = 15;
constexpr double kSentLifetime = 75;
// The body weight of the first start, which a stored case keeps (a later request's is not read).
constexpr double kFirstBodyWeight = 80;

ConsumerCaseInput Request(int scenario, double years, double lifetime) {
    ConsumerCaseInput request = SentRequest(years);
    request.kivScen = scenario;
    request.cancerAt = lifetime;
    request.bw = kFirstBodyWeight;
    return request;
}

void ClickPage(KIVFrame& frame, int button) {
    Click(frame.Client()->OpenPage()->PageButton(button));
    Settle();
}

// Back on the Introduction page and the window closed without a run: the exit stores the case.
void CloseUnrun(KIVFrame& frame) {
    ClickPage(frame, 101);
    frame.close();
    Settle();
}

void SubmitAndClose(KIVFrame& frame) {
    ClickPage(frame, 101);
    frame.Command(34)->trigger();
    Settle();
    EXPECT_TRUE(ResultsReady);
    frame.close();
    Settle();
}

// A linked start whose window runs the steps; the frame is closed by the steps.
void StartWindow(const KivFolder& folder, const ConsumerCaseInput& request,
                 const std::function<void(KIVFrame&)>& steps) {
    StartLinkedOn(folder, request, [&] {
        KIVFrame frame;
        ShowActive(frame);
        steps(frame);
    });
}

// The cleaner's case stored by a first start that was closed before any product was chosen: the
// stored case holds none of its product's defaults.
void StoreUnrunCleaner(const KivFolder& folder, forms::ScriptedUi& ui) {
    StartWindow(folder, Request(1, 25, 78), [](KIVFrame& frame) { frame.close(); });
    ui.ClearShown();
}

// The cleaner's case run and stored by a first start, its first defaults refused.
void StoreRunCleaner(const KivFolder& folder, forms::ScriptedUi& ui) {
    StartWindow(folder, Request(1, 25, 78), [&](KIVFrame& frame) {
        ClickPage(frame, 102);
        ui.AnswerNextBox(forms::mrNo);
        SubmitAndClose(frame);
    });
    ui.ClearShown();
}

// The second start: the request's product taken on the Scenario page, its questions answered.
void StartNamingProduct(const KivFolder& folder, forms::ScriptedUi& ui, int scenario,
                        int sentAnswer) {
    StartWindow(folder, Request(scenario, kSentYears, kSentLifetime), [&](KIVFrame& frame) {
        ClickPage(frame, 102);
        ui.AnswerNextBox(forms::mrYes);
        ui.AnswerNextBox(sentAnswer);
        SubmitAndClose(frame);
    });
}

// One start: the cleaner's first defaults refused, then a change on the Scenario page.
void ChangeOnScenarioPage(const KivFolder& folder, forms::ScriptedUi& ui, int sentAnswer,
                          const std::function<void(TScenario&)>& change) {
    StartWindow(folder, Request(1, kSentYears, kSentLifetime), [&](KIVFrame& frame) {
        ClickPage(frame, 102);
        ui.AnswerNextBox(forms::mrNo);
        ClickPage(frame, 101);
        ui.ClearShown();
        ClickPage(frame, 102);
        auto* scenario = dynamic_cast<TScenario*>(frame.Client()->OpenPage());
        ASSERT_NE(scenario, nullptr);
        ui.AnswerNextBox(forms::mrYes);
        ui.AnswerNextBox(sentAnswer);
        change(*scenario);
        SubmitAndClose(frame);
    });
}

void ClickLatexPaint(TScenario& scenario) {
    Click(scenario.Radio(119));
    Settle();
}

struct SentPath {
    const char* name;
    std::function<void(const KivFolder&, forms::ScriptedUi&)> drive;
    bool productAsked;  // the question about the product's defaults comes first
    bool sentAsked;     // then the one naming the values sent
    double years;       // what the stored row holds then
    double lifetime;
    double bodyWeight;
};

const SentPath kPaths[] = {
    {"the cleaner's first defaults in a new case, values sent kept",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StartWindow(folder, Request(1, kSentYears, kSentLifetime), [&](KIVFrame& frame) {
             ClickPage(frame, 102);
             ui.AnswerNextBox(forms::mrNo);
             SubmitAndClose(frame);
         });
     },
     false, true, kSentYears, kSentLifetime, kFirstBodyWeight},
    {"Bar Soap named by the request over a cleaner case stored unrun, values sent kept",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreUnrunCleaner(folder, ui);
         StartNamingProduct(folder, ui, 7, forms::mrNo);
     },
     true, true, kSentYears, kSentLifetime, kFirstBodyWeight},
    {"Latex Paint named by the request over a cleaner case run, values sent kept",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreRunCleaner(folder, ui);
         StartNamingProduct(folder, ui, 2, forms::mrNo);
     },
     true, true, kSentYears, kSentLifetime, kFirstBodyWeight},
    {"Latex Paint named by the request over a cleaner case run, defaults taken",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StoreRunCleaner(folder, ui);
         StartNamingProduct(folder, ui, 2, forms::mrYes);
     },
     true, true, 57, 78, kFirstBodyWeight},
    {"User Defined clicked in a new case, closed unrun, values sent kept",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         StartWindow(folder, Request(1, kSentYears, kSentLifetime), [&](KIVFrame& frame) {
             ClickPage(frame, 102);
             OnNext<TUserDef>(ui, [](TUserDef& dialog) {
                 Click(dialog.Category(301));
                 Click(dialog.Potential());
                 Click(dialog.OkButton());
             });
             ui.AnswerNextBox(forms::mrNo);
             Click(dynamic_cast<TScenario*>(frame.Client()->OpenPage())->Radio(116));
             Settle();
             CloseUnrun(frame);
         });
     },
     false, true, kSentYears, kSentLifetime, kFirstBodyWeight},
    {"Latex Paint clicked after the cleaner's defaults, values sent kept",
     [](const KivFolder& folder, forms::ScriptedUi& ui) {
         ChangeOnScenarioPage(folder, ui, forms::mrNo, ClickLatexPaint);
     },
     true, true, kSentYears, kSentLifetime, kFirstBodyWeight},
};

TEST(SentValues, StandOverEveryProductsDefaultsUnlessTaken) {
    for (const SentPath& path : kPaths) {
        SCOPED_TRACE(path.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        ASSERT_NO_FATAL_FAILURE(path.drive(folder, ui));
        std::vector<std::string> questions;
        for (const auto& box : ui.Boxes()) {
            EXPECT_NE(box.caption, "Error") << box.text;
            if (box.text.rfind(kProductQuestion, 0) == 0)
                questions.push_back("product");
            if (box.text.rfind(kSentQuestion, 0) == 0) {
                questions.push_back("sent");
                EXPECT_NE(box.text.find("Averaging Time (chronic), years: sent 75, default 78"),
                          std::string::npos)
                    << box.text;
            }
        }
        std::vector<std::string> expected;
        if (path.productAsked)
            expected.push_back("product");
        if (path.sentAsked)
            expected.push_back("sent");
        EXPECT_EQ(questions, expected);
        const std::vector<StoredRow> rows = StoredRowsOf(folder.Data() + "kiv.dbf", "DEMO-0001");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(NumberOf(rows[0], "YEARSUSE"), path.years);
        EXPECT_EQ(NumberOf(rows[0], "ATADD"), path.years);
        EXPECT_EQ(NumberOf(rows[0], "LIFETIME"), path.lifetime);
        EXPECT_EQ(NumberOf(rows[0], "BODYWT"), path.bodyWeight);
    }
}

}  // namespace
