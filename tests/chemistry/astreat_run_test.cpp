// The treatment-model dialog with the stand-in model: inputs, calculations, the file exchange and
// the result, and every way a run can fail without leaving a result behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <cstdio>
#include <filesystem>

#include "chemistry/astreat_inputs.h"
#include "chemistry/astreat_values.h"
#include "chemistry/pchem_fate.h"
#include "chemistry/print_notes.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "tests/chemistry/chemistry_fixture.h"
#include "tests/chemistry/treatment_dialog.h"
#include "tests/support/command_output.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"

namespace {

class AsTreatRunTest : public ChemistryTest {
  protected:
    void FillDialog(TAsTreatInputs& dialog) { FillTreatmentDialog(dialog); }
    // When asparms.db cannot be read, `lines` stays empty, so the size check in a test fails
    // instead of an index going out of range.
    std::vector<std::string> ParameterLines() {
        std::vector<std::string> lines;
        sys::ReadTextLines(ModelFolder() + "/asparms.db", lines);
        return lines;
    }
};

// Worked by hand for the stand-in (Kd 200 L/kg everywhere, unitless Henry 0.05, 0.554/day):
// primary sludge 0.5 x r/(1+r), r = 200 x 200e-6 = 0.04: 1.923 %; basin routes (m3/day) effluent
// 30000, on effluent solids 90, waste sludge 375, air 7500, biodegradation 4155, sum 42120;
// final effluent 30090/42120 x 0.98077 = 70.065 %, so the removal is 29.935 %; sludge 2.796 %,
// 0.0559 kg/day of the 2 kg/day entering (2/30 mg/L in 30 ML/day).
TEST_F(AsTreatRunTest, RunWithTheStandInDeliversRemovalAndSludge) {
    InstallTreatModel();
    TAsTreatInputs dialog;
    FillDialog(dialog);
    // 2 kg/day entering 30 ML/day gives 2/30 mg/L. EXPECT_DOUBLE_EQ allows only a few ulps of
    // difference from that value.
    EXPECT_DOUBLE_EQ(AsTreatInfluentConc, 2.0 * (1.0 / 30.0));
    EXPECT_DOUBLE_EQ(AsTreatKdSr, 200);
    QTest::mouseClick(dialog.RunAsTreat, Qt::LeftButton);

    ASSERT_TRUE(dialog.RunSucceeded()) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(AsTreatRunDone, 1);
    EXPECT_NEAR(AsTreatWwtRemoval, 29.935, 1e-9);
    EXPECT_NEAR(CurrentPmn.LOSS2SLUDG, 2.796, 1e-12);
    // 0.0559 kg/day over 250 days gives 13.975.
    EXPECT_NEAR(AsTreatSludgeAmount, 0.0559 * 250, 1e-9);
    // The box rounds to two decimals: 29.935 becomes 29.94, and 2.796 becomes 2.80 with a leading
    // blank for the field width.
    EXPECT_EQ(BoxTexts().back(),
              "AsTreat has estimated WWT to be 29.94.  Loss to sludge is  2.80.");
    EXPECT_EQ(ui.Shown().front().caption, "AsTreat Instructions");

    const std::vector<std::string> lines = ParameterLines();
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[31], "200");
    EXPECT_EQ(lines[33], "0.05");
    EXPECT_EQ(lines[34], "0.06666666666666667");
    EXPECT_EQ(lines[38], "78.11");
    EXPECT_EQ(lines[40], "0.554");
    EXPECT_EQ(lines[49], "1500");  // 2 x 3 x 250 kg/year
    EXPECT_EQ(lines[51], "1");
    EXPECT_EQ(lines[5], "30        plant flow, ML/day");  // the template's own lines stay
    EXPECT_EQ(sys::WorkingFolder(), sys::CanonicalPath(program.path()));
}

TEST_F(AsTreatRunTest, NewDialogRunsTheFirstClassAndSmallValuesKeepTheirDigits) {
    InstallTreatModel();
    TAsTreatInputs dialog;
    FillDialog(dialog);
    // Choosing cell (0, 0) picks the first half-life class, whose rate 16.632 is then written in
    // place of 0.554.
    dialog.HalfLifeGrid->setCurrentCell(0, 0);
    // With fixed six decimals this would be written as 0.000000, so the exponent form checks that
    // the small value keeps its digits.
    dialog.HenryUnitless->SetText("2.5e-7");  // below what six decimals can write
    dialog.RunAsTreatClick();
    ASSERT_TRUE(dialog.RunSucceeded());
    const std::vector<std::string> lines = ParameterLines();
    EXPECT_EQ(lines[40], "16.632");
    EXPECT_EQ(lines[33], "2.5e-07");
}

