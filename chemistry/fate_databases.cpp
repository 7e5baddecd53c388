// TPchemFate: writing the chemical into the Chemicals tables of the EQC and Level III databases.
#include "chemistry/fate_databases.h"

#include <cctype>
#include <exception>
#include <iterator>
#include <vector>

#include "chemistry/pchem_fate.h"
#include "platform/fatedb/chemicals_table.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "scenario/scenario_record.h"

std::string EqcProgramPath;
std::string Level3ProgramPath;

namespace {

const char* kLevel3Note =
    "NYR could not save this information for LevelIII.  When using LevelIII, you will need to "
    "manually enter the data.";
const char* kEqcNote =
    "NYR could not save this information for EQC.  When using EQC, you will need to manually "
    "enter the data.";

struct TextField {
    const char* field;
    forms::TEdit* TPchemFate::*edit;
    const char* name;  // names the edit in messages
};

// The half-lives each model takes, under its own field names.
const std::vector<TextField> kLevel3HalfLives = {
    {"HLAir_h", &TPchemFate::AirHalfLife, "Air half life"},
    {"HLWater_h", &TPchemFate::WaterHalfLife, "Water half life"},
    {"HLSoil_h", &TPchemFate::SoilHalfLife, "Soil half life"},
    {"HLSed_h", &TPchemFate::SedimentHalfLife, "Sediment half life"},
    {"HLSusSed_h", &TPchemFate::SusSedHalfLife, "Suspended sediment half life"},
    {"HLFish_h", &TPchemFate::FishHalfLife, "Fish half life"},
    {"HLAer_h", &TPchemFate::Aerosol, "Aerosol half life"}};
const std::vector<TextField> kEqcHalfLives = {
    {"AirHL_h", &TPchemFate::AirHalfLife, "Air half life"},
    {"WatHL_k", &TPchemFate::WaterHalfLife, "Water half life"},
    {"SoilHL_h", &TPchemFate::SoilHalfLife, "Soil half life"},
    {"SedHL_h", &TPchemFate::SedimentHalfLife, "Sediment half life"}};

// The partition block, the same in both models; its fields are named by the partition type.
const TextField kPartitions[] = {
    {"", &TPchemFate::WaterAir, "Water-air partition coefficient"},
    {"", &TPchemFate::Soil, "Soil partition coefficient"},
    {"", &TPchemFate::Sediment, "Sediment partition coefficient"},
    {"", &TPchemFate::SusSed, "Suspended sediment partition coefficient"},
    {"", &TPchemFate::Fish, "Fish partition coefficient"},
    {"", &TPchemFate::AerosolPart, "Aerosol partition coefficient"}};

// The number in an edit that has no record member behind it; a text that is no number fails the
// write before anything is posted.
double EditNumber(const TPchemFate& form, forms::TEdit* TPchemFate::*edit, const char* field) {
    double value = 0;
    if (!ParseFieldText((form.*edit)->Text(), value)) {
        throw fatedb::FateDbError(std::string("the value for ") + field + " is not a number");
    }
    return value;
}

// The texts of the screen a model's database takes besides the record: its half-lives (the
// aerosol half-life is the record's) and, for partition types 2 and 3, the partition block.
std::vector<TextField> TextsTaken(const TPchemFate& form, const std::vector<TextField>& halfLives) {
    std::vector<TextField> texts;
    for (const TextField& h : halfLives) {
        if (h.edit != &TPchemFate::Aerosol)
            texts.push_back(h);
    }
    const int partitionType = form.Level3Types->ItemIndex();
    if (partitionType == 1 || partitionType == 2)
        texts.insert(texts.end(), std::begin(kPartitions), std::end(kPartitions));
    return texts;
}

// The values both models take: properties from the record (exactly as committed), then the
// half-lives under the model's own field names, then the partition block.
void WriteChemical(const TPchemFate& form, fatedb::Table& table, int type,
                   const std::vector<TextField>& halfLives) {
    const pmn_record& r = CurrentPmn;
    const std::string name = form.ChemName->Text();
    if (!table.Locate("ChemName", name)) {
        table.Append();
    }
    table.SetText("ChemName", name);
    table.SetInteger("Type", type);
    table.SetDouble("MW", r.MW);
    table.SetDouble("S", r.WSOLUBLE);
    table.SetDouble("VP", r.VP * 101325 / 760);
    table.SetDouble("LogKow", r.KOW);
    table.SetDouble("MP", r.MELT_PT);
    table.SetDouble("PropertyTemp", r.DATATEMP);
    for (const TextField& h : halfLives) {
        if (h.edit == &TPchemFate::Aerosol) {
            table.SetDouble(h.field, r.AEROSOL);
        } else {
            table.SetDouble(h.field, EditNumber(form, h.edit, h.field));
        }
    }
    const char* waterFields[] = {"Kaw",       "Ksoil_wat", "Ksed_wat",
                                 "Kpart_wat", "BCF_Fish",  "Kaer_wat"};
    const char* airFields[] = {"KWat_Air",  "KSoil_air", "KSed_Air",
                               "Kpart_Air", "KFish_Air", "KAer_Air"};
    const int partitionType = form.Level3Types->ItemIndex();
    for (int i = 0; i < 6; ++i) {
        if (partitionType == 1) {
            table.SetDouble(waterFields[i], EditNumber(form, kPartitions[i].edit, waterFields[i]));
        } else if (partitionType == 2) {
            table.SetDouble(airFields[i], EditNumber(form, kPartitions[i].edit, airFields[i]));
        } else {
            table.SetInteger(airFields[i], 0);
        }
    }
    table.Post();
}

void WriteModelDatabase(const TPchemFate& form, const std::string& file, int type,
                        const std::vector<TextField>& halfLives) {
    fatedb::Database db;
    db.Open(file);
    fatedb::Table table(db);
    table.Open("Chemicals");
    WriteChemical(form, table, type, halfLives);
    table.Close();
    db.Close();
}

// Writes the chemical into one model's database: "" when it took the chemical, else the note
// that says so, naming the file and why.
std::string WriteModel(const TPchemFate& form, const char* note, const std::string& file, int type,
                       const std::vector<TextField>& halfLives) {
    try {
        WriteModelDatabase(form, file, type, halfLives);
        return "";
    } catch (const std::exception& failure) {
        const std::string native = sys::NativePath(file);
        const std::string named = !native.empty() && native.front() == '/'
                                      ? native
                                      : sys::JoinPath(sys::WorkingFolder(), native);
        // The database's own failures begin with the file as it was opened.
        std::string why = failure.what();
        if (why.rfind(native + ": ", 0) == 0)
            why.erase(0, native.size() + 2);
        std::string text = std::string(note) + "\n\n" + named + ": " + why + ".";
        // Its words for a write that failed do not say what the person can do about it.
        if (std::string problem = sys::WriteProblem(named); !problem.empty()) {
            problem[0] = char(std::toupper(static_cast<unsigned char>(problem[0])));
            text += "\n" + problem + ".";
        }
        return text;
    }
}

std::string Level3Database() {
    return ProgramPathFolder(Level3ProgramPath) + "datafile\\l3data.mdb";
}

std::string EqcDatabase() {
    return ProgramPathFolder(EqcProgramPath) + "chemdata.mdb";
}

}  // namespace

