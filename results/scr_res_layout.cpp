// The pages of the results form, laid out in code.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dilution/industry_categories.h"
#include "results/scr_res_form.h"
#include "scenario/case_choices.h"

namespace {

// Builds the screening results form in code as a tab widget with one page per result type. Each
// page holds a release list on the left and read-only edits, memos and grids on the right. Every
// edit made by AddFields or AddDoseTable is registered in fields_ under its object name. Field and
// FieldText look values up by that name and return null or empty text for unknown names, and the
// print reports read the form this way. The constructor sets the global ScrResForm, takes its
// inputs from the release form, lays out the pages and then adds the print buttons. Switching tabs
// calls the matching page's show or enter handler unless ResultsRunBusy is set.
const char* const kRowNames[3] = {"Ladd", "Ladc", "Adr"};
// Both arrays are indexed by dose row 0 to 2. kRowNames builds the cell names, as in "Ed" + "Ladd"
// + "Site", and kRowTitles labels the rows in column 0.
const char* const kRowTitles[3] = {"LADDpot", "LADCpot", "ADRpot"};

forms::TLabel* BoldLabel(QWidget* parent, const std::string& text) {
    auto* label = new forms::TLabel(text, parent);
    label->setStyleSheet("font-weight: bold");
    return label;
}

QWidget* NewTab(QTabWidget* tabs, const std::string& caption) {
    // The page is parented to the tab widget and added as its last tab, so tabs appear in the
    // order of the calls.
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QString::fromStdString(caption));
    return page;
}

// A page: its title over the release list on the left and the content on the right.
QHBoxLayout* PageFrame(QWidget* page, const std::string& title) {
    // The outer vertical layout becomes the page's own layout. page->layout() later returns it, so
    // a Help button added there lands below the row.
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(BoldLabel(page, title));
    auto* row = new QHBoxLayout();
    // The row gets stretch 1 so that it takes the height left below the title.
    outer->addLayout(row, 1);
    return row;
}

}  // namespace

TScrResForm::TScrResForm() {
    // The global points at this form before the inputs are read and the pages are built.
    ScrResForm = this;
    Inputs = InputsFromReleaseForm();
    BuildLayout();
    AddPrintButtons();
}

TScrResForm::~TScrResForm() {
    // The global is cleared only if it still names this form, so destroying an older form leaves a
    // newer form's pointer in place.
    if (ScrResForm == this)
        ScrResForm = nullptr;
}

forms::TEdit* TScrResForm::Field(const std::string& name) const {
    // Names come from fields_, which AddFields and AddDoseTable fill; an unknown name gives
    // nullptr.
    auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second;
}

std::string TScrResForm::FieldText(const std::string& name) const {
    const forms::TEdit* edit = Field(name);
    // An unknown name reads as empty text, so a report that asks for a field that was never built
    // prints nothing there instead of failing.
    return edit ? edit->Text() : "";
}

void TScrResForm::BuildLayout() {
    SetCaption("Screening Level Results");
    resize(1100, 720);
    auto* layout = new QVBoxLayout(this);
    ScrResults = new QTabWidget(this);
    // The tabs take all the height above the bottom row. Tabs appear in the order of the Build
    // calls below, starting with Progress.
    layout->addWidget(ScrResults, 1);
    BuildProgressPage();
    BuildEnvReleasePage();
    BuildRiverPage();
    BuildSicPage();
    BuildLakePage();
    BuildInhalationPage();
    BuildLandfillPage();
    BuildPdmSitePage();
    BuildPdmSicPage();
    auto* bottom = new QHBoxLayout();
    // The stretch pushes the Close button to the right end of the bottom row.
    bottom->addStretch(1);
    BitBtn1 = new forms::TButton("Close", this);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    bottom->addWidget(BitBtn1);
    layout->addLayout(bottom);
    // The handler is connected only after every page is added, so the tab changes made while
    // building call no page handler.
    QObject::connect(ScrResults, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* page = ScrResults->widget(index);
        // While a results run is busy, switching tabs does nothing. The page is picked out by
        // pointer, and the progress and environmental release pages have no branch, so they get no
        // call.
        if (ResultsRunBusy)
            return;
        if (page == SurfWaterResPage)
            SurfWaterResPageShow();
        else if (page == SicPage)
            SicPageShow();
        else if (page == LakesPage)
            LakesPageShow();
        else if (page == FugitivePage)
            FugitivePageShow();
        else if (page == LandfillPage)
            LandfillPageShow();
        else if (page == PdmSitePage)
            PdmSitePageEnter();
        else if (page == PdmSicPage)
            PdmSicPageEnter();
    });
}

