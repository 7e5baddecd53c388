// Tables we write read correctly with an independent reader (dbfread), and tables written by
// shapelib's command-line tools read correctly with ours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/tables/create.h"
#include "platform/tables/table.h"
#include "tests/platform/tables/table_fixture.h"

namespace {

using tables::Table;
using tables_test::MakeTable;
using tables_test::ReadBytes;
using tables_test::RunCommand;
using tables_test::ScratchFolder;
using tables_test::WriteBytes;

std::string DbfreadLines(const std::string& path) {
    int status = -1;
    std::string out = RunCommand("/usr/bin/python3 " OMBRIX_SOURCE_DIR
                                 "/tests/platform/tables/read_with_dbfread.py " +
                                     path + " 2>&1",
                                 &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

class WrittenByUs : public ::testing::TestWithParam<tables::DbfVersion> {};

TEST_P(WrittenByUs, EveryFieldTypeAndMemosReadBackWithDbfread) {
    ScratchFolder folder;
    std::string path = folder.Path("types.dbf");
    MakeTable(path, "NAME C 20\nQTY N 8 2\nCOUNT N 5 0\nRATE F 12 4\nOK L 1\nDAY D 8\nNOTE M 10\n",
              {}, GetParam());
    Table table;
    table.Open(path);
    table.Append();
    table.SetString("NAME", "Café – “quoted”");  // Windows-1252 has the dash and quotes
    table.SetFloat("QTY", 2.5);
    table.SetInteger("COUNT", -42);
    table.SetFloat("RATE", -0.125);
    table.SetBoolean("OK", true);
    table.SetString("DAY", "20040105");
    table.SetString("NOTE", "line one\r\nline two, with ½");
    table.Post();
    table.Append();  // a row left blank
    table.Post();
    table.Append();
    table.SetString("NAME", "long memo");
    table.SetBoolean("OK", false);
    table.SetString("NOTE", "½" + std::string(700, 'x'));
    table.Post();
    table.First();
    table.Edit();  // a memo rewritten with a shorter text
    table.SetString("NOTE", "short");
    table.Post();
    table.Close();

    std::string expected =
        R"({"COUNT": -42, "DAY": "2004-01-05", "NAME": "Café – “quoted”", "NOTE": "short", "OK": true, "QTY": 2.5, "RATE": -0.125})"
        "\n"
        R"({"COUNT": null, "DAY": null, "NAME": "", "NOTE": null, "OK": null, "QTY": null, "RATE": null})"
        "\n"
        R"({"COUNT": null, "DAY": null, "NAME": "long memo", "NOTE": "½)" +
        std::string(700, 'x') +
        R"(", "OK": false, "QTY": null, "RATE": null})"
        "\n";
    EXPECT_EQ(DbfreadLines(path), expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, WrittenByUs,
                         ::testing::Values(tables::DbfVersion::DBase3, tables::DbfVersion::DBase4));

// Numbers in fixed and exponent forms read back from our tables by dbfread as the same doubles
// we read, and within the precision the field's width allows.
TEST(WrittenByUsNumbers, ExponentFormsReadTheSameWithDbfread) {
    ScratchFolder folder;
    std::string path = folder.Path("numbers.dbf");
    MakeTable(path, "WIDE N 20 10\nMONEY N 8 2\n", {});
    const std::vector<std::pair<double, double>> values = {
        {1e-20, -0.001},
        {1.2345678901e-20, 123456.5},
        {1.0 / 3, 1e30},
        {-1.7976931348623157e308, 12345.678},
        {6.02214076e23, -2.5},
        {-4.5e-7, 0.004},
        {123456789012.5, 1234567.89},
    };
    Table table;
    table.Open(path);
    for (const auto& [wide, money] : values) {
        table.Append();
        table.SetFloat("WIDE", wide);
        table.SetFloat("MONEY", money);
        table.Post();
    }
    table.Close();

    int status = -1;
    std::string out = RunCommand(
        "/usr/bin/python3 -c \"import dbfread, sys\n"
        "for r in dbfread.DBF(sys.argv[1]): print(repr(float(r['WIDE'])), "
        "repr(float(r['MONEY'])))\" " +
            path + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << out;
    std::istringstream lines(out);
    table.Open(path);
    for (const auto& [wide, money] : values) {
        SCOPED_TRACE(testing::Message() << wide << " " << money);
        std::string wideText, moneyText;
        ASSERT_TRUE(lines >> wideText >> moneyText) << out;
        EXPECT_EQ(table.AsFloat("WIDE"), std::strtod(wideText.c_str(), nullptr));
        EXPECT_EQ(table.AsFloat("MONEY"), std::strtod(moneyText.c_str(), nullptr));
        EXPECT_LE(std::fabs(table.AsFloat("WIDE") - wide), 5e-12 * std::fabs(wide));
        table.Next();
    }
}

TEST(WrittenByShapelib, TablesFromDbfcreateAndDbfaddReadWithOurs) {
    ScratchFolder folder;
    std::string path = folder.Path("shp.dbf");
    int status = -1;
    RunCommand("dbfcreate " + path + " -s NAME 20 -n VAL 10 3 -n CNT 5 0 && " + "dbfadd " + path +
                   " \"$(printf 'Caf\\351')\" 1.5 42 && " + "dbfadd " + path + " '' '' '' && " +
                   "dbfadd " + path + " 'second' -12345.678 -7",
               &status);
    ASSERT_EQ(status, 0);
    Table table;
    table.Open(path);
    ASSERT_EQ(table.RecordCount(), 3u);
    EXPECT_EQ(table.AsString("NAME"), "Café");
    EXPECT_DOUBLE_EQ(table.AsFloat("VAL"), 1.5);
    EXPECT_EQ(table.AsInteger("CNT"), 42);
    table.Next();  // shapelib writes empty numbers as asterisks
    EXPECT_TRUE(table.IsNull("NAME"));
    EXPECT_TRUE(table.IsNull("VAL"));
    EXPECT_EQ(table.AsFloat("VAL"), 0);
    table.Next();
    EXPECT_EQ(table.AsString("NAME"), "second");
    EXPECT_DOUBLE_EQ(table.AsFloat("VAL"), -12345.678);
    EXPECT_EQ(table.AsInteger("CNT"), -7);

    // Rows we add to shapelib's table read back with shapelib's own dumper.
    table.SetIndex("NAME");
    table.Append();
    table.SetString("NAME", "ours");
    table.SetFloat("VAL", 0.25);
    table.Post();
    table.Close();
    std::string dump = RunCommand("dbfdump " + path + " | tail -1");
    EXPECT_NE(dump.find("ours"), std::string::npos) << dump;
    EXPECT_NE(dump.find("0.250"), std::string::npos) << dump;
}

// The header names code page 1252 itself (language byte 0x03), so a reader that decodes by that
// byte reads accented text right whatever its own code page; a table of another writer that puts
// 0x57 ("the reader's ANSI code page") reads alike with ours. dbfread picks its decoding from the
// byte when given none.
TEST(LanguageByte, TablesNameCodePage1252AndTablesWith0x57ReadAlike) {
    ScratchFolder folder;
    std::string path = folder.Path("accents.dbf");
    MakeTable(path, "NAME C 20\nNOTE M 10\n", {});
    Table table;
    table.Open(path);
    table.Append();
    table.SetString("NAME", "Café ½ – naïve");
    table.SetString("NOTE", "Grüße");
    table.Post();
    table.Close();
    const std::string script =
        "import dbfread,sys\n"
        "t=dbfread.DBF(sys.argv[1])\n"
        "print(hex(t.header.language_driver), t.encoding)\n"
        "for r in t: print(r['NAME'], r['NOTE'])\n";
    int status = -1;
    std::string out =
        RunCommand("/usr/bin/python3 -c \"" + script + "\" " + path + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "0x3 cp1252\nCafé ½ – naïve Grüße\n");

    for (unsigned char byte : {0x03, 0x57}) {
        SCOPED_TRACE(int(byte));
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fseek(file, 29, SEEK_SET);
        std::fputc(byte, file);
        std::fclose(file);
        Table other;
        other.Open(path);
        other.First();
        EXPECT_EQ(other.AsString("NAME"), "Café ½ – naïve");
        EXPECT_EQ(other.AsString("NOTE"), "Grüße");
        other.Close();
    }
}

// A table another writer left with 0x57 names code page 1252 from its next store on, an edited
// row or an appended one, and dbfread then decodes it as 1252 by the byte alone; opening and
// reading write nothing, and a table naming another code page keeps its byte.
TEST(LanguageByte, ATableWith0x57Gets0x03AtItsNextStore) {
    const auto languageByte = [](const std::string& path) {
        return static_cast<unsigned char>(ReadBytes(path).at(29));
    };
    const auto setLanguageByte = [](const std::string& path, unsigned char byte) {
        std::string bytes = ReadBytes(path);
        bytes[29] = static_cast<char>(byte);
        WriteBytes(path, bytes);
    };
    const struct {
        const char* store;
        unsigned char before;
        unsigned char after;
        std::function<void(Table&)> write;
    } cases[] = {
        {"only read", 0x57, 0x57, [](Table& t) { t.AsString("NAME"); }},
        {"a row edited", 0x57, 0x03,
         [](Table& t) {
             t.Edit();
             t.SetString("NAME", "Grüße");
             t.Post();
         }},
        {"a row appended", 0x57, 0x03,
         [](Table& t) {
             t.Append();
             t.SetString("NAME", "Grüße");
             t.Post();
         }},
        {"another code page named, a row edited", 0x01, 0x01,
         [](Table& t) {
             t.Edit();
             t.SetString("NAME", "plain");
             t.Post();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        ScratchFolder folder;
        const std::string path = folder.Path("other.dbf");
        MakeTable(path, "NAME C 20\n", {{"Café"}});
        setLanguageByte(path, c.before);
        Table table;
        table.Open(path);
        table.First();
        c.write(table);
        table.Close();
        EXPECT_EQ(languageByte(path), c.after);
    }
    ScratchFolder folder;
    const std::string path = folder.Path("stored.dbf");
    MakeTable(path, "NAME C 20\n", {{"Café"}});
    setLanguageByte(path, 0x57);
    Table table;
    table.Open(path);
    table.First();
    table.Edit();
    table.SetString("NAME", "Grüße");
    table.Post();
    table.Close();
    int status = -1;
    const std::string out = RunCommand(
        "/usr/bin/python3 -c \"import dbfread,sys\nt=dbfread.DBF(sys.argv[1])\n"
        "print(t.encoding, [r['NAME'] for r in t])\" " +
            path + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "cp1252 ['Grüße']\n");
}

// A store writes a memo only when its text changed: storing a row again with the same text (or
// again empty) leaves the memo file as long as it was, whichever way the text is given; a changed
// text gets a new block, which the record points at when it is read back independently.
TEST(MemoWrites, OnlyAChangedTextGrowsTheMemoFile) {
    ScratchFolder folder;
    std::string path = folder.Path("memos.dbf");
    std::string memo = folder.Path("memos.dbt");
    MakeTable(path, "NAME C 10\nNOTE M 10\nOTHER M 10\n", {});
    Table table;
    table.Open(path);
    table.Append();
    table.SetString("NAME", "one");
    table.SetString("NOTE", "kept text");
    table.Post();
    table.Close();
    struct Store {
        const char* what;
        std::function<void(Table&)> set;
        bool grows;
        const char* note;  // as dbfread reads it afterwards
    };
    const std::vector<Store> stores = {
        {"the same text", [](Table& t) { t.SetString("NOTE", "kept text"); }, false, "kept text"},
        {"the same text and an empty memo left empty",
         [](Table& t) {
             t.SetString("NOTE", "kept text");
             t.SetNull("OTHER");
         },
         false, "kept text"},
        {"the same text through the raw record",
         [](Table& t) {
             t.SetRecordBytes(t.RecordBytes());
             t.SetString("NOTE", "kept text");
         },
         false, "kept text"},
        {"a text one letter longer", [](Table& t) { t.SetString("NOTE", "kept texts"); }, true,
         "kept texts"},
        {"the text before, again", [](Table& t) { t.SetString("NOTE", "kept text"); }, true,
         "kept text"},
        {"the same text once more", [](Table& t) { t.SetString("NOTE", "kept text"); }, false,
         "kept text"},
        {"the text emptied", [](Table& t) { t.SetNull("NOTE"); }, false, "None"},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.what);
        const auto before = std::filesystem::file_size(memo);
        table.Open(path);
        table.First();
        table.Edit();
        store.set(table);
        table.Post();
        table.Close();
        const auto after = std::filesystem::file_size(memo);
        if (store.grows) {
            EXPECT_GT(after, before);
        } else {
            EXPECT_EQ(after, before);
        }
        const std::string line = DbfreadLines(path);
        const std::string expected = std::string(store.note) == "None"
                                         ? std::string("null")
                                         : "\"" + std::string(store.note) + "\"";
        EXPECT_NE(line.find("\"NOTE\": " + expected + ","), std::string::npos) << line;
    }
}

}  // namespace
