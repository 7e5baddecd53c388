// The activation of the results form and its run over every release of the chemical.
#include <QApplication>
#include <QSignalBlocker>
#include <algorithm>

#include "dilution/industry_categories.h"
#include "dilution/pdm_results.h"
#include "dilution/pdm_site_run.h"
#include "exposure/exposure_calcs.h"
#include "form_helpers/species_grid.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "releases/scr_level_form.h"
#include "results/dilution_row_file.h"
#include "results/report_parts.h"
#include "results/scr_res_form.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/text_helpers.h"

TScrResForm* ScrResForm = nullptr;

namespace {

// Indexes into counters_, one per result list. Each counter holds the number of release rows
// AddToList has put in its list. ShowFirstRows opens a page only when its counter is above 0.
enum Counter { RiverRows, PdmRiverRows, SicRows, PdmSicRows, LakeRows, LandfillRows, AirRows };

// Collects column 0 from row 1 down, so header row 0 is left out, and drops empty cells while
// keeping grid order. For example, a header followed by "A,1", "", "B,2" gives {"A,1", "B,2"}.
std::vector<std::string> NonEmptyCells(const forms::TStringGrid& grid) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (!grid.Cells(0, row).empty())
            cells.push_back(grid.Cells(0, row));
    }
    return cells;
}

// RELEASES holds one flag character per medium, and a medium counts only when its character is
// 'X'. A string too short for the index means not released rather than an out-of-range read.
// RunRelease uses index 0 for surface water, 1 for landfill, 2 for incineration and 3 for fugitive
// air.
bool Released(const pmn_record& r, size_t medium) {
    return r.RELEASES.size() > medium && r.RELEASES[medium] == 'X';
}

}  // namespace

// Without a release form the inputs stay default-constructed, with no release keys.
// RunAllScenarios then shows only the empty-run note. The BadPdms keys are the releases left out
// of the dilution runs.
ResultsRunInputs InputsFromReleaseForm() {
    ResultsRunInputs inputs;
    if (!ScrLevelForm)
        return inputs;
    inputs.ReleaseKeys = NonEmptyCells(*ScrLevelForm->ChemList);
    inputs.BadPdmKeys = NonEmptyCells(*ScrLevelForm->BadPdms);
    inputs.ExposureBased = ScrLevelForm->ExposureBased->Checked();
    inputs.Persistent = ScrLevelForm->Persistent->Checked();
    return inputs;
}

// The form lives only for the modal visit, so ranOnce_ starts fresh and every opening runs the
// calculations again.
void OpenScrResForm() {
    TScrResForm form;
    form.ShowModal();
}

void TScrResForm::FormActivate() {
    // The run belongs to the visit: coming back from a dialog does not run it again.
    if (ranOnce_)
        return;
    // Set before any dialog can appear. Each message box shown during the run reactivates the
    // form, and this flag turns that activation back here instead of starting a second run.
    ranOnce_ = true;
    GagePdmSite->setEnabled(true);
    PdmSavingResults = QuietMode = PdmReleaseChanging = false;
    EnvRelTabs->setCurrentWidget(RelValPage);
    EnvRelTabs->setTabVisible(EnvRelTabs->indexOf(SpecEvalPage), false);
    SicDescPdmSic->clear();
    // Categories are numbered from 1, so combo item i describes category i + 1.
    for (int category = 1; category <= IndustryCategoryCount; ++category)
        SicDescPdmSic->addItem(QString::fromStdString(IndustryCategoryDescription(category)));
    // With the dilution pages alone there is no run over the releases: no progress page, no report
    // and no part files to delete.
    if (PdmPagesActive) {
        ShowDilutionPagesAlone();
        return;
    }
    for (QWidget* page : {EnvRelResPage, SurfWaterResPage, SicPage, LakesPage, FugitivePage,
                          LandfillPage, PdmSitePage, PdmSicPage})
        ShowPage(page, false);
    ShowPage(Progress, true);
    ScrResults->setCurrentWidget(Progress);
    Edit1->setFocus();
    OmbrixProgress->setFocus();
    // StepProgress keeps its per-row cache of shown part paths only while this is set. Outside the
    // run it rebuilds every row.
    ResultsRunBusy = 1;
    RunAllScenarios();
    ResultsRunBusy = 0;
    SetResultGridUnits();
    ShowPage(Progress, false);
    // The parts go once the final report holds them; without a report they are all the user
    // has, and the message said they are kept.
    if (FinalReport.empty())
        return;
    // Each part file is deleted by its native path once the assembled report exists.
    for (const WpdPart& part : Report.FilesList)
        sys::DeleteFile(sys::NativePath(part.path));
}

