// Fate-model databases: shipped files, rows found without regard to case, whole-row posts.
#include "platform/fatedb/chemicals_table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/files.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/command_output.h"

namespace {

const char* kSchema =
    "CREATE TABLE Chemicals (ChemName TEXT, Type INTEGER, MW REAL, LogKow REAL);"
    "CREATE TABLE Other (X REAL)";

std::string ShippedFile(const std::string& relative) {
    return std::string(OMBRIX_PROGRAM_DIR) + "/" + relative;
}

// Runs Debian's Python over the database and returns what it prints: an independent reader.
std::string PythonRead(const std::string& file, const std::string& sql) {
    const std::string command =
        "/usr/bin/python3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]);"
        "print(repr(c.execute(sys.argv[2]).fetchall()))\" '" +
        file + "' \"" + sql + "\"";
    return test_support::CommandOutput(command);
}

class ChemicalsTableTest : public ::testing::Test {
  protected:
    void SetUp() override { fatedb::CreateDatabase(file, kSchema); }
    TempFolder dir;
    std::string file = dir / "chem.mdb";
};

TEST(ShippedFateDatabases, BothAreEmptyWithTheFieldsTheScreenWrites) {
    struct Case {
        const char* file;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"datafile/l3data.mdb",
         {"ChemName",   "Type",         "MW",       "S",         "VP",        "LogKow",
          "MP",         "PropertyTemp", "HLAir_h",  "HLWater_h", "HLSoil_h",  "HLSed_h",
          "HLSusSed_h", "HLFish_h",     "HLAer_h",  "Kaw",       "Ksoil_wat", "Ksed_wat",
          "Kpart_wat",  "BCF_Fish",     "Kaer_wat", "KWat_Air",  "KSoil_air", "KSed_Air",
          "Kpart_Air",  "KFish_Air",    "KAer_Air"}},
        {"chemdata.mdb",
         {"ChemName", "Type",         "MW",       "S",         "VP",        "LogKow",
          "MP",       "PropertyTemp", "AirHL_h",  "WatHL_k",   "SoilHL_h",  "SedHL_h",
          "Kaw",      "Ksoil_wat",    "Ksed_wat", "Kpart_wat", "BCF_Fish",  "Kaer_wat",
          "KWat_Air", "KSoil_air",    "KSed_Air", "Kpart_Air", "KFish_Air", "KAer_Air"}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Written on a copy, so that the shipped file stays empty.
        ASSERT_TRUE(sys::CopyBytes(ShippedFile(c.file), dir / "copy.mdb"));
        fatedb::Database db;
        db.Open(dir / "copy.mdb");
        fatedb::Table table(db);
        table.Open("Chemicals");
        EXPECT_EQ(table.RowCount(), 0);
        table.Append();
        for (const char* field : c.fields) {
            table.SetDouble(field, 1.0);
        }
        table.SetText("ChemName", "probe");
        EXPECT_NO_THROW(table.Post());  // every field exists
    }
}

TEST_F(ChemicalsTableTest, LocateIgnoresLetterCaseAndUpdatesTheRowFound) {
    fatedb::Database db;
    db.Open(file);
    fatedb::Table table(db);
    table.Open("Chemicals");
    ASSERT_FALSE(table.Locate("ChemName", "Benzene"));
    table.Append();
    table.SetText("ChemName", "Benzene");
    table.SetInteger("Type", 1);
    table.SetDouble("MW", 78.11);
    table.Post();

    ASSERT_TRUE(table.Locate("ChemName", "bENZENE"));
    table.SetDouble("MW", 78.5);
    table.SetDouble("LogKow", -1.25);
    table.Post();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Value("ChemName").toString().toStdString(), "Benzene");
    EXPECT_DOUBLE_EQ(table.Value("MW").toDouble(), 78.5);
    EXPECT_EQ(table.Value("Type").toInt(), 1);  // untouched by the second post
    db.Close();

