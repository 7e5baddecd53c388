// The properties screen: the chemical list, choosing and typing a chemical id, the input groups
// each module shows, units and the reading of edits.
#include <gtest/gtest.h>

#include <QTest>
#include <map>

#include "chemistry/import_run.h"
#include "chemistry/pchem_fate.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/number_text.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace {

// Fixture for the properties screen. Each test adds its releases with AddRelease before it builds
// and activates a screen, because the list of chemicals is read at FormActivate.
class PchemFateTest : public ChemistryTest {
  protected:
    // Types into an edit as a person would: the text, then focus leaves it.
    static void TypeAndLeave(forms::TEdit* edit, const std::string& text) {
        edit->SetText(text);
        // An edit is read into CurrentPmn only when focus leaves it. SetText without OnExit
        // changes nothing that is stored.
        edit->OnExit();
    }
};

// The two "abc" releases collapse into one list entry. The default choice is tmpcas when it is
// present, otherwise the last id in the list.
TEST_F(PchemFateTest, ListHoldsEachIdOnceAndChoosesTmpcasOrTheLast) {
    // Only scenario 1 of "abc" sets a name, and choosing "abc" later shows "first". So a chemical
    // loads its scenario 1.
    AddRelease("abc", "1", [](pmn_record& r) { r.CHEMNAME = "first"; });
    AddRelease("abc", "2");
    AddRelease("xyz", "1", [](pmn_record& r) { r.CHEMNAME = "last"; });
    {
        TPchemFate screen;
        screen.FormActivate();
        EXPECT_EQ(screen.ChemId->Items(), (std::vector<std::string>{"abc", "xyz"}));
        EXPECT_EQ(screen.ChemId->Text(), "xyz") << "without tmpcas the last id is chosen";
        EXPECT_EQ(screen.ChemName->Text(), "last");
    }
    AddRelease("tmpcas", "1", [](pmn_record& r) { r.CHEMNAME = "scratch"; });
    TPchemFate screen;
    screen.FormActivate();
    EXPECT_EQ(screen.ChemId->Items(), (std::vector<std::string>{"abc", "tmpcas", "xyz"}));
    // tmpcas sits in the middle of the list (index 1) and is still chosen over the last id, "xyz".
    EXPECT_EQ(screen.ChemId->ItemIndex(), 1);
    EXPECT_EQ(screen.ChemName->Text(), "scratch");
    // Choosing an id loads its record into the global CurrentPmn, with scenario "1".
    EXPECT_EQ(CurrentPmn.CaseNum, "tmpcas");
    EXPECT_EQ(CurrentPmn.ScenNum, "1");

    // Choosing a list item loads that chemical at once: the name edit and CurrentPmn follow
    // without any OnExit.
    screen.ChemId->ChooseItem(0);
    EXPECT_EQ(screen.ChemName->Text(), "first");
    EXPECT_EQ(CurrentPmn.CaseNum, "abc");
}

// Before a chemical is chosen the screen opens on the last id; once one was chosen in this run
// it opens on that one, so that a module changed there goes into the chemical being worked on
// and the last one keeps its modules.
TEST_F(PchemFateTest, OpensOnTheChemicalChosenInThisRun) {
    // MODGUYS holds nine module flags, one per box. Ticking AmbientAir below turns the ninth flag
    // to 1, as the expected "010000001" shows.
    AddRelease("abc", "1", [](pmn_record& r) {
        r.CHEMNAME = "first";
        r.MODGUYS = "010000000";
    });
    AddRelease("abc", "2", [](pmn_record& r) { r.MODGUYS = "010000000"; });
    AddRelease("xyz", "1", [](pmn_record& r) {
        r.CHEMNAME = "last";
        r.MODGUYS = "010000000";
    });
    {
        TPchemFate screen;
        screen.FormActivate();
        EXPECT_EQ(screen.ChemId->Text(), "xyz") << "nothing chosen yet: the last id";
        screen.ChemId->ChooseItem(0);
        // Closing commits the screen. BoxTexts is printed on failure so that any message that
        // blocked the close can be seen.
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    }
    // SelectedChemId outlives the screen, and the next screen opens on it instead of on the last
    // id.
    ASSERT_EQ(SelectedChemId, "abc");
    TPchemFate screen;
    screen.FormActivate();
    EXPECT_EQ(screen.ChemId->Text(), "abc");
    EXPECT_EQ(screen.ChemName->Text(), "first");
    EXPECT_EQ(CurrentPmn.CaseNum, "abc");
    // AmbientAir starts unticked because flag nine of "abc" is 0.
    ASSERT_FALSE(screen.AmbientAir->Checked());
    ClickCheckBox(screen.AmbientAir);
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    // The commit writes the new flags into every scenario of the chosen id ("abc,1" and "abc,2")
    // and leaves "xyz,1" as it was.
    EXPECT_EQ(Row("abc,1").MODGUYS, "010000001");
    EXPECT_EQ(Row("abc,2").MODGUYS, "010000001");
    EXPECT_EQ(Row("xyz,1").MODGUYS, "010000000");
}