void TScrResForm::ShowPage(QWidget* page, bool shown) {
    ScrResults->setTabVisible(ScrResults->indexOf(page), shown);
}

// Advances the bar by one and lists each report part in FilesList, one part a row. The grid grows
// to the part count but never shrinks. shownParts_ keeps, for each row, the part path and its
// native form, so during the run only rows whose part changed are converted and rewritten.
void TScrResForm::StepProgress() {
    OmbrixProgress->setValue(OmbrixProgress->value() + 1);
    // The part files written so far, one a row.
    const int parts = static_cast<int>(Report.FilesList.size());
    if (FilesList->RowCount() < parts)
        FilesList->SetRowCount(parts);
    if (!ResultsRunBusy)
        shownParts_.clear();
    // Never shrinks the cache, so rows already cached keep their entries.
    shownParts_.resize(std::max(shownParts_.size(), Report.FilesList.size()));
    for (int row = 0; row < parts; ++row) {
        const std::string& part = Report.FilesList[static_cast<size_t>(row)].path;
        auto& [shownPart, shownPath] = shownParts_[static_cast<size_t>(row)];
        // A row with an empty path is never skipped, so it is always rewritten.
        if (shownPart == part && !shownPart.empty())
            continue;
        shownPart = part;
        shownPath = sys::NativePath(part);
        if (FilesList->Cells(0, row) != shownPath)
            FilesList->SetCells(0, row, shownPath);
    }
}

// The counter is pre-incremented, so the first key lands in row 1 under the header in row 0.
// Signals are blocked so that writing the cell does not fire the list's selection handler and
// recalculate.
void TScrResForm::AddToList(forms::TStringGrid* list, int& counter, const std::string& key) {
    ++counter;
    const QSignalBlocker quiet(list);
    list->SetCells(0, counter, key);
}

bool TScrResForm::IsBadPdmRelease() const {
    // Built in the same "case,scenario" form as the BadPdms grid cells, so case "12" and scenario
    // "3" give "12,3". The match must be exact.
    const std::string key = CurrentPmn.CaseNum + "," + CurrentPmn.ScenNum;
    return std::find(Inputs.BadPdmKeys.begin(), Inputs.BadPdmKeys.end(), key) !=
           Inputs.BadPdmKeys.end();
}

void TScrResForm::ResetRun() {
    Report.FilesList.clear();
    shownParts_.clear();
    // Lets report writing advance the progress bar as it produces parts.
    Report.StepProgress = [this] { StepProgress(); };
    counters_.fill(0);
    for (QWidget* w : PdmHiddenByRun)
        w->hide();
    // The chemical id fields go with their labels.
    ShowField("CasNumPdmSite", false);
    ShowField("CasNumPdmSic", false);
    for (forms::TStringGrid* grid : {PdmSiteResultsList, PdmSicResultsList})
        grid->hide();
    for (forms::TButton* button :
         {SubmitPdmSite, SubmitNewSite, SubmitReallyNewSite, SavePdmSite, SubmitAndSaveSite,
          ClearPdmSiteResults, FindNpdesPdmSite, ClearPdmSiteScreen, SubmitPdmSic, SubmitNewSic,
          SubmitReallyNewSic, SavePdmSic, SubmitAndSaveSic, ClearPdmSicResults, ClearPdmSicScreen,
          NextReleaseActivity, NextReleaseActivityPdmSic})
        button->hide();
    ChemListPdmSite->show();
    ChemListPdmSic->show();
    // The industry-code page shows the run's results with the category and analysis they were
    // computed with; another choice here would only relabel them, so none is offered.
    OfferPdmSicChoices(false);
    // Every list goes back to just its header, matching the zeroed counters, so rows written by
    // AddToList start again at row 1.
    for (forms::TStringGrid* list :
         {ChemListEnvRel, ChemListSite, ChemListPdmSite, ChemListSic, ChemListPdmSic, ChemListLakes,
          ChemListLandfill, ChemListFugitive}) {
        const QSignalBlocker quiet(list);
        list->SetRowCount(1);
        list->SetCells(0, 0, "Chem ID/Rel #");
    }
    // A provisional range. CountProgress replaces it when there are releases; with none, this
    // range stays.
    OmbrixProgress->setRange(0, static_cast<int>(Inputs.ReleaseKeys.size()) + 2);
    OmbrixProgress->setValue(0);
    for (size_t k = 0; k < 3; ++k) {
        Coc[k]->clear();
        Days[k]->clear();
        Percent[k]->clear();
    }
    // Cleared together with ChemListPdmSic so that stored row n - 1 keeps matching list row n.
    PdmSicStored.clear();
    FinalReport.clear();
    notRiverShown_ = false;
    OpenRunTotals();
}