forms::TStringGrid* TScrResForm::AddReleaseList(QWidget* page, const std::string& name,
                                                void (TScrResForm::*handler)(int, int)) {
    auto* grid = new forms::TStringGrid(page);
    grid->setObjectName(QString::fromStdString(name));
    // The list starts with one row that holds only the "Chem ID/Rel #" title cell. Both headers
    // are hidden, so that cell serves as the heading.
    grid->SetColCount(1);
    grid->SetRowCount(1);
    grid->SetCells(0, 0, "Chem ID/Rel #");
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 130);
    grid->setFixedWidth(150);
    // The list cannot be edited. Selecting a cell calls the given member handler on this form with
    // the column and row.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->OnSelectCell = [this, handler](int col, int row) { (this->*handler)(col, row); };
    return grid;
}

QWidget* TScrResForm::AddFields(QWidget* parent,
                                const std::vector<std::pair<std::string, std::string>>& f) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    // Fields go two per grid row, each as a label in an even column with its edit in the next
    // column. For example, i = 0 lands at row 0 columns 0 and 1, i = 1 at row 0 columns 2 and 3,
    // and i = 2 at row 1 columns 0 and 1.
    int i = 0;
    for (const auto& [name, label] : f) {
        auto* edit = new forms::TEdit(box);
        edit->setObjectName(QString::fromStdString(name));
        edit->setReadOnly(true);
        // Registering the edit by name makes it reachable through Field. If a name is given twice,
        // the map ends up pointing at the later edit.
        fields_[name] = edit;
        const int row = i / 2;
        const int col = (i % 2) * 2;
        grid->addWidget(new forms::TLabel(label, box), row, col);
        grid->addWidget(edit, row, col + 1);
        ++i;
    }
    // A stretch row below the fields keeps them packed at the top. For example, with 13 fields i
    // ends at 13 and row 7 stretches.
    grid->setRowStretch(i / 2 + 1, 1);
    return box;
}

QWidget* TScrResForm::AddDoseTable(QWidget* parent, const std::array<std::string, 3>& results,
                                   const std::string& suffix, const std::string& intakeTitle,
                                   const std::vector<std::array<std::string, 3>>& moreResults) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    // resultColumns holds the main result names first and then any extra columns, with one array
    // of three row names per column.
    std::vector<std::array<std::string, 3>> resultColumns = {results};
    resultColumns.insert(resultColumns.end(), moreResults.begin(), moreResults.end());
    // extra counts the added result columns, and the factor columns start after them. With one
    // extra column, results sit in columns 1 and 2 and ED, AT, BW and IR in columns 3 to 6.
    const int extra = static_cast<int>(resultColumns.size()) - 1;
    // titles has two entries, so callers pass at most one extra column; with none, the single
    // result column is headed "Results".
    const std::vector<std::string> titles =
        extra ? std::vector<std::string>{"50%ile Res.", "10%ile Res."}
              : std::vector<std::string>{"Results"};
    for (int c = 0; c <= extra; ++c)
        grid->addWidget(BoldLabel(box, titles[static_cast<size_t>(c)]), 0, 1 + c);
    // These are the factor stems and headings; only the intake heading varies with the caller.
    const char* const kColumns[4] = {"Ed", "At", "Bw", "Ir"};
    const std::string kTitles[4] = {"ED (yrs)", "AT (yrs)", "BW (kg)", intakeTitle};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(BoldLabel(box, kTitles[c]), 0, 2 + extra + c);
    for (int row = 0; row < 3; ++row) {
        // A row whose main result name is empty is left out entirely, with no label and no cells.
        // The landfill table passes "" for ADR and so gets only the two cancer rows. Only the main
        // column's name is checked, not the extra columns.
        if (results[static_cast<size_t>(row)].empty())
            continue;
        grid->addWidget(new forms::TLabel(kRowTitles[row], box), row + 1, 0);
        // Each cell is a read-only edit, registered in fields_ and placed in the current row.
        auto addCell = [&](const std::string& name, int col) {
            auto* edit = new forms::TEdit(box);
            edit->setObjectName(QString::fromStdString(name));
            edit->setReadOnly(true);
            fields_[name] = edit;
            grid->addWidget(edit, row + 1, col);
        };
        for (int c = 0; c <= extra; ++c)
            addCell(resultColumns[static_cast<size_t>(c)][static_cast<size_t>(row)], 1 + c);
        // Factor cells are named stem + row name + suffix. For example, "Ed" + "Adr" + "FSite"
        // gives "EdAdrFSite", the same name the print code builds with Named.
        for (int c = 0; c < 4; ++c)
            addCell(std::string(kColumns[c]) + kRowNames[row] + suffix, 2 + extra + c);
    }
    // The acute row's duration and averaging time are fixed texts of the table.
    if (forms::TEdit* ed = Field(std::string("EdAdr") + suffix))
        ed->SetText("NA");
    // Field returns nullptr when the table has no acute row, as for landfill, so these texts are
    // set only where the cells exist.
    if (forms::TEdit* at = Field(std::string("AtAdr") + suffix))
        at->SetText("1 day");
    // Row 0 holds the headings and rows 1 to 3 the dose rows, so row 4 is the one that stretches
    // below them.
    grid->setRowStretch(4, 1);
    return box;
}

