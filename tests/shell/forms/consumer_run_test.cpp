// Whole exchanges with the consumer model against a stand-in launcher, from the main page.
#include "shell/consumer_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>

#include <cstdlib>

#include <QTest>

#include "platform/forms/ui_service.h"
#include "releases/scr_level_form.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/shell/forms/nyr_lines.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/dbfread_row.h"
#include "tests/support/mounts.h"

namespace {

// Whole runs: a started program with a chemical case in release 1, and a stand-in launcher in
// kiv/ that keeps the input it was given and answers as the test says.
class ConsumerRunTest : public ::testing::Test {
  protected:
    // Startup must succeed before anything else, since it lays out the data folder that
    // SaveScenarioRecord writes into; kiv/ is then created to hold the scripted launcher and the
    // files it exchanges.
    void SetUp() override {
        ASSERT_TRUE(RunStartupWork());
        ASSERT_TRUE(sys::MakeFolder(program / "kiv"));
        ResetScenarioRecord();
        // CaseNum and ScenNum together make the key "P-14-0042,1" that Reloaded uses to find this
        // row again.
        CurrentPmn.CaseNum = "P-14-0042";
        CurrentPmn.ScenNum = "1";
        CurrentPmn.CHEMNAME = "Ethyl thing";
        CurrentPmn.WTFRAC_MED = 0.05;
        // BW of 80 is what ExpectNothingSaved and the stale-answer test compare against; any value
        // taken from an answer would differ from it.
        CurrentPmn.BW = 80;
        CurrentPmn.KIV_SCEN = 3;
        CurrentPmn.SA_HAND = 840;
        CurrentPmn.SA_BODY = 20000;
        // An empty product name goes out as "unknown" on the last input line, as
        // GoodAnswerIsStoredInTheRecordAndTheRow checks.
        CurrentPmn.PRODNAME = "";
        // The row is written here so every test starts with the record and the stored row equal,
        // and can tell which of the two an answer reached.
        SaveScenarioRecord();
        KivSelected = 1;
        // As after a first exchange in this run: the launcher is the program path.
        KivProgramPath = program / "kiv/kiv32.bat";
        // Startup may already have shown messages; clearing them lets each test count only the
        // boxes its own click produced.
        ui.ClearShown();
    }

    // Writes a shell script under the launcher's name. Before the test's answer runs, it copies
    // the request to seen_input.txt and records its first argument. Both names are relative and
    // are read back from kiv/, so the tests rely on the launcher running with kiv/ as its working
    // folder.
    void Launcher(const std::string& answer) {
        std::string script =
            "#!/bin/sh\ncp nyrinput.txt seen_input.txt\necho \"$1\" > seen_argument.txt\n" + answer;
        ASSERT_TRUE(sys::WriteWholeFile(program / "kiv/kiv32.bat", script));
    }

    // Reads the stored row through the same global the program uses, then puts the in-memory
    // record back, so a test can check both without one overwriting the other.
    pmn_record Reloaded() {
        pmn_record kept = CurrentPmn;
        LoadScenarioRecord("P-14-0042,1");
        pmn_record row = CurrentPmn;
        CurrentPmn = kept;
        return row;
    }