// Loads each release and counts its 'X' flags. It adds one more for a surface-water release with
// no industry category, a facility, and both flows positive. The range is twice (count + keys +
// 1). For example, two keys with flags "XX" (that site case) and "X" give count 4 and 3 rows, so
// the range is 14.
void TScrResForm::CountProgress() {
    int count = 0;
    for (const std::string& key : Inputs.ReleaseKeys) {
        LoadScenarioRecord(key);
        const pmn_record& r = CurrentPmn;
        count += static_cast<int>(std::count(r.RELEASES.begin(), r.RELEASES.end(), 'X'));
        if (Released(r, 0) && r.SIC_CODE == 0 && !r.NPDES.empty() && ReachRec.LOW_FLOW > 0 &&
            ReachRec.HarmonicFlow > 0)
            ++count;
    }
    const int rows = static_cast<int>(Inputs.ReleaseKeys.size()) + 1;
    OmbrixProgress->setRange(0, 2 * (count + rows));
    OmbrixProgress->setValue(0);
}

// Runs in order: reset, count, then one run per release, the special evaluation, closing the
// totals, showing first rows, assembling the report and finishing. Release i goes to env-release
// row i + 1 because row 0 is the header.
void TScrResForm::RunAllScenarios() {
    ResetRun();
    // With no releases, FinishRun and report assembly are skipped. FinalReport stays empty, so
    // FormActivate deletes no parts.
    if (Inputs.ReleaseKeys.empty()) {
        RunTotalsOpen = false;
        ShowPage(EnvRelResPage, true);
        forms::Ui().MessageBox("There are no releases of this chemical to calculate.", "Note",
                               forms::Buttons::Ok, forms::Icon::Information);
        return;
    }
    CountProgress();
    for (size_t i = 0; i < Inputs.ReleaseKeys.size(); ++i)
        RunRelease(static_cast<int>(i) + 1, Inputs.ReleaseKeys[i]);
    if (Inputs.ExposureBased || Inputs.Persistent) {
        FillSpecialEvaluationGrid();
        WriteSpecialEvaluationPart(*this);
    }
    RunTotalsOpen = false;
    ShowFirstRows();
    AssembleFinalReport();
    FinishRun();
}

// Every release gets its env-release row, part and progress step. Each medium then runs only when
// it is flagged, selected for the scenario and not turned off by the record's NO flag for that
// medium. Incineration adds no list row and writes no report part.
void TScrResForm::RunRelease(int row, const std::string& key) {
    LoadScenarioRecord(key);
    {
        const QSignalBlocker quiet(ChemListEnvRel);
        ChemListEnvRel->SetCells(0, row, key);
    }
    CalcEnvironmentalReleases(*this);
    WriteReportPart(*this, ReportPart::EnvRelease);
    StepProgress();
    const pmn_record& r = CurrentPmn;
    if (Released(r, 0) && SurfaceWaterSelected && !r.NOWATER)
        RunSurfaceWater(key);
    if (Released(r, 1) && LandfillSelected && !r.NOLAND) {
        AddToList(ChemListLandfill, counters_[LandfillRows], key);
        CalcLandfillExposure(*this);
        WriteReportPart(*this, ReportPart::Landfill);
        StepProgress();
    }
    if (Released(r, 2) && AmbientAirSelected && !r.NOAIR) {
        CalcIncinerationExposure(*this);
        StepProgress();
    }
    if (Released(r, 3) && AmbientAirSelected && !r.NOAIR) {
        AddToList(ChemListFugitive, counters_[AirRows], key);
        CalcInhalationExposure(*this);
        WriteReportPart(*this, ReportPart::Inhalation);
        StepProgress();
    }
}

