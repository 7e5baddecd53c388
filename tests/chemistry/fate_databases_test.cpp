// The commit writing the chemical into the Level III and EQC databases: values, units, the
// find-or-append rule, failures, and no write before the closing checks pass.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <utility>

#include "chemistry/fate_databases.h"
#include "chemistry/pchem_fate.h"
#include "platform/fatedb/chemicals_table.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/case_choices.h"
#include "tests/chemistry/chemistry_fixture.h"
#include "tests/support/mounts.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the fate-database commit, built on ChemistryTest: it copies the shipped databases
// into the test's program folder and reads rows back from their Chemicals table.
class FateDatabasesTest : public ChemistryTest {
  protected:
    // Copies l3data.mdb into program/datafile and chemdata.mdb into program itself.
    // std::filesystem::copy_file with no options throws if the target exists, so each test calls
    // this at most once.
    void CopyShippedDatabases() {
        fs::create_directories(program / "datafile");
        fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "datafile" / "l3data.mdb",
                      program / "datafile/l3data.mdb");
        fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "chemdata.mdb", program / "chemdata.mdb");
    }
    // A chemical ticked for both outside models, all checks passing.
    void AddModelChemical(const std::string& name) {
        // The fifth flag is EQC and the sixth LevelIII: when EQC's database fails, the failure
        // test expects "000001000".
        AddRelease("abc", "1", [name](pmn_record& r) {
            r.MODGUYS = "000011000";
            r.CHEMNAME = name;
            r.MW = 78.11;
            r.VP = 95.2;
            r.WSOLUBLE = 1790;
            r.KOW = 2.13;
            r.MELT_PT = 5.5;
            r.DATATEMP = 25;
            r.AEROSOL = 12;
        });
    }
    // Opens its own connection on each call, so the count is what is on disk after the screen has
    // written and closed.
    long Rows(const std::string& file) {
        fatedb::Database db;
        db.Open(file);
        fatedb::Table table(db);
        table.Open("Chemicals");
        return table.RowCount();
    }
    // Gives a null QVariant when no row matches. The tests look up "benzene" in a row stored as
    // "Benzene", so they rely on Locate matching without regard to case.
    QVariant Field(const std::string& file, const std::string& name, const std::string& field) {
        fatedb::Database db;
        db.Open(file);
        fatedb::Table table(db);
        table.Open("Chemicals");
        return table.Locate("ChemName", name) ? table.Value(field) : QVariant();
    }
};