    EXPECT_EQ(PythonRead(file, "select ChemName, Type, MW, LogKow from Chemicals"),
              "[('Benzene', 1, 78.5, -1.25)]\n");
}

TEST_F(ChemicalsTableTest, AFieldTheTableLacksWritesNothingOfThePost) {
    fatedb::Database db;
    db.Open(file);
    fatedb::Table table(db);
    table.Open("Chemicals");
    table.Append();
    table.SetText("ChemName", "x");
    table.SetDouble("NoSuchField", 2.0);
    EXPECT_THROW(table.Post(), fatedb::FateDbError);
    EXPECT_EQ(table.RowCount(), 0);

    table.Append();
    table.SetText("ChemName", "x");
    table.SetDouble("MW", 10);
    table.Post();
    ASSERT_TRUE(table.Locate("ChemName", "X"));
    table.SetDouble("MW", 20);
    table.SetDouble("Missing", 1);
    EXPECT_THROW(table.Post(), fatedb::FateDbError);
    ASSERT_TRUE(table.Locate("ChemName", "x"));
    EXPECT_DOUBLE_EQ(table.Value("MW").toDouble(), 10.0);
}

TEST(FateDatabaseFailures, MissingFileGarbageFileOrMissingTableThrow) {
    TempFolder dir;
    fatedb::Database db;
    EXPECT_THROW(db.Open(dir / "missing.mdb"), fatedb::FateDbError);
    EXPECT_FALSE(sys::FileExists(dir / "missing.mdb"));  // never created by the attempt

    ASSERT_TRUE(sys::WriteWholeFile(dir / "garbage.mdb", std::string(4096, 'x')));
    EXPECT_THROW(db.Open(dir / "garbage.mdb"), fatedb::FateDbError);
    EXPECT_FALSE(db.IsOpen());

    fatedb::CreateDatabase(dir / "other.mdb", "CREATE TABLE Other (X REAL)");
    db.Open(dir / "other.mdb");
    fatedb::Table table(db);
    EXPECT_THROW(table.Open("Chemicals"), fatedb::FateDbError);
}

TEST(FateDatabaseFailures, SystemPathsWithBackslashesAndAnyCaseReachTheFile) {
    TempFolder dir;
    ASSERT_TRUE(sys::MakeFolder(dir / "datafile"));
    fatedb::CreateDatabase(dir / "datafile/l3data.mdb", kSchema);
    fatedb::Database db;
    EXPECT_NO_THROW(db.Open(dir.path() + "\\DataFile\\L3DATA.mdb"));
}

// Writes a database with SQLite's own interface: statements our layer cannot make (views,
// triggers), and rows made by a recursive statement.
void MakeDatabase(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// A table of the numbers 1 to n: joined with itself, it makes n * n rows.
std::string BigTable(int n) {
    return "CREATE TABLE big(x);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(n) + ") INSERT INTO big SELECT i FROM n;";
}

