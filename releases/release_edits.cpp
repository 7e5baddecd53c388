// TScrLevelForm: the release edits, their filters and exit rules, the sludge release, the
// release-kind boxes and the facility or industry-category radios.
#include <QSignalBlocker>

#include "form_helpers/edit_helpers.h"
#include "platform/forms/ui_service.h"
#include "releases/release_numbers.h"
#include "releases/release_rules.h"
#include "releases/scr_level_form.h"
#include "releases/treatment_handoff.h"
#include "scenario/lookups_facility.h"
#include "scenario/scenario_record.h"

namespace {

void ShowError(const std::string& text) {
    forms::Ui().MessageBox(text, "Error", forms::Buttons::Ok, forms::Icon::Error);
}

// Keeps digits and the characters of a whole number typed with a point or grouping commas, so
// that "3.5" reaches the exit rule (which refuses it) instead of becoming "35".
void KeepDayCharacters(forms::TextControl& edit) {
    std::string kept;
    for (char c : edit.Text()) {
        if ((c >= '0' && c <= '9') || c == '.' || c == ',')
            kept += c;
    }
    edit.SetText(kept);
}

}  // namespace

// The marks of a value that does not apply ("N/A") or of an intake of 0 ("NA") stay as shown;
// anything else keeps only the characters of a number.
void TScrLevelForm::ReleaseEditChanged(forms::TEdit& edit) {
    if (edit.Text() != "N/A" && edit.Text() != "NA")
        FilterNumericEdit(edit);
}

void TScrLevelForm::DaysEditChanged(forms::TEdit& edit) {
    KeepDayCharacters(edit);
}

// The person ticked "Landfill" on a water release: its sludge is the worked share of the water,
// released on the water days.
void TScrLevelForm::ShowWorkedSludge() {
    SendWorkedSludgeToLandfill(CurrentPmn);
    Shown.Number(*SludgeRel, CurrentPmn.SORPTION);
    Shown.Count(*SludgeDays, CurrentPmn.DAYSSLUDGE);
}

// Every edit and box that changes the water release or its days ends here, with the water as it
// was before (waterBefore, daysBefore): the page's sludge and sludge days follow by the rule of
// every store (FollowWaterRelease), so a sludge or days the person typed stay as typed, and a
// worked sludge follows the water to 0 too, taking the landfill mark with it when nothing else
// goes to landfill.
void TScrLevelForm::SludgeFollowsWater(double waterBefore, double daysBefore) {
    pmn_record& r = CurrentPmn;
    if (std::optional<double> sludge = Shown.Read(*SludgeRel))
        r.SORPTION = *sludge;
    if (std::optional<double> days = Shown.ReadDays(*SludgeDays))
        r.DAYSSLUDGE = *days;
    if (std::optional<double> landfill = Shown.Read(*LandfillRel))
        r.LANDREL = *landfill;
    pmn_record before = r;
    before.H2O_HI = waterBefore;
    before.H2ODAYHI = daysBefore;
    const bool sludgeWent = FollowWaterRelease(r, before);
    if (r.SORPTION != before.SORPTION)
        Shown.Number(*SludgeRel, r.SORPTION);
    if (r.DAYSSLUDGE != before.DAYSSLUDGE)
        Shown.Count(*SludgeDays, r.DAYSSLUDGE);
    // The mark follows the sludge also while the landfill module is off (the box hidden): the
    // part is the release's, assessed when the module is on again.
    if (r.SORPTION > 0)
        MarkLandfillFromCode();
    else if (sludgeWent && r.LANDREL == 0)
        LandfillCheck->SetChecked(false);
}