TEST_F(FateDatabasesTest, LevelIIIAndEqcRowsCarryTheScreensValues) {
    CopyShippedDatabases();
    AddModelChemical("Benzene");
    TPchemFate screen;
    screen.FormActivate();
    ASSERT_TRUE(forms::Visible(screen.Level3Types));
    // Vapour pressure is stored in torr; the Level III row expects pascals, 95.2 × 101325 / 760 ≈
    // 12692.
    screen.VpUnits->ChooseItem(1);  // 95.2 torr shown in atm
    // The leading blanks are part of the text; it must still read as 10000.
    screen.WaterHalfLife->SetText("     10000");
    screen.SedimentHalfLife->SetText("40000");
    screen.AirHalfLife->SetText("17");
    // Item 1 of the Level III type list becomes Type 2 in the Level III row; the EQC row still
    // gets Type 1.
    screen.Level3Types->ChooseItem(1);
    screen.GenPopClick();
    screen.WaterAir->SetText("0.22");
    screen.Soil->SetText("60");
    screen.CloseFateScreen->Click();
    // Prints every box shown, so a refused commit explains itself in the failure output.
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());

    const std::string l3 = program / "datafile/l3data.mdb";
    const std::string eqc = program / "chemdata.mdb";
    EXPECT_EQ(Rows(l3), 1);
    EXPECT_EQ(Field(l3, "benzene", "Type").toInt(), 2);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "VP").toDouble(), 95.2 * 101325 / 760);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "MW").toDouble(), 78.11);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "LogKow").toDouble(), 2.13);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "HLWater_h").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "HLSed_h").toDouble(), 40000);
    // The aerosol half-life comes from the release row's AEROSOL (12), not from any field set on
    // this screen.
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "HLAer_h").toDouble(), 12);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "Kaw").toDouble(), 0.22);
    EXPECT_DOUBLE_EQ(Field(l3, "Benzene", "Ksoil_wat").toDouble(), 60);
    // With type 2 the -Air columns stay null, while the _wat and Kaw columns hold the typed 60 and
    // 0.22.
    EXPECT_TRUE(Field(l3, "Benzene", "KWat_Air").isNull()) << "type 2 leaves the -Air fields";

    EXPECT_EQ(Field(eqc, "Benzene", "Type").toInt(), 1);
    EXPECT_DOUBLE_EQ(Field(eqc, "Benzene", "AirHL_h").toDouble(), 17);
    // The same 10000 typed as the water half-life is written to EQC's WatHL_k.
    EXPECT_DOUBLE_EQ(Field(eqc, "Benzene", "WatHL_k").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(Field(eqc, "Benzene", "S").toDouble(), 1790);

    // A second commit under the name in other letters updates the row; type 1 writes zeros.
    TPchemFate again;
    again.FormActivate();
    // The same name in capitals must find the existing row, not append a second one: Rows stays 1.
    again.ChemName->SetText("BENZENE");
    again.Mw->SetText("80");
    // Calls the click handler directly, without going through a widget event.
    again.CloseFateScreenClick();
    ASSERT_EQ(again.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(Rows(l3), 1);
    EXPECT_DOUBLE_EQ(Field(l3, "benzene", "MW").toDouble(), 80);
    EXPECT_EQ(Field(l3, "benzene", "KWat_Air").toInt(), 0);
    // This is needed next to the toInt check above, because a null QVariant also gives 0 from
    // toInt.
    EXPECT_FALSE(Field(l3, "benzene", "KWat_Air").isNull());
}

// A refused commit must write to neither database; only the corrected commit appends one row to
// each.
TEST_F(FateDatabasesTest, NothingIsWrittenUntilTheClosingChecksPass) {
    CopyShippedDatabases();
    AddModelChemical("Toluene");
    TPchemFate screen;
    screen.FormActivate();
    screen.Mw->SetText("0");
    screen.CloseFateScreenClick();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Molecular weight must be greater than 0"}));
    // A second click with MW still 0 is refused again and still writes nothing.
    screen.CloseFateScreenClick();
    EXPECT_EQ(Rows(program / "datafile/l3data.mdb"), 0);
    EXPECT_EQ(Rows(program / "chemdata.mdb"), 0);

    screen.Mw->SetText("92.14");
    screen.CloseFateScreenClick();
    EXPECT_EQ(screen.ModalResult(), forms::mrOk);
    EXPECT_EQ(Rows(program / "datafile/l3data.mdb"), 1);
    EXPECT_EQ(Rows(program / "chemdata.mdb"), 1);
}

// A database that does not take the chemical (missing, or on a full disk) is a note naming the
// file and why; the commit goes on, and the case is stored with that model unticked, so that no
// ticked model's database lacks the chemical. The other model's database takes it.
TEST_F(FateDatabasesTest, ADatabaseThatFailsIsNamedAndItsModelIsStoredUnticked) {
    // Each failure box must start with its model's note, then a blank line, then the file and the
    // reason.
    const std::string eqcNote =
        "NYR could not save this information for EQC.  When using EQC, you will need to manually "
        "enter the data.";
    const std::string level3Note =
        "NYR could not save this information for LevelIII.  When using LevelIII, you will need "
        "to manually enter the data.";
    {
        SCOPED_TRACE("the EQC database missing");
        AddModelChemical("Xylene");
        // The Windows program path is expected to reach program/drive_c/level3, and the Level III
        // database is then looked for in its datafile folder.
        Level3ProgramPath = "c:\\level3\\level3.exe";
        fs::create_directories(program / "drive_c/level3/datafile");
        fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "datafile" / "l3data.mdb",
                      program / "drive_c/level3/datafile/l3data.mdb");
        TPchemFate screen;
        // The screen is shown and activated so that the mouse click below goes through Qt's real
        // event path.
        screen.show();
        screen.FormActivate();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        // No EQC program path is set in this block, and the note is expected to name chemdata.mdb
        // in the working folder.
        const std::string eqc = sys::JoinPath(sys::WorkingFolder(), "chemdata.mdb");
        EXPECT_EQ(
            BoxTexts(),
            (std::vector<std::string>{eqcNote + "\n\n" + eqc +
                                      ": the database file does not exist.\nThe case was stored "
                                      "without the EQC model."}));
        EXPECT_EQ(screen.ModalResult(), forms::mrOk);
        EXPECT_EQ(Rows(program / "drive_c/level3/datafile/l3data.mdb"), 1);
        // Trying to open a missing database must not create it.
        EXPECT_FALSE(sys::FileExists(eqc)) << "no empty database is left behind";
        // Only the EQC flag is cleared; Level III, whose database took the chemical, stays ticked.
        EXPECT_EQ(Row("abc,1").MODGUYS, "000001000");
        EXPECT_EQ(EqcSelected, 0);
        EXPECT_EQ(Level3Selected, 1);
        // ProgramPathFolder keeps everything up to and including the last backslash. A bare file
        // name has none and gives an empty folder.
        EXPECT_EQ(ProgramPathFolder("c:\\level3\\level3.exe"), "c:\\level3\\");
        EXPECT_EQ(ProgramPathFolder("level3.exe"), "");
    }
    {
        SCOPED_TRACE("both databases on a full disk");
        // Drops the boxes of the first block so that the count below covers only this commit.
        ui.ClearShown();
        AddModelChemical("Trichloroethylene");
        test_support::FullDisk disk;
        // An empty path means the full-disk mount could not be made; the test stops here.
        ASSERT_FALSE(disk.path().empty());
        fs::create_directories(program / "drive_c");
        // The link maps c:\fate onto the full disk, so both program paths below lead to files on
        // it.
        fs::create_directory_symlink(disk.path(), program / "drive_c/fate");
        fs::create_directories(disk / "datafile");
        fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "datafile" / "l3data.mdb",
                      disk / "datafile/l3data.mdb");
        fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "chemdata.mdb", disk / "chemdata.mdb");
        const std::string level3 = program / "drive_c/fate/datafile/l3data.mdb";
        const std::string eqc = program / "drive_c/fate/chemdata.mdb";
        Level3ProgramPath = "c:\\fate\\level3.exe";
        EqcProgramPath = "c:\\fate\\eqc.exe";
        TPchemFate screen;
        screen.show();
        screen.FormActivate();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        // The disk is filled only after the screen has activated and read the databases, and it is
        // freed right after the click. Only the commit meets the full disk, and the later reads
        // work.
        disk.Fill();
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        disk.Free();
        EXPECT_EQ(screen.ModalResult(), forms::mrOk);
        const std::vector<std::string> boxes = BoxTexts();
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        // The Level III box is expected first and the EQC box second.
        const std::pair<std::string, std::string> expected[] = {{level3Note, level3},
                                                                {eqcNote, eqc}};
        for (size_t k = 0; k < 2; ++k) {
            const auto& [note, file] = expected[k];
            // rfind with position 0 checks for a prefix: it returns 0 only when the box starts
            // with note, blank line, file and ": ".
            EXPECT_EQ(boxes[k].rfind(note + "\n\n" + file + ": ", 0), 0u) << boxes[k];
            // The "disk is full" reason is checked only when the full disk is really mounted;
            // otherwise the failure reason may be worded differently.
            if (disk.Mounted()) {
                // The folder is the file's path up to its last '/', for example
                // program/drive_c/fate/datafile for the Level III file.
                const std::string folder = file.substr(0, file.rfind('/'));
                EXPECT_NE(boxes[k].find("\nThe disk of " + folder + " is full: free some space"),
                          std::string::npos)
                    << boxes[k];
            }
            // The last line of each box must name the model stored unticked.
            EXPECT_EQ(boxes[k].substr(boxes[k].rfind('\n') + 1),
                      std::string("The case was stored without the ") +
                          (k == 0 ? "LevelIII" : "EQC") + " model.");
        }
        // Both outside-model flags are cleared and nothing else was ticked, so every flag is 0.
        EXPECT_EQ(Row("abc,1").MODGUYS, "000000000");
        EXPECT_EQ(EqcSelected, 0);
        EXPECT_EQ(Level3Selected, 0);
        EXPECT_EQ(Rows(level3), 0);
        EXPECT_EQ(Rows(eqc), 0);
    }
}

