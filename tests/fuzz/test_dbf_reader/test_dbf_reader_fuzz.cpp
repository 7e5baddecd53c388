// Fuzz target: the stateful test's own dBASE reader, which reads every table the consumer program
// writes. Whatever the bytes, it returns rows whose cells lie inside the file, or says why not.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/consumer/stateful/dbf_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const consumer_stateful::DbfTable table = consumer_stateful::ParseDbf(bytes);
    size_t cells = 0;
    for (const auto& row : table.rows) {
        if (row.size() != table.fields.size())
            std::abort();
        for (const std::string& cell : row)
            cells += cell.size();
    }
    if (cells > size)
        std::abort();
    return 0;
}
