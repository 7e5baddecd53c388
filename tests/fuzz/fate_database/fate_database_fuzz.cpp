// Fuzz target: an outside fate model's chemical database from outside bytes, as the properties
// screen writes a chemical into it: opened, its Chemicals table found, the chemical's row found
// by name or appended, its fields set and posted, and the row read back. What the database
// layer refuses is a FateDbError naming the file.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fatedb/chemicals_table.h"
#include "platform/sys/files.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

void StartOnce() {
    static int argc = 1;
    static char name[] = "fate_database_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// The files SQLite keeps beside a database it wrote: a run leaves none for the next.
void RemoveCompanions() {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fuzz::RemoveInput(std::string("chemdata.mdb") + suffix);
}

void WriteChemical(fatedb::Table& table) {
    if (!table.Locate("ChemName", "Benzene \xC3\xA9"))
        table.Append();
    table.SetText("ChemName", "Benzene \xC3\xA9");
    table.SetInteger("Type", 1);
    table.SetDouble("MW", 78.11);
    table.SetDouble("LogKow", 2.13);
    table.Post();
    table.Value("MW");
    table.RowCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartOnce();
    RemoveCompanions();
    const std::string path = fuzz::WriteInput("chemdata.mdb", fuzz::AsText(data, size));
    try {
        fatedb::Database database;
        database.Open(path);
        fatedb::Table table(database);
        table.Open("Chemicals");
        WriteChemical(table);
        table.Close();
        database.Close();
    } catch (const fatedb::FateDbError& error) {
        if (std::string(error.what()).find(path) == std::string::npos)
            std::abort();
    }
    RemoveCompanions();
    return 0;
}
