// TPchemFate: the numeric edits (filter, entry, reading on exit with their checks and couplings),
// the unit lists, the "No BCF available?" switch, the treatment model and the half-life chart.
#include <QApplication>

#include "chemistry/astreat_inputs.h"
#include "chemistry/astreat_values.h"
#include "chemistry/fate_units.h"
#include "chemistry/half_life_chart.h"
#include "chemistry/pchem_fate.h"
#include "form_helpers/edit_helpers.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/text.h"
#include "scenario/scenario_record.h"

namespace {

// Sets how OnEditExit reads an edit. Positive goes through ReadPositiveEdit unless the text is the
// "N/A" marker. Signed takes the parsed value as it is. Percent and Fraction go through
// CheckPercent and CheckFraction. VaporPressure and HenryConstant are read in the unit chosen in
// their list. Nothing never reaches the record.
enum class ReadKind { Positive, Signed, Percent, Fraction, VaporPressure, HenryConstant, Nothing };

// One row per edit, giving its change filter, its behaviour on entry and how it is read on exit.
struct EditRule {
    forms::TEdit* TPchemFate::*edit;
    const char* name;  // names the field in messages
    ReadKind kind;
    // Null only in Nothing rows; OnEditExit returns before it would dereference it.
    double pmn_record::*field;
    // Used only by Percent and Fraction rows, as the label passed to their checks; empty
    // elsewhere.
    const char* checkLabel;  // for percentages and fractions
    // When set, entering the edit empties it instead of selecting its text. This holds for the
    // suspended sediment half life and the six partition coefficients.
    bool clearOnEnter;
};

// ConnectEdits wires only the edits listed here, so an edit left out gets no filter, entry or exit
// handling. RuleFor returns the first match, so a second row for the same edit would never be
// used.
const EditRule kRules[] = {
    {&TPchemFate::Bcf, "Bioconcentration factor", ReadKind::Positive, &pmn_record::BCF, "", false},
    {&TPchemFate::Wwt, "Wastewater treatment removal", ReadKind::Percent, &pmn_record::WWT_LOW,
     "Wastewater treatment removal", false},
    {&TPchemFate::SludgeAbsorption, "Adsorption to wastewater treatment sludge", ReadKind::Percent,
     &pmn_record::SLUDGEAB, "% Absorption to wastewater treatment sludge", false},
    {&TPchemFate::Dwt, "Drinking water treatment removal", ReadKind::Percent, &pmn_record::DWT,
     "Drinking water treatment removal", false},
    {&TPchemFate::StackRemoval, "Stack air emissions removal", ReadKind::Percent,
     &pmn_record::INCIN_LO, "Stack treatment removal", false},
    {&TPchemFate::FugitiveRemoval, "Fugitive air emissions removal", ReadKind::Percent,
     &pmn_record::INCIN_HI, "% Fugitive treatment removal", false},
    {&TPchemFate::WfMed, "Weight fraction (central tendency)", ReadKind::Fraction,
     &pmn_record::WTFRAC_MED, "Median Weight Fraction", false},
    {&TPchemFate::Wf90, "Weight fraction (high end)", ReadKind::Fraction, &pmn_record::WTFRAC_90,
     "90th %ile Weight Fraction", false},
    {&TPchemFate::Mw, "Molecular weight", ReadKind::Positive, &pmn_record::MW, "", false},
    {&TPchemFate::Vp, "Vapor pressure", ReadKind::VaporPressure, &pmn_record::VP, "", false},
    {&TPchemFate::WaterSolubility, "Water solubility", ReadKind::Positive, &pmn_record::WSOLUBLE,
     "", false},
    {&TPchemFate::Temperature, "Data temperature", ReadKind::Signed, &pmn_record::DATATEMP, "",
     false},
    {&TPchemFate::LogKow, "Log Kow", ReadKind::Signed, &pmn_record::KOW, "", false},
    {&TPchemFate::MeltingPoint, "Melting point", ReadKind::Signed, &pmn_record::MELT_PT, "", false},
    {&TPchemFate::Aerosol, "Aerosol half life", ReadKind::Positive, &pmn_record::AEROSOL, "",
     false},
    {&TPchemFate::Henry, "Henry's law constant", ReadKind::HenryConstant, &pmn_record::HENRY, "",
     false},
    {&TPchemFate::AirHalfLife, "Air half life", ReadKind::Nothing, nullptr, "", false},
    {&TPchemFate::WaterHalfLife, "Water half life", ReadKind::Nothing, nullptr, "", false},
    {&TPchemFate::SoilHalfLife, "Soil half life", ReadKind::Nothing, nullptr, "", false},
    {&TPchemFate::SedimentHalfLife, "Sediment half life", ReadKind::Nothing, nullptr, "", false},
    {&TPchemFate::FishHalfLife, "Fish half life", ReadKind::Nothing, nullptr, "", false},
    {&TPchemFate::SusSedHalfLife, "Suspended sediment half life", ReadKind::Nothing, nullptr, "",
     true},
    {&TPchemFate::WaterAir, "Water-air partition coefficient", ReadKind::Nothing, nullptr, "",
     true},
    {&TPchemFate::Soil, "Soil partition coefficient", ReadKind::Nothing, nullptr, "", true},
    {&TPchemFate::Sediment, "Sediment partition coefficient", ReadKind::Nothing, nullptr, "", true},
    {&TPchemFate::SusSed, "Suspended sediment partition coefficient", ReadKind::Nothing, nullptr,
     "", true},
    {&TPchemFate::Fish, "Fish partition coefficient", ReadKind::Nothing, nullptr, "", true},
    {&TPchemFate::AerosolPart, "Aerosol partition coefficient", ReadKind::Nothing, nullptr, "",
     true},
};

// Compares the form's member pointers against the edit. Null means the edit has no rule, which
// OnEditExit treats as nothing to read.
const EditRule* RuleFor(const TPchemFate& form, const forms::TEdit* edit) {
    for (const EditRule& rule : kRules) {
        if (form.*rule.edit == edit) {
            return &rule;
        }
    }
    return nullptr;
}

void ShowNotANumber(const std::string& field, const std::string& text) {
    forms::Ui().MessageBox(NotANumberMessage(field, text), "Error", forms::Buttons::Ok,
                           forms::Icon::Error);
}

void ShowSludgeMessage() {
    forms::Ui().MessageBox(
        "% Absorption to wastewater treatment sludge must be < or = Wastewater treatment.", "Error",
        forms::Buttons::Ok, forms::Icon::Error);
}

}  // namespace

