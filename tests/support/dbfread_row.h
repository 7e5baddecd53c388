// A row of a dBASE table as dbfread, an independent reader, reads it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "tests/support/command_output.h"

namespace test_support {

// The row whose PMN_ID is the key, read by dbfread from the table file; an empty object when the
// table has no such row.
inline QJsonObject DbfreadRow(const std::string& table, const std::string& key) {
    const std::string command = "/usr/bin/python3 " OMBRIX_SOURCE_DIR
                                "/tests/platform/tables/read_with_dbfread.py '" +
                                table + "'";
    const CommandRun dbfread = RunCommand(command);
    EXPECT_EQ(dbfread.status, 0) << "dbfread failed: " << dbfread.output;
    for (const std::string& line : OutputLines(dbfread.output)) {
        const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (row.value("PMN_ID").toString().toStdString() == key)
            return row;
    }
    return {};
}

}  // namespace test_support
