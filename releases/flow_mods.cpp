// The stream-flow modification dialog: layout, activation and the reading of each flow.
#include "releases/flow_mods.h"

#include <QGridLayout>
#include <cmath>

#include "form_helpers/edit_helpers.h"
#include "releases/scr_level_form.h"
#include "scenario/lookups_facility.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"

// A reference that is not above zero (zero, negative or NaN) makes any positive value count as
// different. Otherwise the value differs when it is more than 0.1% off: with a reference of 100,
// 100.05 gives 0.0005 and is the same, while 100.2 gives 0.002 and differs.
bool FlowDiffersFromReference(double value, double reference) {
    if (!(reference > 0))
        return value > 0;
    return std::fabs(value / reference - 1) > 0.001;
}

namespace {

// Puts the caption in column 0 and the edit in column 1. When a flag pointer is given, it adds an
// "MLD" unit label in column 2 and a "*" label in column 3, stored through that pointer.
forms::TEdit* AddRow(QGridLayout* grid, QWidget* parent, int row, const char* name,
                     const char* caption, forms::TLabel** flag, const char* flagName) {
    auto* edit = new forms::TEdit(parent);
    edit->setObjectName(name);
    grid->addWidget(new forms::TLabel(caption, parent), row, 0);
    grid->addWidget(edit, row, 1);
    if (flag) {
        grid->addWidget(new forms::TLabel("MLD", parent), row, 2);
        *flag = new forms::TLabel("*", parent);
        (*flag)->setObjectName(flagName);
        grid->addWidget(*flag, row, 3);
    }
    return edit;
}

}  // namespace

TFlowMods::TFlowMods() {
    setObjectName("FlowMods");
    SetCaption("Facility Flow Modification Screen");
    auto* grid = new QGridLayout(this);
    Npdes = AddRow(grid, this, 0, "Npdes", "NPDES Number:", nullptr, nullptr);
    Facility = AddRow(grid, this, 1, "Facility", "Facility Name:", nullptr, nullptr);
    Location = AddRow(grid, this, 2, "Location", "Facility Location:", nullptr, nullptr);
    Reach = AddRow(grid, this, 3, "Reach", "Reach Number:", nullptr, nullptr);
    ReachName = AddRow(grid, this, 4, "ReachName", "Reach Name:", nullptr, nullptr);
    // Facility, Location and Reach can't be edited; Npdes and ReachName stay editable.
    for (forms::TEdit* e : {Facility, Location, Reach})
        e->setReadOnly(true);
    MeanFlow = AddRow(grid, this, 5, "MeanFlow", "Mean Stream Flow:", &MeanFlg, "MeanFlg");
    HarMean = AddRow(grid, this, 6, "HarMean", "Har Mean Stream Flow:", &HarMeanFlg, "HarMeanFlg");
    Flow30q5 = AddRow(grid, this, 7, "Flow30q5", "30q5 Flow:", &Fl30q5Flg, "Fl30q5Flg");
    Flow7q10 = AddRow(grid, this, 8, "Flow7q10", "7q10 Flow:", &Fl7q10Flg, "Fl7q10Flg");
    Flow1q10 = AddRow(grid, this, 9, "Flow1q10", "1q10 Flow:", &Fl1q10Flg, "Fl1q10Flg");
    EffFlow = AddRow(grid, this, 10, "EffFlow", "Effluent Flow:", &EffFlg, "EffFlg");
    BitBtn1 = new forms::TButton("Select these values", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    grid->addWidget(BitBtn1, 11, 0, 1, 2);
    // The six edits follow the order of Rows(). Entering an edit clears it, and leaving it reads
    // the value back into the working record. Rows() is called again at that exit, so it points
    // into CurrentPmn as it stands then.
    for (size_t i = 0; i < 6; ++i) {
        forms::TEdit* edit = Rows()[i].edit;
        edit->OnChange = [edit] { FilterNumericEdit(*edit); };
        edit->OnEnter = [edit] { edit->SetText(""); };
        edit->OnExit = [this, i] { ReadFlowEdit(Rows()[i]); };
    }
}

// Each row ties an edit and its mark label to a flow field and a flag field of the working record.
// Each row's reference comes from the reach record, except the effluent flow, whose reference is
// the facility's plant flow.
std::array<TFlowMods::FlowRow, 6> TFlowMods::Rows() {
    pmn_record& r = CurrentPmn;
    return {{{MeanFlow, MeanFlg, &r.MEANFLOW, &r.MEANFLG, ReachRec.MEAN_FLOW},
             {HarMean, HarMeanFlg, &r.HARFLOW, &r.HARMNFLG, ReachRec.HarmonicFlow},
             {Flow30q5, Fl30q5Flg, &r.FLOW30Q5, &r.FL30Q5FLG, ReachRec.Flow30Q5},
             {Flow7q10, Fl7q10Flg, &r.FLOW7Q10, &r.FL7Q10FLG, ReachRec.LOW_FLOW},
             {Flow1q10, Fl1q10Flg, &r.FLOW1Q10, &r.FL1Q10FLG, ReachRec.Flow1Q10},
             {EffFlow, EffFlg, &r.PLANTFLO, &r.EFFFLG, DirectRec.PLANTFLOW}}};
}

void TFlowMods::FormActivate() {
    if (ScrLevelForm) {
        forms::TStringGrid* grid = ScrLevelForm->FacilityGrid;
        const int row = grid->Row();
        // The grid's selected row fills these five fields first, or empties them when no row is
        // selected. Four of them are then overwritten from the working record, so only ReachName
        // keeps the grid's text.
        forms::TEdit* shown[5] = {Npdes, Facility, Location, Reach, ReachName};
        for (int col = 0; col < 5; ++col)
            shown[col]->SetText(row >= 0 ? grid->Cells(col, row) : "");
    }
    for (const FlowRow& row : Rows())
        ShowValue(*row.flow, *row.edit);
    Npdes->SetText(CurrentPmn.NPDES);
    Facility->SetText(CurrentPmn.FAC_NAME);
    Location->SetText(CurrentPmn.FAC_LOC);
    Reach->SetText(CurrentPmn.REACH);
    FacilityIndexName = "NPDES";
    // The facility is loaded by NPDES before the marks are set, so the effluent row's reference
    // comes from this release's facility.
    LoadFacility(CurrentPmn.NPDES, FacilityIndexName);
    for (const FlowRow& row : Rows())
        ShowModifiedMark(*row.flow, row.reference, *row.flag);
}

// A zero or negative flow never gets a mark; the label is cleared first, so a stale mark does not
// stay.
void TFlowMods::ShowModifiedMark(double value, double reference, forms::TLabel& label) {
    label.SetText("");
    if (value > 0 && FlowDiffersFromReference(value, reference))
        label.SetText("*");
}

// The mark is set here only when the value differs. The record's flag then copies whatever the
// label shows.
void TFlowMods::ReadFlowEdit(const FlowRow& row) {
    ReadPositiveEdit(*row.edit, row.flow);
    if (FlowDiffersFromReference(*row.flow, row.reference))
        row.flag->SetText("*");
    *row.recordFlag = row.flag->Text();
}

// The flows stay in the working record and are stored with the release, through its checks: a
// store from here would also write whatever the release page holds that the checks refuse.
void TFlowMods::BitBtn1Click() {
    Close();
}