    // Neither the record nor the row took a value of the answer.
    void ExpectNothingSaved(const pmn_record& before) {
        const pmn_record row = Reloaded();
        // The cast gives both pointers the type const pmn_record*, so the braced list can deduce
        // one element type; &CurrentPmn alone is a non-const pointer.
        for (const pmn_record* kept : {static_cast<const pmn_record*>(&CurrentPmn), &row}) {
            EXPECT_EQ(kept->KIV_SCEN, before.KIV_SCEN);
            EXPECT_EQ(kept->WTFRAC_MED, before.WTFRAC_MED);
            EXPECT_EQ(kept->BW, before.BW);
            EXPECT_EQ(kept->INHALE, before.INHALE);
            EXPECT_EQ(kept->CANCERAT, before.CANCERAT);
            EXPECT_EQ(kept->ED_KIV, before.ED_KIV);
        }
    }

    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    TScrMain page;
};

TEST_F(ConsumerRunTest, GoodAnswerIsStoredInTheRecordAndTheRow) {
    // The ten answer lines are, in order: scenario, product name (with leading spaces), central
    // tendency weight fraction, a second fraction, body weight, inhalation rate, averaging time,
    // SA_BODY, SA_HAND and ED_KIV.
    Launcher(std::string("printf '") +
             "4\\n  Carpet cleaner\\n0.02\\n0.1\\n65.5\\n0.55\\n70\\n"
             "18000\\n900\\n12.5\\n' > nyrout.txt\n");
    page.RunKivClick();
    // gtest evaluates the streamed message only when the expectation fails, so Boxes()[0] is read
    // only when a box was shown.
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
    std::vector<std::string> sent = Lines(FileText(program / "kiv/seen_input.txt"));
    // The request has 16 lines. Index 0 is the case number and index 15 is the product name. Body
    // weight goes out with six decimals ("80.000000"), while the weight fraction keeps its short
    // form ("0.05").
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0], "P-14-0042");
    EXPECT_EQ(sent[2], "0.05");
    EXPECT_EQ(sent[6], "80.000000");
    EXPECT_EQ(sent[12], "840.000000") << "SA_BODY follows SA_HAND for scenario 3";
    EXPECT_EQ(sent[13], "840.000000");
    EXPECT_EQ(sent[15], "unknown");
    // The launcher is started with the single argument nyr; echo adds the line end.
    EXPECT_EQ(FileText(program / "kiv/seen_argument.txt"), "nyr\n");

    EXPECT_EQ(CurrentPmn.KIV_SCEN, 4);
    // The two leading spaces of the answer's second line are not kept in the stored product name.
    EXPECT_EQ(CurrentPmn.PRODNAME, "Carpet cleaner");
    EXPECT_EQ(CurrentPmn.SA_BODY, 18000);
    EXPECT_EQ(CurrentPmn.ED_KIV, 12.5);
    pmn_record row = Reloaded();
    EXPECT_EQ(row.KIV_SCEN, 4);
    EXPECT_EQ(row.PRODNAME, "Carpet cleaner");
    EXPECT_EQ(row.WTFRAC_MED, 0.02);
    EXPECT_EQ(row.BW, 65.5);
    EXPECT_EQ(row.SA_HAND, 900);
    EXPECT_EQ(row.ED_KIV, 12.5);
    // After the run, the launcher path is unchanged and the working folder is back at the program
    // folder.
    EXPECT_EQ(KivProgramPath, program.path() + "/kiv/kiv32.bat");
    EXPECT_EQ(sys::WorkingFolder(), program.path());
}

