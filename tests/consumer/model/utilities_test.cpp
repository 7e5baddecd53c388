// Result texts, edit numbers, rounding, blanks, the use-day pattern rewrite and the resets.
#include <gtest/gtest.h>

#include "consumer/model/case_reset.h"
#include "consumer/model/file_test.h"
#include "consumer/model/result_format.h"
#include "consumer/model/use_day_pattern.h"
#include "tests/consumer/model/test_folder.h"

namespace {

using namespace consumer;

// Values from 0.01 to 10000 are written in fixed form and others as four-decimal exponents;
// 0.00999 falls below the range and 10000.5 lies above it.
TEST(ResultText, FormatsByRange) {
    const std::pair<double, const char*> cases[] = {
        {0.01, "0.01"},
        {10000, "10000."},
        {10000.5, "1.0000e+04"},
        {0.00999, "9.9900e-03"},
        {-9, ""},
        {0.000123, "1.2300e-04"},
        {123456, "1.2345e+05"},  // digits after the fourth decimal are dropped
        {0.005, "5.0000e-03"},
        {1234.5678, "1234.568"},
        {12, "12."},
        {0, "0."},
        {0.5, "0.5"},
        {0.05, "0.05"},
        {0.123456, "0.123"},
        {2.0005, "2.001"},  // three decimals, halves up
        {9999.9996, "10000."},
        // Negative values keep their sign; three-digit exponents keep all three digits.
        {-99, "-9.9000e+01"},
        {-0.5, "-5.0000e-01"},
        {1.5e120, "1.5000e+120"},
        {2.5e-150, "2.5000e-150"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(FormatResultValue(value), text) << value;
}

TEST(ResultText, RoundingAndBlanks) {
    // Halves round up, so 2.5 gives 3, while 2.4999 gives 2.
    EXPECT_EQ(NearestWhole(2.5), 3.0);
    EXPECT_EQ(NearestWhole(2.4999), 2.0);
    EXPECT_EQ(NearestWhole(0), 0.0);
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
}

// A value is shown whole: a sent 7.0001 years is not shown as "7" beside a check that refuses it
// for exceeding 7.
TEST(EditNumbers, WholeValuesOutAndWholeNumbersIn) {
    // Up to 15 significant digits are kept: 2/3 shows 0.666666666666667, and 0.1 + 0.2 shows as
    // 0.3.
    const std::pair<double, const char*> shown[] = {{7.0001, "7.0001"},
                                                    {0.123456, "0.123456"},
                                                    {12345.6, "12345.6"},
                                                    {0.00001234, "1.234e-05"},
                                                    {12.26, "12.26"},
                                                    {0.1 + 0.2, "0.3"},
                                                    {1e308, "1e+308"},
                                                    {123456789012345.0, "123456789012345"},
                                                    {2.0 / 3, "0.666666666666667"}};
    for (const auto& [value, text] : shown)
        EXPECT_EQ(EditNumberText(value), text) << value;
    double value = 7;
    // Blanks around the number and an exponent are accepted; 0e-999 is allowed because it is
    // exactly zero.
    EXPECT_TRUE(ReadEditNumber(" 2.5e3 ", value));
    EXPECT_EQ(value, 2500.0);
    EXPECT_TRUE(ReadEditNumber("-0.75", value));
    EXPECT_EQ(value, -0.75);
    EXPECT_TRUE(ReadEditNumber("0e-999", value));
    EXPECT_EQ(value, 0.0);
    // Anything but one whole number leaves the value as it was.
    value = 7;
    // Trailing text, a comma, hex, inf, and exponents that overflow or underflow a double are all
    // refused.
    for (const char* text : {"2.5e3abc", "abc", "", "2,5", "1e999", "1e-999", "0x10", "inf"})
        EXPECT_FALSE(ReadEditNumber(text, value)) << text;
    EXPECT_EQ(value, 7);
}

// The use starts at hour 12 in room 3.
ExposureInputs PatternCase(int ageGroup, double highEnd) {
    ExposureInputs in;
    in.ActivityPattern = kAdultUseDayPattern;
    in.ScenarioKeyword = "appliedsurfacecleaner";
    in.AgeGroup = ageGroup;
    in.STARTTIME = 12;
    in.ROOMOFUSE = 3;
    in.DurationHighEnd = highEnd;
    return in;
}

TEST(UseDayPattern, LongerUsePaintsTheRoomFromTheStartHour) {
    // A 30-hour use runs past the day's end, so every slot from the start hour onward takes room
    // 3.
    ExposureInputs in = PatternCase(1, 30);
    AdjustUseDayPattern(in, 1);
    EXPECT_EQ(in.ActivityPattern, "1111111231543333333333333");  // slots 12 to 24 only
    ExposureInputs child = PatternCase(3, 30);
    AdjustUseDayPattern(child, 1);
    EXPECT_EQ(child.ActivityPattern, kAdultUseDayPattern);  // children keep their pattern
    ExposureInputs fraction = PatternCase(1, 0.25);
    // 0.25 hours still marks the start slot: its 2 becomes 3.
    AdjustUseDayPattern(fraction, 0);
    EXPECT_EQ(fraction.ActivityPattern, "1111111231543467422744411");  // at least the start
}

TEST(UseDayPattern, ShorterUseRestoresTheDefaultDigits) {
    ExposureInputs in = PatternCase(1, 1);
    in.ActivityPattern = "1111111231543337422744411";
    // A one-hour use marks only slot 12 with room 3; slots 13 and 14 go back from 3 to 4 and 6.
    AdjustUseDayPattern(in, 3);
    EXPECT_EQ(in.ActivityPattern.substr(12, 3), "346");
    ExposureInputs placed = PatternCase(1, 1);
    placed.ScenarioKeyword = "placedenvironment";
    // This keyword leaves the pattern untouched.
    AdjustUseDayPattern(placed, 3);
    EXPECT_EQ(placed.ActivityPattern, kAdultUseDayPattern);
}

TEST(CaseResets, FixedDefaults) {
    ExposureInputs in;
    ExposureResults results;
    results.values.fill(5);
    in.StoredAgeGroup = 4;
    in.ScenarioNumber = 7;
    in.DocumentFormat = "wp";
    ResetCaseIdentity(in);
    ResetExposureInputs(in, results);
    EXPECT_EQ(in.WeightFraction90, 1.0);
    EXPECT_EQ(in.HENRYSLAW, 1.0);
    EXPECT_EQ(in.FRACTAEROSOL, 0.01);
    EXPECT_EQ(in.AveragingTimeAcute, 1.0);
    EXPECT_EQ(in.ROOMOFUSE, 3);
    EXPECT_EQ(in.STARTTIME, 12);
    EXPECT_EQ(in.AgeGroup, 1);
    EXPECT_EQ(in.ScenarioClass, 2);
    EXPECT_EQ(in.IdNumber, " ");
    EXPECT_EQ(in.ScenarioName, "General Purpose Cleaner");
    EXPECT_EQ(in.ScenarioKeyword, "appliedsurfacecleaner");
    EXPECT_EQ(in.DoseType, "Potential");
    EXPECT_EQ(in.ActivityPattern, "1111111231542467422744411");
    EXPECT_EQ(in.NonUseDayPattern, "1111111132442477422744411");
    // Left alone: the stored age group, the scenario number and the document format.
    EXPECT_EQ(in.StoredAgeGroup, 4);
    EXPECT_EQ(in.ScenarioNumber, 7);
    EXPECT_EQ(in.DocumentFormat, "wp");
    // Results 0 to 11 and 17 to 22 are cleared to 0; the others keep the 5 they were filled with.
    for (int i = 0; i < 28; ++i) {
        bool cleared = i <= 11 || (i >= 17 && i <= 22);
        EXPECT_EQ(results[i], cleared ? 0.0 : 5.0) << i;
    }
}

TEST(FileTest, FilesOnlyWhenReadable) {
    consumer_test::TestFolder folder("file_test");
    folder.Write("a.txt", "x");
    EXPECT_TRUE(FileExists(folder.File("a.txt")));
    EXPECT_FALSE(FileExists(folder.File("b.txt")));
    // A folder is not a file here, so FileExists returns false for it, just as it does for a
    // missing file.
    EXPECT_FALSE(FileExists(folder.Folder()));
}

}  // namespace