QHBoxLayout* TScrResForm::AddPositionRadios(QWidget* parent, forms::TRadioButton*& yes,
                                            forms::TRadioButton*& no,
                                            forms::TRadioButton*& unknown) {
    // The three radios are stored through the reference parameters into the caller's members. They
    // are disabled, so they only display the facility's position, and the print reports read the
    // yes and no buttons of the site and lake pages.
    auto* position = new QHBoxLayout();
    position->addWidget(new forms::TLabel("Facility on reach:", parent));
    yes = new forms::TRadioButton("Yes", parent);
    no = new forms::TRadioButton("No", parent);
    unknown = new forms::TRadioButton("Unk.", parent);
    for (auto* radio : {yes, no, unknown}) {
        radio->setEnabled(false);
        position->addWidget(radio);
    }
    return position;
}

forms::TButton* TScrResForm::AddButton(QWidget* parent, const std::string& caption,
                                       void (TScrResForm::*handler)()) {
    auto* button = new forms::TButton(caption, parent);
    // The click calls the given member handler on this form.
    button->OnClick = [this, handler] { (this->*handler)(); };
    return button;
}

void TScrResForm::BuildProgressPage() {
    Progress = new QWidget(ScrResults);
    ScrResults->addTab(Progress, "Progress");
    auto* layout = new QVBoxLayout(Progress);
    layout->addWidget(BoldLabel(Progress, "Calculating results for every release..."));
    OmbrixProgress = new QProgressBar(Progress);
    layout->addWidget(OmbrixProgress);
    // Edit1 is built read-only but stays hidden.
    Edit1 = new forms::TEdit(Progress);
    Edit1->setReadOnly(true);
    Edit1->hide();
    FilesList = new forms::TStringGrid(Progress);
    FilesList->SetColCount(1);
    // The files list starts with 60 rows in one wide column.
    FilesList->SetRowCount(60);
    FilesList->horizontalHeader()->hide();
    FilesList->setColumnWidth(0, 600);
    layout->addWidget(FilesList, 1);
}