void TPchemFate::ConnectEdits() {
    for (const EditRule& rule : kRules) {
        forms::TEdit* edit = this->*rule.edit;
        edit->OnChange = [edit] {
            // Text that is exactly "N/A" is not filtered, so the marker display survives until the
            // person changes it.
            if (edit->Text() != "N/A") {
                FilterNumericEdit(*edit);
            }
        };
        if (rule.clearOnEnter) {
            edit->OnEnter = [edit] { edit->SetText(""); };
        } else {
            edit->OnEnter = [edit] { SelectAllOnEnter(*edit); };
        }
        edit->OnExit = [this, edit] { OnEditExit(edit); };
    }
}

// A text the program showed and the person left alone keeps the value behind it, so a rounded or
// "N/A" display never replaces the stored value.
void TPchemFate::OnEditExit(forms::TEdit* edit) {
    const EditRule* rule = RuleFor(*this, edit);
    // An edit whose text still matches what the program last showed is not read again. This way,
    // leaving a rounded display untouched never overwrites the full stored value.
    if (!rule || rule->kind == ReadKind::Nothing || !Shown.Changed(*edit)) {
        return;
    }
    double parsed = 0;
    // Refused text leaves the record alone and shows the stored value again. Vapour pressure and
    // Henry's constant are shown in their chosen unit; the rest are shown directly.
    if (!ParseFieldText(edit->Text(), parsed)) {
        ShowNotANumber(rule->name, edit->Text());
        const double stored = CurrentPmn.*rule->field;
        if (rule->kind == ReadKind::VaporPressure) {
            ShowVaporPressureInUnits();
        } else if (rule->kind == ReadKind::HenryConstant) {
            ShowHenryInUnits();
        } else {
            ShowInEdit(*edit, stored, rule->kind == ReadKind::Signed);
        }
        return;
    }
    pmn_record& r = CurrentPmn;
    // The marker is taken only when the text really says "N/A". A typed number equal to the
    // marker, without those letters, goes through ReadPositiveEdit like any other value.
    const bool notApplicable =
        parsed == NotApplicable && edit->Text().find("N/A") != std::string::npos;
    switch (rule->kind) {
        case ReadKind::Positive:
            if (notApplicable) {
                r.*rule->field = NotApplicable;
            } else {
                ReadPositiveEdit(*edit, &(r.*rule->field));
            }
            break;
        case ReadKind::Signed:
            // Blank text parsed without complaint, but it does not set the value to zero: the
            // stored value is shown again instead.
            if (sys::Trim(edit->Text()).empty()) {
                ShowInEdit(*edit, r.*rule->field, true);
            } else {
                r.*rule->field = parsed;
            }
            break;
        case ReadKind::Percent:
            CheckPercent(*edit, &(r.*rule->field), rule->checkLabel);
            break;
        case ReadKind::Fraction:
            CheckFraction(*edit, &(r.*rule->field), rule->checkLabel);
            break;
        case ReadKind::VaporPressure:
            ReadVaporPressureInUnits();
            break;
        case ReadKind::HenryConstant:
            ReadHenryInUnits();
            break;
        case ReadKind::Nothing:
            break;
    }
    // Marks the current text as shown, so a later exit or the commit reads it only if it is
    // changed again.
    Shown.Accept(*edit);

    // Couplings between the inputs.
    if (edit == Bcf && r.BCF <= 0 && !NoBcf->Checked()) {
        // Ticking the box keeps ValidateFateInputs from refusing this BCF at the commit, since
        // that check passes whenever NoBcf is ticked.
        NoBcf->SetChecked(true);
    } else if (edit == Wwt && r.SLUDGEAB > r.WWT_LOW && forms::Visible(SludgeAbsorption)) {
        // Sludge adsorption may not exceed the treatment removal. If Wwt is lowered below it, Wwt
        // is raised to match. For example, with sludge at 40 and 30 typed into Wwt, WWT_LOW
        // becomes 40 and Wwt shows the sludge text.
        ShowSludgeMessage();
        r.WWT_LOW = r.SLUDGEAB;
        Wwt->SetText(SludgeAbsorption->Text());
        // Accepted so the copied text is not read again as a new entry.
        Shown.Accept(*Wwt);
    } else if (edit == SludgeAbsorption) {
        // The opposite case trims sludge instead. For example, with Wwt at 50 and 60 typed for
        // sludge, SLUDGEAB becomes 50.
        if (r.SLUDGEAB > r.WWT_LOW && forms::Visible(Wwt)) {
            ShowSludgeMessage();
            r.SLUDGEAB = r.WWT_LOW;
            SludgeAbsorption->SetText(Wwt->Text());
            Shown.Accept(*SludgeAbsorption);
        }
    } else if (edit == WfMed && r.WTFRAC_90 < r.WTFRAC_MED) {
        Wf90->SetText(WfMed->Text());  // read into the record when Wf90 is left or committed
    } else if (edit == Wf90 && r.WTFRAC_90 < r.WTFRAC_MED) {
        // A high-end fraction below the median pulls the median down, in text only. For example,
        // with a median of 0.5 and 0.2 typed into Wf90, WfMed shows 0.2. The text is read into the
        // record when WfMed is left or the commit runs.
        WfMed->SetText(Wf90->Text());
    }
}

