// The consumer model's exchange files: the lines of nyrinput.txt and the reading of nyrout.txt.
#include "shell/consumer_exchange.h"

#include <gtest/gtest.h>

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

    auto crlf = ParseNyrOutput(
        "4\r\nWax\r\n0.1\r\n0.2\r\n3\r\n4\r\n50\r\n6\r\n7\r\n8\r\n", error);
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
        {7, "0", "line 7"},
        {7, "-70", "line 7"},
        {7, "12.5", nullptr},
        {7, "12.4", "line 10"},  // below the years of use
        {8, "-18000", "line 8"},
        {8, "0", nullptr},
        {9, "-900", "line 9"},
        {9, "0", nullptr},
        {10, "1e308", "line 10"},
        {10, "70", nullptr},
        {10, "70.000001", "line 10"},
        {10, "0", "line 10"},
        {10, "-12.5", "line 10"},
    };
    const std::vector<std::string> good = Lines(kGoodAnswer);
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        lines[c.line - 1] = c.value;
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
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

}  // namespace
