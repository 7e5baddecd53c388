// A default cleaner case through the model files and the multi-zone model's stage-by-stage
// reference, against an independent high-accuracy integration (SciPy) of the same model input.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "consumer/model/case_reset.h"
#include "consumer/model/comtransfer.h"
#include "consumer/model/keyword_file.h"
#include "consumer/model/use_day_pattern.h"
#include "consumer/model/zonaromain.h"
#include "tests/consumer/model/paint_case.h"
#include "tests/consumer/model/test_folder.h"
#include "tests/support/command_output.h"

namespace {

using namespace consumer;

// The transfer file path is put in single quotes so that a path with spaces reaches the script
// whole; the text the script prints is returned.
std::string RunPython(const std::string& trnPath) {
    std::string command = "/usr/bin/python3 " OMBRIX_SOURCE_DIR
                          "/tests/consumer/model/reference_solution.py '" +
                          trnPath + "'";
    return test_support::CommandOutput(command);
}

TEST(MultiZoneReference, DefaultCleanerCaseMatchesAHighAccuracyIntegration) {
    consumer_test::TestFolder folder("reference");
    // Pass 1 writes the central values and pass 2 the high-end ones, so both model inputs are
    // checked.
    for (int pass : {1, 2}) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(WriteKeywordFile(folder.File("xfer.cmi"), consumer_test::CleanerCase(), pass));
        comtransfer transfer;
        int code = 0;
        auto trn = transfer.Read(folder.File("xfer.cmi"), code);
        ASSERT_TRUE(trn.has_value());
        zonaromain model;
        // Parse returns 1 when it accepts the model input.
        ASSERT_EQ(model.Parse(*trn), 1);
        model.RunStageByStage();

        std::istringstream reference(RunPython(*trn));
        double mass = 0, integrated = 0, peak = 0, highest = 0;
        // The script prints four numbers, in this order: mass inhaled, integrated concentration,
        // peak concentration and highest daily dose.
        ASSERT_TRUE(reference >> mass >> integrated >> peak >> highest) << "no reference output";
        ASSERT_GT(mass, 0);
        // The tolerance is relative: a reference mass of 2e-3 allows a difference of only 2e-10.
        EXPECT_NEAR(model.MassInhaled(), mass, 1e-7 * mass);
        EXPECT_NEAR(model.IntegratedConcentration(), integrated, 1e-7 * integrated);
        EXPECT_NEAR(model.PeakConcentration(), peak, 1e-7 * peak);
        EXPECT_NEAR(model.HighestDailyDose(), highest, 1e-7 * highest);
    }
}

}  // namespace