// The program ticks "Landfill" when the release's sludge is already on the page (a worked sludge
// that came back with the water, a treatment run's sludge): the person's tick, which shows the
// worked share on the water days, does not run, so sludge days the person typed and the release
// kept stay, whether the landfill module was switched on before the water was typed or after.
// Days cleared with the part (0) take the water days, as a tick would give them.
void TScrLevelForm::MarkLandfillFromCode() {
    if (LandfillCheck->Checked())
        return;
    {
        QSignalBlocker quiet(LandfillCheck);
        LandfillCheck->setChecked(true);
    }
    if (CurrentPmn.DAYSSLUDGE == 0 && CurrentPmn.H2ODAYHI > 0) {
        CurrentPmn.DAYSSLUDGE = CurrentPmn.H2ODAYHI;
        Shown.Count(*SludgeDays, CurrentPmn.DAYSSLUDGE);
    }
    ShowTab(ReleasePages, LandfillTab, forms::Visible(LandfillCheck));
    UpdateReleasePagesVisible();
}

void TScrLevelForm::FacilityRelExit() {
    const double before = CurrentPmn.H2O_HI;
    ReadReleaseEdit(Shown, *FacilityRel, CurrentPmn.H2O_HI, "Release to surface water");
    SludgeFollowsWater(before, CurrentPmn.H2ODAYHI);
}

// The days of a release: a whole number up to 365. Empty text shows again the days the box
// showed; a text with a fraction is refused with a message and the box shows its days again;
// more than 365 asks whether to take 365.
void TScrLevelForm::DaysRule(forms::TEdit& edit, double& member, const std::string& message) {
    constexpr bool kCount = true;
    if (edit.Text().empty()) {
        member = Shown.ShowAgain(edit, member, kCount);
        return;
    }
    std::optional<double> days = Shown.ReadDays(edit);
    if (!days) {
        ShowError(NotWholeDaysMessage(message.substr(0, message.find(" must")), edit.Text()));
        member = Shown.ShowAgain(edit, member, kCount);
        return;
    }
    if (*days <= 365) {
        if (!Shown.Unchanged(edit))
            Shown.Accept(edit, *days);
        member = *days;
        return;
    }
    // OK takes the year's 365 days; Cancel keeps the days the field had.
    if (forms::Ui().MessageBox(message, "Error", forms::Buttons::OkCancel, forms::Icon::Error) ==
        forms::mrCancel) {
        member = Shown.ShowAgain(edit, member, kCount);
        return;
    }
    member = 365;
    Shown.Text(edit, "365", 365);
}

void TScrLevelForm::SurfDaysExit() {
    const double before = CurrentPmn.H2ODAYHI;
    DaysRule(*SurfDays, CurrentPmn.H2ODAYHI,
             "Surface water days per year must be less than or equal to 365");
    SludgeFollowsWater(CurrentPmn.H2O_HI, before);
}

void TScrLevelForm::FugDaysExit() {
    DaysRule(*FugDays, CurrentPmn.FUGDAYHI,
             "Fugitive days per year must be less than or equal to 365");
    FugitiveRelExit();
}

void TScrLevelForm::LandfillRelExit() {
    ReadReleaseEdit(Shown, *LandfillRel, CurrentPmn.LANDREL, "Non-sludge landfill release");
}

void TScrLevelForm::SludgeRelExit() {
    ReadReleaseEdit(Shown, *SludgeRel, CurrentPmn.SORPTION, "Sludge landfill release");
}

// One air release read in the unit of its chooser; true when the amount changed, so that its
// computed concentrations no longer hold.
bool TScrLevelForm::AirReleaseRule(forms::TEdit& edit, double& amount, double days,
                                   QComboBox* units) {
    const double before = amount;
    const std::string label = &edit == Incinerate ? "Stack release" : "Fugitive release";
    const int item = units->currentIndex();
    double perUnit = 1.0;
    if (item == LbsPerSiteDay)
        perUnit = kPoundsPerKilogram;
    else if (item == KgPerSiteYear)
        perUnit = days;
    else if (item == LbsPerSiteYear)
        perUnit = days * kPoundsPerKilogram;
    if (item >= 0 && perUnit > 0) {
        double shown = amount * perUnit;
        if (ReadReleaseEdit(Shown, edit, shown, label))
            amount = ConvertReleaseToKgPerSiteDay(shown, item, days);
    }
    IncinerationCheck->SetChecked(FugitiveCheck->Checked());
    return amount != before;
}