// Exactly one path is taken: category out of range, industry category, no facility, lake, or river
// site. Every path steps the progress bar. For example, SIC_CODE 0 with a facility, LOW_FLOW 0,
// HarmonicFlow 5 and DirectRec found goes to the river site, because only both flows being zero or
// a missing direct record leads to the lake.
void TScrResForm::RunSurfaceWater(const std::string& key) {
    const pmn_record& r = CurrentPmn;
    if (r.SIC_CODE > IndustryCategoryCount) {
        // Its flows and code list would be another category's: nothing is shown for it.
        forms::Ui().MessageBox("Release " + key + " has the industry category " +
                                   std::to_string(r.SIC_CODE) +
                                   ", which is not one of the categories 1 to " +
                                   std::to_string(IndustryCategoryCount) +
                                   "; its industry-code results are not calculated.",
                               "Error", forms::Buttons::Ok, forms::Icon::Error);
        StepProgress();
        return;
    }
    if (r.SIC_CODE > 0) {
        AddToList(ChemListSic, counters_[SicRows], key);
        SetSicCodesForCategory();
        CalcSicCodeExposure(*this);
        WriteReportPart(*this, ReportPart::SicCode);
        StepProgress();
        RunSicDilution(key);
        return;
    }
    if (r.NPDES.empty()) {
        // Neither a facility nor a category: no stream to assess it in. The flows the lookups
        // hold are another release's or another facility's.
        forms::Ui().MessageBox("Release " + key +
                                   " releases to surface water but has neither a facility nor an "
                                   "SIC code; its surface-water results are not calculated.",
                               "Note", forms::Buttons::Ok, forms::Icon::Information);
        StepProgress();
        return;
    }
    if ((ReachRec.LOW_FLOW == 0 && ReachRec.HarmonicFlow == 0) || !DirectRec.Found) {
        AddToList(ChemListLakes, counters_[LakeRows], key);
        CalcLakeExposure(*this);
        FillSpeciesGrid(*EndSpecLake);
        WriteReportPart(*this, ReportPart::Lake);
        StepProgress();
        return;
    }
    AddToList(ChemListSite, counters_[RiverRows], key);
    CalcRiverSiteExposure(*this);
    FillSpeciesGrid(*EndSpecSite);
    RiverTabs->setTabVisible(RiverTabs->indexOf(EndangeredSpecies), r.CRITTERS);
    WriteReportPart(*this, ReportPart::RiverSite);
    StepProgress();
    RunSiteDilution(key);
}

namespace {

// A result is retried when it is over 100 percent, or positive but below the threshold. Zero is
// accepted. For example, with a threshold of 1e-10, a result of 1e-12 is retried once.
bool NeedsRetry(double percent, double below) {
    return percent > 100 || (percent > 0 && percent < below);
}

// Tells once per run that the dilution row file could not be written.
void ReportRowFileFailure(bool& told) {
    if (told)
        return;
    told = true;
    // The message names the native path of the file in the working folder, and adds the cause in
    // parentheses only when WriteProblem returns one.
    const std::string rowFile =
        sys::NativePath(sys::JoinPath(sys::WorkingFolder(), DilutionRowFileName));
    const std::string cause = sys::WriteProblem(rowFile);
    forms::Ui().MessageBox("The dilution results could not be written to " + rowFile +
                               (cause.empty() ? "" : " (" + cause + ")") +
                               ", so the dilution report parts are left out.",
                           "Error", forms::Buttons::Ok, forms::Icon::Error);
}

}  // namespace

