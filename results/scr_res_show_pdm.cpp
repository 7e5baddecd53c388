// The show operations of the two dilution-model pages and of the special evaluation grid.
#include <algorithm>
#include <cmath>

#include "dilution/industry_categories.h"
#include "dilution/pdm_categories.h"
#include "dilution/pdm_results.h"
#include "exposure/special_evaluation.h"
#include "platform/forms/ui_service.h"
#include "results/display_formats.h"
#include "results/scr_res_form.h"
#include "results/scr_res_pdm_solo.h"
#include "scenario/lookups_flows.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"

namespace {

// Stations of one reach are few; the bound only keeps a damaged table from looping.
constexpr int MostStationsOfAReach = 10000;

// The list position of a stored category, or -1 (no entry) for one outside the list.
int CategoryPosition(int category) {
    // Stored categories count from 1, so category 3 maps to list position 2. A value of 0, a
    // negative value or one past IndustryCategoryCount gives -1, which setCurrentIndex takes as no
    // selection.
    return category >= 1 && category <= IndustryCategoryCount ? category - 1 : -1;
}

// Toggles the field's parent widget, so the whole row goes, including anything else in that parent
// such as its label. A null field, or one without a parent, is left as it is.
void ShowRow(QWidget* field, bool shown) {
    if (field && field->parentWidget())
        field->parentWidget()->setVisible(shown);
}

}  // namespace

void TScrResForm::ShowNotARiverOnce() {
    // notRiverShown_ limits the message to one showing; nothing in this code clears the flag
    // again.
    if (notRiverShown_)
        return;
    notRiverShown_ = true;
    forms::Ui().MessageBox(
        "The reach associated with this NPDES is not a river - It is possibly a lake.\nYou may "
        "not perform a PDM run on this NPDES.",
        "Error", forms::Buttons::Ok, forms::Icon::Error);
}