// The body weight, inhalation rate and lifetime are the chemical's, alike in all its releases:
// a hand-back puts them into every release of the chemical, whichever release the main page
// holds, and the release form opened afterwards shows and keeps them. The product, fractions,
// surface areas and years go into the release held alone; another chemical keeps its own.
TEST_F(ConsumerRunTest, ExposureFactorsHandedBackGoIntoEveryRelease) {
    // The rows are read straight from the data folder's table file, not through the program, so
    // they show what actually reached the disk.
    const std::string table = program / "results/nyr01.dbf";
    for (const char* held : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("release ") + held + " held");
        // All three releases and a second chemical are seeded with BW 80, INHALE 0.63 and CANCERAT
        // 78. These differ from the answer's 65.5, 0.55 and 70, so any spread of the answer is
        // visible, and the P-14-0099 row shows whether it leaked past its own chemical.
        for (const char* key : {"P-14-0042,1", "P-14-0042,2", "P-14-0042,3", "P-14-0099,1"}) {
            LoadScenarioRecord(key);
            CurrentPmn.CHEMNAME = "Ethyl thing";
            CurrentPmn.KIV_SCEN = 3;
            CurrentPmn.PRODNAME = "Kept";
            CurrentPmn.BW = 80;
            CurrentPmn.INHALE = 0.63;
            CurrentPmn.CANCERAT = 78;
            SaveScenarioRecord();
        }
        LoadChemical("P-14-0042");
        // The held release is chosen last, so it is the one the main page holds when the button is
        // clicked.
        LoadScenarioRecord(std::string("P-14-0042,") + held);
        Launcher(std::string("printf '") +
                 "4\\n  Carpet cleaner\\n0.02\\n0.1\\n65.5\\n0.55\\n70\\n"
                 "18000\\n900\\n12.5\\n' > nyrout.txt\n");
        ui.ClearShown();
        // Clicking the button itself, rather than calling RunKivClick, also checks that the button
        // is connected to the exchange.
        QTest::mouseClick(page.RunKiv, Qt::LeftButton);
        EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes()[0].text;
        EXPECT_EQ(CurrentPmn.ScenNum, held) << "the main page holds the release it held";
        EXPECT_EQ(CurrentPmn.BW, 65.5);
        EXPECT_EQ(CurrentPmn.PRODNAME, "Carpet cleaner");
        auto expectRows = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const char* release : {"1", "2", "3"}) {
                const std::string key = std::string("P-14-0042,") + release;
                const QJsonObject row = test_support::DbfreadRow(table, key);
                EXPECT_EQ(row.value("BW").toDouble(), 65.5) << key;
                EXPECT_EQ(row.value("INHALE").toDouble(), 0.55) << key;
                EXPECT_EQ(row.value("CANCERAT").toDouble(), 70) << key;
                // Only the held release takes the product name and scenario 4. The other releases
                // of the same chemical keep "Kept" and 3, even though they receive the body
                // weight, inhalation rate and lifetime.
                const bool isHeld = std::string(release) == held;
                EXPECT_EQ(row.value("PRODNAME").toString().toStdString(),
                          isHeld ? "Carpet cleaner" : "Kept")
                    << key;
                EXPECT_EQ(row.value("KIV_SCEN").toInt(), isHeld ? 4 : 3) << key;
            }
            const QJsonObject other = test_support::DbfreadRow(table, "P-14-0099,1");
            EXPECT_EQ(other.value("BW").toDouble(), 80);
            EXPECT_EQ(other.value("INHALE").toDouble(), 0.63);
            EXPECT_EQ(other.value("CANCERAT").toDouble(), 78);
        };
        expectRows("after the hand-back");
        {
            // The release form opened on the chemical and closed, as the main page opens it.
            SelectedChemId = "P-14-0042";
            // The form lives only inside this block. Its show, activate and close steps run in the
            // order the main page uses, and the rows are checked again afterwards to prove that
            // closing writes back the handed-back values, not earlier ones.
            TScrLevelForm form;
            form.show();
            form.FormShow();
            form.FormActivate();
            // The release form shows the body weight with two decimals: 65.5 appears as "65.50".
            EXPECT_EQ(form.BwExp->Text(), "65.50");
            form.FormClose();
        }
        expectRows("after the release form");
        LoadChemical("P-14-0042");
    }
}

TEST_F(ConsumerRunTest, ScenarioSevenKeepsTheBodySurfaceArea) {
    // Under scenario 3 the request's index 12 carries SA_HAND's 840. Under scenario 7 it carries
    // SA_BODY's 20000 unchanged.
    CurrentPmn.KIV_SCEN = 7;
    CurrentPmn.PRODNAME = "Glue";
    // No answer is written; this test looks only at the request the launcher received.
    Launcher("");
    page.RunKivClick();
    std::vector<std::string> sent = Lines(FileText(program / "kiv/seen_input.txt"));
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[12], "20000.000000");
    EXPECT_EQ(sent[15], "Glue");
}

// A model that writes nothing never hands back the answer of an earlier run.
TEST_F(ConsumerRunTest, MissingAnswerSavesNothingEvenWithAStaleFile) {
    ASSERT_TRUE(
        sys::WriteWholeFile(program / "kiv/nyrout.txt", "9\nStale\n1\n1\n1\n1\n1\n1\n1\n1\n"));
    Launcher("");
    pmn_record before = CurrentPmn;
    page.RunKivClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "Error");
    EXPECT_NE(ui.Boxes()[0].text.find("nyrout.txt was not written"), std::string::npos);
    EXPECT_EQ(CurrentPmn.KIV_SCEN, before.KIV_SCEN);
    EXPECT_EQ(CurrentPmn.BW, 80);
    EXPECT_EQ(Reloaded().KIV_SCEN, 3);
    // The stale answer file is gone after the click, so a later run cannot read it either.
    EXPECT_FALSE(sys::FileExists(program / "kiv/nyrout.txt"));
}