// A typed id that is not in the list starts a blank record. A typed id that is listed loads that
// chemical.
TEST_F(PchemFateTest, TypedIdsStartANewChemicalOrLoadTheOneOfThatId) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.CHEMNAME = "known";
        r.MW = 120;
    });
    AddRelease("xyz", "1");
    TPchemFate screen;
    screen.FormActivate();
    // Row keys such as "abc,1" put a comma between id and scenario. The id edit drops a typed
    // comma while typing, before OnExit runs.
    screen.ChemId->TypeText("new,id");
    EXPECT_EQ(screen.ChemId->Text(), "newid") << "a typed comma disappears at once";
    // The unknown id "newid" resets the record: scenario "1" and an empty name.
    screen.ChemId->OnExit();
    EXPECT_EQ(CurrentPmn.CaseNum, "newid");
    EXPECT_EQ(CurrentPmn.ScenNum, "1");
    EXPECT_EQ(screen.ChemName->Text(), "");

    // Typing the id of a listed chemical loads it rather than resetting it.
    screen.ChemId->TypeText("abc");
    // Leaving the edit with a listed id selects its list entry (index 0) and loads its stored MW
    // of 120.
    screen.ChemId->OnExit();
    EXPECT_EQ(screen.ChemId->ItemIndex(), 0);
    EXPECT_EQ(CurrentPmn.CaseNum, "abc");
    EXPECT_EQ(CurrentPmn.MW, 120);
    EXPECT_EQ(screen.ChemName->Text(), "known");
}

// The input groups each module shows, by the captions of their inputs.
std::map<std::string, bool> VisibleInputs(TPchemFate& s) {
    // Pairs each short key with the widget that stands for its input group.
    const std::pair<const char*, QWidget*> inputs[] = {
        {"name", s.ChemName},
        {"migration", s.Migration},
        {"bcf", s.Bcf},
        {"fugitive", s.FugitiveRemoval},
        {"stack", s.StackRemoval},
        {"sludge", s.SludgeAbsorption},
        {"wwt", s.Wwt},
        {"dwt", s.Dwt},
        {"wfmed", s.WfMed},
        {"wf90", s.Wf90},
        {"mw", s.Mw},
        {"vp", s.Vp},
        {"vpunits", s.VpUnits},
        {"solubility", s.WaterSolubility},
        {"temperature", s.Temperature},
        {"kow", s.LogKow},
        {"melting", s.MeltingPoint},
        {"airhl", s.AirHalfLife},
        {"waterhl", s.WaterHalfLife},
        {"soilhl", s.SoilHalfLife},
        {"sedhl", s.SedimentHalfLife},
        {"sushl", s.SusSedHalfLife},
        {"fishhl", s.FishHalfLife},
        {"aerosol", s.Aerosol},
        {"henry", s.Henry},
        {"henryunits", s.HenryUnits},
        {"astreat", s.CalcLowWwt},
        {"nobcf", s.NoBcf},
        {"partitions", s.WaterAir},
    };
    std::map<std::string, bool> shown;
    // Only visible widgets enter the map, so hidden groups are absent rather than false. Comparing
    // the result with Only() therefore checks the exact set shown.
    for (const auto& [name, widget] : inputs) {
        if (forms::Visible(widget)) {
            shown[name] = true;
        }
    }
    return shown;
}

// Builds the expected map in the same shape as VisibleInputs: each named key maps to true, and a
// repeated name collapses into one entry.
std::map<std::string, bool> Only(std::initializer_list<const char*> names) {
    std::map<std::string, bool> shown;
    for (const char* name : names) {
        shown[name] = true;
    }
    return shown;
}