// An excluded release gets no list row, no stored row and no Coc, Days or Percent items, but a row
// file with zero levels is still written. Otherwise one PdmSicStored entry is pushed for each
// ChemListPdmSic row, which ChemListPdmSicSelectCell relies on.
void TScrResForm::RunSicDilution(const std::string& key) {
    pmn_record& r = CurrentPmn;
    const bool excluded = IsBadPdmRelease();
    if (!excluded) {
        AddToList(ChemListPdmSic, counters_[PdmSicRows], key);
        PdmHighEnd = r.WHICHANAL;
        PdmSicStoredRow stored;
        const double cocs[3] = {r.COC0, r.COC1, r.COC2};
        for (int k = 0; k < 3; ++k) {
            const size_t s = static_cast<size_t>(k);
            // A level of zero or below is not run, and its stored values stay as
            // default-constructed. Its list items are still added, so each of the three lists
            // keeps one item per stored row.
            if (cocs[k] > 0) {
                RunPdmSic(PdmSicRun, k, r.SIC_CODE, 1);
                StorePdmSicDaysExceeded(PdmSicRun, k, 1);
                if (NeedsRetry(PdmPercentExceeded[k], 1e-10)) {
                    RunPdmSic(PdmSicRun, k, r.SIC_CODE, 1);
                    StorePdmSicDaysExceeded(PdmSicRun, k, 1);
                }
                stored.coc[s] = PdmCoc[k];
                stored.days[s] = PdmDaysExceeded[k];
                stored.percent[s] = PdmPercentExceeded[k];
                r.PdmSicDays[s] = PdmDaysExceeded[k];
                r.PdmSicPercent[s] = PdmPercentExceeded[k];
            }
            Coc[s]->addItem(QString::fromStdString(sys::FixedHalfAway(stored.coc[s], 2)));
            Days[s]->addItem(QString::fromStdString(sys::FixedHalfAway(stored.days[s], 0)));
            Percent[s]->addItem(QString::fromStdString(sys::FixedHalfAway(stored.percent[s], 2)));
        }
        PdmSicStored.push_back(stored);
    }
    // A nonzero WHICHANAL gives "High"; zero gives "Avg".
    PdmScenarioText = r.WHICHANAL != 0 ? "High" : "Avg";
    PdmSicResultRows = 1;
    const std::array<double, 3> levels =
        excluded ? std::array<double, 3>{} : std::array<double, 3>{r.COC0, r.COC1, r.COC2};
    const bool written = WriteDilutionRowFile(
        DilutionRowFileName,
        DilutionRowFileText(DilutionRowKind::IndustryCode, levels, PdmScenarioText));
    if (!written)
        ReportRowFileFailure(rowFileFailureTold_);
    // The report part needs both an included release and a written row file. The progress step
    // happens either way.
    if (!excluded && written)
        WriteReportPart(*this, ReportPart::PdmSic);
    StepProgress();
}

// Unlike the industry-code runs, all three levels run whatever their COC, with a retry threshold
// of 1e-6. No results are stored for later selection.
void TScrResForm::RunSiteDilution(const std::string& key) {
    const pmn_record& r = CurrentPmn;
    const bool excluded = IsBadPdmRelease();
    if (!excluded) {
        AddToList(ChemListPdmSite, counters_[PdmRiverRows], key);
        for (int k = 0; k < 3; ++k) {
            RunPdmSite(k);
            if (NeedsRetry(PdmPercentExceeded[k], 1e-6))
                RunPdmSite(k);
        }
    }
    const std::array<double, 3> levels =
        excluded ? std::array<double, 3>{} : std::array<double, 3>{r.COC0, r.COC1, r.COC2};
    const bool written = WriteDilutionRowFile(
        DilutionRowFileName, DilutionRowFileText(DilutionRowKind::Site, levels, ""));
    if (!written)
        ReportRowFileFailure(rowFileFailureTold_);
    if (!excluded && written)
        WriteReportPart(*this, ReportPart::PdmSite);
    StepProgress();
}

// Accepts only a data row inside the list with a non-empty key. Signals are blocked so the
// selection does not re-run the handler's calculation. key is written before the emptiness check,
// so it can come back empty with false.
bool TScrResForm::SelectRow(forms::TStringGrid* list, int row, std::string& key) {
    if (row < 1 || row >= list->RowCount())
        return false;
    key = list->Cells(0, row);
    if (key.empty())
        return false;
    const QSignalBlocker quiet(list);
    list->setCurrentCell(row, 0);
    return true;
}

// Shows the results after each level, so the page fills one level at a time.
void TScrResForm::RunPdmSiteForCocs() {
    for (int k = 0; k < 3; ++k) {
        RunPdmSite(k);
        ShowPdmSiteResults();
    }
}

// Reruns all three levels whatever their COC, retrying below 1e-6, whereas RunSicDilution runs
// only positive levels and retries below 1e-10.
void TScrResForm::RunPdmSicForCocs() {
    const pmn_record& r = CurrentPmn;
    PdmHighEnd = r.WHICHANAL;
    for (int k = 0; k < 3; ++k) {
        RunPdmSic(PdmSicRun, k, r.SIC_CODE, 1);
        StorePdmSicDaysExceeded(PdmSicRun, k, 1);
        if (NeedsRetry(PdmPercentExceeded[k], 1e-6)) {
            RunPdmSic(PdmSicRun, k, r.SIC_CODE, 1);
            StorePdmSicDaysExceeded(PdmSicRun, k, 1);
        }
    }
}