void TScrResForm::BuildEnvReleasePage() {
    EnvRelResPage = new QWidget(ScrResults);
    ScrResults->addTab(EnvRelResPage, "Environmental Releases");
    QHBoxLayout* row = PageFrame(EnvRelResPage, "Environmental Release Results");
    // Each result page follows this pattern: a release list bound to its own select handler, next
    // to a tab widget that takes the remaining width.
    ChemListEnvRel =
        AddReleaseList(EnvRelResPage, "ChemListEnvRel", &TScrResForm::ChemListEnvRelSelectCell);
    row->addWidget(ChemListEnvRel);
    EnvRelTabs = new QTabWidget(EnvRelResPage);
    row->addWidget(EnvRelTabs, 1);
    RelValPage = NewTab(EnvRelTabs, "Release Values");
    auto* values = new QVBoxLayout(RelValPage);
    values->addWidget(AddFields(
        RelValPage, {{"IndTypeEnvRel", "Release Activity:"},
                     {"NumSitesEnvRel", "Number of Sites:"},
                     {"TotWaterRelEnvRel", "Water, total (kg/yr):"},
                     {"PerSiteWaterRelEnvRel", "Water, per site (kg/site/day):"},
                     {"DaysWaterRelEnvRel", "Water, days/yr:"},
                     {"TotLandfillRelEnvRel", "Landfill, total (kg/yr):"},
                     {"PerSiteLandfillRelEnvRel", "Landfill, per site (non-sludge/sludge):"},
                     {"DaysLandfillEnvRel", "Landfill, days/yr (non-sludge/sludge):"},
                     {"TotIncinRelEnvRel", "Stack, total (kg/yr):"},
                     {"PerSiteIncinRelEnvRel", "Stack, per site (kg/site/day):"},
                     {"DaysStackRelEnvRel", "Stack, days/yr:"},
                     {"TotFugitiveRelEnvRel", "Fugitive, total (kg/yr):"},
                     {"PerSiteFugitiveRelEnvRel", "Fugitive, per site (kg/site/day):"},
                     {"DaysFugitiveRelEnvRel", "Fugitive, days/yr:"}}));
    values->addWidget(new forms::TLabel("Remarks:", RelValPage));
    RemarksEnvRel = new forms::TMemo(RelValPage);
    RemarksEnvRel->setReadOnly(true);
    values->addWidget(RemarksEnvRel);
    SpecEvalPage = NewTab(EnvRelTabs, "Special Evaluations");
    auto* evaluation = new QVBoxLayout(SpecEvalPage);
    CritExceededLabel = new forms::TLabel("Criteria Exceeded?", SpecEvalPage);
    evaluation->addWidget(CritExceededLabel);
    // The special-evaluation grid starts at four columns by seven rows, cannot be edited and has a
    // wide first column.
    SpecGrid = new forms::TStringGrid(SpecEvalPage);
    SpecGrid->SetColCount(4);
    SpecGrid->SetRowCount(7);
    SpecGrid->horizontalHeader()->hide();
    SpecGrid->verticalHeader()->hide();
    SpecGrid->setColumnWidth(0, 330);
    SpecGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    evaluation->addWidget(SpecGrid, 1);
    // The Help button goes into the outer layout from PageFrame, below the list and tabs; the
    // other pages place theirs the same way.
    EnvRelHelp = AddButton(EnvRelResPage, "Help", &TScrResForm::EnvRelHelpClick);
    EnvRelResPage->layout()->addWidget(EnvRelHelp);
}

void TScrResForm::BuildRiverPage() {
    SurfWaterResPage = new QWidget(ScrResults);
    ScrResults->addTab(SurfWaterResPage, "Rivers");
    QHBoxLayout* row = PageFrame(
        SurfWaterResPage, "Site-Specific Human And Aquatic Exposures to Surface Water Releases");
    ChemListSite =
        AddReleaseList(SurfWaterResPage, "ChemListSite", &TScrResForm::ChemListSiteSelectCell);
    row->addWidget(ChemListSite);
    RiverTabs = new QTabWidget(SurfWaterResPage);
    row->addWidget(RiverTabs, 1);
    SurfWater = NewTab(RiverTabs, "General Site Information");
    auto* general = new QVBoxLayout(SurfWater);
    // Each name ends in "Site". The river print report reads these through FacilityLines,
    // SiteHeader and its flow rows.
    general->addWidget(AddFields(SurfWater, {{"FacNameSite", "Facility Name:"},
                                             {"FacLocSite", "Facility Location:"},
                                             {"NpdesSite", "NPDES:"},
                                             {"ReachNumSite", "Reach Number:"},
                                             {"ReachNameSite", "Reach Name:"},
                                             {"IndTypeSite", "Release Activity:"},
                                             {"ExpPopSite", "Exposed Population:"},
                                             {"DischargeTypeSite", "Discharge:"},
                                             {"WwtSite", "WWT Removal (%):"},
                                             {"DwtSite", "DWT Removal (%):"},
                                             {"RelDaysSite", "Release Days:"},
                                             {"PreTreatSite", "Pre-treat (kg/site/day):"},
                                             {"PostTreatSite", "Post-treat (kg/site/day):"},
                                             {"BcfSite", "BCF (L/kg):"},
                                             {"HarMeanFlowSite", "Harmonic Mean Flow (MLD):"},
                                             {"HarMeanConcSite", "Harmonic Mean Conc. (ug/L):"},
                                             {"Flow30q5Site", "30Q5 Flow (MLD):"},
                                             {"Conc30q5Site", "30Q5 Conc. (ug/L):"},
                                             {"Flow7q10Site", "7Q10 Flow (MLD):"},
                                             {"Conc7q10Site", "7Q10 Conc. (ug/L):"},
                                             {"Flow1q10Site", "1Q10 Flow (MLD):"},
                                             {"Conc1q10Site", "1Q10 Conc. (ug/L):"}}));
    // AddPositionRadios sets YesSite, NoSite and UnkSite here.
    general->addLayout(AddPositionRadios(SurfWater, YesSite, NoSite, UnkSite));
    RiverMemo1 = new forms::TMemo(SurfWater);
    RiverMemo1->setReadOnly(true);
    // The river report prints this read-only memo's lines as its surface water comments.
    RiverMemo1->setMaximumHeight(60);
    general->addWidget(RiverMemo1);
    // The drinking-water table uses the suffix "Site", which gives factor cells such as
    // "EdLaddSite".
    DrinkingWaterInfo = NewTab(RiverTabs, "Drinking Water Information");
    (new QVBoxLayout(DrinkingWaterInfo))
        ->addWidget(AddDoseTable(DrinkingWaterInfo, {"DwLaddSite", "DwLadcSite", "DwAdrSite"},
                                 "Site", "IRdw (L/day)"));
    // The fish table uses "FSite" so that its factor cells, such as "EdLaddFSite", don't replace
    // the drinking-water ones in fields_, where a repeated name replaces the earlier edit.
    FishIngestionInfo = NewTab(RiverTabs, "Fish Ingestion Information");
    (new QVBoxLayout(FishIngestionInfo))
        ->addWidget(AddDoseTable(FishIngestionInfo, {"FishLaddSite", "FishLadcSite", "FishAdrSite"},
                                 "FSite", "IRfish (g/day)"));
    EndangeredSpecies = NewTab(RiverTabs, "Endangered Species");
    auto* species = new QVBoxLayout(EndangeredSpecies);
    // The river page has both a no-species label and a grid. The print report checks whether the
    // grid is hidden to choose between printing its message and printing a species page.
    NoSpeciesLabel =
        new forms::TLabel("No Endangered Species Listed for This Site", EndangeredSpecies);
    species->addWidget(NoSpeciesLabel);
    EndSpecSite = new forms::TStringGrid(EndangeredSpecies);
    species->addWidget(EndSpecSite, 1);
    RiverHelp = AddButton(SurfWaterResPage, "Help", &TScrResForm::RiverHelpClick);
    SurfWaterResPage->layout()->addWidget(RiverHelp);
}

