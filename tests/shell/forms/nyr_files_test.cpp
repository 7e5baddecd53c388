// The consumer model's exchange files: the lines of nyrinput.txt and the reading of nyrout.txt.
#include "shell/consumer_exchange.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/shell/forms/nyr_lines.h"

namespace {

TEST(NyrInputTest, LinesAndFormats) {
    ConsumerCaseInput in;
    in.caseNum = "P-01-0001";
    in.chemName = "Test chemical";
    in.wtFracMed = 0.05;
    in.wtFrac90 = 0.125;
    in.mw = 120.5;
    in.vp = 0.001;
    in.bw = 80;
    in.inhale = 0.61;
    in.cancerAt = 78;
    in.popNum = 5;
    in.kivScen = 3;
    in.wordPerfect = false;
    in.saBody = 840;
    in.saHand = 840;
    in.edKiv = 57;
    in.prodName = "Floor wax";
    std::vector<std::string> expected = {
        "P-01-0001",  "Test chemical", "0.05",      "0.125",    "120.500000", "0.001000",
        "80.000000",  "0.610000",      "78.000000", "6",        "3",          "word",
        "840.000000", "840.000000",    "57.000000", "Floor wax"};
    EXPECT_EQ(Lines(FormatNyrInput(in)), expected);
    in.wordPerfect = true;
    in.popNum = 0;
    std::vector<std::string> lines = Lines(FormatNyrInput(in));
    EXPECT_EQ(lines[9], "1");
    EXPECT_EQ(lines[11], "wp");
}

const char* kGoodAnswer =
    "4\n  Carpet cleaner\n0.02\n0.1\n65.5\n0.55\n70\n18000\n900\n12.5\n1.5E-3\nresults...\n";

// A good answer with one line replaced (1-based).
std::string AnswerWithLine(size_t line, const std::string& text) {
    std::vector<std::string> lines = Lines(kGoodAnswer);
    lines[line - 1] = text;
    std::string answer;
    for (const std::string& each : lines)
        answer += each + "\n";
    return answer;
}

TEST(NyrOutputTest, TenLinesAreReadAndLeadingBlanksOfTheNameDropped) {
    std::string error;
    auto values = ParseNyrOutput(kGoodAnswer, error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->kivScen, 4);
    EXPECT_EQ(values->prodName, "Carpet cleaner");
    EXPECT_EQ(values->wtFracMed, 0.02);
    EXPECT_EQ(values->wtFrac90, 0.1);
    EXPECT_EQ(values->bw, 65.5);
    EXPECT_EQ(values->inhale, 0.55);
    EXPECT_EQ(values->cancerAt, 70);
    EXPECT_EQ(values->saBody, 18000);
    EXPECT_EQ(values->saHand, 900);
    EXPECT_EQ(values->edKiv, 12.5);

    auto crlf = ParseNyrOutput("4\r\nWax\r\n0.1\r\n0.2\r\n3\r\n4\r\n50\r\n6\r\n7\r\n8\r\n", error);
    ASSERT_TRUE(crlf) << error;
    EXPECT_EQ(crlf->prodName, "Wax");
    EXPECT_EQ(crlf->edKiv, 8);
}

TEST(NyrOutputTest, ShortOrMisalignedAnswersAreRefused) {
    struct Case {
        const char* name;
        const char* text;
        const char* errorPart;
    } cases[] = {
        {"nine lines", "4\nWax\n1\n2\n3\n4\n5\n6\n7\n", "9 lines"},
        {"empty", "", "0 lines"},
        {"name missing, values shifted up", "4\n\n1\n2\n3\n4\n5\n6\n7\n", "9 lines"},
        {"text where a number belongs", "4\nWax\n1\nheavy\n3\n4\n5\n6\n7\n8\n", "line 4"},
        {"no scenario number", "x\nWax\n1\n2\n3\n4\n5\n6\n7\n8\n", "line 1"},
        {"number with trailing text", "4\nWax\n1\n2\n3kg\n4\n5\n6\n7\n8\n", "line 5"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseNyrOutput(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
    }
}

// Each value is held to the range the consumer model runs it in: a file outside them is refused
// as a malformed one is, naming the line. Every case changes one line of a good answer.
TEST(NyrOutputTest, ValuesOutsideTheConsumerModelsRangesAreRefused) {
    struct Case {
        size_t line;  // 1-based
        std::string value;
        const char* refusedAt;  // the line the error names; nullptr: read
    } cases[] = {
        {1, "-1", "line 1"},
        {1, "0", nullptr},
        {1, "9", nullptr},
        {1, "10", "line 1"},
        {1, "2147483652", "line 1"},
        {2, std::string(30, 'x'), nullptr},
        {2, std::string(31, 'x'), "line 2"},
        {2, "Caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac", nullptr},  // all of them Windows-1252
        {2, "Wax \xe2\x98\x83", "line 2"},
        {2, "Wax \xff", "line 2"},
        {3, "-0.02", "line 3"},
        {3, "0", "line 3"},
        {3, "1e-9", nullptr},
        {3, "0.1", nullptr},   // the high-end fraction itself
        {3, "0.2", "line 4"},  // above the high-end fraction
        {4, "1", nullptr},
        {4, "1.000001", "line 4"},
        {4, "-0.1", "line 4"},
        {4, "0.02", nullptr},
        {4, "0.019", "line 4"},
        {5, "-65.5", "line 5"},
        {5, "0", "line 5"},
        {5, "0.001", nullptr},
        {5, "1e308", nullptr},
        {6, "-0.55", "line 6"},
        {6, "0", nullptr},
        // The rates are worked per day: 24 x 7e306 = 1.68e308 is a number, 24 x 7.5e306 =
        // 1.8e308 is past the largest (1.797e308).
        {6, "7e306", nullptr},
        {6, "7.5e306", "line 6"},
        {6, "1e308", "line 6"},
        // The averaging time is worked in days: 365.25 x 4.9e305 = 1.790e308 is a number,
        // 365.25 x 4.93e305 = 1.801e308 is not. (The years of use, at most as long, follow.)
        {7, "4.9e305", nullptr},
        {7, "4.93e305", "line 7"},
        {7, "1e308", "line 7"},
        {7, "0", "line 7"},
        {7, "-70", "line 7"},
        {7, "12.5", nullptr},
        {7, "12.4", "line 10"},  // below the years of use
        {8, "-18000", "line 8"},
        {8, "0", nullptr},
        {8, "1e308", nullptr},
        {9, "-900", "line 9"},
        {9, "0", nullptr},
        {9, "1e308", nullptr},
        {10, "1e308", "line 10"},
        {10, "70", nullptr},
        {10, "70.000001", "line 10"},
        {10, "0", "line 10"},
        {10, "-12.5", "line 10"},
    };
    for (const Case& c : cases) {
        const std::string text = AnswerWithLine(c.line, c.value);
        SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.value);
        std::string error;
        std::optional<ConsumerCaseReturn> values = ParseNyrOutput(text, error);
        if (!c.refusedAt) {
            EXPECT_TRUE(values) << error;
            continue;
        }
        EXPECT_FALSE(values);
        EXPECT_EQ(error.rfind(std::string(c.refusedAt) + " ", 0), 0u) << error;
    }
}

// Past what a number holds once the model works it, a value is refused as the model refuses it.
TEST(NyrOutputTest, AValueTheModelFindsTooLargeIsNamedSo) {
    std::string error;
    EXPECT_FALSE(ParseNyrOutput("4\nWax\n0.02\n0.1\n65.5\n1e308\n70\n18000\n900\n12.5\n", error));
    EXPECT_EQ(error,
              "line 6 holds the inhalation rate after use 1e+308, which the consumer model "
              "refuses as too large");
    EXPECT_FALSE(ParseNyrOutput("4\nWax\n0.02\n0.1\n65.5\n0.5\n1e308\n18000\n900\n12.5\n", error));
    EXPECT_EQ(error,
              "line 7 holds the averaging time (cancer) 1e+308, which the consumer model "
              "refuses as too large");
}

using Clock = std::chrono::steady_clock;

// A refused answer is told in a message a person can read: a line is quoted by its first few
// dozen characters, marked as cut; the message is the same short one whatever the line holds
// (letters, control bytes, no line end) and wherever it stands.
TEST(NyrOutputTest, ALongLineIsQuotedByItsStartAtEveryPlace) {
    const std::string letters(60000, 'a');  // within the longest answer
    std::string binary;
    for (int i = 0; i < 60000; ++i)
        binary += static_cast<char>(i * 7 % 256);
    const std::string quotedLetters = "\"" + std::string(40, 'a') + "...\"";
    for (size_t line = 1; line <= 12; ++line) {
        for (const std::string* text :
             std::initializer_list<const std::string*>{&letters, &binary}) {
            SCOPED_TRACE("line " + std::to_string(line) +
                         (text == &letters ? ", letters" : ", binary"));
            std::string error;
            const Clock::time_point start = Clock::now();
            const auto values = ParseNyrOutput(AnswerWithLine(line, *text), error);
            EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
            EXPECT_LT(error.size(), 160u) << error.substr(0, 200);
            EXPECT_EQ(error.find('\0'), std::string::npos);
            if (line > 10) {
                EXPECT_TRUE(values) << error.substr(0, 200);  // the lines of results are not read
                continue;
            }
            EXPECT_FALSE(values);
            EXPECT_EQ(error.rfind("line " + std::to_string(line) + " ", 0), 0u) << error;
            if (text == &letters && line != 2) {
                EXPECT_NE(error.find(quotedLetters), std::string::npos) << error;
            }
        }
    }
    const struct {
        const char* name;
        std::string line;
        std::string quoted;
    } quotes[] = {
        {"40 letters, shown whole", std::string(40, 'b'), "\"" + std::string(40, 'b') + "\""},
        {"41 letters, cut", std::string(41, 'b'), "\"" + std::string(40, 'b') + "...\""},
        {"control bytes", std::string("x\x01\x7f\ty", 5), "\"x???y\""},
        {"a NUL", std::string("x\0y", 3), "\"x?y\""},
        // 39 letters and a euro sign of three bytes: the sign is never cut in two.
        {"a character across the cut", std::string(39, 'c') + "\xE2\x82\xAC" + "dd",
         "\"" + std::string(39, 'c') + "\xE2\x82\xAC...\""},
    };
    for (const auto& quote : quotes) {
        SCOPED_TRACE(quote.name);
        std::string error;
        EXPECT_FALSE(ParseNyrOutput(AnswerWithLine(5, quote.line), error));
        EXPECT_EQ(error, "line 5 holds no number: " + quote.quoted);
    }
}

// A text longer than any answer of the model is refused before its lines are read, whatever it
// holds: a line of a million letters at any place, 20,000,000 letters without a line end,
// binary bytes.
TEST(NyrOutputTest, AnAnswerLongerThanAnyTheModelWritesIsRefusedUnread) {
    const std::string refusal =
        "it is longer than any answer of the consumer model (more than 64 KB)";
    std::string binary(1 << 20, '\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 131 % 256);
    std::vector<std::pair<std::string, std::string>> texts = {
        {"20,000,000 letters", std::string(20000000, 'a')},
        {"binary", binary},
        {"64 KB and a byte", std::string(64 * 1024 + 1, 'a')},
    };
    for (size_t line = 1; line <= 12; ++line)
        texts.emplace_back("a million letters on line " + std::to_string(line),
                           AnswerWithLine(line, std::string(1000000, 'a')));
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        std::string error;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(ParseNyrOutput(text, error));
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(error, refusal);
    }
    // The longest taken: a good answer padded with results to 64 KB exactly.
    std::string longest = kGoodAnswer;
    longest += std::string(64 * 1024 - longest.size() - 1, 'r') + "\n";
    ASSERT_EQ(longest.size(), 64u * 1024);
    std::string error;
    EXPECT_TRUE(ParseNyrOutput(longest, error)) << error;
}

}  // namespace