namespace {

// Reads an edit shown in a chosen unit into its stored value: a negative value other than -9 is
// refused as for every other positive quantity, and on any refusal the stored value is shown
// again in the chosen unit.
void ReadInUnits(TPchemFate& form, forms::TEdit& edit, const char* name, double& stored, int unit,
                 double (*toStored)(double, int), double (*fromStored)(double, int),
                 void (TPchemFate::*show)()) {
    double parsed = 0;
    if (!ParseFieldText(edit.Text(), parsed)) {
        ShowNotANumber(name, edit.Text());
        (form.*show)();
        return;
    }
    // Any text containing "N/A" stores the marker directly, with no unit conversion.
    if (edit.Text().find("N/A") != std::string::npos) {
        stored = NotApplicable;
        return;
    }
    // Starts from the stored value in the chosen unit, so ReadPositiveEdit works on the same scale
    // the person sees. The result is converted back only when ReadPositiveEdit returns false.
    double inUnit = fromStored(stored, unit);
    if (!ReadPositiveEdit(edit, &inUnit)) {
        stored = toStored(inUnit, unit);
    }
    form.Shown.Accept(edit);
}

}  // namespace

void TPchemFate::ReadVaporPressureInUnits() {
    // The record always holds vapour pressure in torr. The unit list decides only how the text is
    // read and shown.
    ReadInUnits(*this, *Vp, "Vapor pressure", CurrentPmn.VP, VpUnits->ItemIndex(),
                VaporPressureToTorr, VaporPressureFromTorr, &TPchemFate::ShowVaporPressureInUnits);
}

