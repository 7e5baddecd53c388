// Fate-model databases through Qt SQL's SQLite driver: opening, finding, appending and posting.
#include "platform/fatedb/chemicals_table.h"

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace fatedb {

namespace {

// Each Database and each CreateDatabase call takes a name of its own, such as "fatedb-0" and then
// "fatedb-1", so two databases never share one Qt connection; the counter is atomic, so names stay
// distinct across threads.
QString NextConnectionName() {
    static std::atomic<int> counter{0};
    return QString("fatedb-%1").arg(counter.fetch_add(1));
}

// Table and field names are spliced into the statement text, since only values can be bound;
// doubling an embedded quote keeps the name whole, so my"tab becomes "my""tab".
QString Quoted(const std::string& name) {
    QString text = QString::fromStdString(name);
    text.replace("\"", "\"\"");
    return "\"" + text + "\"";
}

std::string ErrorText(const QSqlError& error) {
    return error.text().toStdString();
}

// Looks up a connection that is already registered without opening it again.
QSqlDatabase Connection(const QString& name) {
    return QSqlDatabase::database(name, false);
}

// SQLite calls the budget's check after this many steps of a statement.
constexpr int kStepsPerCheck = 1000;

// Stops the statement (the check answers non-zero) once its budget is spent.
int SpendWork(void* budget) {
    // SQLite interrupts the statement when the handler answers non-zero. Qt then reports that as a
    // failed exec or as rows that end early.
    return static_cast<WorkBudget*>(budget)->Spend() ? 0 : 1;
}

[[noreturn]] void ThrowFailure(const QSqlQuery& query, const std::string& what,
                               const Database& database) {
    // The interrupted statement's own error says little, so the budget is checked first to report
    // why the statement ended.
    if (database.Budget().Stopped()) {
        throw FateDbError(database.FileName() + ": " + what +
                          " was stopped: it took more work than any chemical table needs (the "
                          "database may be damaged)");
    }
    throw FateDbError(database.FileName() + ": " + what +
                      " failed: " + ErrorText(query.lastError()));
}

// Runs the prepared statement on a renewed budget.
void Execute(QSqlQuery& query, const std::string& what, const Database& database) {
    // Each statement gets the full allowance: 20000 checks of 1000 steps each, about 20 million
    // steps.
    database.Budget().Renew();
    if (!query.exec())
        ThrowFailure(query, what, database);
}

// The rows of a statement end early when it fails or its budget runs out: that is no end.
void RequireAllRows(const QSqlQuery& query, const std::string& what, const Database& database) {
    // query.next() returns false both at the true end and on a failure; only a valid lastError
    // tells them apart.
    if (query.lastError().isValid())
        ThrowFailure(query, what, database);
}

// Every statement on the connection runs on the database's budget of work: a view or a trigger
// of a damaged or hostile file could otherwise keep the program busy for good.
void LimitWork(QSqlDatabase& db, WorkBudget& budget) {
    // The driver's handle is a QVariant that holds a sqlite3* only for the SQLite driver; any
    // other driver gets no limit.
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    // The handler keeps a pointer to the Database's own budget_. The connection is removed in
    // Close, which the destructor calls.
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (connection != nullptr)
        sqlite3_progress_handler(connection, kStepsPerCheck, SpendWork, &budget);
}

}  // namespace

// A renewed budget allows 20000 checks; the 20001st check finds none left, marks the statement
// stopped and ends it.
bool WorkBudget::Spend() {
    if (checksLeft_ <= 0) {
        stopped_ = true;
        return false;
    }
    --checksLeft_;
    return true;
}

// Also clears stopped_, so a stop in one statement is not reported against the next.
void WorkBudget::Renew() {
    checksLeft_ = kMostWorkChecks;
    stopped_ = false;
}

Database::Database() : connection_(NextConnectionName()) {}

Database::~Database() {
    Close();
}

void Database::Open(const std::string& path) {
    // Closing first removes any earlier connection under this name before addDatabase registers it
    // again.
    Close();
    const std::string native = sys::NativePath(path);
    // SQLite would create a missing file, so the path must name an existing file and not a folder.
    if (!sys::FileExists(native) || sys::FolderExists(native)) {
        throw FateDbError(native + ": the database file does not exist");
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
        db.setDatabaseName(QString::fromStdString(native));
        // Waits up to 3000 ms for another process's lock before a statement fails.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=3000");
        if (!db.open()) {
            const std::string why = ErrorText(db.lastError());
            // Every copy of the connection and every query on it is released before
            // removeDatabase, which expects the connection to be out of use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            throw FateDbError(native + ": cannot open the database: " + why);
        }
        // The limit is installed before the probe, so even the first read runs on a budget.
        LimitWork(db, budget_);
        budget_.Renew();
        // A file that is not a database opens all the same; the first read tells.
        QSqlQuery probe(db);
        if (!probe.exec("SELECT count(*) FROM sqlite_master")) {
            const std::string why = ErrorText(probe.lastError());
            probe = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            throw FateDbError(native + ": not a readable database: " + why);
        }
    }
    // These are set only after the probe succeeds. A failed Open leaves open_ false, because Close
    // cleared it.
    fileName_ = native;
    open_ = true;
}

void Database::Close() {
    if (!open_) {
        return;
    }
    {
        // The scope destroys this copy before removeDatabase runs.
        QSqlDatabase db = Connection(connection_);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    open_ = false;
}

bool Database::IsOpen() const {
    return open_;
}

Table::Table(Database& database) : database_(database) {}

void Table::RequireOpen() const {
    // Closing the database after Table::Open also makes every table call throw.
    if (!open_ || !database_.IsOpen()) {
        throw FateDbError("the fate-model table is not open");
    }
}

void Table::RequireField(const std::string& field) const {
    // The lookup ignores case, so "name" finds a stored "Name".
    if (fields_.find(sys::UpperCase(field)) == fields_.end()) {
        throw FateDbError(database_.FileName() + ": table " + table_ + " has no field " + field);
    }
}

void Table::Open(const std::string& tableName) {
    if (!database_.IsOpen()) {
        throw FateDbError("table " + tableName + ": the database is not open");
    }
    QSqlDatabase db = Connection(database_.ConnectionName());
    // The fields are read by a statement of their own: on a budget of its own too, or one an
    // earlier statement spent would stop it part-way, and the table would look missing or short
    // of fields.
    database_.Budget().Renew();
    const QSqlRecord record = db.record(QString::fromStdString(tableName));
    if (database_.Budget().Stopped()) {
        throw FateDbError(database_.FileName() + ": reading the fields of table " + tableName +
                          " was stopped: it took more work than any chemical table needs (the "
                          "database may be damaged)");
    }
    if (record.isEmpty()) {
        throw FateDbError(database_.FileName() + ": the database has no table " + tableName);
    }
    // The old fields, name and row are replaced only after every check has passed, so a failed
    // Open leaves the previous table as it was.
    fields_.clear();
    for (int i = 0; i < record.count(); ++i) {
        const std::string name = record.fieldName(i).toStdString();
        // Stored names that differ only in letter case share one key, and the later field
        // overwrites the earlier.
        fields_[sys::UpperCase(name)] = name;
    }
    table_ = tableName;
    pending_.clear();
    rowId_ = -1;
    open_ = true;
}

void Table::Close() {
    open_ = false;
    pending_.clear();
    rowId_ = -1;
}

bool Table::Locate(const std::string& field, const std::string& text) {
    RequireOpen();
    RequireField(field);
    // The row is reset before the search, so a miss or a throw leaves the next Post inserting a
    // new row.
    pending_.clear();
    rowId_ = -1;
    QSqlQuery query(Connection(database_.ConnectionName()));
    // Every row is read and compared with Qt's case-insensitive compare, so "benzene" finds
    // "BENZENE"; the first match in rowid order wins.
    query.prepare("SELECT rowid, " + Quoted(field) + " FROM " + Quoted(table_) + " ORDER BY rowid");
    Execute(query, "reading table " + table_, database_);
    const QString wanted = QString::fromStdString(text);
    while (query.next()) {
        if (query.value(1).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            rowId_ = query.value(0).toLongLong();
            return true;
        }
    }
    // Taken for "not there", a stopped read would have the chemical appended a second time.
    RequireAllRows(query, "reading table " + table_, database_);
    return false;
}

void Table::Append() {
    RequireOpen();
    pending_.clear();
    rowId_ = -1;
}

void Table::SetText(const std::string& field, const std::string& value) {
    RequireOpen();
    // Values are keyed by the field name as given and checked only at Post.
    pending_[field] = QString::fromStdString(value);
}

void Table::SetDouble(const std::string& field, double value) {
    RequireOpen();
    pending_[field] = value;
}

void Table::SetInteger(const std::string& field, long value) {
    RequireOpen();
    pending_[field] = static_cast<qlonglong>(value);
}

void Table::Post() {
    RequireOpen();
    // Every field is checked before any statement is prepared, so one unknown field throws and
    // writes nothing.
    for (const auto& [field, value] : pending_) {
        RequireField(field);
    }
    QSqlQuery query(Connection(database_.ConnectionName()));
    QStringList names;
    for (const auto& [field, value] : pending_) {
        // The statement uses the table's stored spelling of the name, not the spelling the caller
        // gave.
        names << Quoted(fields_.at(sys::UpperCase(field)));
    }
    if (rowId_ < 0) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) {
            marks << "?";
        }
        // Append followed by Post with nothing set inserts a row of default values.
        const QString columns = names.isEmpty() ? QString() : "(" + names.join(", ") + ")";
        const QString values =
            names.isEmpty() ? "DEFAULT VALUES" : "VALUES (" + marks.join(", ") + ")";
        query.prepare("INSERT INTO " + Quoted(table_) + " " + columns + " " + values);
    } else {
        QStringList sets;
        for (const QString& name : names) {
            sets << name + " = ?";
        }
        // An update with nothing to set runs no statement at all.
        if (sets.isEmpty()) {
            return;
        }
        query.prepare("UPDATE " + Quoted(table_) + " SET " + sets.join(", ") + " WHERE rowid = ?");
    }
    // The values are bound in pending_'s map order, the same order the names were built in, so
    // each "?" gets its own value; for an update the rowid is bound last, for WHERE.
    for (const auto& [field, value] : pending_) {
        query.addBindValue(value);
    }
    if (rowId_ >= 0) {
        query.addBindValue(static_cast<qlonglong>(rowId_));
    }
    Execute(query, "writing table " + table_, database_);
    if (rowId_ < 0) {
        // After an insert the row has an id, so later Set calls and another Post update that row
        // instead of inserting it again.
        rowId_ = query.lastInsertId().toLongLong();
    }
    // Pending values are cleared only after the statement succeeds; a failed Post keeps them for a
    // retry.
    pending_.clear();
}

