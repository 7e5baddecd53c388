// The exchange files: data.drv, chimra.in and the chimra.out contract with the main program.
#include "predictor/exchange.h"

#include <gtest/gtest.h>

#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "tests/predictor/temp_folder.h"

namespace {

TEST(PredictorExchange, DataDrvLineOneIsTheFolder) {
    TempFolder t;
    // Only the first line counts: its CR-LF ending is dropped, its trailing backslash is kept, and
    // the second line is ignored.
    sys::WriteWholeFile(t / "data.drv", "c:\\data\\\r\nignored\n");
    EXPECT_EQ(ReadDataFolder(t / "data.drv"), "c:\\data\\");
    // An empty file and a missing one both give no folder.
    sys::WriteWholeFile(t / "data.drv", "");
    EXPECT_FALSE(ReadDataFolder(t / "data.drv"));
    EXPECT_FALSE(ReadDataFolder(t / "missing.drv"));
    // A line that can name no folder is as good as none.
    for (const std::string& bad : {std::string(20 << 20, 'd'), std::string("/tmp/x\0yz\n", 10),
                                   std::string("\xff\xfe\x80garbage\n")}) {
        // The cases are a 20 MiB line (20 << 20 bytes), a line with a NUL that the explicit length
        // of 10 keeps, and bytes that are not text; a failure prints only the first 16 bytes.
        sys::WriteWholeFile(t / "data.drv", bad);
        EXPECT_FALSE(ReadDataFolder(t / "data.drv")) << bad.substr(0, 16);
    }
}

// The key is the first line with trailing spaces and CR trimmed; the caller is the second line
// only when it is exactly the lower-case word, and any other word, or no second line, gives the
// default name.
TEST(PredictorExchange, ChimraInKeyAndCaller) {
    TempFolder t;
    struct Case {
        const char* text;
        const char* key;
        const char* caller;
    };
    const Case cases[] = {
        {"P-99-1,2\n", "P-99-1,2", "Ombrix 2014"},
        {"P-99-1,2", "P-99-1,2", "Ombrix 2014"},
        {"P-99-1,2\ndide2\n", "P-99-1,2", "dide2"},
        {"P-99-1,2\r\ndide2\r\n", "P-99-1,2", "dide2"},
        {"P-99-1,2\nDIDE2\n", "P-99-1,2", "Ombrix 2014"},
        {"P-99-1,2\nsomeone\n", "P-99-1,2", "Ombrix 2014"},
        {"P-99-1,2   \r\n", "P-99-1,2", "Ombrix 2014"},
    };
    for (const Case& c : cases) {
        sys::WriteWholeFile(t / "chimra.in", c.text);
        std::optional<ChimraRequest> r = ReadChimraIn(t / "chimra.in");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->key, c.key);
        EXPECT_EQ(r->caller, c.caller);
    }
    // An empty chimra.in names no release, so there is no request.
    sys::WriteWholeFile(t / "chimra.in", "");
    EXPECT_FALSE(ReadChimraIn(t / "chimra.in"));
}

// The answer has seven lines: the four concentrations, downwash as true or false, the met class
// and the stability letter; numbers use the exponent form of ExactNumber, so 0.5 is written 5e-01.
TEST(PredictorExchange, ChimraOutContract) {
    ChimraAnswer a;
    a.concentrations = {9.872e-4, 0.5, 0, 1.25e-7};
    a.downwash = true;
    a.metClass = "Stability and Wind Speed";
    a.stabilityLetter = "D";
    std::string text = ChimraOutText(a);
    EXPECT_EQ(text,
              "9.872e-04\n5e-01\n0e+00\n1.25e-07\ntrue\n"
              "Stability and Wind Speed\nD\n");
    // Parsing reads the concentrations back in the order written, stack annual first and fugitive
    // 24-hour fourth.
    std::optional<ChimraAnswer> back = ParseChimraOut(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->concentrations.stackAnnual, 9.872e-4);
    EXPECT_EQ(back->concentrations.fugitive24Hour, 1.25e-7);
    EXPECT_TRUE(back->downwash);
    EXPECT_EQ(back->metClass, a.metClass);
    EXPECT_EQ(back->stabilityLetter, "D");
    // Plain decimals such as 0.0 are accepted as well as the exponent form.
    std::optional<ChimraAnswer> plain = ParseChimraOut("0.0\n0.0\n0.0\n0.0\nfalse\nFull\nA\n");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->downwash);
    EXPECT_EQ(plain->stabilityLetter, "A");
}

TEST(PredictorExchange, NumbersReadBackExactly) {
    // Each value, from the smallest subnormal up to the largest finite double, must read back bit
    // for bit.
    for (double v : {0.0, 9.872e-4, 0.0792745 * 0.08, 1.0 / 3.0, 6.02214076e23, 4.9e-324,
                     1.7976931348623157e308}) {
        double back = 0;
        ASSERT_TRUE(sys::ParseDouble(ExactNumber(v), back)) << ExactNumber(v);
        EXPECT_EQ(back, v) << ExactNumber(v);
    }
    // ExactNumber uses only as many digits as still read back: 6 for the product, 16 for a third.
    EXPECT_EQ(ExactNumber(0.0792745 * 0.08), "6.34196e-03");
    EXPECT_EQ(ExactNumber(1.0 / 3.0), "3.333333333333333e-01");
}

TEST(PredictorExchange, StoredAnswerHandsTheReleaseBackUnchanged) {
    ReleaseInputs r;
    r.metClass = "Stability Class Only";
    r.stabClass = 4;
    r.downwash = true;
    // The stored class is counted from A at 0, so 4 gives E.
    ChimraAnswer a = StoredAnswer(r, {1e-3, 2e-3, 3e-3, 4e-3});
    EXPECT_EQ(ChimraOutText(a),
              "1e-03\n2e-03\n3e-03\n4e-03\ntrue\n"
              "Stability Class Only\nE\n");
    r.metClass = "";
    r.stabClass = 9;
    // An empty met class comes back as Full, and class 9, beyond the letters, as A; substr(24)
    // skips the four zero lines of six characters each that the empty list gives.
    EXPECT_EQ(ChimraOutText(StoredAnswer(r, {})).substr(24), "true\nFull\nA\n");
}

// Each text here either lacks one of the seven lines or holds a value that fails its own check, so
// none is parsed.
TEST(PredictorExchange, MalformedChimraOutIsRefused) {
    const char* texts[] = {
        "",
        "0.0\n0.0\n0.0\n0.0\nfalse\nFull\n",     // six lines
        "x\n0.0\n0.0\n0.0\nfalse\nFull\nA\n",    // not a number
        "0.0\n0.0\n0.0\ninf\nfalse\nFull\nA\n",  // not finite
        "0.0\n0.0\n0.0\n0.0\nyes\nFull\nA\n",    // not true/false
        "0.0\n0.0\n0.0\n0.0\nfalse\nFull\nG\n",  // no such class
        "0.0\n0.0\n0.0\n0.0\nfalse\nFull\nAB\n",
    };
    for (const char* t : texts)
        EXPECT_FALSE(ParseChimraOut(t)) << t;
}

}  // namespace