// Called when the unit list changes. It re-expresses the stored value in the new unit rather than
// reinterpreting the typed text.
void TPchemFate::ShowVaporPressureInUnits() {
    ShowInEdit(*Vp, VaporPressureFromTorr(CurrentPmn.VP, VpUnits->ItemIndex()));
}

void TPchemFate::ReadHenryInUnits() {
    ReadInUnits(*this, *Henry, "Henry's law constant", CurrentPmn.HENRY, HenryUnits->ItemIndex(),
                HenryToStored, HenryFromStored, &TPchemFate::ShowHenryInUnits);
}

// Works the same way for Henry's constant: the record keeps one stored form, and the unit list
// only converts it for display.
void TPchemFate::ShowHenryInUnits() {
    ShowInEdit(*Henry, HenryFromStored(CurrentPmn.HENRY, HenryUnits->ItemIndex()));
}

// Ticking shows "0.00" as text only: the record keeps its BCF until the commit reads the text.
void TPchemFate::NoBcfClick() {
    if (NoBcf->Checked()) {
        NoBcfLabel->show();
        Bcf->SetText("0.00");
    } else {
        ShowInEdit(*Bcf, CurrentPmn.BCF);
        NoBcfLabel->hide();
    }
}

// The screen takes the model's values only from a run that succeeded during this visit of the
// dialog; a dialog closed without such a run changes nothing here. The values are taken as the
// dialog holds them, not as their fields round them for display.
void TPchemFate::CalcLowWwtClick() {
    TAsTreatInputs dialog;
    dialog.ShowModal();
    if (!dialog.RunSucceeded()) {
        return;
    }
    pmn_record& r = CurrentPmn;
    // The claim uses the case and a "case,scenario" key, the same key form the commit builds for
    // the release.
    ClaimTreatmentRunFor(r.CaseNum, r.CaseNum + "," + r.ScenNum);
    r.WWT_LOW = AsTreatWwtRemoval;
    ShowInEdit(*Wwt, r.WWT_LOW);
    ShowInEdit(*LogKow, r.KOW, true);
    r.HENRY = AsTreatHenry;
    ShowHenryInUnits();
    r.MW = AsTreatMw;
    ShowInEdit(*Mw, r.MW);
    // Vapour pressure itself is not assigned here. Only its unit list follows the dialog's, and
    // the stored value is shown again in that unit.
    VpUnits->SetItemIndex(dialog.VpUnits->ItemIndex());
    ShowVaporPressureInUnits();
    r.WSOLUBLE = AsTreatSolubility;
    ShowInEdit(*WaterSolubility, r.WSOLUBLE);
}

void TPchemFate::ShowHalfLifeChart(int target) {
    // The target is stored on the screen before the modal chart opens; nothing else is passed to
    // the chart here.
    HalfLifeTarget = target;
    TheHalfLifeForm().ShowModal();
}