TEST_F(PchemFateTest, EachModuleShowsExactlyItsInputGroups) {
    AddRelease("abc", "1");
    TPchemFate screen;
    screen.FormActivate();
    struct Case {
        const char* modules;
        std::map<std::string, bool> shown;
    };
    // Each row ticks one module. Every ticked module also shows "name", and with no module ticked
    // nothing shows, not even "name".
    const Case cases[] = {
        {"000000000", {}},
        {"010000000", Only({"name", "migration", "sludge", "dwt"})},
        {"000100000", Only({"name", "wfmed", "wf90", "mw", "vp", "vpunits"})},
        {"100000000", Only({"name", "bcf", "nobcf", "sludge", "wwt", "dwt"})},
        {"000000001", Only({"name", "fugitive", "stack"})},
        {"000000100", Only({"name", "wwt", "mw", "vp", "vpunits", "solubility", "kow", "henry",
                            "henryunits", "astreat"})},
        {"000001000",
         Only({"name", "mw", "vp", "vpunits", "solubility", "temperature", "kow", "melting",
               "airhl", "waterhl", "soilhl", "sedhl", "sushl", "fishhl", "aerosol"})},
    };
    // The boxes are in flag order, so box k follows character k of the module string. The loop
    // below assumes there are nine of them.
    std::vector<forms::TCheckBox*> boxes = screen.ModuleBoxes();
    for (const Case& c : cases) {
        for (size_t k = 0; k < 9; ++k) {
            boxes[k]->SetChecked(c.modules[k] == '1');
        }
        // GenPopClick lays out the groups from the ticked boxes. ModuleFlags then holds the boxes
        // as a string of nine '0'/'1' characters.
        screen.GenPopClick();
        EXPECT_EQ(VisibleInputs(screen), c.shown) << c.modules;
        EXPECT_EQ(screen.ModuleFlags, c.modules);
    }
}

TEST_F(PchemFateTest, TickingABoxWithTheMouseShowsItsGroupsAndPartitionTypesSwitchLabels) {
    AddRelease("abc", "1");
    TPchemFate screen;
    screen.FormActivate();
    // All boxes are cleared first, so only the clicked box's groups appear. Kiv gives the same set
    // as flag four alone, "000100000".
    for (forms::TCheckBox* box : screen.ModuleBoxes()) {
        box->SetChecked(false);
    }
    ClickCheckBox(screen.Kiv);
    EXPECT_EQ(VisibleInputs(screen), Only({"name", "wfmed", "wf90", "mw", "vp", "vpunits"}));

    // Ticking Level3 shows its type list. The starting type shows no partition coefficients.
    screen.Level3->SetChecked(true);
    EXPECT_TRUE(forms::Visible(screen.Level3Types));
    EXPECT_FALSE(forms::Visible(screen.WaterAir)) << "type 1 has no partition coefficients";
    // Type item 2 shows WaterAir, labels the soil field "Soil-Air" and hides its units label. Item
    // 1 relabels to "Air-Water" and shows the units label again.
    screen.Level3Types->ChooseItem(2);
    screen.GenPopClick();
    EXPECT_TRUE(forms::Visible(screen.WaterAir));
    EXPECT_EQ(screen.SoilLabel->Text(), "Soil-Air");
    EXPECT_FALSE(forms::Visible(screen.SoilUnitsLabel));
    screen.Level3Types->ChooseItem(1);
    screen.GenPopClick();
    EXPECT_EQ(screen.WaterAirLabel->Text(), "Air-Water");
    EXPECT_TRUE(forms::Visible(screen.SoilUnitsLabel));
}

