// A linked start over a stored case: the body weight and the two surface-area ratios the stored
// case holds stand against the ones the main program sends only with the person's word. Each row
// stores a case by a first linked start (the window closed, which saves it), starts again with
// another request, answers the questions, closes the window; the case held, the answer file and
// the stored row (read by an independent reader) hold the value chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/startup.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

const char* const kStoredQuestion =
    "The stored case differs from values sent by the main program:";
const char* const kPiratQuestion =
    "The stored case, brought back to its defaults, differs from values sent by the main "
    "program:";
const char* const kQuestionEnd = "\n\nDo you wish to use the values of the stored case?";
const char* const kAgeQuestion = "You have changed the age of the exposed population.";

const char* const kBodyWeight = "Body Weight, kg";
const char* const kBodyRatio = "Surface Area to Body Weight Ratio - Body, cm2/kg";
const char* const kHandsRatio = "Surface Area to Body Weight Ratio - Hands, cm2/kg";

// The three values a stored case keeps over a later request.
struct Values {
    double bodyWeight;
    double body;
    double hands;
};

constexpr int kCleaner = 1;
constexpr int kBarSoap = 7;
constexpr int kNoAnswer = 0;

struct Row {
    const char* name;
    int scenario;
    Values stored;  // sent by the first start, kept by its stored case
    Values sent;    // sent by the second start
    // The answers: to the age group's question (kNoAnswer: none is asked), then to the stored
    // case's.
    int ageAnswer;
    int storedAnswer;
    const char* question;  // the opening of the stored case's question; nullptr: none is asked
    std::vector<std::string> lines;
    Values held;  // what the case holds, hands back and stores then
    int ageGroup = 1;  // the second start's age group
    bool pirat = false;
};

const Values kStored{80, 15, 20};
// For another age group: a cleaner has no hands, whose ratio goes back as sent whatever the case
// holds.
const Values kStoredAdult{80, 15, 12.26};
const Values kSent{70, 12.26, 12.26};

const Row kRows[] = {
    {"the body weight alone, stored one taken", kCleaner, {80, 12.26, 12.26}, kSent, kNoAnswer,
     forms::mrYes, kStoredQuestion, {"Body Weight, kg: sent 70, stored 80"}, {80, 12.26, 12.26}},
    {"the body weight alone, sent one taken", kCleaner, {80, 12.26, 12.26}, kSent, kNoAnswer,
     forms::mrNo, kStoredQuestion, {"Body Weight, kg: sent 70, stored 80"}, kSent},
    {"the body ratio alone, stored one taken", kCleaner, {70, 15, 12.26}, kSent, kNoAnswer,
     forms::mrYes, kStoredQuestion, {std::string(kBodyRatio) + ": sent 12.26, stored 15"},
     {70, 15, 12.26}},
    {"the body ratio alone, sent one taken", kCleaner, {70, 15, 12.26}, kSent, kNoAnswer,
     forms::mrNo, kStoredQuestion, {std::string(kBodyRatio) + ": sent 12.26, stored 15"}, kSent},
    {"the hands ratio alone for Bar Soap, stored one taken", kBarSoap, {70, 12.26, 20}, kSent,
     kNoAnswer, forms::mrYes, kStoredQuestion,
     {std::string(kHandsRatio) + ": sent 12.26, stored 20"}, {70, 12.26, 20}},
    {"the hands ratio alone for Bar Soap, sent one taken", kBarSoap, {70, 12.26, 20}, kSent,
     kNoAnswer, forms::mrNo, kStoredQuestion,
     {std::string(kHandsRatio) + ": sent 12.26, stored 20"}, kSent},
    {"the hands ratio of a product without hands: the sent one, nothing asked", kCleaner,
     {70, 12.26, 20}, kSent, kNoAnswer, kNoAnswer, nullptr, {}, kSent},
    {"all three for Bar Soap, stored ones taken", kBarSoap, kStored, kSent, kNoAnswer,
     forms::mrYes, kStoredQuestion,
     {"Body Weight, kg: sent 70, stored 80", std::string(kBodyRatio) + ": sent 12.26, stored 15",
      std::string(kHandsRatio) + ": sent 12.26, stored 20"},
     kStored},
    {"all three for Bar Soap, sent ones taken", kBarSoap, kStored, kSent, kNoAnswer, forms::mrNo,
     kStoredQuestion,
     {"Body Weight, kg: sent 70, stored 80", std::string(kBodyRatio) + ": sent 12.26, stored 15",
      std::string(kHandsRatio) + ": sent 12.26, stored 20"},
     kSent},
    {"a stored body weight of 0: the sent one, nothing asked", kCleaner, {0, 12.26, 12.26},
     kSent, kNoAnswer, kNoAnswer, nullptr, {}, kSent},
    {"stored ratios of 0 for Bar Soap: the sent ones, nothing asked", kBarSoap, {70, 0, 0}, kSent,
     kNoAnswer, kNoAnswer, nullptr, {}, kSent},
    {"a stored body weight of 0 beside a body ratio that differs: only the ratio asked",
     kCleaner, {0, 15, 12.26}, kSent, kNoAnswer, forms::mrYes, kStoredQuestion,
     {std::string(kBodyRatio) + ": sent 12.26, stored 15"}, {70, 15, 12.26}},
    {"nothing differs: nothing asked", kBarSoap, kSent, kSent, kNoAnswer, kNoAnswer, nullptr, {},
     kSent},
    // Another age group: Yes takes the group's defaults (the person's word), and nothing more is
    // asked; No takes the ratios sent, and the body weight is asked about.
    {"another age group, its defaults taken", kCleaner, kStoredAdult, kSent, forms::mrYes,
     kNoAnswer, nullptr, {}, {71.6, 12.26, 12.26}, 2},
    {"another age group, its defaults refused, the sent body weight taken", kCleaner,
     kStoredAdult, kSent, forms::mrNo, forms::mrNo, kStoredQuestion,
     {"Body Weight, kg: sent 70, stored 80"}, kSent, 2},
    {"another age group, its defaults refused, the stored body weight taken", kCleaner,
     kStoredAdult, kSent, forms::mrNo, forms::mrYes, kStoredQuestion,
     {"Body Weight, kg: sent 70, stored 80"}, {80, 12.26, 12.26}, 2},
    // "pirat" brings the stored case back to the cleaner's defaults (body ratio 12.26, as sent)
    // and keeps its body weight, which is asked about as the stored case's.
    {"pirat, the sent body weight taken", kCleaner, kStoredAdult, kSent, kNoAnswer, forms::mrNo,
     kPiratQuestion, {"Body Weight, kg: sent 70, stored 80"}, kSent, 1, true},
};