void TScrResForm::ShowFirstRows() {
    std::string key;
    ShowPage(EnvRelResPage, true);
    ScrResults->setCurrentWidget(EnvRelResPage);
    if (SelectRow(ChemListEnvRel, 1, key)) {
        LoadScenarioRecord(key);
        CalcEnvironmentalReleases(*this);
        ShowEnvReleaseResults();
    }
    struct FirstRow {
        int counter;
        QWidget* page;
        forms::TStringGrid* list;
        std::function<void()> show;
    };
    const FirstRow pages[] = {
        {RiverRows, SurfWaterResPage, ChemListSite,
         [this] {
             CalcRiverSiteExposure(*this);
             ShowRiverSiteResults();
         }},
        {PdmRiverRows, PdmSitePage, ChemListPdmSite,
         [this] {
             // The dilution runs use this release's load, not the one left by the run.
             pmn_record& r = CurrentPmn;
             // Post-treatment load is H2O_HI less WWT_LOW percent of it. For example, 200 with 90
             // percent removal gives 20.
             r.PostTreat = r.H2O_HI - r.H2O_HI * r.WWT_LOW * 0.01;
             RunPdmSiteForCocs();
         }},
        {SicRows, SicPage, ChemListSic,
         [this] {
             CalcSicCodeExposure(*this);
             ShowSicCodeResults();
         }},
        {PdmSicRows, PdmSicPage, ChemListPdmSic,
         [this] {
             RunPdmSicForCocs();
             ShowPdmSicResults();
         }},
        {LakeRows, LakesPage, ChemListLakes,
         [this] {
             CalcLakeExposure(*this);
             ShowLakeResults();
         }},
        {LandfillRows, LandfillPage, ChemListLandfill,
         [this] {
             CalcLandfillExposure(*this);
             ShowLandfillResults();
         }},
        {AirRows, FugitivePage, ChemListFugitive,
         [this] {
             CalcInhalationExposure(*this);
             ShowInhalationResults();
         }},
    };
    for (const FirstRow& page : pages) {
        // A page without rows stays hidden, as FormActivate left it.
        if (counters_[static_cast<size_t>(page.counter)] <= 0)
            continue;
        ShowPage(page.page, true);
        ScrResults->setCurrentWidget(page.page);
        if (SelectRow(page.list, 1, key)) {
            LoadScenarioRecord(key);
            // Reloads the first row's release and recomputes, so the page shows that row's results
            // rather than those of the last release run.
            page.show();
        }
    }
}

void TScrResForm::AssembleFinalReport() {
    // An AssembleReport result holding no name, or one that throws, leaves FinalReport empty.
    // FinishRun then warns, and FormActivate keeps the part files.
    try {
        const std::optional<std::string> name = AssembleReport(*this);
        FinalReport = name.value_or("");
    } catch (const std::exception& error) {
        FinalReport.clear();
        forms::Ui().MessageBox(
            std::string("The final report could not be assembled: ") + error.what(), "Error",
            forms::Buttons::Ok, forms::Icon::Error);
    }
}

// Warns only when there is a message to show. UnusableInputs is not cleared here;
// ReportUnusableInputsOfSelection does that.
void TScrResForm::ReportUnusableInputs() {
    const std::string message = UnusableInputsMessage(UnusableInputs);
    if (!message.empty())
        forms::Ui().MessageBox(message, "Warning", forms::Buttons::Ok, forms::Icon::Warning);
}

void TScrResForm::FinishRun() {
    ScrResults->setCurrentWidget(EnvRelResPage);
    ReportUnusableInputs();
    // QuietMode silences only the completion message; the unusable-input warning above still
    // appears.
    if (!QuietMode) {
        if (!FinalReport.empty()) {
            forms::Ui().MessageBox("Final report stored as " + sys::NativePath(FinalReport),
                                   "Calculations Complete", forms::Buttons::Ok,
                                   forms::Icon::Information);
        } else {
            forms::Ui().MessageBox(
                "The calculations are complete, but the final report could not be stored.",
                "Calculations Complete", forms::Buttons::Ok, forms::Icon::Warning);
        }
    }
    ShowPage(Progress, false);
    // Disabled again after the run, having been enabled when the form was activated.
    GagePdmSite->setEnabled(false);
}