void TScrResForm::BuildSicPage() {
    SicPage = new QWidget(ScrResults);
    ScrResults->addTab(SicPage, "SIC Code");
    QHBoxLayout* row =
        PageFrame(SicPage, "Sic Code Based Human and Aquatic Exposures to Surface Water Releases");
    ChemListSic = AddReleaseList(SicPage, "ChemListSic", &TScrResForm::ChemListSicSelectCell);
    row->addWidget(ChemListSic);
    SicTabs = new QTabWidget(SicPage);
    row->addWidget(SicTabs, 1);
    GenSicTab = NewTab(SicTabs, "General SIC Code Information");
    auto* general = new QVBoxLayout(GenSicTab);
    // Flow and concentration fields come in 50th and 10th percentile pairs, named with the
    // percentile before "Sic", as in "Flow30q5_50Sic".
    general->addWidget(AddFields(GenSicTab, {{"IndTypeSic", "Release Activity:"},
                                             {"ExpPopSic", "Exposed Population:"},
                                             {"SicDescSic", "Industry Category:"},
                                             {"SicCodesSic", "SIC Codes:"},
                                             {"WwtSic", "WWT Removal (%):"},
                                             {"DwtSic", "DWT Removal (%):"},
                                             {"RelDaysSic", "Release Days:"},
                                             {"BcfSic", "BCF (L/kg):"},
                                             {"PreTreatSic", "Pre-treat (kg/site/day):"},
                                             {"PostTreatSic", "Post-treat (kg/site/day):"},
                                             {"HarMeanFlow50Sic", "Harmonic Mean Flow 50% (MLD):"},
                                             {"HarMeanConc50Sic", "Conc. (ug/L):"},
                                             {"HarMeanFlow10Sic", "Harmonic Mean Flow 10% (MLD):"},
                                             {"HarMeanConc10Sic", "Conc. (ug/L):"},
                                             {"Flow30q5_50Sic", "30Q5 Flow 50% (MLD):"},
                                             {"Conc30q5_50Sic", "Conc. (ug/L):"},
                                             {"Flow30q5_10Sic", "30Q5 Flow 10% (MLD):"},
                                             {"Conc30q5_10Sic", "Conc. (ug/L):"},
                                             {"Flow7q10_50Sic", "7Q10 Flow 50% (MLD):"},
                                             {"Conc7q10_50Sic", "Conc. (ug/L):"},
                                             {"Flow7q10_10Sic", "7Q10 Flow 10% (MLD):"},
                                             {"Conc7q10_10Sic", "Conc. (ug/L):"},
                                             {"Flow1q10_50Sic", "1Q10 Flow 50% (MLD):"},
                                             {"Conc1q10_50Sic", "Conc. (ug/L):"},
                                             {"Flow1q10_10Sic", "1Q10 Flow 10% (MLD):"},
                                             {"Conc1q10_10Sic", "Conc. (ug/L):"}}));
    SicMemo1 = new forms::TMemo(GenSicTab);
    SicMemo1->setReadOnly(true);
    SicMemo1->setMaximumHeight(60);
    general->addWidget(SicMemo1);
    // Both industry-code dose tables pass one extra column, so the 10th percentile results sit
    // beside the 50th. The fish table's suffix "FSic" keeps its factor names apart from the
    // drinking-water "Sic" names.
    DwTab = NewTab(SicTabs, "Drinking Water Information");
    (new QVBoxLayout(DwTab))
        ->addWidget(AddDoseTable(DwTab, {"DwLadd50Sic", "DwLadc50Sic", "DwAdr50Sic"}, "Sic",
                                 "IRdw (L/day)", {{"DwLadd10Sic", "DwLadc10Sic", "DwAdr10Sic"}}));
    FishTab = NewTab(SicTabs, "Fish Ingestion Information");
    (new QVBoxLayout(FishTab))
        ->addWidget(AddDoseTable(FishTab, {"FishLadd50Sic", "FishLadc50aSic", "FishAdr50Sic"},
                                 "FSic", "IRfish (g/day)",
                                 {{"FishLadd10Sic", "FishLadc10Sic", "FishAdr10Sic"}}));
    SicHelp = AddButton(SicPage, "Help", &TScrResForm::SicHelpClick);
    SicPage->layout()->addWidget(SicHelp);
}