TEST_F(AsTreatRunTest, RefusedRunShowsEveryCheckAndTouchesNoFile) {
    InstallTreatModel();
    ASSERT_TRUE(sys::WriteWholeFile(ModelFolder() + "/asparms.db", "previous parameters\n"));
    ASSERT_TRUE(sys::WriteWholeFile(ModelFolder() + "/treat.out", "previous output\n"));
    AsTreatWwtRemoval = 55;
    AsTreatRunDone = 1;
    TAsTreatInputs dialog;
    FillDialog(dialog);
    dialog.Loading->SetText("0");
    dialog.KdSe->SetText("0");
    // Both checks fail, and both messages are shown. The checks do not stop at the first failure.
    dialog.RunAsTreatClick();

    EXPECT_FALSE(dialog.RunSucceeded());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Chemical release must be greater than 0 before running AsTreat",
                              "Kd values must be greater than 0 before running AsTreat"}));
    // AsTreatRunDone was set to 1 before the run, so 0 here shows the refused run cleared it. The
    // removal of 55 and both files stay as they were.
    EXPECT_EQ(AsTreatRunDone, 0);
    EXPECT_EQ(AsTreatWwtRemoval, 55);
    EXPECT_EQ(sys::ReadWholeFile(ModelFolder() + "/asparms.db"), "previous parameters\n");
    EXPECT_EQ(sys::ReadWholeFile(ModelFolder() + "/treat.out"), "previous output\n");
}

TEST_F(AsTreatRunTest, UnreadableOrMissingOutputGivesAnErrorAndNoResult) {
    InstallTreatModel();
    std::filesystem::remove(ModelFolder() + "/treat");
    // The model is replaced by a script that writes a single line. The reader needs at least 41
    // lines, so the output is cut short.
    ASSERT_TRUE(sys::WriteWholeFile(ModelFolder() + "/treat",
                                    "#!/bin/sh\necho 'Run complete.' > treat.out\n"));
    ::chmod((ModelFolder() + "/treat").c_str(), 0755);
    AsTreatWwtRemoval = 55;
    TAsTreatInputs dialog;
    FillDialog(dialog);
    dialog.RunAsTreatClick();
    EXPECT_FALSE(dialog.RunSucceeded());
    EXPECT_EQ(AsTreatRunDone, 0);
    EXPECT_EQ(AsTreatWwtRemoval, 55);
    ASSERT_FALSE(ui.Boxes().empty());
    EXPECT_EQ(ui.Boxes().back().caption, "Error");
    EXPECT_EQ(BoxTexts().back(),
              "The file, treat.out could not be read: it ends before line 41.\nNo values were "
              "obtained.");

    // With no model program, no treat.out is made, and the second message is the one for a missing
    // file.
    std::filesystem::remove(ModelFolder() + "/treat");
    ui.ClearShown();
    dialog.RunAsTreatClick();
    EXPECT_FALSE(dialog.RunSucceeded());
    EXPECT_EQ(BoxTexts().back(),
              "The file, treat.out was not correctly saved in the astreat program.\nNo values "
              "were obtained.");
}

