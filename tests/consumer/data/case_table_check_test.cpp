// The check of a table a person names for a case save: fit only with the case table's fields in
// their order, and every other file refused with the reason, a pipe among them without waiting.
#include "consumer/data/case_table_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/consumer/data/table_fixture.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/fed_pipe.h"
#include "tests/support/flipping_name.h"

namespace {

using consumer_test::Field;
using consumer_test::MakeTable;

std::vector<tables::FieldDef> CaseFields() {
    return {Field("CASEID", 'C', 20), Field("YEARS", 'N', 6, 2), Field("COMMENTS", 'M', 10)};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CaseTableCheckTest, EachKindOfNamedFileGetsItsAnswer) {
    TempFolder dir;
    MakeTable(dir.path(), "empty", CaseFields(), {});
    MakeTable(dir.path(), "cases", CaseFields(), {{"lotion", "2.5"}});
    MakeTable(dir.path(), "renamed",
              {Field("CASEID", 'C', 20), Field("YEAR", 'N', 6, 2), Field("COMMENTS", 'M', 10)}, {});
    MakeTable(dir.path(), "retyped",
              {Field("CASEID", 'C', 20), Field("YEARS", 'C', 6), Field("COMMENTS", 'M', 10)}, {});
    MakeTable(dir.path(), "fewer", {Field("CASEID", 'C', 20)}, {});
    WriteBytes(dir / "text.dbf", "not a table at all, only some words of text\n");
    std::string table;
    {
        std::ifstream in(dir / "cases.dbf", std::ios::binary);
        table.assign(std::istreambuf_iterator<char>(in), {});
    }
    WriteBytes(dir / "cut.dbf", table.substr(0, 40));
    FedPipe pipe(dir / "pipe.dbf", table);
    ASSERT_TRUE(pipe.Made());

    const std::string unreadable = "It cannot be read as a table: ";
    struct Case {
        const char* file;
        std::string answer;
    };
    const Case cases[] = {
        {"cases.dbf", ""},
        {"empty.dbf", ""},
        {"renamed.dbf",
         "It does not hold the fields of a case table (field 2 is YEAR (N), not YEARS (N))."},
        {"retyped.dbf",
         "It does not hold the fields of a case table (field 2 is YEARS (C), not YEARS (N))."},
        {"fewer.dbf", "It does not hold the fields of a case table."},
        {"missing.dbf", unreadable + "it cannot be opened."},
        {"pipe.dbf", unreadable + "it is not a plain file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(consumer::CaseTableProblem(dir / c.file, dir / "empty.dbf"), c.answer);
    }
    for (const char* damaged : {"text.dbf", "cut.dbf"}) {
        SCOPED_TRACE(damaged);
        EXPECT_EQ(consumer::CaseTableProblem(dir / damaged, dir / "empty.dbf").rfind(unreadable, 0),
                  0u);
    }
    EXPECT_FALSE(pipe.Fed());
    EXPECT_EQ(
        consumer::CaseTableProblem(dir / "cases.dbf", dir / "gone.dbf"),
        "The empty case table " + (dir / "gone.dbf") + " cannot be read: it cannot be opened.");
}

// A pipe given the table's name after the person chose it: the check refuses it at once, as it
// does a pipe that stood there from the start, and never waits for a writer.
TEST(CaseTableCheckTest, APipeSwappedInBeforeTheOpenIsRefusedWithoutWaiting) {
    TempFolder dir;
    MakeTable(dir.path(), "empty", CaseFields(), {});
    MakeTable(dir.path(), "cases", CaseFields(), {{"lotion", "2.5"}});
    std::string table;
    {
        std::ifstream in(dir / "cases.dbf", std::ios::binary);
        table.assign(std::istreambuf_iterator<char>(in), {});
    }
    FlippingName name(dir / "flip.dbf", dir / "pipe", table);
    ASSERT_TRUE(name.Made());
    std::set<std::string> answers;
    EXPECT_FALSE(name.AnyReadWaited(
        [&] { answers.insert(consumer::CaseTableProblem(dir / "flip.dbf", dir / "empty.dbf")); }));
    for (const std::string& answer : answers)
        EXPECT_TRUE(answer.empty() ||
                    answer == "It cannot be read as a table: it is not a plain file.")
            << answer;
}

}  // namespace