void TScrResForm::ShowPdmSiteResults() {
    pmn_record& r = CurrentPmn;
    SetField("IndTypePdmSite", r.RELEASE);
    SetField("ActiveNotePdm", DirectRec.IACC == "A"   ? "Note: this is an active site."
                              : DirectRec.IACC == "I" ? "Note: this is an inactive site."
                                                      : "");
    const bool gage = PdmGageFound == 1;
    if (gage) {
        SetField("PeriodPdmSite", ActFlowRec.FIRSTDAY + " - " + ActFlowRec.LASTDAY);
        SetField("NumObsPdmSite", std::to_string(ActFlowRec.NUMFLWVALS));
        GagePdmSite->clear();
        int stations = 0;
        // Each successful LoadGageFlows call loads station number `stations` of the reach into
        // ActFlowRec, so the loop ends with the station count. It also leaves ActFlowRec on
        // whatever the last, failed load left there.
        while (stations < MostStationsOfAReach && LoadGageFlows(r.REACH, stations)) {
            GagePdmSite->addItem(QString::fromStdString(ActFlowRec.STA_ID));
            ++stations;
        }
        // A stored station position outside the reach's stations means its first station.
        const double stored = std::trunc(r.GAGE_POS);
        const int position = stored >= 0 && stored < stations ? static_cast<int>(stored) : 0;
        // The chosen station is loaded again, since the listing loop left ActFlowRec past the last
        // station. PdmGageFound takes the outcome of this load.
        PdmGageFound = LoadGageFlows(r.REACH, position);
        // With no stations, -1 leaves the box with nothing selected.
        GagePdmSite->setCurrentIndex(stations > 0 ? position : -1);
        // Written again because the period and count written above came from the record loaded
        // before the stations were listed.
        SetField("PeriodPdmSite", ActFlowRec.FIRSTDAY + " - " + ActFlowRec.LASTDAY);
        SetField("NumObsPdmSite", std::to_string(ActFlowRec.NUMFLWVALS));
    }
    for (QWidget* w : {static_cast<QWidget*>(GageLabel), static_cast<QWidget*>(GagePdmSite)})
        w->setVisible(gage);
    // These two share their box with the other fields of the page: only they go.
    ShowField("PeriodPdmSite", gage);
    ShowField("NumObsPdmSite", gage);
    // The flag in EFFFLG is appended straight after the shown flow value.
    SetField("EffFlowPdmSite", DisplayValue(r.PLANTFLO) + r.EFFFLG);
    SetField("DischargeTypePdmSite", r.DTYPE == 'D' ? "Direct" : r.DTYPE == 'I' ? "Indirect" : "");
    (r.HIT == 'Y' ? YesPdmSite : r.HIT == 'N' ? NoPdmSite : UnkPdmSite)->setChecked(true);
    SetValue("HarMeanFlowPdmSite", PdmSiteMeanFlow);
    SetValue("Flow7q10PdmSite", PdmSiteLowFlow);
    SetField("FacNamePdmSite", r.FAC_NAME);
    SetField("FacLocPdmSite", r.FAC_LOC);
    SetField("NpdesPdmSite", r.NPDES);
    SetField("ReachNumPdmSite", r.REACH);
    SetField("ReachNamePdmSite", r.REACHNAME);
    SetValue("WwtPdmSite", r.WWT_LOW);
    SetValue("RelDaysPdmSite", r.H2ODAYLO);
    SetValue("PreTreatPdmSite", r.H2O_HI);
    SetValue("PostTreatPdmSite", r.PostTreat);
    SetValue("CocPdmSite", r.COC0);
    const double cocs[3] = {r.COC0, r.COC1, r.COC2};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        SetValue("Coc" + n + "PdmSite", cocs[k]);
        SetField("Percent" + n + "Exceeded", WholeText(PdmPercentExceeded[k]));
        SetField("Days" + n + "Exceeded", WholeText(PdmDaysExceeded[k]));
        // The shown counts are also kept in the record for each of the three runs.
        r.PdmSiteDays[static_cast<size_t>(k)] = PdmDaysExceeded[k];
        r.PdmSitePercent[static_cast<size_t>(k)] = PdmPercentExceeded[k];
        // Run 0's row always stays; the rows of runs 1 and 2 show only when their concentration is
        // above 0.
        if (k > 0) {
            ShowRow(Field("Coc" + n + "PdmSite"), cocs[k] > 0);
            PdmSiteRunLabels[static_cast<size_t>(k)]->setVisible(cocs[k] > 0);
        }
    }
    // With neither a gage nor an estimated flow, the flows are zeroed and the effluent flow shows
    // 0. The not-a-river message appears only for a release that has an NPDES.
    if (PdmGageFound == 0 && PdmEstFlowFound == 0) {
        EstFlowRec.LowFlow = 0;
        EstFlowRec.MeanFlow = 0;
        SetField("EffFlowPdmSite", DisplayValue(0));
        if (!r.NPDES.empty())
            ShowNotARiverOnce();
    }
    // A reach lacking either its low flow or its harmonic flow empties the facility fields and
    // both lists, and resets both found flags to 0.
    if (ReachRec.LOW_FLOW == 0 || ReachRec.HarmonicFlow == 0) {
        for (const char* name : {"FacNamePdmSite", "FacLocPdmSite", "NpdesPdmSite",
                                 "ReachNumPdmSite", "ReachNamePdmSite", "EffFlowPdmSite"})
            SetField(name, "");
        GagePdmSite->clear();
        NpdesListPdmSite->clear();
        UnkPdmSite->setChecked(true);
        PdmGageFound = 0;
        PdmEstFlowFound = 0;
    }
}

void TScrResForm::ShowPostTreatmentRelease(int page) {
    pmn_record& r = CurrentPmn;
    // For example, H2O_HI 10 with WWT_LOW 90 gives 10 × (1 - 0.9) = 1.
    const double post = r.H2O_HI * (1 - 0.01 * r.WWT_LOW);
    // Page 1 writes the site page; any other page number writes the category page.
    SetValue(page == 1 ? "PostTreatPdmSite" : "PostTreatPdmSic", post);
    r.PostTreat = post;
}

