// A case table that collects every case (the data folder's kiv.dbf) and is damaged stops the save
// at Submit Data: the message names that table and what is wrong with it, never the program's own
// working copy, and no table is written (neither it nor the table of the case saved last).
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/startup.h"
#include "platform/sys/paths.h"
#include "tests/consumer/data/memo_damage.h"
#include "tests/consumer/pages/kiv_fixture.h"

namespace {

using namespace consumer;
using namespace consumer_test;
namespace fs = std::filesystem;

struct Damage {
    const char* name;
    std::function<void(const KivFolder&, const std::string&)> make;
    const char* fault;  // what the message says is wrong, after "it is not a KIV case table. "
};

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A chemical id start (the data folder's chemical table in place) whose case is run with Submit
// Data: whether the case was saved.
bool SubmitChemicalIdCase(const KivFolder& folder) {
    fs::copy_file(std::string(OMBRIX_PROGRAM_DIR) + "/results/pmnmgr02.dbf",
                  folder.Data() + "pmnmgr02.dbf");
    bool saved = true;
    StartChemicalId("EX-0001", [&] {
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
        frame.Command(34)->trigger();
        Settle();
        EXPECT_TRUE(ResultsReady);
        saved = CaseSaved;
    });
    return saved;
}

const Damage kDamages[] = {
    {"no table at all",
     [](const KivFolder&, const std::string& table) { WriteBytes(table, std::string(40, 'x')); },
     "It cannot be read as a table: "},
    {"a case table cut short in its header",
     [](const KivFolder& folder, const std::string& table) {
         WriteBytes(table, Bytes(folder.Kiv() + "dbfiles/com.dbf").substr(0, 100));
     },
     "It cannot be read as a table: "},
    {"a table of other fields",
     [](const KivFolder& folder, const std::string& table) {
         fs::copy_file(folder.Kiv() + "dbfiles/cnsmrdef.dbf", table);
     },
     "It does not hold the fields of a case table"},
};

TEST(CollectingTable, ADamagedOneIsNamedWithItsFaultAndNothingIsSaved) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        KivFolder folder;
        const std::string collecting = folder.Data() + "kiv.dbf";
        damage.make(folder, collecting);
        const std::string before = Bytes(collecting);
        forms::ScriptedUi ui;
        const bool saved = SubmitChemicalIdCase(folder);
        EXPECT_FALSE(saved);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        const std::string text = ui.Boxes()[0].text;
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        const std::string named = "The case could not be saved in " +
                                  sys::NativePath(collecting) +
                                  ": it is not a KIV case table. " + damage.fault;
        EXPECT_EQ(text.rfind(named, 0), 0u) << text;
        EXPECT_EQ(text.find("~ombrix"), std::string::npos) << text;
        EXPECT_EQ(Bytes(collecting), before);
        EXPECT_FALSE(folder.Exists("kiv.dbf")) << "the table of the case saved last";
        EXPECT_FALSE(folder.Exists("kivsave.dbf"));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.Data()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"kiv.dbf", "pmnmgr02.dbf"}));
    }
}

// The collecting table's memo file that can take no memo stops the save at Submit Data before any
// table is written, with the cause named: an empty one used to let the kept case and the table of
// the case saved last be written, and the save then failed with "could not be opened".
TEST(CollectingTable, ItsBadMemoFileIsNamedWithItsFaultAndNothingIsSaved) {
    for (const MemoDamage& damage : kMemoDamages) {
        SCOPED_TRACE(damage.name);
        KivFolder folder;
        const std::string collecting = folder.Data() + "kiv.dbf";
        const std::string memo = folder.Data() + "kiv.dbt";
        fs::copy_file(folder.Kiv() + "dbfiles/com.dbf", collecting);
        if (!damage.make(memo, folder.Kiv() + "dbfiles/com.dbt")) {
            std::printf("skipped: %s cannot be made here\n", damage.name);
            continue;
        }
        const std::string before = Bytes(collecting);
        forms::ScriptedUi ui;
        const bool saved = SubmitChemicalIdCase(folder);
        UndoUnopenable(memo);
        EXPECT_FALSE(saved);
        EXPECT_EQ(ui.Boxes().size(), 1u);
        if (ui.Boxes().empty())
            continue;
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        const std::string text = ui.Boxes()[0].text;
        const std::string named = "The case could not be saved in " + sys::NativePath(collecting);
        EXPECT_EQ(text.rfind(named + ": ", 0), 0u) << text;
        EXPECT_NE(text.find("kiv.dbt"), std::string::npos) << text;
        EXPECT_NE(text.find(damage.cause), std::string::npos) << text;
        EXPECT_EQ(Bytes(collecting), before);
        EXPECT_FALSE(folder.Exists("kiv.dbf")) << "the table of the case saved last";
        EXPECT_FALSE(folder.Exists("kivsave.dbf"));
        EXPECT_FALSE(folder.Exists("kivsave.dbt"));
    }
}

}  // namespace
