// "Calculate Air Concentration": the release handed to a stand-in predictor script and its answer
// taken back, a predictor that cannot start, and an answer that is not complete.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"

namespace {

// Each test gets a predictor folder under the program folder, with the program path pointed into
// it. The release form is opened with fugitive on and an incineration of 2 over 100 days, and
// those inputs are stored once.
class AirConcentrationTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        predictorFolder = program / "chimra";
        ASSERT_TRUE(sys::MakeFolder(predictorFolder));
        // The script InstallPredictor writes lies in this same folder under the same stem.
        ChimraProgramPath = predictorFolder + "\\chimramn.exe";
        Open();
        form->FugitiveCheck->SetChecked(true);
        Type(form->Incinerate, "2");
        Type(form->IncinDays, "100");
        // The typed inputs reach the row before any test clicks. The shown boxes are then cleared,
        // so each test counts only its own.
        form->StoreReleaseInputs(false);
        ui.ClearShown();
    }

    // A stand-in predictor: records its request and working folder, then answers with the text.
    // `ending` is the script's last line: how it ends after answering.
    void InstallPredictor(const std::string& answer, const std::string& ending = "") {
        // The answer lives in its own file, which the script copies out, so tests change the
        // answer without changing the script.
        ASSERT_TRUE(sys::WriteWholeFile(predictorFolder + "/answer", answer));
        // The script copies the request to seen.in and writes its working folder to seen.folder,
        // so tests can tell whether it ran, what it was asked, and where. Only then does it write
        // chimra.out and run `ending`.
        const std::string script =
            "#!/bin/sh\ncp chimra.in seen.in\npwd > seen.folder\ncat answer "
            "> chimra.out\n" +
            ending;
        const std::string path = predictorFolder + "/chimramn";
        ASSERT_TRUE(sys::WriteWholeFile(path, script));
        ::chmod(path.c_str(), 0755);
    }

    std::string predictorFolder;
};

TEST_F(AirConcentrationTest, GoodAnswerIsStoredWithTheRelease) {
    // Answer lines in order are stack annual, stack maximum 24-hour, fugitive annual and fugitive
    // maximum 24-hour concentrations, then downwash, met class and stability letter.
    InstallPredictor(
        "1.500000e-03\n2.000000e-02\n0.000000e+00\n0.000000e+00\ntrue\n"
        "Stability and Wind Speed\nC\n");
    Click(form->CalcAirConc);
    EXPECT_TRUE(ui.Boxes().empty()) << BoxTexts()[0];
    // The request is the release key, the chemical id plus ",1", on one line.
    EXPECT_EQ(FileText(predictorFolder + "/seen.in"), std::string(kChem) + ",1\n");
    // The trailing newline from pwd is cut before comparing. The predictor runs in its own folder,
    // so its relative file names resolve there.
    EXPECT_EQ(
        sys::CanonicalPath(FileText(predictorFolder + "/seen.folder")
                               .substr(0, FileText(predictorFolder + "/seen.folder").size() - 1)),
        sys::CanonicalPath(predictorFolder));
    // Shown values are two-decimal E notation, while the row keeps the exact numbers.
    EXPECT_EQ(form->AirConcRel->Text(), "1.50E-03");
    EXPECT_EQ(form->AirConcAcuteRel->Text(), "2.00E-02");
    EXPECT_TRUE(form->Downwash->Checked());
    EXPECT_EQ(form->MetClass->Text(), "Stability and Wind Speed");
    EXPECT_EQ(form->StabClass->Text(), "2");

    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_DOUBLE_EQ(CurrentPmn.IREL_DOWN, 1.5e-3);
    EXPECT_DOUBLE_EQ(CurrentPmn.ACUTE_CONC, 0.02);
    EXPECT_EQ(CurrentPmn.STABCLASS, 2) << "C is class 2 of 0..5";
    EXPECT_EQ(CurrentPmn.DOWNWASH, 1);
    EXPECT_EQ(CurrentPmn.METCLASS, "Stability and Wind Speed");
    EXPECT_DOUBLE_EQ(CurrentPmn.INCINREL, 2);
    // After the run, RELEASES ends in "XX".
    EXPECT_EQ(CurrentPmn.RELEASES.substr(2), "XX");

    // The next store keeps the exact values, not the texts shown.
    EXPECT_EQ(form->StoreReleaseInputs(true), 1) << BoxTexts().back();
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_DOUBLE_EQ(CurrentPmn.IREL_DOWN, 1.5e-3);
    EXPECT_EQ(CurrentPmn.STABCLASS, 2);
}