// A damaged or hostile file can make a statement's work endless (a view or a trigger that joins a
// table with itself): each is stopped with a message naming the file, and a stopped post writes
// nothing. A real table of many chemicals is read to its end.
TEST(FateDatabaseFailures, AStatementThatWorksWithoutEndIsStopped) {
    struct Case {
        const char* name;
        std::string sql;
        std::function<void(fatedb::Table&)> step;
    };
    const std::string chemicals = "CREATE TABLE Chemicals (ChemName TEXT, Type INTEGER, MW REAL);";
    const Case cases[] = {
        {"a view for the table",
         BigTable(3000) + "CREATE VIEW Chemicals AS SELECT a.x AS ChemName, 1 AS Type, 2.0 AS MW"
                          "  FROM big a, big b;",
         [](fatedb::Table& t) { t.Locate("ChemName", "benzene"); }},
        {"a trigger on a new row",
         BigTable(10000) + chemicals +
             "CREATE TABLE log(n);"
             "CREATE TRIGGER slow AFTER INSERT ON Chemicals BEGIN"
             "  INSERT INTO log SELECT count(*) FROM big a, big b; END;",
         [](fatedb::Table& t) {
             t.Append();
             t.SetText("ChemName", "benzene");
             t.Post();
         }},
        {"a trigger on a changed row",
         BigTable(10000) + chemicals +
             "INSERT INTO Chemicals VALUES ('benzene', 1, 78.1);"
             "CREATE TABLE log(n);"
             "CREATE TRIGGER slow AFTER UPDATE ON Chemicals BEGIN"
             "  INSERT INTO log SELECT count(*) FROM big a, big b; END;",
         [](fatedb::Table& t) {
             ASSERT_TRUE(t.Locate("ChemName", "BENZENE"));
             t.SetDouble("MW", 99.0);
             t.Post();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string file = dir / "chem.mdb";
        MakeDatabase(file, c.sql.c_str());
        fatedb::Database db;
        db.Open(file);
        fatedb::Table table(db);
        table.Open("Chemicals");
        try {
            c.step(table);
            ADD_FAILURE() << "the statement was not stopped";
        } catch (const fatedb::FateDbError& error) {
            EXPECT_NE(std::string(error.what()).find(file + ": "), std::string::npos);
            EXPECT_NE(std::string(error.what()).find("was stopped"), std::string::npos)
                << error.what();
        }
        db.Close();
        // Nothing of the stopped post reached the file (read by another reader).
        const std::string rows = PythonRead(file, "SELECT ChemName, MW FROM Chemicals LIMIT 2");
        if (std::string(c.name) != "a view for the table") {
            EXPECT_EQ(rows, std::string(c.name) == "a trigger on a new row"
                                ? "[]\n"
                                : "[('benzene', 78.1)]\n");
        }
    }

    TempFolder dir;
    const std::string file = dir / "many.mdb";
    MakeDatabase(
        file, (chemicals + "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                           "  WHERE i < 50000) INSERT INTO Chemicals SELECT 'c' || i, 1, i FROM n;")
                  .c_str());
    fatedb::Database db;
    db.Open(file);
    fatedb::Table table(db);
    table.Open("Chemicals");
    EXPECT_TRUE(table.Locate("ChemName", "C50000"));
    EXPECT_EQ(table.Value("MW").toDouble(), 50000.0);
    EXPECT_EQ(table.RowCount(), 50000);
}

// A statement stopped for its work leaves the database usable: a table opened after it, on the
// same connection, is found with every field, even one whose description takes its reader more
// than one check's worth of work (many fields), and a row is written to it.
TEST(FateDatabaseFailures, ATableOpensAfterAStoppedStatement) {
    std::string wide = "CREATE TABLE Wide (ChemName TEXT";
    for (int i = 0; i < 300; ++i)
        wide += ", F" + std::to_string(i) + " REAL";
    wide += ");";
    TempFolder dir;
    const std::string file = dir / "chem.mdb";
    MakeDatabase(file, (BigTable(3000) +
                        "CREATE VIEW Chemicals AS SELECT a.x AS ChemName FROM big a, big b;" + wide)
                           .c_str());
    fatedb::Database db;
    db.Open(file);
    fatedb::Table view(db);
    view.Open("Chemicals");
    EXPECT_THROW(view.Locate("ChemName", "benzene"), fatedb::FateDbError);
    fatedb::Table table(db);
    ASSERT_NO_THROW(table.Open("Wide"));
    table.Append();
    table.SetText("ChemName", "benzene");
    table.SetDouble("F299", 78.1);
    ASSERT_NO_THROW(table.Post());
    db.Close();
    EXPECT_EQ(PythonRead(file, "SELECT ChemName, F299 FROM Wide"), "[('benzene', 78.1)]\n");
}

}  // namespace
