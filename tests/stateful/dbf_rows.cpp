// A small reader of dBASE III table bytes of the test's own.
#include "tests/stateful/dbf_rows.h"

#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>

namespace stateful {

namespace {

// A dBASE III file opens with a 32-byte header, followed by one 32-byte descriptor per field.
constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;

// Reading through unsigned char keeps bytes above 0x7F from sign-extending when they are shifted
// into the multi-byte counts below.
unsigned Byte(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Only spaces are trimmed, and a field of all spaces yields "".
std::string Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return "";
    size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Always returns false, so callers can write `return Fail(...)`.
bool Fail(std::string* why, const char* reason) {
    if (why)
        *why = reason;
    return false;
}

// Walks the descriptors from offset 32 until the 0x0D terminator or the header's end; in each, the
// name is the first 11 bytes up to a NUL, the type is byte 11, the width byte 16 and the decimals
// byte 17.
bool ReadFields(std::string_view bytes, size_t headerLength, DbfTable& table, std::string* why) {
    for (size_t at = kHeaderSize; at < headerLength && bytes[at] != '\x0d'; at += kDescriptorSize) {
        if (at + kDescriptorSize > headerLength)
            return Fail(why, "a field descriptor runs past the header");
        DbfField field;
        std::string_view name = bytes.substr(at, 11);
        field.name = std::string(name.substr(0, name.find('\0')));
        field.type = bytes[at + 11];
        field.width = int(Byte(bytes, at + 16));
        field.decimals = int(Byte(bytes, at + 17));
        if (field.width == 0)
            return Fail(why, "a field of no width");
        table.fields.push_back(field);
    }
    return true;
}

}  // namespace

std::optional<DbfTable> ParseDbf(std::string_view bytes, std::string* why) {
    if (bytes.size() < kHeaderSize) {
        Fail(why, "shorter than a header");
        return std::nullopt;
    }
    // The record count, header length and record length are little-endian.
    const size_t count =
        Byte(bytes, 4) | Byte(bytes, 5) << 8 | Byte(bytes, 6) << 16 | size_t(Byte(bytes, 7)) << 24;
    const size_t headerLength = Byte(bytes, 8) | Byte(bytes, 9) << 8;
    const size_t recordLength = Byte(bytes, 10) | Byte(bytes, 11) << 8;
    // The header needs at least its 32 bytes plus the terminator byte.
    if (headerLength > bytes.size() || headerLength < kHeaderSize + 1) {
        Fail(why, "the header length runs past the file");
        return std::nullopt;
    }
    DbfTable table;
    if (!ReadFields(bytes, headerLength, table, why))
        return std::nullopt;
    // Starts at 1 for each record's deletion flag byte, so fields of widths 10 and 8 need a record
    // length of 19.
    size_t width = 1;
    for (const DbfField& field : table.fields)
        width += size_t(field.width);
    if (width != recordLength) {
        Fail(why, "the record length is not the sum of the fields");
        return std::nullopt;
    }
    // The record length equals width, which is at least 1, so the division is never by zero and it
    // avoids multiplying count by the record length.
    if (count > (bytes.size() - headerLength) / recordLength) {
        Fail(why, "the record count runs past the file");
        return std::nullopt;
    }
    for (size_t n = 0; n < count; ++n) {
        const size_t start = headerLength + n * recordLength;
        // A '*' flag marks a deleted record, which is left out.
        if (bytes[start] == '*')
            continue;
        DbfRow row;
        size_t at = start + 1;
        for (const DbfField& field : table.fields) {
            // When two fields share a name, the later one's text replaces the earlier one in the
            // row.
            row[field.name] = Trimmed(bytes.substr(at, size_t(field.width)));
            at += size_t(field.width);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// An unreadable file gives "", which ParseDbf then rejects as shorter than a header.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<double> FieldNumber(const DbfRow& row, const std::string& name) {
    auto found = row.find(name);
    if (found == row.end())
        return std::nullopt;
    const std::string& text = found->second;
    if (text.empty())
        return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Text with anything after the number, such as "1.5x", is not a number.
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

const std::optional<DbfTable>& ShippedTable(const std::string& relative) {
    // Failed parses are cached too, so each path is read and parsed at most once.
    static std::map<std::string, std::optional<DbfTable>> tables;
    auto found = tables.find(relative);
    if (found == tables.end())
        found = tables
                    .emplace(relative, ParseDbf(ReadFileBytes(std::string(OMBRIX_PROGRAM_DIR) +
                                                             "/" + relative)))
                    .first;
    return found->second;
}

}  // namespace stateful
