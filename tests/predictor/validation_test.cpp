// The checks before a run: which messages, in which order, and when the later ones stop.
#include "predictor/validation.h"

#include <gtest/gtest.h>

namespace {

using Messages = std::vector<std::string>;

// Both stack and fugitive releases are on, with ambient temperature 298, a 10 m by 10 m area and a
// residence 100 away; the tests expect these inputs to pass, and each test then breaks only the
// fields it is about.
ReleaseInputs Both() {
    ReleaseInputs r;
    r.incinRel = 1;
    r.fugRel = 1;
    r.ambTemp = 298;
    r.fieldLen = 10;
    r.fieldWidth = 10;
    r.fieldLenU = "m";
    r.fWidthU = "m";
    r.nearRes = 100;
    return r;
}

// The bound is inclusive: 100 passes and 100.5 fails, and only the incineration message appears
// because the fugitive removal stays at 100.
TEST(PredictorValidation, RemovalsUpTo100Pass) {
    ReleaseInputs r = Both();
    r.incinPerc = 100;
    r.fugPerc = 100;
    EXPECT_TRUE(ValidationMessages(r).empty());
    r.incinPerc = 100.5;
    EXPECT_EQ(ValidationMessages(r),
              Messages{"The Incineration removal must be less than or equal to 100%."});
}

// Five fields are broken, but only three messages come out, in removal, removal, temperature
// order. The first three checks each report, and once any of them fails, the terrain and stack
// height checks are not reached.
TEST(PredictorValidation, FirstThreeChecksAllReportThenNothingElse) {
    ReleaseInputs r = Both();
    r.incinPerc = 150;
    r.fugPerc = 120;
    r.ambTemp = -1;
    r.stkHt = -1;
    r.terHt = -1;
    EXPECT_EQ(ValidationMessages(r),
              (Messages{"The Incineration removal must be less than or equal to 100%.",
                        "The Fugitive removal must be less than or equal to 100%.",
                        "The Ambient Temperature must be greater than or equal to zero."}));
}

// Each case breaks two later fields and expects only one message, which fixes the order. Terrain
// height comes before distance, distance before stack height, stack diameter before velocity, and
// facility width before height.
TEST(PredictorValidation, LaterChecksStopAtTheFirstFailure) {
    struct Case {
        // A plain function pointer is used; the captureless lambdas below convert to it.
        void (*change)(ReleaseInputs&);
        const char* message;
    };
    const Case cases[] = {
        {[](ReleaseInputs& r) { r.terHt = -1, r.nearRes = -1; },
         "The Terrain Height must be greater than or equal to zero."},
        {[](ReleaseInputs& r) { r.nearRes = -1, r.stkHt = -1; },
         "The Distance to the Residence of Concern must be greater than zero."},
        {[](ReleaseInputs& r) { r.stkDiam = -1, r.stkVel = -1; },
         "The Stack Diameter must be greater than or equal to zero."},
        {[](ReleaseInputs& r) { r.stkTemp = -1; },
         "The Stack Temperature must be greater than or equal to zero."},
        {[](ReleaseInputs& r) { r.fugRelHt = -2; },
         "The Fugitive Emissions Release Height must be greater than or equal to zero."},
        {[](ReleaseInputs& r) { r.fieldLen = -10; },
         "The Area length must be greater than or equal to zero."},
        {[](ReleaseInputs& r) { r.fieldWidth = -10; },
         "The Area width must be greater than or equal to zero."},
        {[](ReleaseInputs& r) { r.downwash = true, r.facWd = -1, r.facHt = -1; },
         "The Facility Width must be greater than or equal to zero."},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh inputs, so one case's change never carries into the next.
        ReleaseInputs r = Both();
        c.change(r);
        EXPECT_EQ(ValidationMessages(r), Messages{c.message});
    }
}

TEST(PredictorValidation, DistanceAndAGivenWindSpeedMustBeAboveZero) {
    const Messages distance{"The Distance to the Residence of Concern must be greater than zero."};
    const Messages wind{"The Wind Speed must be greater than zero."};
    ReleaseInputs r = Both();
    // Wind speed is checked only under this class; 0.5 passes while 0 and -3 fail, so the bound is
    // strictly above zero.
    r.metClass = "Stability and Wind Speed";
    r.wndSpd = 0.5;
    EXPECT_TRUE(ValidationMessages(r).empty());
    for (double speed : {0.0, -3.0}) {
        r.wndSpd = speed;
        EXPECT_EQ(ValidationMessages(r), wind) << speed;
    }
    r.metClass = "Stability Class Only";  // no wind speed goes to the model
    EXPECT_TRUE(ValidationMessages(r).empty());
    r.metClass = "Stability and Wind Speed";
    // The broken stack height stays silent while the distance fails, showing that the distance is
    // checked first.
    r.stkHt = -1;
    for (double near : {0.0, -0.5, -100.0}) {
        r.nearRes = near;
        EXPECT_EQ(ValidationMessages(r), distance) << near << ": one wording, later checks stop";
    }
    // With terrain height also broken, only its message appears, so terrain comes before distance.
    r.terHt = -1;
    EXPECT_EQ(ValidationMessages(r),
              Messages{"The Terrain Height must be greater than or equal to zero."});
}

TEST(PredictorValidation, SourceChecksOnlyForTheirSource) {
    ReleaseInputs r = Both();
    // With the stack release off, its height and facility length go unchecked.
    r.incinRel = 0;
    r.stkHt = -1;
    r.facLen = -1;  // no downwash
    EXPECT_TRUE(ValidationMessages(r).empty());
    // With the fugitive release off as well, its release height goes unchecked.
    r.fugRel = 0;
    r.fugRelHt = -1;
    EXPECT_TRUE(ValidationMessages(r).empty());
    r.ambTemp = -5;
    r.ambTmpU = "C";  // a valid temperature, refused all the same: values are checked as shown
    // The sign check ignores the unit, so -5 C is refused even though it is a real temperature.
    EXPECT_EQ(ValidationMessages(r).size(), 1u);
}

TEST(PredictorValidation, AspectRatio) {
    const std::string lengthMessage =
        "Length of opening cannot be more than 10 times greater than the width of "
        "opening.\nPlease modify these values and try again.";
    ReleaseInputs r = Both();
    // The sides are compared after unit conversion. 100 by 10 is a ratio of exactly 10 and passes,
    // while 101 by 10 fails with the length message.
    r.fieldLen = 100;
    EXPECT_TRUE(AspectRatioMessages(r).empty()) << "exactly 10 passes";
    r.fieldLen = 101;
    EXPECT_EQ(AspectRatioMessages(r), Messages{lengthMessage});
    r.fieldLen = 1;
    r.fieldWidth = 40;
    r.fWidthU = "ft";  // 12.192 m against 1 m
    // The ratio is 12.192 over 1, more than 10 the other way, so the single message is the width
    // one.
    EXPECT_EQ(AspectRatioMessages(r).size(), 1u);
    EXPECT_EQ(AspectRatioMessages(r)[0].substr(0, 5), "Width");
    // Not given is the 10 the model runs with: 0 by 0.5 m is 10 by 0.5 m, refused.
    r.fieldLen = 0;
    r.fieldWidth = 0.5;
    r.fWidthU = "m";
    EXPECT_EQ(AspectRatioMessages(r), Messages{lengthMessage});
    r.fieldWidth = -1;  // left to the sign check, no division by a negative side
    EXPECT_TRUE(AspectRatioMessages(r).empty());
}

}  // namespace