// VP is stored as 760 and shows as "760.00" in item 0. In item 1 it shows as "1.00", and in item 3
// as "1.01E+05".
TEST_F(PchemFateTest, VaporPressureAndHenryAreAlwaysShownAndReadInTheChosenUnit) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "000100100";
        r.VP = 760;
        r.HENRY = 1;
    });
    TPchemFate screen;
    screen.FormActivate();
    EXPECT_EQ(screen.Vp->Text(), "760.00");
    screen.VpUnits->ChooseItem(1);
    EXPECT_EQ(screen.Vp->Text(), "1.00");
    screen.VpUnits->ChooseItem(3);
    EXPECT_EQ(screen.Vp->Text(), "1.01E+05");
    // Leaving an untouched edit does not re-read its rounded text. Otherwise the stored 760 would
    // become the value of "1.01E+05".
    screen.Vp->OnExit();  // left alone: the stored value stays exact
    EXPECT_EQ(CurrentPmn.VP, 760);

    screen.VpUnits->ChooseItem(2);
    // Typing 1013 in item 2, or 101325 in item 3, stores exactly 760. A typed value is converted
    // back into the stored unit.
    TypeAndLeave(screen.Vp, "1013");
    EXPECT_DOUBLE_EQ(CurrentPmn.VP, 760);
    screen.VpUnits->ChooseItem(3);
    TypeAndLeave(screen.Vp, "101325");
    EXPECT_DOUBLE_EQ(CurrentPmn.VP, 760);
    screen.VpUnits->ChooseItem(1);
    // An empty edit stores nothing and shows the stored value again in the chosen unit.
    TypeAndLeave(screen.Vp, "");  // an empty edit shows the stored value in the chosen unit
    EXPECT_EQ(screen.Vp->Text(), "1.00");

    // A chemical loaded while a unit other than torr is chosen shows in that unit.
    AddRelease("def", "1", [](pmn_record& r) {
        r.MODGUYS = "000100100";
        r.VP = 380;
    });
    // The new chemical's 380 shows as "0.50" because item 1 is still chosen when it loads.
    screen.ChemId->TypeText("def");
    screen.ChemId->OnExit();
    EXPECT_EQ(screen.Vp->Text(), "0.50");

    screen.HenryUnits->ChooseItem(1);
    // In Henry item 1, typed 40.92 stores 1, and the edit keeps the typed text.
    TypeAndLeave(screen.Henry, "40.92");
    EXPECT_DOUBLE_EQ(CurrentPmn.HENRY, 1);
    EXPECT_EQ(screen.Henry->Text(), "40.92");
}

// Flags "100011000" tick boxes 1, 5 and 6, which show bcf, temperature, kow and melting among
// other groups.
TEST_F(PchemFateTest, EditsAcceptNegativesOnlyWhereTheQuantityAllowsThem) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "100011000";
        r.BCF = 5;
    });
    TPchemFate screen;
    screen.FormActivate();
    TypeAndLeave(screen.LogKow, "-1.5");
    EXPECT_EQ(CurrentPmn.KOW, -1.5);
    TypeAndLeave(screen.MeltingPoint, "-95");
    EXPECT_EQ(CurrentPmn.MELT_PT, -95);
    TypeAndLeave(screen.Temperature, "-9");
    EXPECT_EQ(CurrentPmn.DATATEMP, -9);
    EXPECT_TRUE(ui.Boxes().empty());

    // A BCF of -5 is refused with a message and the stored 5 stays. The later -9 is stored as
    // given.
    TypeAndLeave(screen.Bcf, "-5");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Value must be greater than 0.0");
    EXPECT_EQ(CurrentPmn.BCF, 5);
    TypeAndLeave(screen.Bcf, "-9");
    EXPECT_EQ(CurrentPmn.BCF, -9);

    // Shown with its sign when the chemical is loaded again.
    screen.ShowChemicalProperties();
    EXPECT_EQ(screen.LogKow->Text(), "-1.50");
    EXPECT_EQ(screen.Temperature->Text(), "N/A");
}

TEST_F(PchemFateTest, LeavingAnEditWithTextThatIsNoNumberNamesTheFieldAndKeepsTheValue) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "000100000";
        r.MW = 78.11;
    });
    TPchemFate screen;
    screen.FormActivate();
    for (const char* text : {"-", "1e", "1-2", "+-"}) {
        // The shown boxes are cleared for each text, so every bad text must raise exactly one
        // message of its own.
        ui.ClearShown();
        // Each text contains only number characters but is no number. The message names the field
        // and quotes the text, MW stays 78.11, and the edit shows the stored value again.
        TypeAndLeave(screen.Mw, text);
        ASSERT_EQ(ui.Boxes().size(), 1u) << text;
        EXPECT_EQ(ui.Boxes()[0].text, std::string("Molecular weight: \"") + text +
                                          "\" is not a number. Please correct it.");
        EXPECT_EQ(CurrentPmn.MW, 78.11);
        EXPECT_EQ(screen.Mw->Text(), "78.11");
    }
}