std::string ProgramPathFolder(const std::string& programPath) {
    const size_t slash = programPath.rfind('\\');
    if (slash == std::string::npos) {
        return "";
    }
    return sys::Trim(programPath.substr(0, slash + 1));
}

std::string FateModelTextProblem(const TPchemFate& form) {
    std::vector<TextField> texts;
    if (form.Level3->Checked())
        texts = TextsTaken(form, kLevel3HalfLives);
    if (form.Eqc->Checked()) {
        const std::vector<TextField> eqc = TextsTaken(form, kEqcHalfLives);
        texts.insert(texts.end(), eqc.begin(), eqc.end());
    }
    for (const TextField& text : texts) {
        double value = 0;
        if (!ParseFieldText((form.*text.edit)->Text(), value))
            return NotANumberMessage(text.name, (form.*text.edit)->Text());
    }
    return "";
}

std::string TPchemFate::WriteLevel3Chemical() {
    return WriteModel(*this, kLevel3Note, Level3Database(), Level3Types->ItemIndex() + 1,
                      kLevel3HalfLives);
}

std::string TPchemFate::WriteEqcChemical() {
    return WriteModel(*this, kEqcNote, EqcDatabase(), 1, kEqcHalfLives);
}

void TPchemFate::BitBtn1Click() {
    if (const std::string failure = WriteEqcChemical(); !failure.empty())
        forms::Ui().MessageBox(failure, "Note", forms::Buttons::Ok, forms::Icon::Information);
}