QVariant Table::Value(const std::string& field) const {
    RequireOpen();
    RequireField(field);
    if (rowId_ < 0) {
        // A new row that has not been posted yet has no stored values.
        return QVariant();
    }
    QSqlQuery query(Connection(database_.ConnectionName()));
    query.prepare("SELECT " + Quoted(field) + " FROM " + Quoted(table_) + " WHERE rowid = ?");
    query.addBindValue(static_cast<qlonglong>(rowId_));
    Execute(query, "reading table " + table_, database_);
    if (query.next())
        return query.value(0);
    RequireAllRows(query, "reading table " + table_, database_);
    // A row that is no longer there reads as null once the read is known to have run to its end.
    return QVariant();
}

long Table::RowCount() const {
    RequireOpen();
    QSqlQuery query(Connection(database_.ConnectionName()));
    query.prepare("SELECT count(*) FROM " + Quoted(table_));
    Execute(query, "counting table " + table_, database_);
    if (query.next())
        return query.value(0).toLongLong();
    RequireAllRows(query, "counting table " + table_, database_);
    return 0;
}

void CreateDatabase(const std::string& path, const std::string& schema) {
    const std::string native = sys::NativePath(path);
    // An existing file is removed first, so the schema always starts on an empty database.
    sys::DeleteFile(native);
    const QString connection = NextConnectionName();
    std::string failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(QString::fromStdString(native));
        if (!db.open()) {
            failure = "cannot create the database: " + ErrorText(db.lastError());
        }
        const QStringList statements = QString::fromStdString(schema).split(';');
        for (const QString& statement : statements) {
            // After the first failure, whether in opening or in a statement, the remaining
            // statements are skipped.
            if (!failure.empty() || statement.trimmed().isEmpty()) {
                continue;
            }
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                failure = "statement failed: " + ErrorText(query.lastError());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.empty()) {
        // The partly built file is deleted, so a failed build leaves no database behind.
        sys::DeleteFile(native);
        throw FateDbError(native + ": " + failure);
    }
}

}  // namespace fatedb
