// The two dilution-model pages of the results form, laid out in code.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "dilution/industry_categories.h"
#include "dilution/pdm_results.h"
#include "results/scr_res_form.h"

namespace {

// Builds a read-only results grid with no row numbers. Row 0 holds the units and the
// PdmResultGridRows rows below it hold results; the page save reads only rows 1 and on as result
// rows.
forms::TStringGrid* ResultsGrid(QWidget* parent, int columns) {
    auto* grid = new forms::TStringGrid(parent);
    grid->SetColCount(columns);
    grid->SetRowCount(PdmResultGridRows + 1);  // the units row, then the results
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Sets one header label per title, in order. The site page passes six titles for its six columns,
// and the industry-code page passes seven, the last one empty.
void SetTitles(forms::TStringGrid* grid, const std::vector<const char*>& titles) {
    QStringList labels;
    for (const char* title : titles)
        labels << title;
    grid->setHorizontalHeaderLabels(labels);
}

// A run's caption beside the first row of its fields: the fields' box keeps no margin of its own
// and the caption takes the height of one row at the top of its cell.
void AddRunRow(QGridLayout* runs, int run, forms::TLabel* caption, QWidget* fields) {
    // Without margins on the fields' box, the first edit starts level with the top of the cell, so
    // the caption lines up with it.
    fields->layout()->setContentsMargins(0, 0, 0, 0);
    // The caption's minimum height is set only when the fields hold at least one edit; otherwise
    // the caption keeps its own height.
    const auto edits = fields->findChildren<forms::TEdit*>();
    if (!edits.isEmpty())
        caption->setMinimumHeight(edits.front()->sizeHint().height());
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Top alignment keeps the caption beside the first of the three fields instead of centring it
    // across all of them.
    runs->addWidget(caption, run, 0, Qt::AlignTop);
    runs->addWidget(fields, run, 1);
}

}  // namespace

// Adds the site tab to ScrResults and fills it: a release list on the left, then on the right the
// chooser row, the fields, the position radios, three run rows, the results grid and the button
// row. ConnectPdmSitePage runs last, once every widget it may reach exists.
void TScrResForm::BuildPdmSitePage() {
    PdmSitePage = new QWidget(ScrResults);
    ScrResults->addTab(PdmSitePage, "PDM Site");
    auto* outer = new QVBoxLayout(PdmSitePage);
    auto* title = new forms::TLabel("PDM Site-Specific Page", PdmSitePage);
    title->setStyleSheet("font-weight: bold");
    outer->addWidget(title);
    auto* row = new QHBoxLayout();
    outer->addLayout(row, 1);
    // The release list is created with its cell-selection handler already attached.
    ChemListPdmSite =
        AddReleaseList(PdmSitePage, "ChemListPdmSite", &TScrResForm::ChemListPdmSiteSelectCell);
    row->addWidget(ChemListPdmSite);
    auto* right = new QVBoxLayout();
    row->addLayout(right, 1);
    auto* choose = new QHBoxLayout();
    ChemListSoloPdmSite = new QComboBox(PdmSitePage);
    RelNumPDMSite = new QComboBox(PdmSitePage);
    NpdesListPdmSite = new QComboBox(PdmSitePage);
    GagePdmSite = new QComboBox(PdmSitePage);
    GageLabel = new forms::TLabel("Gaging Station:", PdmSitePage);
    choose->addWidget(ChemListSoloPdmSite);
    choose->addWidget(RelNumPDMSite);
    choose->addWidget(NpdesListPdmSite);
    choose->addWidget(GageLabel);
    choose->addWidget(GagePdmSite);
    right->addLayout(choose);
    // AddFields names each field, and later lookups such as Field("CasNumPdmSite") find it by that
    // name. The field must therefore be created before it is looked up at the end of this method.
    right->addWidget(AddFields(PdmSitePage, {{"FacNamePdmSite", "Facility Name:"},
                                             {"FacLocPdmSite", "Facility Location:"},
                                             {"NpdesPdmSite", "NPDES:"},
                                             {"ReachNumPdmSite", "Reach Number:"},
                                             {"ReachNamePdmSite", "Reach Name:"},
                                             {"IndTypePdmSite", "Release Activity:"},
                                             {"ActiveNotePdm", ""},
                                             {"DischargeTypePdmSite", "Discharge:"},
                                             {"PeriodPdmSite", "Period of Record:"},
                                             {"NumObsPdmSite", "Observations:"},
                                             {"EffFlowPdmSite", "Effluent Flow (MLD):"},
                                             {"HarMeanFlowPdmSite", "Mean Stream Flow:"},
                                             {"Flow7q10PdmSite", "Low Stream Flow:"},
                                             {"WwtPdmSite", "WWT Removal (%):"},
                                             {"RelDaysPdmSite", "Release Days:"},
                                             {"PreTreatPdmSite", "Pre-treat (kg/site/day):"},
                                             {"PostTreatPdmSite", "Post-treat (kg/site/day):"},
                                             {"CocPdmSite", "COC (ug/L):"},
                                             {"CasNumPdmSite", "Chemical ID:"}}));
    right->addLayout(AddPositionRadios(PdmSitePage, YesPdmSite, NoPdmSite, UnkPdmSite));
    PeriodLabel = new forms::TLabel("Period of Record", PdmSitePage);
    ObsLabel = new forms::TLabel("Observations", PdmSitePage);
    EffLabel = new forms::TLabel("Effluent Flow:", PdmSitePage);
    EffUnitLabel = new forms::TLabel("MLD", PdmSitePage);
    // These four labels are created and kept as members but hidden, because each field already
    // shows its own caption.
    for (auto* label : {PeriodLabel, ObsLabel, EffLabel, EffUnitLabel})
        label->hide();  // the fields carry their own labels in this layout
    auto* runs = new QGridLayout();
    // Field names count runs from 0 while captions count from 1. For example, k = 1 gives "Run #2"
    // with Coc1PdmSite, Percent1Exceeded and Days1Exceeded. Only the COC name carries the page
    // suffix here, unlike the industry-code page.
    for (int k = 0; k < 3; ++k) {
        PdmSiteRunLabels[static_cast<size_t>(k)] =
            new forms::TLabel("Run #" + std::to_string(k + 1), PdmSitePage);
        const std::string n = std::to_string(k);
        QWidget* fields = AddFields(PdmSitePage, {{"Coc" + n + "PdmSite", "COC (ug/L):"},
                                                  {"Percent" + n + "Exceeded", "% of Year:"},
                                                  {"Days" + n + "Exceeded", "Days/Year:"}});
        AddRunRow(runs, k, PdmSiteRunLabels[static_cast<size_t>(k)], fields);
    }
    right->addLayout(runs);
    // Six columns, matching the six titles set next.
    PdmSiteResultsList = ResultsGrid(PdmSitePage, 6);
    SetTitles(PdmSiteResultsList,
              {"COC", "Percent of Year COC Exceeded", "Number of Days COC Exceeded", "Release Days",
               "Pretreat Load", "WWT"});
    right->addWidget(PdmSiteResultsList, 1);
    auto* buttons = new QHBoxLayout();
    SubmitPdmSite = new forms::TButton("Submit old", PdmSitePage);
    SubmitNewSite = new forms::TButton("Submit", PdmSitePage);
    SubmitReallyNewSite = new forms::TButton("Submit.", PdmSitePage);
    SavePdmSite = new forms::TButton("Save", PdmSitePage);
    SubmitAndSaveSite = new forms::TButton("Save.", PdmSitePage);
    ClearPdmSiteResults = new forms::TButton("Clear Results", PdmSitePage);
    FindNpdesPdmSite = new forms::TButton("<--Find Entered NPDES", PdmSitePage);
    ClearPdmSiteScreen = new forms::TButton("Clear Screen", PdmSitePage);
    // The Calc button is hidden and is never added to the button row below, so it has no place in
    // the layout.
    CalcAsTreatPdmSite = new forms::TButton("Calc", PdmSitePage);
    CalcAsTreatPdmSite->setToolTip("Calculate wastewater treatment using the AsTreat Model");
    CalcAsTreatPdmSite->hide();
    // AddButton attaches the help handler when it creates the button; the other buttons on this
    // page get no handler here.
    PdmSiteHelp = AddButton(PdmSitePage, "Help", &TScrResForm::PdmSiteHelpClick);
    for (auto* button :
         {SubmitPdmSite, SubmitNewSite, SubmitReallyNewSite, SavePdmSite, SubmitAndSaveSite,
          ClearPdmSiteResults, FindNpdesPdmSite, ClearPdmSiteScreen, PdmSiteHelp})
        buttons->addWidget(button);
    right->addLayout(buttons);
    // PdmHiddenByRun is shared by both pages; the site page adds four widgets and the
    // industry-code page adds three more. The casts give the braced list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(ChemListSoloPdmSite), static_cast<QWidget*>(RelNumPDMSite),
          static_cast<QWidget*>(NpdesListPdmSite), static_cast<QWidget*>(Field("CasNumPdmSite"))})
        PdmHiddenByRun.push_back(w);
    ConnectPdmSitePage();
}