void TScrLevelForm::IncinerateExit() {
    if (AirReleaseRule(*Incinerate, CurrentPmn.INCINREL, CurrentPmn.INCINDAYS, StackUnits)) {
        Shown.Number(*AirConcAcuteRel, 0);
        Shown.Number(*AirConcRel, 0);
    }
}

void TScrLevelForm::FugitiveRelExit() {
    if (AirReleaseRule(*FugitiveRel, CurrentPmn.FUGREL, CurrentPmn.FUGDAYHI, FugitiveUnits)) {
        Shown.Number(*AirConcAcuteRelFug, 0);
        Shown.Number(*AirConcRelFug, 0);
    }
}

void TScrLevelForm::NpdesGriExit() {
    const std::string text = NpdesGri->Text();
    if (text.size() == 9) {
        CurrentPmn.DTYPE = 'D';
        FacilityIndexName = "NPDES";
        LoadFacility(text, FacilityIndexName);
        if (DirectRec.NPDES == text) {
            // A facility given by its permit number is chosen as a double click on it in the
            // search list chooses it: the release is assessed at that facility.
            FacName->SetText(DirectRec.NAME);
            {
                QSignalBlocker quiet(FacilityRadio);
                FacilityRadio->SetChecked(true);
            }
            ShowFacilityStatus(CurrentPmn.IACC);
            ShowFacilityAnalysis();
            SicDescGri->SetText("");
            ChosenCategory = 0;
        } else {
            // No facility stands beside a number the table does not hold: neither the one shown
            // before nor the nearest one. The number stays as typed for the person to correct;
            // a store of it finds no facility and says so.
            FacName->SetText("");
            ShowFacilityStatus("");
            forms::Ui().MessageBox("The NPDES number " + text +
                                       " is not in the facility table. Please check the number, "
                                       "or search for the facility on the \"Select a facility\" "
                                       "page.",
                                   "Note", forms::Buttons::Ok, forms::Icon::Information);
        }
    } else if (!text.empty()) {
        FacilityRadio->SetChecked(true);
        PdmAnalysis->hide();
        SearchFor->SetText(text);
        PerformSearchClick();
    }
}

void TScrLevelForm::ClearFacilityMembers() {
    CurrentPmn.NPDES.clear();
    CurrentPmn.FAC_NAME.clear();
    CurrentPmn.FAC_LOC.clear();
    CurrentPmn.REACH.clear();
    CurrentPmn.REACHNAME.clear();
}

void TScrLevelForm::SurfWaterCheckClick() {
    if (!SurfWaterCheck->Checked()) {
        const double water = Shown.Read(*FacilityRel).value_or(CurrentPmn.H2O_HI);
        const double days = Shown.ReadDays(*SurfDays).value_or(CurrentPmn.H2ODAYHI);
        CurrentPmn.H2O_HI = CurrentPmn.H2O_LO = 0;
        CurrentPmn.H2ODAYHI = CurrentPmn.H2ODAYLO = 0;
        ShowTab(ReleaseInfoPages, SelectFacilityPage, false);
        ShowTab(ReleaseInfoPages, SelectSicCodePage, false);
        ClearFacilityMembers();
        Shown.Text(*FacilityRel, "0", 0);
        Shown.Text(*SurfDays, "0", 0);
        FacilityRadio->SetChecked(false);
        SicRadio->SetChecked(false);
        CurrentPmn.SIC_CODE = 0;
        SicDescGri->SetText("");
        NpdesGri->SetText("");
        FacName->SetText("");
        ShowFacilityStatus("");
        // The concentrations of concern stay with the release while the box is unticked, as
        // the amounts of a module switched off stay: ticked again, it is assessed with them.
        ShowTab(ReleasePages, SWTab, false);
        SludgeFollowsWater(water, days);
    } else {
        if (TreatmentRunWaitsFor(ChemList->Cells(0, CurrentReleaseRow))) {
            // The sludge release per day of the run computed for this release, as every release
            // here is held; another release never shows it.
            Shown.Number(*SludgeRel, TreatmentSludgePerDay());
            MarkLandfillFromCode();
        }
        ShowTab(ReleasePages, SWTab, true);
    }
    UpdateReleasePagesVisible();
}