// A parameter file the model's folder cannot take stops the run with the cause: the folder on a
// full disk, a folder that takes no files. No run is counted.
TEST_F(AsTreatRunTest, AParameterFileThatCannotBeWrittenNamesTheCause) {
    InstallTreatModel();
    const std::string folder = sys::NativePath(kAsTreatFolder);
    const std::string model = ModelFolder();
    const auto expectRefused = [&](const std::string& cause) {
        // Set to 1 on each call so that the 0 expected afterwards comes from the failed run
        // itself.
        AsTreatRunDone = 1;
        ui.ClearShown();
        TAsTreatInputs dialog;
        FillDialog(dialog);
        QTest::mouseClick(dialog.RunAsTreat, Qt::LeftButton);
        EXPECT_FALSE(dialog.RunSucceeded());
        EXPECT_EQ(AsTreatRunDone, 0);
        ASSERT_FALSE(ui.Boxes().empty());
        EXPECT_EQ(ui.Boxes().back().caption, "Error");
        EXPECT_EQ(BoxTexts().back(), "The file asparms.db could not be written in " + folder +
                                         ": " + cause + ".\nAsTreat was not run.");
    };
    {
        SCOPED_TRACE("full disk");
        test_support::FullDisk disk;
        // GTEST_SKIP returns from the whole test, so the read-only case below is skipped too when
        // no disk can be mounted.
        if (!disk.Mounted())
            GTEST_SKIP() << "no disk can be mounted here";
        // The model folder is copied onto the small disk and then mounted over its own path. The
        // run sees the same folder name, but its files now live on the disk that is filled next.
        std::filesystem::copy(model, disk.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::copy_symlinks);
        test_support::BindMount mounted(disk.path(), model);
        ASSERT_TRUE(mounted.Mounted());
        disk.Fill();
        expectRefused("the disk of " + sys::FolderPart(folder + "asparms.db") +
                      " is full: free some space and try again");
        disk.Free();
    }
    SCOPED_TRACE("folder taking no files");
    test_support::ReadOnlyFile readOnly(model);
    if (!readOnly.made())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    expectRefused("the folder " + sys::FolderPart(folder + "asparms.db") +
                  " takes no new files (it is read-only for you): choose another folder, or ask "
                  "for write permission");
}

TEST_F(AsTreatRunTest, FieldsLeftAloneKeepTheirValuesAndBadTextsChangeNothing) {
    // 155 is shown as 1.6E+02. Collecting without typing must keep 155 and not read back 160 from
    // the shown text.
    AsTreatNumSites = 155;  // shown with two significant digits
    AsTreatLoading = 1234.5678;
    TAsTreatInputs dialog;
    dialog.FormActivate();
    EXPECT_EQ(dialog.NumSites->Text(), "1.6E+02");
    EXPECT_EQ(dialog.Loading->Text(), "1234.57");  // grouping comma filtered out
    ASSERT_TRUE(dialog.CollectAsTreatInputs());
    EXPECT_EQ(AsTreatNumSites, 155);
    EXPECT_EQ(AsTreatLoading, 1234.5678);

    dialog.NumDays->SetText("250");
    // "1e" does not parse. AsTreatDays stays 0 even though 250 was typed, because a failed
    // collection takes no field at all.
    dialog.Density->SetText("1e");
    EXPECT_FALSE(dialog.CollectAsTreatInputs());
    EXPECT_EQ(BoxTexts().back(), "Density: \"1e\" is not a number. Please correct it.");
    EXPECT_EQ(AsTreatDays, 0) << "nothing is taken from a collection that failed";

    // Leaving a field with such a text shows the held value again.
    dialog.Density->OnExit();
    EXPECT_EQ(dialog.Density->Text(), "0.00");
    EXPECT_EQ(AsTreatDensity, 0);
}