void TScrResForm::ShowPdmSicInputs() {
    pmn_record& r = CurrentPmn;
    // The selection is set before SelectPdmCategory and again after it, so the list ends on the
    // record's category. A code of 0 or below skips SelectPdmCategory and leaves the code list as
    // it was.
    SicDescPdmSic->setCurrentIndex(CategoryPosition(r.SIC_CODE));
    if (r.SIC_CODE > 0) {
        SelectPdmCategory();
        SetField("SicCodesPdmSic", SicCodeList);
        SicDescPdmSic->setCurrentIndex(CategoryPosition(r.SIC_CODE));
    }
    SetField("IndTypePdmSic", r.RELEASE);
    SetValue("WwtPdmSic", r.WWT_LOW);
    SetValue("RelDaysPdmSic", r.H2ODAYLO);
    SetValue("CocPdmSic", r.COC0);
    SetValue("PreTreatPdmSic", r.H2O_HI);
    // Works the post-treatment release from the inputs just shown and stores it in the record.
    ShowPostTreatmentRelease(2);
}

void TScrResForm::ShowPdmSicResults() {
    const pmn_record& r = CurrentPmn;
    SetField("IndTypePdmSic", r.RELEASE);
    SicDescPdmSic->setCurrentIndex(CategoryPosition(r.SIC_CODE));
    SetValue("WwtPdmSic", r.WWT_LOW);
    SetField("RelDaysPdmSic", PlainText(r.H2ODAYLO));
    SetValue("PreTreatPdmSic", r.H2O_HI);
    SetValue("PostTreatPdmSic", r.PostTreat);
    SetValue("CocPdmSic", r.COC0);
    // The release's own category: the list left by the run may be another release's.
    SetField("SicCodesPdmSic", PdmCategoryCodeList(r.SIC_CODE));
    (PdmHighEnd == 1 ? HiEndPdmSic : AvePdmSic)->setChecked(true);
    const double cocs[3] = {r.COC0, r.COC1, r.COC2};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        // A negative count stands for no result and is shown as N/A.
        SetField("Days" + n + "ExceededPdmSic",
                 PdmDaysExceeded[k] >= 0 ? WholeText(PdmDaysExceeded[k]) : "N/A");
        SetField("Percent" + n + "ExceededPdmSic",
                 PdmPercentExceeded[k] >= 0 ? WholeText(PdmPercentExceeded[k]) : "N/A");
        SetValue("Coc" + n + "PdmSic", PdmCoc[k]);
        if (k > 0) {
            ShowRow(Field("Coc" + n + "PdmSic"), cocs[k] > 0);
            PdmSicRunLabels[static_cast<size_t>(k)]->setVisible(cocs[k] > 0);
        }
    }
    // The loop stops at the first run whose concentration is not above 0, so a later run is not
    // listed even if its concentration is positive.
    for (int k = 0; k < 3 && PdmCoc[k] > 0; ++k) {
        // A row count below 1 still writes at row 1.
        const int row = std::max(PdmSicResultRows, 1);
        // The rows written stay; a result that has no row left is not listed.
        if (ResultGridFull(*PdmSicResultsList, row))
            break;
        PdmSicResultsList->SetCells(0, row, FormatFixed2Width10(PdmCoc[k]));
        PdmSicResultsList->SetCells(1, row, FormatFixed0Width10(PdmPercentExceeded[k]));
        PdmSicResultsList->SetCells(2, row, FormatFixed0Width10(PdmDaysExceeded[k]));
        PdmSicResultsList->SetCells(3, row, FormatFixed0Width6(PdmReleaseDays));
        PdmSicResultsList->SetCells(4, row, FormatFixed2Width10(PdmPreTreatRelease));
        PdmSicResultsList->SetCells(5, row, FormatFixed2Width6(PdmWwtRemoval));
        PdmSicResultsList->SetCells(6, row, HiEndPdmSic->isChecked() ? "High    " : "Average ");
        // The row count advances only when the next run has a concentration. For example, PdmCoc
        // {2, 3, 0} starting at 1 writes rows 1 and 2, and the count ends at 2.
        if (k + 1 < 3 && PdmCoc[k + 1] > 0)
            ++PdmSicResultRows;
    }
    // Set again after the grid writes, so the list is left on the record's category.
    SicDescPdmSic->setCurrentIndex(CategoryPosition(r.SIC_CODE));
}

void TScrResForm::FillSpecialEvaluationGrid() {
    const SpecialEvaluationCells cells =
        SpecialEvaluationGridCells(*this, Inputs.ExposureBased, Inputs.Persistent);
    // The 7 by 4 cells, worked from the two evaluation flags, are copied one at a time.
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 4; ++col)
            SpecGrid->SetCells(col, row, cells[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    }
}