TEST_F(ConsumerRunTest, ShortAnswerSavesNothing) {
    // Only four of the ten lines are written, and the message names both counts.
    Launcher("printf '4\\nWax\\n0.02\\n0.1\\n' > nyrout.txt\n");
    page.RunKivClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_NE(ui.Boxes()[0].text.find("4 lines where 10 are needed"), std::string::npos);
    EXPECT_EQ(CurrentPmn.KIV_SCEN, 3);
    EXPECT_EQ(CurrentPmn.WTFRAC_MED, 0.05);
    EXPECT_EQ(Reloaded().WTFRAC_MED, 0.05);
}

// An answer whose lines are numbers outside what the consumer model runs is refused as a
// malformed one is: the message names the file and the line, and nothing reaches the record or
// the row.
TEST_F(ConsumerRunTest, AnswerOutsideTheModelsRangesSavesNothing) {
    // One snapshot serves every case, since a refused answer must leave the record exactly as
    // SetUp saved it.
    const pmn_record before = CurrentPmn;
    const struct {
        const char* name;
        const char* lines;
        const char* why;
    } answers[] = {
        {"a negative body weight", "4\\nWax\\n0.02\\n0.1\\n-65.5\\n0.55\\n70\\n18000\\n900\\n12.5",
         "line 5 holds the body weight -65.5, outside what the consumer model takes (greater "
         "than 0)"},
        {"negative weight fractions", "4\\nWax\\n-0.2\\n-0.1\\n65.5\\n0.55\\n70\\n18000\\n900\\n12.5",
         "line 3 holds the central tendency weight fraction -0.2, outside what the consumer "
         "model takes (greater than 0 and at most 1)"},
        {"scenario 12", "12\\nWax\\n0.02\\n0.1\\n65.5\\n0.55\\n70\\n18000\\n900\\n12.5",
         "line 1 holds the scenario number 12, outside what the consumer model takes (0 to 9)"},
        {"1e308 years", "4\\nWax\\n0.02\\n0.1\\n65.5\\n0.55\\n70\\n18000\\n900\\n1e308",
         "line 10 holds the exposure duration 1e+308, outside what the consumer model takes "
         "(greater than 0 and at most 70)"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        // Messages are cleared for each case so that each click must show exactly one box.
        ui.ClearShown();
        // The answer strings carry no final line end; "\\n" adds it inside the printf format.
        Launcher(std::string("printf '") + answer.lines + "\\n' > nyrout.txt\n");
        page.RunKivClick();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(ui.Boxes()[0].text, "The consumer model's answer " + program / "kiv/nyrout.txt" +
                                          " could not be read: " + answer.why +
                                          ".\nNothing was saved.");
        ExpectNothingSaved(before);
    }
}

// Whatever the answer file holds, pressing "Consumer Exposure Pathway" ends in one short message
// that names the file and the line (a line quoted by its start only; a file longer than any
// answer of the model refused by its length), and nothing reaches the record or the row.
TEST_F(ConsumerRunTest, AnyAnswerIsRefusedInAShortMessageAndSavesNothing) {
    const std::string good[] = {"4",    "Wax", "0.02",  "0.1", "65.5",
                                "0.55", "70",  "18000", "900", "12.5"};
    // The line number is 1-based: answerWith(3, x) keeps "4" and "Wax", puts x third, and
    // continues with "0.1" through "12.5", each followed by a line end.
    auto answerWith = [&good](size_t line, const std::string& text) {
        std::string answer;
        for (size_t i = 0; i < 10; ++i)
            answer += (i + 1 == line ? text : good[i]) + "\n";
        return answer;
    };
    std::string binary;
    // The bytes repeat every 256 values of i*7 and start with a zero byte, so the file is
    // unreadable from its first line.
    for (int i = 0; i < 3000; ++i)
        binary += static_cast<char>(i * 7 % 256);
    // A million letters plus the other lines is past 65,536 bytes, so the file is refused by
    // length. Sixty thousand letters plus about thirty more bytes is not, so those answers are
    // read line by line instead.
    const std::string longer =
        "it is longer than any answer of the consumer model (more than 64 KB)";
    const std::string million(1000000, 'a');
    // A long line is quoted by its first 40 letters followed by three dots.
    const std::string quoted = "\"" + std::string(40, 'a') + "...\"";
    const struct {
        std::string name;
        std::string answer;
        std::string why;
    } answers[] = {
        {"a million letters on line 1", answerWith(1, million), longer},
        {"a million letters on line 3", answerWith(3, million), longer},
        {"20,000,000 letters without a line end", std::string(20000000, 'a'), longer},
        {"60,000 letters on line 1", answerWith(1, std::string(60000, 'a')),
         "line 1 holds no scenario number: " + quoted},
        {"60,000 letters on line 7", answerWith(7, std::string(60000, 'a')),
         "line 7 holds no number: " + quoted},
        {"binary bytes", binary, "line 1 holds no scenario number: \"?"},
        {"a lifetime of 1e308", answerWith(7, "1e308"),
         "line 7 holds the averaging time (cancer) 1e+308, which the consumer model refuses as "
         "too large"},
        {"an inhalation rate of 1e308", answerWith(6, "1e308"),
         "line 6 holds the inhalation rate after use 1e+308, which the consumer model refuses "
         "as too large"},
    };
    const pmn_record before = CurrentPmn;
    // One launcher serves every case: it copies whatever answer.txt holds at the time of each
    // click.
    Launcher("cp answer.txt nyrout.txt\n");
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        ui.ClearShown();
        ASSERT_TRUE(sys::WriteWholeFile(program / "kiv/answer.txt", answer.answer));
        QTest::mouseClick(page.RunKiv, Qt::LeftButton);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        const std::string text = ui.Boxes()[0].text;
        const std::string start =
            "The consumer model's answer " + program / "kiv/nyrout.txt" + " could not be read: ";
        // Whatever the answer holds, the message stays under 160 characters past the fixed start.
        EXPECT_LT(text.size(), start.size() + 160) << text.substr(0, 300);
        // rfind with position 0 matches only at the start, so this checks that the text begins
        // with the start and the reason.
        EXPECT_EQ(text.rfind(start + answer.why, 0), 0u) << text.substr(0, 300);
        const std::string end = ".\nNothing was saved.";
        // std::min keeps substr in range when the text is shorter than the expected ending.
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), end.size())), end);
        // For binary input, only the opening of the quote is fixed, so the full text is compared
        // for the other cases alone.
        if (answer.name != "binary bytes") {
            EXPECT_EQ(text, start + answer.why + end);
        }
        ExpectNothingSaved(before);
    }
}