TEST_F(AirConcentrationTest, FailedStartSaysSoAndKeepsTheStoredValues) {
    // The row is seeded and shown first, so the test can tell that neither the row nor the display
    // changed after the failed start.
    LoadScenarioRecord(std::string(kChem) + ",1");
    CurrentPmn.IREL_DOWN = 0.7;
    CurrentPmn.METCLASS = "Stability Class Only";
    CurrentPmn.STABCLASS = 4;
    SaveScenarioRecord();
    form->ShowReleaseInputs();
    ui.ClearShown();
    Click(form->CalcAirConc);  // no predictor program in its folder
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_NE(ui.Boxes()[0].text.find("could not be started"), std::string::npos);
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_DOUBLE_EQ(CurrentPmn.IREL_DOWN, 0.7);
    EXPECT_EQ(CurrentPmn.METCLASS, "Stability Class Only");
    EXPECT_EQ(CurrentPmn.STABCLASS, 4);
    EXPECT_EQ(form->AirConcRel->Text(), "0.70");
}

// A request the predictor's folder cannot take is told with the cause, and no predictor starts:
// the folder on a full disk, a folder that takes no files.
TEST_F(AirConcentrationTest, ARequestThatCannotBeWrittenNamesTheCause) {
    // The script exists, but its answer is never read, because each refusal comes before any
    // start.
    InstallPredictor("unused\n");
    // The message shows the request in native form, and `folder` is that path's folder part.
    const std::string request = sys::NativePath(predictorFolder + "/chimra.in");
    const std::string folder = sys::FolderPart(request);
    // Each refusal must show one Error box with the exact cause, and no seen.in, meaning the
    // script never ran.
    const auto expectRefused = [&](const std::string& cause) {
        ui.ClearShown();
        Click(form->CalcAirConc);
        ASSERT_EQ(ui.Boxes().size(), 1u) << BoxTexts().back();
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(ui.Boxes()[0].text, "The file " + request + " could not be written (" + cause +
                                          "), so the downwind predictor was not started.");
        EXPECT_FALSE(sys::FileExists(predictorFolder + "/seen.in"));
    };
    {
        SCOPED_TRACE("full disk");
        test_support::FullDisk disk;
        // GTEST_SKIP returns from the whole test, so the read-only case is skipped here too.
        if (!disk.Mounted())
            GTEST_SKIP() << "no disk can be mounted here";
        // The script and answer are copied onto the disk before it is mounted over the folder, so
        // the same path now lands on the disk. Filling comes last, so only writing the request
        // fails.
        std::filesystem::copy(predictorFolder, disk.path());
        test_support::BindMount mounted(disk.path(), predictorFolder);
        ASSERT_TRUE(mounted.Mounted());
        disk.Fill();
        expectRefused("the disk of " + folder + " is full: free some space and try again");
        // Space is freed while the mount is still up, before the mount's guard leaves scope.
        disk.Free();
    }
    SCOPED_TRACE("folder taking no files");
    test_support::ReadOnlyFile readOnly(predictorFolder);
    if (!readOnly.made())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    expectRefused("the folder " + folder +
                  " takes no new files (it is read-only for you): choose another folder, or ask "
                  "for write permission");
}

TEST_F(AirConcentrationTest, ShortAnswerKeepsTheStoredValues) {
    LoadScenarioRecord(std::string(kChem) + ",1");
    CurrentPmn.ACUTE_CONC = 0.3;
    CurrentPmn.STABCLASS = 3;
    SaveScenarioRecord();
    form->ShowReleaseInputs();
    // Two of the seven answer lines are given, so a Note box appears, the stored acute
    // concentration and class stay, and the shown class stays "3".
    InstallPredictor("0.00\n0.00\n");
    ui.ClearShown();
    Click(form->CalcAirConc);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_DOUBLE_EQ(CurrentPmn.ACUTE_CONC, 0.3);
    EXPECT_EQ(CurrentPmn.STABCLASS, 3);
    EXPECT_EQ(form->StabClass->Text(), "3");
}

// A predictor that failed or was stopped may have left a complete answer from its start; it is
// not taken: the user is told, and the release keeps what its row holds.
TEST_F(AirConcentrationTest, APredictorThatDidNotFinishLeavesTheReleaseAsItsRowHoldsIt) {
    // Each ending runs after a complete answer is written, so the answer is refused for how the
    // run ended, not for its content.
    const struct {
        const char* ending;
        const char* how;
    } cases[] = {{"exit 1\n", "it ended with exit status 1"},
                 {"kill -9 $$\n", "it ended by a signal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        LoadScenarioRecord(std::string(kChem) + ",1");
        CurrentPmn.IREL_DOWN = 0.7;
        CurrentPmn.ACUTE_CONC = 0.8;
        CurrentPmn.STABCLASS = 4;
        SaveScenarioRecord();
        form->ShowReleaseInputs();
        InstallPredictor("1.5e-03\n2e-02\n3e-03\n4e-03\ntrue\nFull\nC\n", c.ending);
        ui.ClearShown();
        Click(form->CalcAirConc);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text,
                  std::string("The downwind predictor did not finish (") + c.how +
                      "). The release keeps the air concentrations and dispersion settings its "
                      "row holds.");
        EXPECT_EQ(form->AirConcRel->Text(), "0.70");
        EXPECT_EQ(form->StabClass->Text(), "4");
        ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
        EXPECT_DOUBLE_EQ(CurrentPmn.IREL_DOWN, 0.7);
        EXPECT_DOUBLE_EQ(CurrentPmn.ACUTE_CONC, 0.8);
        EXPECT_EQ(CurrentPmn.STABCLASS, 4);
        // DOWNWASH stays 0 even though the refused answer says true.
        EXPECT_EQ(CurrentPmn.DOWNWASH, 0);
    }
}

