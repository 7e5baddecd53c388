// TPchemFate: the properties and fate screen: layout, activation and the choice of a chemical.
#include "chemistry/pchem_fate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "chemistry/astreat_values.h"
#include "chemistry/fate_units.h"
#include "form_helpers/edit_helpers.h"
#include "platform/forms/ui_service.h"
#include "scenario/globals.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"

// The screen's single pointer. The constructor sets it, and the destructor clears it only while it
// still points at this object, so destroying an older screen never clears a newer one's pointer.
TPchemFate* PchemFate = nullptr;

// The Migration list holds these captions in this order, so a combo index, and the record's
// MIGRATE shown through it, is an index into this table. The values rise with the order of the
// captions.
const MigrationClass kMigrationClasses[5] = {
    {"Negligible", 0},   {"Negligible to slow", 3.21e-06},
    {"Slow", 2.67e-05},  {"Moderate", 5.95e-05},
    {"Rapid", 7.55e-05},
};

namespace {

// Number edits start at "0", aligned right and at most 140 pixels wide.
forms::TEdit* NumberEdit(QWidget* parent) {
    auto* edit = new forms::TEdit(parent);
    edit->setAlignment(Qt::AlignRight);
    edit->setText("0");
    edit->setMaximumWidth(140);
    return edit;
}

// One row of the property grid: caption, edit, units (or a unit list) and an optional button.
void AddRow(QGridLayout* grid, int row, QWidget* label, QWidget* input, QWidget* units,
            QWidget* button = nullptr) {
    // The grid columns are fixed: 0 for the caption, 1 for the input, 2 for the units and 3 for
    // the button. A null units or button widget leaves its cell empty.
    grid->addWidget(label, row, 0);
    grid->addWidget(input, row, 1);
    if (units) {
        grid->addWidget(units, row, 2);
    }
    if (button) {
        grid->addWidget(button, row, 3);
    }
}

}  // namespace

// PchemFate is set before anything else. BuildLayout creates every widget it assigns to a member
// and attaches their handlers.
TPchemFate::TPchemFate() {
    PchemFate = this;
    BuildLayout();
    BuildGroups();
    ConnectEdits();
}

TPchemFate::~TPchemFate() {
    if (PchemFate == this) {
        PchemFate = nullptr;
    }
}