TEST_F(ConsumerRunTest, LauncherThatCannotStartIsReported) {
    // The path names a file that exists, so no locate dialog opens; its contents are not a
    // program, so starting it fails.
    KivProgramPath = program / "kiv/kiv32.exe";
    ASSERT_TRUE(sys::WriteWholeFile(program / "kiv/kiv32.exe", "located"));
    sys::DeleteFile(program / "kiv/kiv32.bat");
    page.RunKivClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].caption, "File execution error.");
    EXPECT_EQ(Reloaded().KIV_SCEN, 3);
}

TEST_F(ConsumerRunTest, NotSelectedOrNotLocatedStartsNothing) {
    KivSelected = 0;
    page.RunKivClick();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "You did not select KIV in the Pchem/Fate page.");
    EXPECT_EQ(ui.Boxes()[0].caption, "Note");

    KivSelected = 1;
    KivProgramPath = program / "nowhere/kiv32.exe";
    ui.ClearShown();
    page.RunKivClick();  // the locate dialog is cancelled
    ASSERT_EQ(ui.Shown().size(), 2u);
    EXPECT_EQ(ui.Shown()[0].kind, "open");
    EXPECT_EQ(ui.Shown()[0].caption, "Can't find the program.  Please locate the program.");
    EXPECT_EQ(ui.Shown()[1].text,
              "Could not connect to KIV.\nPlease make sure you have loaded the program and try "
              "again.");
    EXPECT_EQ(ui.Shown()[1].caption, "File execution error.");
    EXPECT_FALSE(sys::FileExists(program / "kiv/nyrinput.txt"));
}

