// The pages of typed inputs: inhalation, dermal (potential dose) and dermal (absorbed dose).
#include "consumer/pages/text_pages.h"

#include "consumer/model/case_state.h"
#include "consumer/model/input_checks.h"
#include "consumer/model/result_format.h"
#include "consumer/model/use_day_pattern.h"
#include "consumer/pages/help_files.h"
#include "consumer/pages/kiv_state.h"

namespace consumer {
namespace {

bool IsLaundry(const ExposureInputs& in) {
    return in.ScenarioName == "Laundry Detergent";
}

bool IsBarSoap(const ExposureInputs& in) {
    return in.ScenarioName == "Bar Soap";
}

// Any DoseType other than exactly "Potential" shows the absorbed-dose label.
std::string DoseText(const ExposureInputs& in) {
    return in.DoseType == "Potential" ? "(potential dose estimate)" : "(absorbed dose estimate)";
}

// The years typed into the duration edit; the averaging time follows them (the hidden averaging
// edit is only shown, never stored: it may still hold the years the page opened with).
void StoreYears(const NumberEdit* duration, ExposureInputs& in) {
    // The years go through SetYearsOfUse rather than straight into YEARSOFUSE, so whatever follows
    // the years is set in the same step.
    double years = in.YEARSOFUSE;
    duration->StoreNumber(years);
    SetYearsOfUse(in, years);
}

// The row's label and unit are found by name. The edit's objectName without its first four
// characters gives the id, so for id 201 it looks for "label201" and "unit201". A widget that is
// not found is skipped.
void SetRowVisible(TInputPage* page, NumberEdit* edit, bool visible) {
    edit->setVisible(visible);
    QString id = edit->objectName().mid(4);
    for (const char* prefix : {"label", "unit"}) {
        if (QWidget* widget = page->findChild<QWidget*>(prefix + id))
            widget->setVisible(visible);
    }
}

}  // namespace

void LinkDurationEdits(NumberEdit* duration, NumberEdit* averagingTime) {
    // Both edits show the value with four significant digits; the store step takes the value
    // as typed, not its rounded text. Leaving an edit without a change copies nothing new.
    auto copy = [](NumberEdit* from, NumberEdit* to) {
        const double value = from->Number();
        // Example: if the other edit already holds 5 and this edit's text is already
        // EditNumberText(5), leaving it copies nothing and does not rewrite the text.
        if (to->Number() == value && from->Text() == EditNumberText(value))
            return;
        // The value goes to the other edit first, then this edit's own text is redrawn in the
        // shared format.
        to->ShowNumber(value, true);
        from->ShowNumber(value, true);
    };
    // Each edit copies to the other when it is left, so the pair stays the same whichever one was
    // typed in.
    duration->OnExit = [=] { copy(duration, averagingTime); };
    averagingTime->OnExit = [=] { copy(averagingTime, duration); };
}

TInhInput::TInhInput(QWidget* parent) : TInputPage("Inhalation Inputs", 8, parent) {
    OmitButton(103);
    AddIdentityRows();
    doseLabel_ = AddLabel(3, 0, "(potential dose estimate)", 3);
    AddNumberRow(120, 4, 0, "Frequency of Use (chronic):", "events/year");
    AddNumberRow(121, 5, 0, "Exposure Duration (chronic):", "years");
    AddLabel(6, 0, "Frequency of Use (acute): 1 event/day", 3);
    AddLabel(7, 0, "Exposure Duration: (acute) 1 day", 3);
    AddNumberRow(122, 8, 0, "Mass of Product Used per Event - Central Tendency", "g");
    AddNumberRow(123, 9, 0, "Mass of Product Used per Event - High-End", "g");
    AddNumberRow(124, 10, 0, "Duration of Event - Central Tendency", "hrs/ev");
    AddNumberRow(204, 11, 0, "Duration of Event - High-End", "hrs/ev");
    AddNumberRow(125, 12, 0, "Air Exchange Rate", "air xchgs per hour");
    AddNumberRow(127, 4, 1, "Inhalation Rate After Use", "m3/hr");
    AddNumberRow(128, 5, 1, "Inhalation Rate During Use", "m3/hr");
    AddNumberRow(131, 6, 1, "Portion of Aerosol in the Air", "unitless");
    AddNumberRow(126, 7, 1, "Body Weight", "kg");
    AddNumberRow(132, 8, 1, "Averaging Time (chronic)", "years");
    AddLabel(9, 3, "Averaging Time (acute) 1 day", 3);
    // These two rows are built hidden. SetupWindow still fills 133 and 134, and 133 mirrors the
    // duration edit through LinkDurationEdits below.
    SetRowVisible(this, AddNumberRow(133, 10, 1, "Averaging Time - ADD, ADC", "years"), false);
    SetRowVisible(this, AddNumberRow(134, 11, 1, "Averaging Time (acute)", "days"), false);
    LinkDurationEdits(Number(121), Number(133));
}

void TInhInput::SetupWindow() {
    TInputPage::SetupWindow();
    const ExposureInputs& in = *CaseInputs;
    ShowIdentity(IsLaundry(in) ? " (Machine Washing)" : "");
    doseLabel_->SetText(DoseText(in));
    const std::pair<int, double> shown[] = {
        {120, in.EVENTSPERYEAR},   {121, in.YEARSOFUSE},        {122, in.MassUsedCentral},
        {123, in.MassUsedHighEnd}, {124, in.DurationCentral},   {204, in.DurationHighEnd},
        {125, in.AIREXRATE},       {127, in.INHALRATEAFTERUSE}, {128, in.INHALRATEDURINGUSE},
        {126, in.BODYWEIGHT},      {132, in.YEARSLIFETIME},     {133, in.AveragingTimeAdd}};
    for (const auto& [id, value] : shown)
        Number(id)->ShowNumber(value);
    // The aerosol row is shown only for the keyword "sprayedsurface". Otherwise it is hidden and
    // StoreStep leaves FRACTAEROSOL alone.
    bool sprayed = in.ScenarioKeyword == "sprayedsurface";
    SetRowVisible(this, Number(131), sprayed);
    if (sprayed)
        Number(131)->ShowNumber(in.FRACTAEROSOL);
    // Outside the user-defined scenario the edit shows 1.0, and StoreStep stores it only for the
    // user-defined scenario, so that 1.0 never reaches the case.
    Number(134)->ShowNumber(in.ScenarioName == kUserDefined ? in.AveragingTimeAcute : 1.0);
    // The high-end duration as the page opened, so a later AdjustUseDayPattern can compare the old
    // value with the edited one.
    previousHighEnd_ = in.DurationHighEnd;
    EnablePathwayButtons();
    PageCode = '9';
}

void TInhInput::StoreStep() {
    ExposureInputs& in = *CaseInputs;
    // This is taken before edit 204 is stored, so AdjustUseDayPattern after this step sees the old
    // duration. A second StoreStep with no new typing makes the old and new values equal.
    previousHighEnd_ = in.DurationHighEnd;
    Number(120)->StoreNumber(in.EVENTSPERYEAR);
    // Outside laundry the body frequency follows the events per year. Laundry keeps them apart,
    // because its dermal page stands for hand washing.
    if (!IsLaundry(in))
        in.FrequencyBody = in.EVENTSPERYEAR;
    const std::pair<int, double*> stored[] = {
        {122, &in.MassUsedCentral},    {123, &in.MassUsedHighEnd}, {124, &in.DurationCentral},
        {204, &in.DurationHighEnd},    {125, &in.AIREXRATE},       {127, &in.INHALRATEAFTERUSE},
        {128, &in.INHALRATEDURINGUSE}, {126, &in.BODYWEIGHT},      {132, &in.YEARSLIFETIME}};
    for (const auto& [id, field] : stored)
        Number(id)->StoreNumber(*field);
    StoreYears(Number(121), in);
    if (in.ScenarioKeyword == "sprayedsurface")
        Number(131)->StoreNumber(in.FRACTAEROSOL);
    if (in.ScenarioName == kUserDefined)
        Number(134)->StoreNumber(in.AveragingTimeAcute);
    // The flag is cleared on every store; the check behind button 101 may set it again.
    InputErrorFlag = false;
}

// Unreadable numbers refuse the command with nothing stored. Otherwise the inputs are stored and
// the use-day pattern is adjusted before true is returned. The command id is not looked at.
bool TInhInput::CommandEnabler(int) {
    if (!NumbersReadable())
        return false;
    StoreStep();
    AdjustUseDayPattern(*CaseInputs, previousHighEnd_);
    return true;
}

void TInhInput::PageButtonClick(int id) {
    if (!NumbersReadable())
        return;
    StoreStep();
    ExposureInputs& in = *CaseInputs;
    // Button 101 runs the inhalation checks and stays on the page when they raise the flag. Any
    // other button stops when PathwayAbsent says so.
    if (id == 101) {
        CheckInhalationInputs(in, InputErrorFlag);
        if (InputErrorFlag)
            return;
    } else if (PathwayAbsent(id)) {
        return;
    }
    // The pattern is adjusted before navigating, so the next page sees it already changed.
    AdjustUseDayPattern(in, previousHighEnd_);
    Navigate(PageCodeOfButton(id));
}

TDermInput::TDermInput(QWidget* parent) : TInputPage("Dermal Inputs", 9, parent) {
    OmitButton(104);
    AddIdentityRows();
    doseLabel_ = AddLabel(3, 0, "(potential dose estimate)", 3);
    AddNumberRow(135, 4, 0, "Amount Retained on Skin", "g/cm2-event");
    AddNumberRow(201, 5, 0, "Frequency of Use - Body (chronic)", "events/year");
    // The label AddNumberRow made for row 201, kept so SetupWindow can retitle it for bar soap.
    bodyFrequencyLabel_ = findChild<forms::TLabel*>("label201");
    AddNumberRow(138, 6, 0, "Frequency of Use - Hands (chronic)", "events/year");
    acuteLabel_ = AddLabel(7, 0, "Frequency of Use 1 Event/Day - Body (acute)", 3);
    AddNumberRow(132, 8, 0, "Averaging Time (chronic) -", "years");
    AddNumberRow(200, 9, 0, "Exposure Duration (chronic)", "years");
    AddNumberRow(136, 4, 1, "Surface Area to Body Weight Ratio - Body", "cm2/kg");
    AddNumberRow(137, 5, 1, "Surface Area to Body Weight Ratio - Hands", "cm2/kg");
    AddLabel(6, 3, "Exposure Duration (acute) - 1 Day", 3);
    AddLabel(7, 3, "Averaging Time (acute) 1 Day", 3);
    SetRowVisible(
        this, AddNumberRow(133, 8, 1, "Averaging Time (chronic) - ADDpot, ADCpot", "years"), false);
    LinkDurationEdits(Number(200), Number(133));
}

void TDermInput::SetupWindow() {
    TInputPage::SetupWindow();
    const ExposureInputs& in = *CaseInputs;
    ShowIdentity(IsLaundry(in) ? " (Hand Washing)" : "");
    doseLabel_->SetText(DoseText(in));
    const std::pair<int, double> shown[] = {{135, in.AmountOnSkin},     {201, in.FrequencyBody},
                                            {200, in.YEARSOFUSE},       {132, in.YEARSLIFETIME},
                                            {133, in.AveragingTimeAdd}, {136, in.SurfaceAreaBody}};
    for (const auto& [id, value] : shown)
        Number(id)->ShowNumber(value);
    // Only bar soap shows the hands ratio and hands frequency. The same test decides in StoreStep
    // whether they are stored.
    bool barSoap = IsBarSoap(in);
    SetRowVisible(this, Number(137), barSoap);
    SetRowVisible(this, Number(138), barSoap);
    if (barSoap) {
        Number(137)->ShowNumber(in.SurfaceAreaHands);
        Number(138)->ShowNumber(in.FrequencyHands);
        bodyFrequencyLabel_->SetText("Frequency of Use - Body (chronic)");
        // Two lines: on one the label would widen its columns and squeeze the edits beside it.
        acuteLabel_->SetText(
            "Frequency of Use 1 Event/Day - Body (acute);\nFrequency of Use 2 Events/Day - Hands "
            "(acute)");
    } else {
        bodyFrequencyLabel_->SetText("Frequency of Use (chronic)");
        // The spaces line the text up as one label; it is not a value.
        acuteLabel_->SetText("Frequency of Use (acute)                         1 Event/Day");
    }
    EnablePathwayButtons();
    PageCode = '9';
}

void TDermInput::StoreStep() {
    ExposureInputs& in = *CaseInputs;
    Number(135)->StoreNumber(in.AmountOnSkin);
    Number(201)->StoreNumber(in.FrequencyBody);
    StoreYears(Number(200), in);
    // This mirrors TInhInput: on this page the body frequency drives EVENTSPERYEAR rather than
    // following it.
    if (!IsLaundry(in))
        in.EVENTSPERYEAR = in.FrequencyBody;
    Number(132)->StoreNumber(in.YEARSLIFETIME);
    Number(136)->StoreNumber(in.SurfaceAreaBody);
    // Outside bar soap the hands rows are hidden; the doses leave the hands values out.
    if (IsBarSoap(in)) {
        Number(137)->StoreNumber(in.SurfaceAreaHands);
        Number(138)->StoreNumber(in.FrequencyHands);
    }
    InputErrorFlag = false;
}

void TDermInput::PageButtonClick(int id) {
    // Button 107 only stores the typed values, and only when they are all readable, then stays on
    // the page without navigating.
    if (id == 107) {
        if (NumbersReadable())
            StoreStep();
        return;
    }
    // Every other button goes through the shared page-button handling.
    FollowPageButton(id);
}

TDermInput2::TDermInput2(QWidget* parent) : TInputPage("Dermal Inputs", 9, parent) {
    OmitButton(104);
    AddIdentityRows();
    doseLabel_ = AddLabel(3, 0, "(absorbed dose estimate)", 3);
    AddNumberRow(319, 4, 0, "Duration of Event (acute and chronic)", "hr/event");
    AddNumberRow(320, 5, 0, "Density of Formulation", "g/cm3");
    AddNumberRow(318, 6, 0, "Dilution", "unitless");
    AddNumberRow(120, 7, 0, "Frequency of Use (chronic)", "events/year");
    AddNumberRow(121, 8, 0, "Exposure Duration (chronic)", "years");
    AddNumberRow(132, 4, 1, "Averaging Time (chronic)", "years");
    AddNumberRow(136, 5, 1, "Surface Area to Body Weight Ratio", "cm2/kg");
    AddLabel(6, 3, "Frequency of Use (acute) 1 Event/Day", 3);
    AddLabel(7, 3, "Exposure Duration (acute) 1 Day", 3);
    AddLabel(8, 3, "Averaging Time (acute) 1 Day", 3);
    SetRowVisible(this, AddNumberRow(133, 9, 1, "Averaging Time - ADDpot , ADCpot", "years"),
                  false);
    // Here the duration edit is 121, unlike 200 on the potential-dose dermal page.
    LinkDurationEdits(Number(121), Number(133));
}

void TDermInput2::SetupWindow() {
    TInputPage::SetupWindow();
    const ExposureInputs& in = *CaseInputs;
    // No suffix here, laundry included, unlike the other two pages.
    ShowIdentity("");
    doseLabel_->SetText(DoseText(in));
    const std::pair<int, double> shown[] = {
        {319, in.DermalEventDuration}, {320, in.FormulationDensity}, {318, in.Dilution},
        {120, in.FrequencyBody},       {121, in.YEARSOFUSE},         {132, in.YEARSLIFETIME},
        {136, in.SurfaceAreaBody},     {133, in.AveragingTimeAdd}};
    for (const auto& [id, value] : shown)
        Number(id)->ShowNumber(value);
    EnablePathwayButtons();
    PageCode = '9';
}

void TDermInput2::StoreStep() {
    ExposureInputs& in = *CaseInputs;
    const std::pair<int, double*> stored[] = {
        {319, &in.DermalEventDuration}, {320, &in.FormulationDensity}, {318, &in.Dilution},
        {120, &in.FrequencyBody},       {132, &in.YEARSLIFETIME},      {136, &in.SurfaceAreaBody}};
    for (const auto& [id, field] : stored)
        Number(id)->StoreNumber(*field);
    // The years are stored through StoreYears after the plain fields, so the duration and the
    // averaging time are set together.
    StoreYears(Number(121), in);
    // The absorbed-dose check and the inhalation model read the frequency of use as events per
    // year; this page is where it is typed.
    if (!IsLaundry(in))
        in.EVENTSPERYEAR = in.FrequencyBody;
    InputErrorFlag = false;
}

void TDermInput2::PageButtonClick(int id) {
    FollowPageButton(id);
}

// Help on this page opens the absorbed-dose help rather than the page's default.
void TDermInput2::HelpClick() {
    OpenAbsorbedDoseHelp();
}

}  // namespace consumer