void TScrResForm::BuildLakePage() {
    LakesPage = new QWidget(ScrResults);
    ScrResults->addTab(LakesPage, "Lakes");
    QHBoxLayout* row = PageFrame(LakesPage,
                                 "Site-Specific Human and Aquatic Exposures to Surface Water "
                                 "Releases: Lakes, Bays, Estuaries, and Oceans");
    ChemListLakes =
        AddReleaseList(LakesPage, "ChemListLakes", &TScrResForm::ChemListLakesSelectCell);
    row->addWidget(ChemListLakes);
    LakeTabs = new QTabWidget(LakesPage);
    row->addWidget(LakeTabs, 1);
    GenLakeResultsPage = NewTab(LakeTabs, "General Lake Information");
    auto* general = new QVBoxLayout(GenLakeResultsPage);
    // The lake page holds the facility fields that FacilityLines reads with "Lake", but it has no
    // drinking-water treatment field.
    general->addWidget(
        AddFields(GenLakeResultsPage, {{"FacNameLake", "Facility Name:"},
                                       {"FacLocLake", "Facility Location:"},
                                       {"NpdesLake", "NPDES:"},
                                       {"ReachNumLake", "Reach Number:"},
                                       {"ReachNameLake", "Reach Name:"},
                                       {"IndTypeLake", "Release Activity:"},
                                       {"ExpPopLake", "Exposed Population:"},
                                       {"DischargeTypeLake", "Discharge:"},
                                       {"WwtLake", "WWT Removal (%):"},
                                       {"RelDaysLake", "Release Days:"},
                                       {"PreTreatLake", "Pre-treat (kg/site/day):"},
                                       {"PostTreatLake", "Post-treat (kg/site/day):"},
                                       {"BcfLake", "BCF (L/kg):"}}));
    // The lake's on-reach radios fill YesLake, NoLake and UnkLake.
    general->addLayout(AddPositionRadios(GenLakeResultsPage, YesLake, NoLake, UnkLake));
    LakeMemo1 = new forms::TMemo(GenLakeResultsPage);
    LakeMemo1->setReadOnly(true);
    LakeMemo1->setMaximumHeight(60);
    general->addWidget(LakeMemo1);
    FishLakesPage = NewTab(LakeTabs, "Fish Ingestion Information");
    (new QVBoxLayout(FishLakesPage))
        ->addWidget(AddDoseTable(FishLakesPage, {"FishLaddLake", "FishLadcLake", "FishAdrLake"},
                                 "Lake", "IRfish (g/day)"));
    // The dilution fields start with the scenario word, which the lake report joins to "DilFactor"
    // and "Conc" to read them.
    LakeDilutionPage = NewTab(LakeTabs, "Dilution");
    (new QVBoxLayout(LakeDilutionPage))
        ->addWidget(AddFields(LakeDilutionPage, {{"AcuteDilFactor", "Acute Dilution Factor:"},
                                                 {"ChronicDilFactor", "Chronic Dilution Factor:"},
                                                 {"AcuteConc", "Acute Conc. (ug/L):"},
                                                 {"ChronicConc", "Chronic Conc. (ug/L):"}}));
    // The lake species tab holds only the grid, with no no-species label.
    EndSpeciesLake = NewTab(LakeTabs, "Endangered Species");
    EndSpecLake = new forms::TStringGrid(EndSpeciesLake);
    (new QVBoxLayout(EndSpeciesLake))->addWidget(EndSpecLake);
    LakeHelp = AddButton(LakesPage, "Help", &TScrResForm::LakeHelpClick);
    LakesPage->layout()->addWidget(LakeHelp);
}