TEST_F(AsTreatRunTest, CalculationsOfTheThreePages) {
    TAsTreatInputs dialog;
    dialog.FormActivate();
    dialog.Loading->SetText("30");
    QTest::mouseClick(dialog.CalculateLoad, Qt::LeftButton);
    // 30 typed for the load gives 1 mg/L here. This matches 2 giving 2/30 mg/L in the first test.
    EXPECT_EQ(AsTreatInfluentConc, 1);
    EXPECT_EQ(dialog.InfluentConc->Text(), "1.00");

    CurrentPmn.VP = 10;
    dialog.Mw->SetText("100");
    dialog.Solubility->SetText("1000");
    // ChoiceA and ChoiceB exclude each other: checking one clears the other.
    ClickCheckBox(dialog.ChoiceB);
    EXPECT_FALSE(dialog.ChoiceA->Checked());
    QTest::mouseClick(dialog.Calculate, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(AsTreatHenryUnitless, 0.054);  // 10 x 100 x 0.054 / 1000
    EXPECT_DOUBLE_EQ(AsTreatHenry, 0.054 * (1 / 40.92));

    ClickCheckBox(dialog.ChoiceA);
    EXPECT_FALSE(dialog.ChoiceB->Checked());
    dialog.HenryUnits->SetText("0.5");
    dialog.Calculate->Click();
    // With ChoiceA, the Henry value in units is turned into the unitless one by multiplying by
    // 40.92. ChoiceB's path divides by 40.92 instead.
    EXPECT_DOUBLE_EQ(AsTreatHenryUnitless, 0.5 * 40.92);

    dialog.Kow->SetText("-0.4");
    dialog.CalculateKd->Click();
    EXPECT_DOUBLE_EQ(AsTreatKdPe, 0.2);
    EXPECT_EQ(dialog.KdSr->Text(), "0.20");
}

// The properties screen copies the model's values only after a run that succeeded in the visit.
TEST_F(AsTreatRunTest, PropertiesScreenTakesOnlyASucceededRun) {
    InstallTreatModel();
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "101000100";
        r.WWT_LOW = 42;
        r.KOW = 3.7;
    });
    TPchemFate screen;
    screen.FormActivate();
    ASSERT_TRUE(forms::Visible(screen.CalcLowWwt));
    // This value is left over from an earlier visit. Closing the dialog without a run must not
    // copy it, so the record keeps its 42.
    AsTreatWwtRemoval = 99;                                // left from an earlier visit
    QTest::mouseClick(screen.CalcLowWwt, Qt::LeftButton);  // the dialog is closed unrun
    EXPECT_EQ(screen.Wwt->Text(), "42.00");
    EXPECT_EQ(CurrentPmn.WWT_LOW, 42);

    // The handler runs inside the modal dialog: it fills the form, runs the model and closes with
    // OK. The screen then takes the removal 29.935 and the molecular weight 78.11 from that run.
    ui.OnNextModal([this](forms::Form& form) {
        auto& dialog = dynamic_cast<TAsTreatInputs&>(form);
        FillDialog(dialog);
        dialog.RunAsTreatClick();
        return int(forms::mrOk);
    });
    screen.CalcLowWwtClick();
    EXPECT_NEAR(CurrentPmn.WWT_LOW, 29.935, 1e-9);
    EXPECT_EQ(screen.Wwt->Text(), "29.94");
    EXPECT_EQ(CurrentPmn.MW, 78.11);
    EXPECT_EQ(screen.Mw->Text(), "78.11");
}

}  // namespace

namespace {

// Text as pdftotext gives it back: runs of blanks as one, the "fi" ligature as two letters.
std::string Normalised(const std::string& text) {
    std::string out;
    // A blank is kept only when the last character kept is not a blank, so runs of blanks shrink
    // to one. A leading blank is kept because `out` is still empty.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xef\xac\x81") == 0) {
            out += "fi";
            // Together with the loop's ++i, this skips all three bytes that were matched.
            i += 2;
        } else if (text[i] != ' ' || out.empty() || out.back() != ' ') {
            out += text[i];
        }
    }
    return out;
}

TEST_F(AsTreatRunTest, NotesBoxPrintsItsNineStepsUnderItsHeadings) {
    const std::string pdf = program / "notes.pdf";
    SetNotesPrintFile(pdf);
    TAstreatBox notes;
    QTest::mouseClick(notes.BitBtn2, Qt::LeftButton);
    // Set back to empty right after the click that printed.
    SetNotesPrintFile("");
    ASSERT_TRUE(sys::FileExists(pdf));
    std::string text = Normalised(test_support::CommandOutput("pdftotext -layout '" + pdf + "' -"));
    size_t at = text.find("Notes on Using AsTreat for Nyr");
    ASSERT_NE(at, std::string::npos) << text;
    at = text.find("Steps to follow while in AsTreat:", at);
    ASSERT_NE(at, std::string::npos) << text;
    // Each search starts where the previous match was found, so the headings and the nine steps
    // must appear in this order. Once a step is missing, `at` is npos, and every later find also
    // gives npos.
    for (const char* step : kAsTreatSteps) {
        // The step text goes through the same normalising as the extracted text, so both sides are
        // compared alike.
        at = text.find(Normalised(step), at);
        EXPECT_NE(at, std::string::npos) << step << "\n" << text;
    }
}

}  // namespace

