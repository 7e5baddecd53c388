// A row of a dBASE table as dbfread, an independent reader, reads it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <string>

namespace test_support {

// The row whose PMN_ID is the key, read by dbfread from the table file; an empty object when the
// table has no such row.
inline QJsonObject DbfreadRow(const std::string& table, const std::string& key) {
    const std::string command = "/usr/bin/python3 " OMBRIX_SOURCE_DIR
                                "/tests/platform/tables/read_with_dbfread.py '" +
                                table + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_TRUE(pipe && ::pclose(pipe) == 0) << "dbfread failed: " << out;
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        const QJsonObject row =
            QJsonDocument::fromJson(QByteArray::fromStdString(out.substr(at, end - at))).object();
        if (row.value("PMN_ID").toString().toStdString() == key)
            return row;
    }
    return {};
}

}  // namespace test_support