void TScrLevelForm::LandfillCheckClick() {
    // While the landfill module is off the box is hidden: ticked from code, it marks the release
    // and leaves its landfill amounts as they are, to be assessed when the module is on again.
    if (!forms::Visible(LandfillCheck)) {
        ShowTab(ReleasePages, LandfillTab, false);
        UpdateReleasePagesVisible();
        return;
    }
    if (!LandfillCheck->Checked()) {
        // The working record goes to 0 with the page, so that a refused entry in one of these
        // boxes shows 0 again and never an amount the person cleared.
        pmn_record& r = CurrentPmn;
        r.LANDREL = r.SORPTION = r.DAYSSLUDGE = r.DAYSNSLUDG = 0;
        Shown.Number(*LandfillRel, 0);
        Shown.Number(*SludgeRel, 0);
        Shown.Text(*SludgeDays, "0", 0);
        Shown.Text(*NonSludgeDays, "0", 0);
        ShowTab(ReleasePages, LandfillTab, false);
    } else {
        ShowTab(ReleasePages, LandfillTab, true);
        if (TabShown(ReleasePages, SWTab)) {
            ReadReleaseEdit(Shown, *FacilityRel, CurrentPmn.H2O_HI, "Release to surface water");
            if (std::optional<double> days = Shown.ReadDays(*SurfDays)) {
                CurrentPmn.H2ODAYLO = *days;
                CurrentPmn.H2ODAYHI = *days;
            }
            ShowWorkedSludge();
        }
    }
    UpdateReleasePagesVisible();
}

void TScrLevelForm::FugitiveCheckClick() {
    if (!FugitiveCheck->Checked()) {
        Shown.Number(*Incinerate, 0);
        Shown.Number(*FugitiveRel, 0);
        Shown.Text(*FugDays, "0", 0);
        Shown.Text(*IncinDays, "0", 0);
        for (forms::TEdit* air : {AirConcRel, AirConcAcuteRel, AirConcRelFug, AirConcAcuteRelFug})
            Shown.Number(*air, 0);
        IncinerationCheck->SetChecked(false);
        ShowTab(ReleasePages, AirTab, false);
    } else {
        IncinerationCheck->SetChecked(true);
        ShowTab(ReleasePages, AirTab, true);
    }
    UpdateReleasePagesVisible();
}

// The status of the facility chosen ("This is an active site") under the site boxes; an empty
// status (no facility chosen, or a category) hides the label.
void TScrLevelForm::ShowFacilityStatus(const std::string& status) {
    ActInactGenRel->SetText(status);
    ActInactGenRel->setVisible(!status.empty() && FacilityRadio->Checked());
}

void TScrLevelForm::ShowFacilityAnalysis() {
    SurfWaterCheck->SetChecked(true);
    PdmAnalysis->hide();
    // The status of the facility chosen; none before a facility is.
    ActInactGenRel->setVisible(!ActInactGenRel->Text().empty());
    Critters->show();
    ShowTab(ReleaseInfoPages, SelectFacilityPage, true);
    ShowTab(ReleaseInfoPages, SelectSicCodePage, false);
    CurrentPmn.SIC_CODE = -1;
}

void TScrLevelForm::FacilityRadioClick() {
    ShowFacilityAnalysis();
    ReleaseInfoPages->setCurrentWidget(SelectFacilityPage);
}

void TScrLevelForm::SicRadioClick() {
    SurfWaterCheck->SetChecked(true);
    PdmAnalysis->show();
    ShowFacilityStatus("");
    ModifyFlows->hide();
    FacName->SetText("");
    ShowTab(ReleaseInfoPages, SelectFacilityPage, false);
    ShowTab(ReleaseInfoPages, SelectSicCodePage, true);
    Critters->hide();
    Critters->SetChecked(false);
    ReleaseInfoPages->setCurrentWidget(SelectSicCodePage);
    ClearFacilityMembers();
}