namespace {

TEST_F(AsTreatRunTest, NextButtonsWalkThePagesAndHelpOpensItsTopic) {
    TAsTreatInputs dialog;
    dialog.FormActivate();
    EXPECT_EQ(dialog.AsTreatPages->currentWidget(), dialog.WasteWaterLoading);
    QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialog.AsTreatPages->currentWidget(), dialog.Biodeg);
    QTest::mouseClick(dialog.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialog.AsTreatPages->currentWidget(), dialog.Volatilization);
    QTest::mouseClick(dialog.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(dialog.AsTreatPages->currentWidget(), dialog.Sorption);
    QTest::mouseClick(dialog.FateHelp, Qt::LeftButton);
    EXPECT_EQ(ui.Shown().back().caption, "AsTreat_Inputs");
    // The cell text is right-aligned in a field of ten characters.
    EXPECT_EQ(dialog.HalfLifeGrid->Cells(2, 4), "     10000");
    EXPECT_EQ(dialog.HalfLifeGrid->Row(), 0) << "a new dialog has the first class chosen";
}

}  // namespace

namespace {

// A visit without a run that succeeded leaves the record as it was, although the calculations
// and the vapour-pressure field work on its log Kow and vapour pressure meanwhile.
TEST_F(AsTreatRunTest, ADialogClosedWithoutARunLeavesTheRecordAsItWas) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "101000100";
        r.CHEMNAME = "kept";
        r.BCF = 5;
        r.KOW = 3.7;
        r.VP = 2;
        r.MW = 50;
        r.WSOLUBLE = 100;
    });
    TPchemFate screen;
    screen.FormActivate();
    ui.OnNextModal([](forms::Form& form) {
        auto& dialog = dynamic_cast<TAsTreatInputs&>(form);
        dialog.Kow->SetText("5.2");
        QTest::mouseClick(dialog.Calculate, Qt::LeftButton);
        // Item 1 is atm: 1 atm entered is stored in the record as VP 760.
        dialog.VpUnits->ChooseItem(1);  // atm
        dialog.Vp->OnEnter();
        dialog.Vp->SetText("1");
        dialog.Vp->OnExit();
        // The dialog works on the record while it is open.
        EXPECT_EQ(CurrentPmn.KOW, 5.2);
        EXPECT_EQ(CurrentPmn.VP, 760);
        // BitBtn1 closes the dialog without a run. The record's KOW and VP, changed while it was
        // open, are then restored to 3.7 and 2.
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        return dialog.ModalResult();
    });
    QTest::mouseClick(screen.CalcLowWwt, Qt::LeftButton);
    EXPECT_EQ(CurrentPmn.KOW, 3.7);
    EXPECT_EQ(CurrentPmn.VP, 2);
    EXPECT_EQ(screen.LogKow->Text(), "3.70");

    // Closing the screen saves the record, and the stored row keeps the restored values.
    screen.CloseFateScreenClick();
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(Row("abc,1").KOW, 3.7);
    EXPECT_EQ(Row("abc,1").VP, 2);
}

// Held values of an earlier run (another chemical's) never replace the chemical's own when a
// field is passed through without typing.
TEST_F(AsTreatRunTest, FieldsPassedThroughKeepTheChemicalsValues) {
    // These held values belong to an earlier run and must not show through.
    AsTreatSolubility = 999;
    AsTreatHenry = 9;
    AsTreatMw = 99;
    AsTreatVp = 9999;
    CurrentPmn.WSOLUBLE = 100;
    CurrentPmn.HENRY = 0.002;
    CurrentPmn.MW = 50;
    CurrentPmn.VP = 3;
    TAsTreatInputs dialog;
    dialog.FormActivate();
    struct Case {
        forms::TEdit* field;
        const char* shown;
    };
    const Case cases[] = {{dialog.Solubility, "100.00"},
                          {dialog.HenryUnits, "2.00E-03"},
                          {dialog.Mw, "50.00"},
                          {dialog.Vp, "3.00"}};
    for (const Case& c : cases) {
        // Entering a field clears its text. Leaving it empty shows the chemical's own value,
        // formatted per field: Henry uses exponent form, 2.00E-03.
        c.field->OnEnter();
        EXPECT_EQ(c.field->Text(), "");
        c.field->OnExit();
        EXPECT_EQ(c.field->Text(), c.shown);
    }
    // Collecting after the fields were passed through takes the chemical's values, not the held
    // ones.
    ASSERT_TRUE(dialog.CollectAsTreatInputs());
    EXPECT_EQ(AsTreatSolubility, 100);
    EXPECT_EQ(AsTreatHenry, 0.002);
    EXPECT_EQ(AsTreatMw, 50);
    EXPECT_EQ(CurrentPmn.VP, 3);
}

}  // namespace