TEST_F(PchemFateTest, CouplingsBetweenRemovalSludgeAndWeightFractions) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "110100000";
        r.SLUDGEAB = 60;
        r.WWT_LOW = 100;
        r.H2O_HI = 10;
        r.H2ODAYLO = 250;
    });
    TPchemFate screen;
    screen.FormActivate();
    // A WWT of 50 lies below the sludge absorption of 60. It is refused with a message and raised
    // to 60.
    TypeAndLeave(screen.Wwt, "50");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "% Absorption to wastewater treatment sludge must be < or = Wastewater treatment.");
    EXPECT_EQ(CurrentPmn.WWT_LOW, 60);
    EXPECT_EQ(screen.Wwt->Text(), "60.00");

    // The release's sludge follows the adsorption at the commit, as every release's does, and
    // only for a release that sends sludge to landfill: leaving the edit writes none of it.
    TypeAndLeave(screen.SludgeAbsorption, "20");
    EXPECT_EQ(CurrentPmn.SLUDGEAB, 20);
    EXPECT_EQ(CurrentPmn.SORPTION, 0);
    EXPECT_EQ(CurrentPmn.DAYSSLUDGE, 0);

    // A DWT of 100 is not kept and the stored value becomes 0. A WWT of 100 is accepted.
    TypeAndLeave(screen.Dwt, "100");
    EXPECT_EQ(CurrentPmn.DWT, 0) << "drinking-water removal must stay below 100";
    TypeAndLeave(screen.Wwt, "100");
    EXPECT_EQ(CurrentPmn.WWT_LOW, 100);

    TypeAndLeave(screen.Wf90, "0.3");
    // Setting WfMed to 0.5 above Wf90's 0.3 raises Wf90 to 0.5, so Wf90 never stays below WfMed.
    TypeAndLeave(screen.WfMed, "0.5");
    EXPECT_EQ(screen.Wf90->Text(), "0.5");
}

TEST_F(PchemFateTest, NoBcfSwitch) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "100000000";
        r.BCF = 12;
    });
    TPchemFate screen;
    screen.FormActivate();
    EXPECT_FALSE(screen.NoBcf->Checked());
    EXPECT_FALSE(forms::Visible(screen.NoBcfLabel));
    // Ticking NoBcf shows 0.00 and its label, while the record keeps 12. Unticking fills the edit
    // from the record again with "12.00".
    ClickCheckBox(screen.NoBcf);
    EXPECT_EQ(screen.Bcf->Text(), "0.00");
    EXPECT_TRUE(forms::Visible(screen.NoBcfLabel));
    EXPECT_EQ(CurrentPmn.BCF, 12) << "the record keeps its BCF until the commit";
    screen.NoBcf->SetChecked(false);
    EXPECT_EQ(screen.Bcf->Text(), "12.00");
}

}  // namespace

namespace {

// A window restored from minimised or activated again (after a chart, a dialog or the treatment
// model's run) is shown and activated anew; what was entered stays.
TEST_F(PchemFateTest, ShowingAndActivatingAgainKeepsTheEntries) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "000100000";
        r.MW = 50;
    });
    TPchemFate screen;
    // Calling FormShow and FormActivate again does not reload the chemical over an entry already
    // made.
    screen.FormShow();
    screen.FormActivate();
    TypeAndLeave(screen.Mw, "78.11");
    screen.FormShow();
    screen.FormActivate();
    EXPECT_EQ(CurrentPmn.MW, 78.11);
    EXPECT_EQ(screen.Mw->Text(), "78.11");
}

}  // namespace