ConsumerCaseInput Request(int scenario, const Values& values, int ageGroup) {
    ConsumerCaseInput request = SentRequest(5);
    request.kivScen = scenario;
    request.popNum = ageGroup - 1;
    request.bw = values.bodyWeight;
    request.saBody = values.body;
    request.saHand = values.hands;
    return request;
}

// The Scenario page visited, back on the Introduction page, Submit Data, the window closed: the
// run case is saved over the stored one. A case that cannot run (a body weight or surface area of
// 0) is saved unrun when no case is stored yet.
void RunAndClose(bool runs) {
    KIVFrame frame;
    ShowActive(frame);
    Settle();
    for (int page : {102, 101}) {
        Click(frame.Client()->OpenPage()->PageButton(page));
        Settle();
    }
    frame.Command(34)->trigger();
    Settle();
    EXPECT_EQ(ResultsReady, runs);
    frame.close();
    Settle();
}

// Lines 5, 8 and 9 of the answer file.
Values HandedBack(const KivFolder& folder) {
    std::vector<double> numbers;
    const std::string text = folder.Read("kiv/nyrout.txt");
    size_t start = 0;
    for (int line = 1; line <= 9 && start < text.size(); ++line) {
        const size_t end = text.find('\n', start);
        if (line == 5 || line == 8 || line == 9)
            numbers.push_back(std::stod(text.substr(start, end - start)));
        start = end + 1;
    }
    if (numbers.size() != 3)
        return {-1, -1, -1};
    return {numbers[0], numbers[1], numbers[2]};
}

void ExpectValues(const Values& shown, const Values& expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_DOUBLE_EQ(shown.bodyWeight, expected.bodyWeight);
    EXPECT_DOUBLE_EQ(shown.body, expected.body);
    EXPECT_DOUBLE_EQ(shown.hands, expected.hands);
}

TEST(StoredAgainstSent, TheStoredValuesStandOnlyWithThePersonsWord) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        KivFolder folder;
        {
            // The first start: the product's first defaults refused where they differ from the
            // values sent, so that the case stores those.
            forms::ScriptedUi first;
            for (int box = 0; box < 3; ++box)
                first.AnswerNextBox(forms::mrNo);
            StartLinkedOn(folder, Request(row.scenario, row.stored, 1),
                          [&] {
                              const Values& v = row.stored;
                              RunAndClose(v.bodyWeight != 0 && v.body != 0 && v.hands != 0);
                          });
            ASSERT_TRUE(folder.Exists("data/kiv.dbf"));
        }
        forms::ScriptedUi ui;
        if (row.ageAnswer != kNoAnswer)
            ui.AnswerNextBox(row.ageAnswer);
        if (row.storedAnswer != kNoAnswer)
            ui.AnswerNextBox(row.storedAnswer);
        Values atStart{};
        std::vector<std::string> args{"nyr"};
        if (row.pirat)
            args.push_back("pirat");
        StartLinkedOn(
            folder, Request(row.scenario, row.sent, row.ageGroup),
            [&] {
                const ExposureInputs& in = *CaseInputs;
                atStart = {in.BODYWEIGHT, in.SurfaceAreaBody, in.SurfaceAreaHands};
                // What the later pages judge against is what the start settled on.
                ASSERT_TRUE(SentInputs);
                EXPECT_EQ(SentInputs->BODYWEIGHT, in.BODYWEIGHT);
                RunAndClose(true);
            },
            args);

        std::vector<std::string> asked;
        for (const auto& box : ui.Boxes()) {
            if (box.text.rfind(kAgeQuestion, 0) == 0)
                asked.push_back("age group");
            else if (box.caption == "Note" && box.text.find("differs from values sent") !=
                                                  std::string::npos)
                asked.push_back(box.text);
            else
                ADD_FAILURE() << "also shown: " << box.caption << ": " << box.text;
        }
        std::vector<std::string> expected;
        if (row.ageAnswer != kNoAnswer)
            expected.push_back("age group");
        if (row.question) {
            std::string text = row.question;
            for (const std::string& line : row.lines)
                text += "\n" + line;
            expected.push_back(text + kQuestionEnd);
        }
        EXPECT_EQ(asked, expected);

        ExpectValues(atStart, row.held, "the case at the start");
        ExpectValues(HandedBack(folder), row.held, "nyrout.txt");
        const std::vector<StoredRow> rows = StoredRowsOf(folder.Data() + "kiv.dbf", "DEMO-0001");
        ASSERT_EQ(rows.size(), 1u);
        ExpectValues({NumberOf(rows[0], "BODYWT"), NumberOf(rows[0], "SABODY"),
                      NumberOf(rows[0], "SAHAND")},
                     row.held, "the stored row");
    }
}

}  // namespace