void TScrResForm::BuildInhalationPage() {
    FugitivePage = new QWidget(ScrResults);
    ScrResults->addTab(FugitivePage, "Inhalation");
    QHBoxLayout* row =
        PageFrame(FugitivePage, "Inhalation Exposure Estimates (Combined Fugitive and Stack)");
    ChemListFugitive =
        AddReleaseList(FugitivePage, "ChemListFugitive", &TScrResForm::ChemListFugitiveSelectCell);
    row->addWidget(ChemListFugitive);
    // The right side stacks the summary fields, a tab widget of details and the comment memo.
    auto* right = new QVBoxLayout();
    row->addLayout(right, 1);
    right->addWidget(AddFields(FugitivePage, {{"NumSitesFug", "Number of Sites:"},
                                              {"IndTypeFug", "Release Activity:"},
                                              {"ExpPopFug", "Exposed Population:"},
                                              {"RelDaysStack", "Stack Release Days:"},
                                              {"RelDaysFug", "Fugitive Release Days:"},
                                              {"PerSiteReleaseFug", "Per Site Fugitive Release:"},
                                              {"PreTreatIncin", "Per Site Stack Release:"}}));
    auto* tabs = new QTabWidget(FugitivePage);
    right->addWidget(tabs, 1);
    // The dose tables sit in a nested tab widget with one tab per source. The suffixes "Fug" and
    // "Stk" keep their factor names apart.
    auto* doses = new QTabWidget(tabs);
    tabs->addTab(doses, "Inhalation Exposure Estimates");
    QWidget* fug = NewTab(doses, "Fugitive Inhalation Exposure Estimates");
    (new QVBoxLayout(fug))
        ->addWidget(
            AddDoseTable(fug, {"ResLaddFug", "ResLadcFug", "ResAdrFug"}, "Fug", "IR (m3/hr)"));
    QWidget* stk = NewTab(doses, "Stack Inhalation Exposure Estimates");
    (new QVBoxLayout(stk))
        ->addWidget(
            AddDoseTable(stk, {"ResLaddStk", "ResLadcStk", "ResAdrStk"}, "Stk", "IR (m3/hr)"));
    // Each value is followed by a units field with an empty label, and AddFields' two-per-row rule
    // places them. For example, StkHt at index 4 lands at row 2 columns 0 and 1, and StkHtUnits at
    // index 5 lands beside it in columns 2 and 3.
    QWidget* release = NewTab(tabs, "Release Information");
    (new QVBoxLayout(release))
        ->addWidget(AddFields(release, {{"PreTreatStkRel", "Stack Release (kg/site/day):"},
                                        {"PercentRemovalStk", "Stack Removal (%):"},
                                        {"PreTreatFugRel", "Fugitive Release (kg/site/day):"},
                                        {"PercentRemovalFug", "Fugitive Removal (%):"},
                                        {"StkHt", "Stack Height:"},
                                        {"StkHtUnits", ""},
                                        {"StkDiam", "Stack Diameter:"},
                                        {"StkDiamUnits", ""},
                                        {"StkExitVel", "Exit Velocity:"},
                                        {"StkExitVelUnits", ""},
                                        {"StkExitTemp", "Exit Temperature:"},
                                        {"StkExitTempUnits", ""},
                                        {"FugRelHt", "Fugitive Release Height:"},
                                        {"FugRelHtUnits", ""},
                                        {"FieldLen", "Source Length:"},
                                        {"FieldLenUnits", ""},
                                        {"FieldWidth", "Source Width:"},
                                        {"FieldWidthUnits", ""}}));
    // The terrain, distance, wind and facility values are each followed by an unlabelled units
    // field, placed by the same two-per-row rule.
    QWidget* met = NewTab(tabs, "Meterological/Terrain and Downwash Information");
    (new QVBoxLayout(met))
        ->addWidget(AddFields(met, {{"LandUse", "Land Use:"},
                                    {"MetClass", "Met Class:"},
                                    {"TerrainHt", "Terrain Height:"},
                                    {"TerrainHtUnits", ""},
                                    {"Distance", "Distance to Nearest Residence:"},
                                    {"DistanceUnits", ""},
                                    {"StabClass", "Stability Class:"},
                                    {"WindSpeed", "Wind Speed:"},
                                    {"WindSpeedUnits", ""},
                                    {"FacLen", "Facility Length:"},
                                    {"FacLenUnits", ""},
                                    {"FacWid", "Facility Width:"},
                                    {"FacWidthUnits", ""},
                                    {"FacHt", "Facility Height:"},
                                    {"FacHtUnits", ""}}));
    // This tab shows the stack and fugitive maximum annual and 24-hour air concentrations, each in
    // ug/m3.
    QWidget* model = NewTab(tabs, "Plumo3 Model Results");
    (new QVBoxLayout(model))
        ->addWidget(AddFields(
            model, {{"ChronAirConc", "Stack Max Annual Avg Air Concentration (ug/m3):"},
                    {"AcuteAirConc", "Stack Max 24 hr Avg Air Concentration (ug/m3):"},
                    {"ChronAirConcFug", "Fugitive Max Annual Avg Air Concentration (ug/m3):"},
                    {"AcuteAirConcFug", "Fugitive Max 24 hr Avg Air Concentration (ug/m3):"}}));
    // The memo is capped in height so that the detail tabs above keep most of the space.
    FugMemo1 = new forms::TMemo(FugitivePage);
    FugMemo1->setReadOnly(true);
    FugMemo1->setMaximumHeight(50);
    right->addWidget(FugMemo1);
    FugitiveHelp = AddButton(FugitivePage, "Help", &TScrResForm::FugitiveHelpClick);
    FugitivePage->layout()->addWidget(FugitiveHelp);
}