namespace {

TEST_F(PchemFateTest, HelpAndHiddenCommands) {
    AddRelease("abc", "1", [](pmn_record& r) { r.MODGUYS = "000010000"; });
    TPchemFate screen;
    screen.FormActivate();
    // Help opens the topic named in the caption below, recorded as a "help" entry.
    QTest::mouseClick(screen.FateHelp, Qt::LeftButton);
    ASSERT_FALSE(ui.Shown().empty());
    EXPECT_EQ(ui.Shown().back().kind, "help");
    EXPECT_EQ(ui.Shown().back().caption, "Physical___Chemical_Properties_and_Fate_Screen");

    // The import has no table of exported runs to read and says so.
    EXPECT_FALSE(forms::Visible(screen.BitBtn2));
    // BitBtn2 is hidden but Click still runs its handler. The fixture holds no table of exported
    // runs.
    screen.BitBtn2->Click();
    EXPECT_EQ(ui.Boxes().back().text, "There is no table of exported runs to import from.");

    // The hidden EQC command: no database in the working folder gives the EQC note, naming the
    // file it looked for.
    EXPECT_FALSE(forms::Visible(screen.BitBtn1));
    // The message ends with the path of chemdata.mdb in the working folder.
    screen.BitBtn1->Click();
    EXPECT_EQ(ui.Boxes().back().text,
              "NYR could not save this information for EQC.  When using EQC, you will need to "
              "manually enter the data.\n\n" +
                  sys::JoinPath(sys::WorkingFolder(), "chemdata.mdb") +
                  ": the database file does not exist.");
}

// Writes a scenario row in which every field holds a value that no reset record holds.
void WriteRowWithEveryFieldSet(const std::string& key) {
    tables::Table& table = Tables().PmnTable;
    // Append opens a new row, and Post below stores it once every field is set.
    table.Append();
    const std::vector<tables::FieldDef>& fields = table.Fields();
    for (size_t k = 0; k < fields.size(); ++k) {
        const tables::FieldDef& field = fields[k];
        const int index = static_cast<int>(k);
        // Number values cycle from 2 to 8 by k % 7, plus 0.5 for fields with decimals, so none is
        // 0. For example, k = 9 with decimals gives 2 + 2 + 0.5 = 4.5.
        const double number = 2 + static_cast<double>(k % 7) + (field.decimals > 0 ? 0.5 : 0);
        if (field.name == "PMN_ID") {
            table.SetString(index, key);
            continue;
        }
        switch (field.type) {
            case tables::FieldType::Numeric:
            case tables::FieldType::Float:
                table.SetFloat(index, number);
                break;
            case tables::FieldType::Logical:
                table.SetBoolean(index, true);
                break;
            case tables::FieldType::Date:
                table.SetString(index, "20240102");
                break;
            default:
                // Text is "v" plus the field index, cut to the field's width so that it fits.
                table.SetString(index, ("v" + std::to_string(k)).substr(0, size_t(field.width)));
        }
    }
    table.Post();
}

// Every field of a stored row as text, the key left out.
std::map<std::string, std::string> StoredFields(const std::string& key) {
    tables::Table& table = Tables().PmnTable;
    // FindNearest can land on another row. The key check confirms that the exact row was found.
    table.FindNearest(key);
    EXPECT_EQ(PmnFieldAsString("PMN_ID"), key);
    std::map<std::string, std::string> fields;
    for (const tables::FieldDef& field : table.Fields()) {
        if (field.name != "PMN_ID") {
            fields[field.name] = table.AsString(field.name);
        }
    }
    return fields;
}

class ImportRecordTest : public ChemistryTest {};

// The staging record of an export row reaches the current record whole: a field that the copy
// left out would be stored as the reset record holds it.
TEST_F(ImportRecordTest, CopyCarriesEveryFieldAndKeysLoseTheirMediumLetter) {
    WriteRowWithEveryFieldSet("imp,1");
    LoadScenarioRecord("imp,1");
    // ImportPmn is staged from the loaded row and also saved as scenario 2. That gives the same
    // load-and-save round trip as a baseline to compare against.
    ImportPmn = CurrentPmn;
    CurrentPmn.ScenNum = "2";
    SaveScenarioRecord();  // the row as loaded and stored, for comparison

    // Resetting CurrentPmn means that every field stored as "imp,3" must come through
    // CopyChemicalRecord.
    CurrentPmn = pmn_record();
    CopyChemicalRecord();
    CurrentPmn.ScenNum = "3";
    SaveScenarioRecord();
    const std::map<std::string, std::string> expected = StoredFields("imp,2");
    const std::map<std::string, std::string> copied = StoredFields("imp,3");
    // Sizes are compared first so that a field missing from the copy fails here, before at() would
    // throw.
    ASSERT_EQ(copied.size(), expected.size());
    for (const auto& [name, text] : expected) {
        EXPECT_EQ(copied.at(name), text) << name;
    }

    // A trailing "c" after the comma is dropped. An id with no comma, or a scenario ending in
    // another letter such as "e", stays unchanged.
    EXPECT_EQ(NormaliseImportKey("abc,2c"), "abc,2");
    EXPECT_EQ(NormaliseImportKey("abc,2"), "abc,2");
    EXPECT_EQ(NormaliseImportKey("abc2c"), "abc2c");
    EXPECT_EQ(NormaliseImportKey("abc,2e"), "abc,2e");
}

}  // namespace