// A half-life that is no number, in a text only the models' databases take, refuses the commit
// before anything is written or stored, as any other text that is no number does; corrected, the
// commit writes both databases.
TEST_F(FateDatabasesTest, AHalfLifeThatIsNoNumberStopsTheCommit) {
    CopyShippedDatabases();
    AddModelChemical("Styrene");
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // Typed key by key and left with Tab, so the field's own exit handling runs before the commit.
    QTest::mouseClick(screen.SoilHalfLife, Qt::LeftButton);
    screen.SoilHalfLife->selectAll();
    // "1e" starts like a number in exponent form but has no exponent digits.
    QTest::keyClicks(screen.SoilHalfLife, "1e");
    QTest::keyClick(screen.SoilHalfLife, Qt::Key_Tab);
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    EXPECT_EQ(
        BoxTexts(),
        (std::vector<std::string>{"Soil half life: \"1e\" is not a number. Please correct it."}));
    EXPECT_NE(screen.ModalResult(), forms::mrOk);
    EXPECT_EQ(Rows(program / "datafile/l3data.mdb"), 0);
    EXPECT_EQ(Rows(program / "chemdata.mdb"), 0);
    // The case is not stored either: the flags keep both outside models ticked.
    EXPECT_EQ(Row("abc,1").MODGUYS, "000011000");

    QTest::mouseClick(screen.SoilHalfLife, Qt::LeftButton);
    screen.SoilHalfLife->selectAll();
    // "1e3" is read as 1000. The value is written to HLSoil_h in Level III and to SoilHL_h in EQC.
    QTest::keyClicks(screen.SoilHalfLife, "1e3");
    QTest::keyClick(screen.SoilHalfLife, Qt::Key_Tab);
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    EXPECT_DOUBLE_EQ(Field(program / "datafile/l3data.mdb", "Styrene", "HLSoil_h").toDouble(),
                     1000);
    EXPECT_DOUBLE_EQ(Field(program / "chemdata.mdb", "Styrene", "SoilHL_h").toDouble(), 1000);
    EXPECT_EQ(Row("abc,1").MODGUYS, "000011000");
}

}  // namespace