// The model's folder on a full disk or taking no files: the request that cannot be written and
// the answer the model could not write are told with the cause, and nothing is saved.
TEST_F(ConsumerRunTest, FilesThatCannotBeWrittenInTheModelsFolderAreToldWithTheCause) {
    // The model's folder is taken from the launcher path the program uses, so the expected
    // messages name the same folder it writes to.
    const std::string kiv = sys::FolderPart(ConsumerLauncherPath());
    const std::string fullDisk = "the disk of " + kiv + " is full: free some space and try again";
    const std::string noNewFiles = "the folder " + kiv +
                                   " takes no new files (it is read-only for you): choose another "
                                   "folder, or ask for write permission";
    struct Case {
        const char* name;
        bool fillFirst;       // the disk is full before the click
        const char* answer;   // what the launcher does
        std::string told;
    };
    const Case cases[] = {
        {"full before the request", true, "",
         "The case could not be written to " + kiv + "/nyrinput.txt: " + fullDisk + "."},
        {"filled by the model", false, "cat /dev/zero > .filler 2>/dev/null\n",
         "The consumer model ended without returning the case (" + kiv +
             "/nyrout.txt was not written: " + fullDisk + ").\nNothing was saved."},
        {"made read-only by the model", false, "chattr +i . 2>/dev/null || chmod a-w .\n",
         "The consumer model ended without returning the case (" + kiv +
             "/nyrout.txt was not written: " + noNewFiles + ").\nNothing was saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh small disk, and the test is skipped wherever one cannot be
        // mounted.
        test_support::FullDisk disk;
        if (!disk.Mounted())
            GTEST_SKIP() << "no disk can be mounted here";
        // The launcher is placed on the disk before it is bind-mounted over the model's folder. It
        // ends with exit 0, so any failure reported comes from the files, not from the launcher's
        // exit.
        ASSERT_TRUE(sys::WriteWholeFile(disk / "kiv32.bat", std::string("#!/bin/sh\n") + c.answer + "exit 0\n"));
        test_support::BindMount mounted(disk.path(), kiv);
        ASSERT_TRUE(mounted.Mounted());
        ui.ClearShown();
        if (c.fillFirst)
            disk.Fill();
        page.RunKivClick();
        (void)std::system(("chattr -i '" + kiv + "' 2>/dev/null; chmod u+w '" + kiv + "'").c_str());
        disk.Free();
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(ui.Boxes()[0].text, c.told);
        EXPECT_EQ(Reloaded().KIV_SCEN, 3);
    }
}

// The program the user locates is the one started, then and on later clicks, and kiv.drv
// records it without a line end.
TEST_F(ConsumerRunTest, LocatedProgramIsRecordedAndStarted) {
    ASSERT_TRUE(sys::MakeFolder(program / "mine"));
    // The located script writes runs.txt and its answer by relative names, so they land in mine/,
    // beside it.
    std::string located = program / "mine/consumer.sh";
    ASSERT_TRUE(sys::WriteWholeFile(
        located,
        "#!/bin/sh\necho run >> runs.txt\n"
        "printf '5\\nPaint\\n0.3\\n0.4\\n60\\n0.5\\n70\\n1\\n2\\n3\\n' > nyrout.txt\n"));
    ::chmod(located.c_str(), 0755);
    // The path points nowhere, so the click opens the locate dialog, which is answered with the
    // script.
    KivProgramPath = program / "nowhere/kiv32.exe";
    ui.AnswerNextDialog(located);
    page.RunKivClick();
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(FileText(program / "kiv.drv"), located);
    EXPECT_EQ(KivProgramPath, located);
    // The request is written beside the located program, not in kiv/.
    EXPECT_TRUE(sys::FileExists(program / "mine/nyrinput.txt"));
    EXPECT_EQ(CurrentPmn.PRODNAME, "Paint");
    EXPECT_EQ(Reloaded().KIV_SCEN, 5);

    // kiv32.bat is rewritten, but the second click still starts the located script: runs.txt gains
    // a second line, and the launcher never runs.
    Launcher("echo launcher > launcher_ran.txt\n");
    page.RunKivClick();
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(FileText(program / "mine/runs.txt"), "run\nrun\n");
    EXPECT_FALSE(sys::FileExists(program / "kiv/launcher_ran.txt"));
}

}  // namespace
