// A small dBASE reader of the test's own: the live rows of a .dbf file as trimmed texts, read from
// the bytes without the program's table layer, so that a fault there cannot hide itself.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace consumer_stateful {

// One column as its descriptor states it: the name, the type letter and the width in bytes of its
// cell.
struct DbfField {
    std::string name;
    char type = 'C';
    int width = 0;
};

// When error is set, fields and rows hold what was read before the fault was found.
struct DbfTable {
    std::vector<DbfField> fields;
    std::vector<std::vector<std::string>> rows;  // the live records, cells trimmed
    std::string error;                           // why the file could not be read
};

// Only spaces are stripped, at both ends; a cell of nothing but spaces becomes the empty text.
inline std::string TrimmedCell(const std::string& cell) {
    size_t first = cell.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    size_t last = cell.find_last_not_of(' ');
    return cell.substr(first, last - first + 1);
}

// Windows-1252 text, as the tables store it, in UTF-8.
inline std::string Utf8OfWindows1252(const std::string& text) {
    // Entries for the bytes 0x80 to 0x9F; a zero entry has no character and becomes U+FFFD below.
    static const char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (unsigned char c : text) {
        // Every other byte keeps its own value as the code point.
        char32_t code = c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c;
        if (code == 0)
            code = 0xFFFD;
        // Every code here is below 0x10000, so one to three UTF-8 bytes suffice; for example, 0xE9
        // is 11101001 and is written as 0xC3 0xA9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Reads size bytes starting at at, least significant first; for example, bytes 0x10 0x02 give
// 0x0210 = 528. The caller must make sure those bytes exist.
inline std::uint32_t LittleEndian(const std::string& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value * 256 + static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// The table in the bytes of a .dbf file; the error tells what is malformed.
inline DbfTable ParseDbf(const std::string& bytes) {
    DbfTable table;
    if (bytes.size() < 32) {
        table.error = "shorter than a header";
        return table;
    }
    // The first 32 bytes make this read safe: the record count is at offset 4, the header length
    // at 8 and the record length at 10.
    const std::uint32_t count = LittleEndian(bytes, 4, 4);
    const std::uint32_t headerSize = LittleEndian(bytes, 8, 2);
    const std::uint32_t recordSize = LittleEndian(bytes, 10, 2);
    size_t at = 32;
    // Each record begins with one flag byte, so the widths are counted up from 1.
    int offset = 1;
    // Each field descriptor takes 32 bytes. The list ends at a 0x0D byte, at the header's stated
    // end or at the end of the file, whichever comes first.
    while (at + 32 <= headerSize && at + 32 <= bytes.size() && bytes[at] != '\x0d') {
        DbfField field;
        // The name takes 11 bytes and ends at its first NUL.
        field.name = bytes.substr(at, 11).c_str();
        field.type = bytes[at + 11];
        field.width = static_cast<unsigned char>(bytes[at + 16]);
        offset += field.width;
        table.fields.push_back(field);
        at += 32;
    }
    // For example, fields of widths 7 and 5 need a record size of 13; anything else stops the
    // read.
    if (offset != static_cast<int>(recordSize)) {
        table.error = "record size " + std::to_string(recordSize) + " differs from its fields";
        return table;
    }
    for (std::uint32_t record = 0; record < count; ++record) {
        size_t start = headerSize + static_cast<size_t>(record) * recordSize;
        // A record cut short stops the read, but the rows read before it stay in the table.
        if (start + recordSize > bytes.size()) {
            table.error = "record " + std::to_string(record + 1) + " lies beyond the file";
            return table;
        }
        // A record marked with '*' is deleted and is skipped.
        if (bytes[start] == '*')
            continue;
        std::vector<std::string> cells;
        size_t cell = start + 1;
        for (const DbfField& field : table.fields) {
            cells.push_back(TrimmedCell(bytes.substr(cell, static_cast<size_t>(field.width))));
            cell += static_cast<size_t>(field.width);
        }
        table.rows.push_back(cells);
    }
    return table;
}

inline std::optional<std::string> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Returns nullopt only when the file cannot be opened.
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace consumer_stateful
