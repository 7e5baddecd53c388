// Fuzz target: the stateful test's own dBASE reader over outside bytes, every field of every row
// read as text and as a number.
#include <cstdint>
#include <string_view>

#include "tests/stateful/dbf_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<stateful::DbfTable> table = stateful::ParseDbf(bytes, &why);
    if (!table)
        return 0;
    for (const stateful::DbfRow& row : table->rows) {
        for (const stateful::DbfField& field : table->fields)
            (void)stateful::FieldNumber(row, field.name);
    }
    return 0;
}