// Builds the industry-code tab in the same order as the site page, with a category chooser in
// place of the site choosers and a scenario radio pair. ConnectPdmSicPage runs last; it resets
// several captions and settings made here.
void TScrResForm::BuildPdmSicPage() {
    PdmSicPage = new QWidget(ScrResults);
    ScrResults->addTab(PdmSicPage, "PDM SIC Code");
    auto* outer = new QVBoxLayout(PdmSicPage);
    auto* title = new forms::TLabel("PDM SIC Code Results", PdmSicPage);
    title->setStyleSheet("font-weight: bold");
    outer->addWidget(title);
    auto* row = new QHBoxLayout();
    outer->addLayout(row, 1);
    ChemListPdmSic =
        AddReleaseList(PdmSicPage, "ChemListPdmSic", &TScrResForm::ChemListPdmSicSelectCell);
    row->addWidget(ChemListPdmSic);
    auto* right = new QVBoxLayout();
    row->addLayout(right, 1);
    auto* choose = new QHBoxLayout();
    ChemListSoloPdmSic = new QComboBox(PdmSicPage);
    RelNumPDMSic = new QComboBox(PdmSicPage);
    // ConnectPdmSicPage makes this list non-editable again, so a release can only be picked from
    // the listed keys.
    RelNumPDMSic->setEditable(true);
    SicDescPdmSic = new QComboBox(PdmSicPage);
    choose->addWidget(ChemListSoloPdmSic);
    choose->addWidget(RelNumPDMSic);
    // The category description gets the stretch, so long descriptions widen it rather than the two
    // ID lists.
    choose->addWidget(SicDescPdmSic, 1);
    right->addLayout(choose);
    // activated fires only on a user's choice. The handlers also set the current index themselves
    // under a QSignalBlocker, so those changes do not call back into these handlers.
    QObject::connect(SicDescPdmSic, &QComboBox::activated, this,
                     [this](int) { SicDescPdmSicChange(); });
    QObject::connect(RelNumPDMSic, &QComboBox::activated, this,
                     [this](int) { RelNumPDMSicChange(); });
    right->addWidget(AddFields(PdmSicPage, {{"IndTypePdmSic", "Release Activity:"},
                                            {"SicCodesPdmSic", "SIC Codes:"},
                                            {"WwtPdmSic", "WWT Removal (%):"},
                                            {"RelDaysPdmSic", "Release Days:"},
                                            {"PreTreatPdmSic", "Pre-treat (kg/site/day):"},
                                            {"PostTreatPdmSic", "Post-treat (kg/site/day):"},
                                            {"CocPdmSic", "COC (ug/L):"},
                                            {"CasNumPdmSic", "Chemical ID:"}}));
    // Leaving the pre-treatment field takes its value and refreshes the post-treatment field.
    Field("PreTreatPdmSic")->OnExit = [this] { PreTreatPdmSicExit(); };
    auto* scenario = new QHBoxLayout();
    // Neither radio is checked here; ConnectPdmSicPage checks high-end before it wires the click
    // handlers, so building the page changes no record.
    HiEndPdmSic = new forms::TRadioButton("High-end scenario", PdmSicPage);
    AvePdmSic = new forms::TRadioButton("Average case scenario", PdmSicPage);
    scenario->addWidget(HiEndPdmSic);
    scenario->addWidget(AvePdmSic);
    right->addLayout(scenario);
    auto* runs = new QGridLayout();
    for (int k = 0; k < 3; ++k) {
        PdmSicRunLabels[static_cast<size_t>(k)] =
            new forms::TLabel("Run #" + std::to_string(k + 1), PdmSicPage);
        const std::string n = std::to_string(k);
        // On this page the percent and days names carry the PdmSic suffix, for example
        // Percent2ExceededPdmSic for k = 2.
        AddRunRow(runs, k, PdmSicRunLabels[static_cast<size_t>(k)],
                  AddFields(PdmSicPage, {{"Coc" + n + "PdmSic", "COC (ug/L):"},
                                         {"Percent" + n + "ExceededPdmSic", "% of Year:"},
                                         {"Days" + n + "ExceededPdmSic", "Days/Year:"}}));
        // The three per-run lists are created hidden and never placed in a layout; they exist only
        // as members.
        Coc[static_cast<size_t>(k)] = new QComboBox(PdmSicPage);
        Days[static_cast<size_t>(k)] = new QComboBox(PdmSicPage);
        Percent[static_cast<size_t>(k)] = new QComboBox(PdmSicPage);
        for (QComboBox* list : {Coc[static_cast<size_t>(k)], Days[static_cast<size_t>(k)],
                                Percent[static_cast<size_t>(k)]})
            list->hide();
    }
    right->addLayout(runs);
    // Seven columns; BlankResultRows in the page handlers clears exactly seven columns per row.
    PdmSicResultsList = ResultsGrid(PdmSicPage, 7);
    SetTitles(PdmSicResultsList,
              {"COC", "Percent of Year COC Exceeded", "Number of Days COC Exceeded", "Release Days",
               "Pretreat Load", "WWT", ""});
    right->addWidget(PdmSicResultsList, 1);
    auto* buttons = new QHBoxLayout();
    // ConnectPdmSicPage renames several of these buttons: this one becomes "Submit old" and is
    // hidden, SubmitNewSic becomes "Submit" and SubmitAndSaveSic becomes "Save.".
    SubmitPdmSic = new forms::TButton("Submit", PdmSicPage);
    CalcWwtPdmSic = new forms::TButton("Calc", PdmSicPage);
    CalcWwtPdmSic->setToolTip("Calculate wastewater treatment using the AsTreat Model");
    CalcWwtPdmSic->hide();
    SubmitNewSic = new forms::TButton("Submit.", PdmSicPage);
    SubmitReallyNewSic = new forms::TButton("Submit New", PdmSicPage);
    // Save and Clear Screen get their handlers through AddButton; Submit, Clear Results and the
    // rest get OnClick actions in ConnectPdmSicPage.
    SavePdmSic = AddButton(PdmSicPage, "Save", &TScrResForm::SavePdmSicClick);
    SubmitAndSaveSic = new forms::TButton("Submit and Save", PdmSicPage);
    ClearPdmSicResults = new forms::TButton("Clear Results", PdmSicPage);
    ClearPdmSicScreen = AddButton(PdmSicPage, "Clear Screen", &TScrResForm::ClearPdmSicScreenClick);
    // NextReleaseActivity gets no handler anywhere on this page. Only NextReleaseActivityPdmSic is
    // wired, and ConnectPdmSicPage renames it "New Release Number".
    NextReleaseActivity = new forms::TButton("Next Release Activity", PdmSicPage);
    NextReleaseActivityPdmSic = AddButton(PdmSicPage, "Next Release Activity",
                                          &TScrResForm::NextReleaseActivityPdmSicClick);
    PdmSicHelp = AddButton(PdmSicPage, "Help", &TScrResForm::PdmSicHelpClick);
    for (auto* button : {SubmitPdmSic, SubmitNewSic, SubmitReallyNewSic, SavePdmSic,
                         SubmitAndSaveSic, ClearPdmSicResults, ClearPdmSicScreen,
                         NextReleaseActivity, NextReleaseActivityPdmSic, PdmSicHelp})
        buttons->addWidget(button);
    right->addLayout(buttons);
    for (QWidget* w :
         {static_cast<QWidget*>(ChemListSoloPdmSic), static_cast<QWidget*>(RelNumPDMSic),
          static_cast<QWidget*>(Field("CasNumPdmSic"))})
        PdmHiddenByRun.push_back(w);
    // Wiring comes last because it looks up fields by name and changes captions, editability and
    // the radio state of the widgets built above.
    ConnectPdmSicPage();
}