// The heading sits on top, then two columns, then the command row at the bottom. The left property
// grid stretches, and the right column is a fixed 440 pixels wide.
void TPchemFate::BuildLayout() {
    SetCaption("PChem/Fate");
    setWindowState(Qt::WindowMaximized);
    auto* outer = new QVBoxLayout(this);
    auto* heading = new forms::TLabel("PChem/Fate Inputs Screen", this);
    QFont big = heading->font();
    // The heading uses the widget's own font, made 6 points larger and bold.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFrameShape(QFrame::Panel);
    outer->addWidget(heading);

    auto* columns = new QHBoxLayout();
    outer->addLayout(columns, 1);
    // Fixed columns, so that ticking a module does not move the boxes under the pointer.
    auto* leftPanel = new QWidget(this);
    leftPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* left = new QGridLayout(leftPanel);
    // The column after the button column takes all the spare width, so columns 0 to 3 keep their
    // natural size.
    left->setColumnStretch(4, 1);
    columns->addWidget(leftPanel, 1);
    auto* rightPanel = new QWidget(this);
    rightPanel->setFixedWidth(440);
    auto* right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(rightPanel);

    int row = 0;
    auto label = [this](const char* text) { return new forms::TLabel(text, this); };
    Label3 = label("Chemical Name:");
    ChemName = new forms::TEdit(this);
    // Chemical names are limited to 20 characters.
    ChemName->setMaxLength(20);
    AddRow(left, row++, Label3, ChemName, nullptr);
    Label25 = label("Bioconcentration Factor:");
    Bcf = NumberEdit(this);
    NoBcf = new forms::TCheckBox("No BCF available?", this);
    NoBcfLabel = label("No BCF");
    // The label starts hidden. ShowChemicalProperties shows it only when the BCF is 0 or less and
    // the NoBcf box is itself visible.
    NoBcfLabel->hide();
    AddRow(left, row++, Label25, Bcf, NoBcf, NoBcfLabel);
    Label30 = label("Wastewater Treatment Removal:");
    Wwt = NumberEdit(this);
    Label31 = label("%");
    CalcLowWwt = new forms::TButton("Calculate using AsTreat Model", this);
    AddRow(left, row++, Label30, Wwt, Label31, CalcLowWwt);
    Label23 = label("Adsorption to Wastewater Treatment Sludge:");
    SludgeAbsorption = NumberEdit(this);
    Label38 = label("%");
    AddRow(left, row++, Label23, SludgeAbsorption, Label38);
    Label34 = label("Drinking Water Treatment Removal:");
    Dwt = NumberEdit(this);
    Label35 = label("%");
    AddRow(left, row++, Label34, Dwt, Label35);
    Label41 = label("Groundwater Migration Descriptor:");
    Migration = new FateComboBox(false, this);
    // Items are added in the order of kMigrationClasses, which keeps the combo index and the table
    // index the same.
    for (const MigrationClass& c : kMigrationClasses) {
        Migration->AddItem(c.text);
    }
    AddRow(left, row++, Label41, Migration, nullptr);
    Label39 = label("Fugitive Air Emissions Removal:");
    FugitiveRemoval = NumberEdit(this);
    Label42 = label("%");
    AddRow(left, row++, Label39, FugitiveRemoval, Label42);
    Label40 = label("Stack Air Emissions Removal:");
    StackRemoval = NumberEdit(this);
    Label43 = label("%");
    AddRow(left, row++, Label40, StackRemoval, Label43);
    Label1 = label("Consumer Product Weight Fraction (central tendency):");
    WfMed = NumberEdit(this);
    AddRow(left, row++, Label1, WfMed, nullptr);
    Label2 = label("Consumer Product Weight Fraction (high end):");
    Wf90 = NumberEdit(this);
    AddRow(left, row++, Label2, Wf90, nullptr);
    Label26 = label("Molecular Weight:");
    Mw = NumberEdit(this);
    Label27 = label("g/mole");
    AddRow(left, row++, Label26, Mw, Label27);
    Label8 = label("Vapor Pressure:");
    Vp = NumberEdit(this);
    VpUnits = new FateComboBox(false, this);
    // The order of these items has to match the unit index constants FormActivate selects, VpTorr
    // here and HenryAtmM3 for HenryUnits.
    VpUnits->SetItems({"torr (mm Hg)", "atm", "mb", "Pa"});
    AddRow(left, row++, Label8, Vp, VpUnits);
    Label4 = label("Water Solubility");
    WaterSolubility = NumberEdit(this);
    SolubilityUnitsLabel = label("g/m3");
    AddRow(left, row++, Label4, WaterSolubility, SolubilityUnitsLabel);
    Label5 = label("Data Temperature");
    Temperature = NumberEdit(this);
    Label19 = label("deg C");
    AddRow(left, row++, Label5, Temperature, Label19);
    Label6 = label("Log Kow");
    LogKow = NumberEdit(this);
    AddRow(left, row++, Label6, LogKow, nullptr);
    Label7 = label("Melting Point");
    MeltingPoint = NumberEdit(this);
    Label20 = label("deg C");
    AddRow(left, row++, Label7, MeltingPoint, Label20);
    Label15 = label("Henry's Law");
    Henry = NumberEdit(this);
    Label37 = label("");
    HenryUnits = new FateComboBox(false, this);
    HenryUnits->SetItems({"atm-m3/mol", "(unitless)"});
    AddRow(left, row++, Label15, Henry, HenryUnits);

    // Captures row by reference, so each call fills the next row. A null button pointer makes no
    // button and leaves the row's fourth cell empty, as for suspended sediment and aerosol.
    auto halfLife = [&](forms::TLabel*& caption, const char* text, forms::TEdit*& edit,
                        forms::TLabel*& units, forms::TButton** button, const char* buttonText) {
        caption = label(text);
        edit = NumberEdit(this);
        units = label("hrs");
        forms::TButton* made = nullptr;
        if (button) {
            made = *button = new forms::TButton(buttonText, this);
        }
        AddRow(left, row++, caption, edit, units, made);
    };
    halfLife(Label9, "Air half life", AirHalfLife, Label21, &AirHalfButton,
             "Determine Air Half Life");
    halfLife(Label10, "Water half life", WaterHalfLife, Label22, &WaterHalfButton,
             "Determine Water Half Life");
    halfLife(Label11, "Soil half life", SoilHalfLife, Label24, &SoilHalfButton,
             "Determine Soil Half Life");
    halfLife(Label12, "Sediment half life", SedimentHalfLife, Label28, &SedimentHalfButton,
             "Determine Sediment Half Life");
    halfLife(Label17, "Suspended Sediment half life", SusSedHalfLife, Label29, nullptr, "");
    halfLife(Label13, "Fish half life", FishHalfLife, Label32, &FishHalfButton,
             "Determine Fish Half Life");
    halfLife(Label14, "Aerosol half life", Aerosol, Label33, nullptr, "");
    // The row after the last one takes the spare height, which keeps the rows packed at the top.
    left->setRowStretch(row, 1);

    // Right column: the chemical id, the modules, the partition coefficients, the commands.
    auto* idRow = new QHBoxLayout();
    idRow->addWidget(label("Chemical ID:"));
    ChemId = new FateComboBox(true, this, 20);
    ChemId->setMinimumWidth(180);
    idRow->addWidget(ChemId, 1);
    right->addLayout(idRow);

    auto* modules = new QGroupBox("Modules", this);
    auto* moduleLayout = new QVBoxLayout(modules);
    auto box = [&](const char* caption) {
        auto* b = new forms::TCheckBox(caption, modules);
        moduleLayout->addWidget(b);
        return b;
    };
    SurfaceWater = box("Surface Water");
    Landfill = box("Landfill");
    Flush = box("Down-the-Drain");
    Kiv = box("Consumer Exposure Pathway");
    Eqc = box("EQC Model");
    Level3 = box("Level III Model");
    AsTreat = box("AsTreat Model");
    Pdm = box("Probabilistic Dilution Model (PDM)");
    AmbientAir = box("Ambient Air");
    GenPop = box("General Population");
    // These boxes exist but are hidden. Eqc, Level3, AsTreat and Pdm are still in ModuleBoxes, so
    // they still take their ticks from MODGUYS like the visible ones.
    for (forms::TCheckBox* hidden : {Eqc, Level3, AsTreat, Pdm, GenPop}) {
        hidden->hide();
    }
    // Items 0 to 2 stand for Type 1 to Type 3. The list is hidden and starts on Type 1.
    Level3Types = new FateComboBox(false, modules);
    Level3Types->SetItems({"Type 1", "Type 2", "Type 3"});
    Level3Types->SetItemIndex(0);
    Level3Types->hide();
    moduleLayout->addWidget(Level3Types);
    right->addWidget(modules);

    auto* partitions = new QGridLayout();
    Label18 = label("Partition Coefficients");
    partitions->addWidget(Label18, 0, 0, 1, 3);
    auto partition = [&](int r, forms::TLabel*& caption, forms::TEdit*& edit,
                         forms::TLabel** units) {
        caption = label("");
        edit = NumberEdit(this);
        partitions->addWidget(caption, r, 0);
        partitions->addWidget(edit, r, 1);
        if (units) {
            *units = label("L/kg");
            partitions->addWidget(*units, r, 2);
        }
    };
    partition(1, WaterAirLabel, WaterAir, nullptr);
    partition(2, SoilLabel, Soil, &SoilUnitsLabel);
    partition(3, SedimentLabel, Sediment, &SedimentUnitsLabel);
    partition(4, SusSedLabel, SusSed, &SusSedUnitsLabel);
    partition(5, FishLabel, Fish, &FishUnitsLabel);
    partition(6, AerosolLabel, AerosolPart, nullptr);
    right->addLayout(partitions);

    Label46 = label("Lotus Notes Runs");
    Label48 = label("To import a run, select a run");
    Label49 = label("and click \"Import into Ombrix (2014)\"");
    ToLotusList = new FateComboBox(true, this, 20);
    BitBtn2 = new forms::TButton("Import into Ombrix (2014)", this);
    BitBtn1 = new forms::TButton("BitBtn1", this);
    // These controls are placed in the layout and then hidden, so they take part in the layout but
    // are never shown.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label46, Label48, Label49, ToLotusList,
                                                           BitBtn2, BitBtn1}) {
        right->addWidget(hidden);
        hidden->hide();
    }
    right->addStretch(1);

    auto* commands = new QHBoxLayout();
    CloseFateScreen = new forms::TButton("Select This Chemical ID", this);
    CloseFateScreen->setDefault(true);
    FateHelp = new forms::TButton("Help", this);
    commands->addStretch(1);
    commands->addWidget(CloseFateScreen);
    commands->addWidget(FateHelp);
    outer->addLayout(commands);

    CloseFateScreen->OnClick = [this] { CloseFateScreenClick(); };
    FateHelp->OnClick = [this] { FateHelpClick(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    CalcLowWwt->OnClick = [this] { CalcLowWwtClick(); };
    NoBcf->OnClick = [this] { NoBcfClick(); };
    // The chart number picks the medium: 1 air, 2 water, 3 soil, 4 sediment and 5 fish. Suspended
    // sediment and aerosol have no button.
    AirHalfButton->OnClick = [this] { ShowHalfLifeChart(1); };
    WaterHalfButton->OnClick = [this] { ShowHalfLifeChart(2); };
    SoilHalfButton->OnClick = [this] { ShowHalfLifeChart(3); };
    SedimentHalfButton->OnClick = [this] { ShowHalfLifeChart(4); };
    FishHalfButton->OnClick = [this] { ShowHalfLifeChart(5); };
    // All these boxes share GenPopClick. Level3 is left out because it has its own handler.
    for (forms::TCheckBox* b :
         {GenPop, SurfaceWater, Landfill, AmbientAir, Flush, Kiv, Eqc, AsTreat, Pdm}) {
        b->OnClick = [this] { GenPopClick(); };
    }
    Level3->OnClick = [this] { Level3Click(); };
    Level3Types->OnChange = [this] { Level3TypesClick(); };
    VpUnits->OnChange = [this] { VpUnitsChange(); };
    HenryUnits->OnChange = [this] { HenryUnitsChange(); };
    ChemId->OnChange = [this] { ChemIdChange(); };
    ChemId->OnExit = [this] { ChemIdExit(); };
    // The hidden run list reuses the chemical id handlers.
    ToLotusList->OnChange = [this] { ChemIdChange(); };
    ToLotusList->OnExit = [this] { ChemIdExit(); };
}

// The order of this list is the order of MODGUYS: character k is '1' when box k is ticked. There
// are nine boxes, and GenPop is not among them.
std::vector<forms::TCheckBox*> TPchemFate::ModuleBoxes() const {
    return {SurfaceWater, Landfill, Flush, Kiv, Eqc, Level3, AsTreat, Pdm, AmbientAir};
}

void TPchemFate::FormActivate() {
    // The screen initialises only once per opening, because activated_ stays set until FormClose
    // clears it.
    if (activated_) {
        return;
    }
    activated_ = true;
    committed_ = false;
    // Snapshot of the case, the health flags and the published choice, which FormClose restores
    // when the screen closes without a commit.
    caseBefore_ = CurrentPmn;
    healthBefore_ = HealthFlags;
    choiceBefore_ = ChemicalChoice::Published();
    // -2 matches no list index and is not -1, the mark for a typed new chemical, so the
    // ChemIdChange below always loads a listed choice.
    ShownChemIndex = -2;
    for (forms::TCheckBox* b : {SurfaceWater, Landfill, AmbientAir, Flush, Kiv, Pdm}) {
        b->SetChecked(true);
    }
    // Each opening starts with no AsTreat run counted as done.
    AsTreatRunDone = 0;
    ChemId->ClearItems();
    ToLotusList->ClearItems();
    // The unit lists go back to their first units before ChemIdChange fills the edits.
    VpUnits->SetItemIndex(VpTorr);
    HenryUnits->SetItemIndex(HenryAtmM3);

    // The list of chemical ids in index order; "tmpcas" is chosen when present, else the last,
    // until a chemical was chosen.
    SelectedChemIndex = -1;
    tables::Table& pmn = Tables().PmnTable;
    if (pmn.IsOpen() && !pmn.IsEmpty()) {
        bool tmpcasMet = false;
        std::string previous;
        bool first = true;
        for (pmn.First(); !pmn.Eof(); pmn.Next()) {
            // SplitReleaseKey writes each row's id into CurrentPmn.CaseNum, which changes the
            // current record; the snapshot above was taken before this loop.
            SplitReleaseKey(PmnFieldAsString("PMN_ID"));
            const std::string id = CurrentPmn.CaseNum;
            // Only neighbouring rows with the same id are folded into one item, so one chemical's
            // rows must lie together in index order.
            if (first || id != previous) {
                ChemId->AddItem(id);
                if (!tmpcasMet) {
                    // The index counts items up to and including "tmpcas" and then stops. For A,
                    // B, tmpcas, C it ends at 2, and for A, B, C it ends at 2, the last. A closed
                    // or empty table leaves -1.
                    ++SelectedChemIndex;
                }
                tmpcasMet = tmpcasMet || id == "tmpcas";
            }
            previous = id;
            first = false;
        }
    }
    // Once a chemical was chosen in this run, the screen opens on it, so that a change goes
    // into the chemical being worked on.
    const std::vector<std::string> ids = ChemId->Items();
    const auto chosen = std::find(ids.begin(), ids.end(), SelectedChemId);
    // A chemical chosen earlier in this run wins when it is still listed. An empty or unlisted
    // choice keeps the index from the loop.
    if (!SelectedChemId.empty() && chosen != ids.end())
        SelectedChemIndex = static_cast<int>(chosen - ids.begin());
    ChemId->SetItemIndex(SelectedChemIndex);
    ChemIdChange();
    ShownChemIndex = SelectedChemIndex;

    std::vector<forms::TCheckBox*> boxes = ModuleBoxes();
    for (size_t k = 0; k < boxes.size(); ++k) {
        // A MODGUYS string shorter than the list leaves the remaining boxes unticked.
        boxes[k]->SetChecked(CurrentPmn.MODGUYS.size() > k && CurrentPmn.MODGUYS[k] == '1');
    }
    GenPopClick();
    // A BCF of 0 or less ticks NoBcf and leaves the label as ShowChemicalProperties set it.
    if (CurrentPmn.BCF > 0) {
        NoBcfLabel->hide();
        NoBcf->SetChecked(false);
    } else {
        NoBcf->SetChecked(true);
    }
}

void TPchemFate::FormClose() {
    // Leaving without a commit puts back the case, the health flags and the chemical choice from
    // activation.
    if (activated_ && !committed_) {
        // A commit refused by the closing checks has already published its chemical: the choice
        // goes back with the case, so that the chosen chemical, its modules and the current record
        // are one chemical's.
        CurrentPmn = caseBefore_;
        HealthFlags = healthBefore_;
        choiceBefore_.Publish();
    }
    if (activated_) {
        // A treatment-model run reaches a release only through the commit of its chemical.
        DropTreatmentRunUnlessFor(committed_ ? SelectedChemId : "");
    }
    // Clearing the flag lets the next activation take a fresh snapshot.
    activated_ = false;
}

void TPchemFate::ChemIdChange() {
    SelectedChemIndex = ChemId->ItemIndex();
    // Commas are removed from the combo before its text is read, so the id that is loaded contains
    // none.
    RemoveCommas(*ChemId);
    // A chemical is loaded only when the choice changes to a listed item. An index of -1, typed
    // text, only redisplays the current record.
    if (ShownChemIndex != SelectedChemIndex && SelectedChemIndex >= 0) {
        LoadChemical(ChemId->Text());
    }
    ShownChemIndex = SelectedChemIndex;
    ShowChemicalProperties();
}

// A typed id that names a chemical of the list loads that chemical; any other typed id starts a
// new chemical with release 1.
void TPchemFate::ChemIdExit() {
    // A listed pick was already handled by ChemIdChange.
    if (ChemId->ItemIndex() != -1) {
        return;
    }
    const std::string typed = ChemId->Text();
    const std::vector<std::string> items = ChemId->Items();
    for (size_t i = 0; i < items.size(); ++i) {
        // The match is exact and case-sensitive.
        if (items[i] == typed) {
            ChemId->SetItemIndex(static_cast<int>(i));
            ChemIdChange();
            return;
        }
    }
    // -1 marks a chemical already started from typed text. Typing its id again keeps what was
    // entered.
    if (typed == CurrentPmn.CaseNum && ShownChemIndex == -1) {
        return;  // the new chemical is started already; its entries stay
    }
    // Any other unknown id resets the record for a new chemical, and -1 then marks it.
    ResetScenarioRecordForNewChemical(typed);
    ShownChemIndex = -1;
    ShowChemicalProperties();
}

void TPchemFate::ShowInEdit(forms::TEdit& edit, double value, bool signedValue) {
    // The signed display is used for values that can be negative: temperature, log Kow and melting
    // point.
    Shown.Show(edit, signedValue ? SignedDisplayValue(value) : DisplayValue(value));
}

// Fills every edit from CurrentPmn. Fugitive removal shows INCIN_HI and stack removal shows
// INCIN_LO.
void TPchemFate::ShowChemicalProperties() {
    const pmn_record& r = CurrentPmn;
    ChemName->SetText(r.CHEMNAME);
    ShowInEdit(*Bcf, r.BCF);
    if (r.BCF <= 0) {
        NoBcf->SetChecked(true);
        // The label follows the box's own visibility, so it never shows while the box is hidden.
        NoBcfLabel->setVisible(forms::Visible(NoBcf));
    } else {
        NoBcf->SetChecked(false);
        NoBcfLabel->hide();
    }
    ShowInEdit(*Wwt, r.WWT_LOW);
    ShowInEdit(*SludgeAbsorption, r.SLUDGEAB);
    ShowInEdit(*Dwt, r.DWT);
    ShowInEdit(*FugitiveRemoval, r.INCIN_HI);
    ShowInEdit(*StackRemoval, r.INCIN_LO);
    ShowInEdit(*WfMed, r.WTFRAC_MED);
    ShowInEdit(*Wf90, r.WTFRAC_90);
    ShowInEdit(*Mw, r.MW);
    ShowVaporPressureInUnits();
    ShowInEdit(*WaterSolubility, r.WSOLUBLE);
    ShowInEdit(*Temperature, r.DATATEMP, true);
    ShowInEdit(*LogKow, r.KOW, true);
    ShowInEdit(*MeltingPoint, r.MELT_PT, true);
    ShowInEdit(*Aerosol, r.AEROSOL);
    ShowHenryInUnits();
    // MIGRATE is used directly as the list index, which matches the order of kMigrationClasses.
    Migration->SetItemIndex(r.MIGRATE);
    std::vector<forms::TCheckBox*> boxes = ModuleBoxes();
    for (size_t k = 0; k < boxes.size(); ++k) {
        boxes[k]->SetChecked(r.MODGUYS.size() > k && r.MODGUYS[k] == '1');
    }
    // GenPopClick runs after the boxes reflect the record, so it sees the loaded chemical's
    // modules.
    GenPopClick();
}

void TPchemFate::FateHelpClick() {
    // The help topic key is passed exactly as written.
    forms::Ui().ShowHelp("Physical___Chemical_Properties_and_Fate_Screen");
}
