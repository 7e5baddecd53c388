// The test's own dBASE reader on a table made byte by byte: live rows only, cells trimmed, and a
// clear reason for a file that is cut short.
#include <gtest/gtest.h>

#include "tests/consumer/stateful/dbf_rows.h"

namespace consumer_stateful {
namespace {

const std::string kCorpus = OMBRIX_SOURCE_DIR "/tests/fuzz/test_dbf_reader/corpus/";

TEST(TestDbfReader, ReadsTheLiveRowsOfATableMadeByHand) {
    const std::string bytes = FileBytes(kCorpus + "two-rows-one-deleted").value();
    const DbfTable table = ParseDbf(bytes);
    EXPECT_EQ(table.error, "");
    ASSERT_EQ(table.fields.size(), 2u);
    EXPECT_EQ(table.fields[1].name, "YEARS");
    EXPECT_EQ(table.fields[1].type, 'N');
    const std::vector<std::vector<std::string>> rows = {{"EX-0001", "12.5"}, {"EX-0002", "7.0"}};
    EXPECT_EQ(table.rows, rows);
    // Cut inside the last record: the reader says so instead of reading past the end.
    EXPECT_NE(ParseDbf(bytes.substr(0, bytes.size() - 5)).error, "");
    EXPECT_EQ(Utf8OfWindows1252("\x80\xe9"), "\xe2\x82\xac\xc3\xa9");
}

}  // namespace
}  // namespace consumer_stateful
