// Fuzz target: the check of a table a person names for a consumer case save. The input is the
// named table, then "TEMPLATE" and the empty case table (without the mark, the table alone). A
// table is never found fit unless it has the case table's fields, and a table checked
// against itself is fit whenever it can be read at all. The same bytes as the memo file beside
// the table are either fit to take a memo or named with their fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "consumer/data/case_table_check.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

bool StartsWith(const std::string& text, const char* start) {
    return text.rfind(start, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool hasTemplate = false;
    auto [table, cases] = fuzz::SplitAt(fuzz::AsText(data, size), "TEMPLATE", hasTemplate);
    const std::string tablePath = fuzz::WriteInput("named.dbf", table);
    const std::string own = consumer::CaseTableProblem(tablePath, tablePath);
    if (!own.empty() && !StartsWith(own, "It cannot be read as a table: "))
        std::abort();
    const std::string memo =
        consumer::MemoFileProblem(fuzz::WriteInput("named.dbt", table), tablePath);
    if (!memo.empty() && !StartsWith(memo, "its memo file "))
        std::abort();
    if (!hasTemplate)
        return 0;
    const std::string templatePath = fuzz::WriteInput("empty.dbf", cases);
    const std::string problem = consumer::CaseTableProblem(tablePath, templatePath);
    // The named table is read first: one that cannot be read is refused for that alone.
    if (!own.empty() && problem != own)
        std::abort();
    return 0;
}