void TScrResForm::BuildLandfillPage() {
    LandfillPage = new QWidget(ScrResults);
    ScrResults->addTab(LandfillPage, "Landfill");
    QHBoxLayout* row = PageFrame(LandfillPage, "Exposure Estimates From Groundwater Ingestion");
    ChemListLandfill =
        AddReleaseList(LandfillPage, "ChemListLandfill", &TScrResForm::ChemListLandfillSelectCell);
    row->addWidget(ChemListLandfill);
    auto* right = new QVBoxLayout();
    row->addLayout(right, 1);
    // The landfill summary keeps its non-sludge and sludge releases and days in separate fields.
    right->addWidget(AddFields(LandfillPage, {{"NumSitesLand", "Number of Sites:"},
                                              {"IndTypeLand", "Release Activity:"},
                                              {"ExpPopLand", "Exposed Population:"},
                                              {"LandfillLand", "Non-Sludge Landfill Release:"},
                                              {"SludgeLand", "Landfilled Sludge:"},
                                              {"DaysNonSludgeLand", "Non-Sludge Days:"},
                                              {"DaysSludgeLand", "Sludge Days:"},
                                              {"AdsorpLand", "Adsorption to WWT Sludge:"},
                                              {"DwtLand", "DWT Removal (%):"},
                                              {"MigrationFactorLand", "Migration:"}}));
    // Passing "" for the ADR result drops the acute row, so this table has only LADD and LADC rows
    // and no EdAdrLand or AtAdrLand cells.
    right->addWidget(
        AddDoseTable(LandfillPage, {"ResLaddLand", "ResLadcLand", ""}, "Land", "IRdrink (L/day)"));
    LandfillMemo1 = new forms::TMemo(LandfillPage);
    LandfillMemo1->setReadOnly(true);
    LandfillMemo1->setMaximumHeight(60);
    right->addWidget(LandfillMemo1);
    // The Help button goes below the list and content, in the outer layout.
    LandfillHelp = AddButton(LandfillPage, "Help", &TScrResForm::LandfillHelpClick);
    LandfillPage->layout()->addWidget(LandfillHelp);
}