// An answer whose concentration air cannot hold (not finite, negative, or above the density of
// air) is refused with a message naming the file; the row keeps every value it held. The density
// of air itself is still taken.
TEST_F(AirConcentrationTest, AConcentrationAirCannotHoldIsRefusedByFile) {
    // All four stored values are printed with %g so one comparison checks them together.
    const std::string stored = "0.7 0.8 0.9 0.6";
    const struct {
        const char* answer;
        const char* fault;
    } cases[] = {
        {"1e300\n2e-02\n3e-03\n4e-03\ntrue\nFull\nC\n",
         "holds a stack annual concentration of 1e+300 mg/m3, more than air can hold (1.2E+06 "
         "mg/m3, the density of air)"},
        {"1e-3\n1200001\n3e-03\n4e-03\ntrue\nFull\nC\n",
         "holds a stack maximum 24-hour concentration of 1.2e+06 mg/m3, more than air can hold "
         "(1.2E+06 mg/m3, the density of air)"},
        {"1e-3\n2e-02\n-3e-03\n4e-03\ntrue\nFull\nC\n",
         "holds a negative fugitive annual concentration (-0.003 mg/m3)"},
        {"1e-3\n2e-02\n3e-03\nnan\ntrue\nFull\nC\n",
         "holds a fugitive maximum 24-hour concentration that is not a finite number (nan)"},
        {"inf\n2e-02\n3e-03\n4e-03\ntrue\nFull\nC\n",
         "holds a stack annual concentration that is not a finite number (inf)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        LoadScenarioRecord(std::string(kChem) + ",1");
        CurrentPmn.IREL_DOWN = 0.7;
        CurrentPmn.ACUTE_CONC = 0.8;
        CurrentPmn.IREL_DOWNF = 0.9;
        CurrentPmn.ACUTECONCF = 0.6;
        CurrentPmn.STABCLASS = 4;
        SaveScenarioRecord();
        form->ShowReleaseInputs();
        InstallPredictor(c.answer);
        ui.ClearShown();
        Click(form->CalcAirConc);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text,
                  "The downwind predictor's answer " + predictorFolder + "/chimra.out " + c.fault +
                      ". The release keeps its stored air concentrations and dispersion "
                      "settings.");
        EXPECT_EQ(form->AirConcRel->Text(), "0.70");
        ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
        EXPECT_EQ(sys::Format("%g %g %g %g", CurrentPmn.IREL_DOWN, CurrentPmn.ACUTE_CONC,
                              CurrentPmn.IREL_DOWNF, CurrentPmn.ACUTECONCF),
                  stored);
        EXPECT_EQ(CurrentPmn.STABCLASS, 4);
    }
    // Without reseeding, exactly 1.2e6 is taken and 0 is accepted: the upper bound is inclusive,
    // and zero is not negative.
    InstallPredictor("1.2e6\n0\n3e-03\n4e-03\ntrue\nFull\nC\n");
    ui.ClearShown();
    Click(form->CalcAirConc);
    EXPECT_TRUE(ui.Boxes().empty());
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    EXPECT_EQ(CurrentPmn.IREL_DOWN, 1.2e6);
    EXPECT_EQ(CurrentPmn.ACUTE_CONC, 0);
}

TEST_F(AirConcentrationTest, NoAirReleaseStartsNothing) {
    InstallPredictor("1\n1\n1\n1\ntrue\nFull\nA\n");
    // The stack release is 0 and no fugitive value was typed, though the fugitive box is checked.
    Type(form->Incinerate, "0");
    ui.ClearShown();
    Click(form->CalcAirConc);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "You must enter a stack release value and/or a fugitive release value\nbefore "
              "calculating air concentrations.");
    // The caption is lowercase "note", unlike the "Note" of a short answer.
    EXPECT_EQ(ui.Boxes()[0].caption, "note");
    EXPECT_FALSE(sys::FileExists(predictorFolder + "/seen.in"));
    ASSERT_TRUE(LoadRow(std::string(kChem) + ",1"));
    // The row still holds the 2 stored in SetUp.
    EXPECT_DOUBLE_EQ(CurrentPmn.INCINREL, 2) << "nothing stored for a run that cannot start";
    EXPECT_EQ(form->Incinerate->Text(), "0") << "the person's text stays";
}

}  // namespace
