// TScrLevelForm::StoreReleaseInputs: the release pages read into one release row, with the site
// choice, the release marks and the checks.
#include <cctype>
#include <exception>

#include "dilution/industry_categories.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/text.h"
#include "releases/failed_writes.h"
#include "releases/release_numbers.h"
#include "releases/release_rules.h"
#include "releases/scr_level_form.h"
#include "releases/treatment_handoff.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/lookups_facility.h"
#include "scenario/lookups_flows.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"

namespace {

constexpr size_t kRemarksLength = 249;
// The release activity's text field in the scenario table holds this many characters.
constexpr size_t kActivityLength = 254;

// Why a text cannot go into a table text field of the given width (Windows-1252, one byte a
// character); empty when it can.
std::string TextFieldProblem(const std::string& text, size_t width) {
    const std::string stored = sys::Utf8ToCp1252(text);
    if (sys::Cp1252ToUtf8(stored) != text) {
        for (size_t at = 0; at < text.size();) {
            const size_t length = sys::Utf8SequenceLength(text, at);
            const std::string one = text.substr(at, length);
            if (sys::Cp1252ToUtf8(sys::Utf8ToCp1252(one)) != one)
                return "the character '" + one + "' cannot be stored. Please replace it.";
            at += length;
        }
    }
    if (stored.size() > width)
        return sys::Format("the text is %zu characters long; it can hold %zu. Please shorten it.",
                           stored.size(), width);
    return "";
}

// Every number of the release pages, read before anything is stored.
struct PageNumbers {
    double Sites = 0;
    double Water = 0, WaterDays = 0;
    double StackAnnual = 0, StackAcute = 0, FugitiveAnnual = 0, FugitiveAcute = 0;
    double Coc[3] = {0, 0, 0};
    double Landfill = 0, Sludge = 0, SludgeDays = 0, NonSludgeDays = 0;
    double Stack = 0, StackDays = 0, Fugitive = 0, FugitiveDays = 0;
};

// Reads one field; a text that is no number is named in the list of failures.
class FieldReader {
  public:
    explicit FieldReader(const ShownValues& shown) : shown_(shown) {}
    void Number(const forms::TextControl& edit, double& target, const std::string& label) {
        if (std::optional<double> value = shown_.Read(edit))
            target = *value;
        else
            failures_.push_back(NotANumberMessage(label, edit.Text()));
    }
    void Text(const forms::TextControl& edit, size_t width, const std::string& label) {
        if (std::string problem = TextFieldProblem(edit.Text(), width); !problem.empty())
            failures_.push_back(label + ": " + problem);
    }
    void Days(const forms::TextControl& edit, double& target, const std::string& label) {
        if (std::optional<double> value = shown_.ReadDays(edit))
            target = *value;
        else
            failures_.push_back(NotWholeDaysMessage(label, edit.Text()));
    }
    const std::vector<std::string>& Failures() const { return failures_; }

  private:
    const ShownValues& shown_;
    std::vector<std::string> failures_;
};

// The whole number at the start of a text (0 when it has none).
int LeadingWholeNumber(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The gaging stations of the release's reach, as the station list of a facility chosen from the
// search shows them; a stored station outside them means the first.
void CountReachStations(pmn_record& r) {
    int stations = 0;
    while (LoadGageFlows(r.REACH, stations) == 1)
        ++stations;
    r.NUM_GAGES = stations;
    if (r.GAGE_POS < 0 || r.GAGE_POS >= stations)
        r.GAGE_POS = 0;
    LoadGageFlows(r.REACH, static_cast<int>(r.GAGE_POS));
}

// The marks of the flows the person changed for the release's facility.
constexpr std::string pmn_record::*kFlowMarks[] = {&pmn_record::EFFFLG,    &pmn_record::FL1Q10FLG,
                                                   &pmn_record::FL30Q5FLG, &pmn_record::FL7Q10FLG,
                                                   &pmn_record::MEANFLG,   &pmn_record::HARMNFLG};
constexpr double pmn_record::*kFlows[] = {&pmn_record::PLANTFLO, &pmn_record::MEANFLOW,
                                          &pmn_record::FLOW7Q10, &pmn_record::HARFLOW,
                                          &pmn_record::FLOW30Q5, &pmn_record::FLOW1Q10};

// What was chosen for the facility the pages show while the release was shown (the gaging
// station, the flows changed for it) lives in the working record until the release is stored, so
// that nothing is written before the store's checks. Another facility, however it was given,
// starts with its own flows.
void CarrySiteChoice(const pmn_record& working, pmn_record& r, const std::string& npdes) {
    if (working.CaseNum != r.CaseNum || working.ScenNum != r.ScenNum || npdes.empty())
        return;
    if (working.NPDES == npdes) {
        r.GAGE_POS = working.GAGE_POS;
        for (auto mark : kFlowMarks)
            r.*mark = working.*mark;
        for (auto flow : kFlows)
            r.*flow = working.*flow;
    } else if (r.NPDES != npdes) {
        // The station chosen was one of the old facility's reach: the new one starts at its
        // first, as a facility chosen from the search list does.
        r.GAGE_POS = 0;
        for (auto mark : kFlowMarks)
            (r.*mark).clear();
    }
}

void ShowCheckMessage(const ReleaseMessage& message) {
    forms::Ui().MessageBox(
        message.text, message.caption, forms::Buttons::Ok,
        message.caption == "Error" ? forms::Icon::Error : forms::Icon::Information);
}

bool AnyRefusal(const std::vector<ReleaseMessage>& failed) {
    for (const ReleaseMessage& message : failed) {
        if (message.refuses)
            return true;
    }
    return false;
}

}  // namespace

int TScrLevelForm::StoreReleaseInputs(bool showMessages) {
    PageNumbers n;
    FieldReader read(Shown);
    n.Sites = NumSites->value();
    read.Number(*FacilityRel, n.Water, "Release to surface water");
    read.Days(*SurfDays, n.WaterDays, "Days per year of surface water release");
    read.Number(*AirConcRel, n.StackAnnual, "Stack annual air concentration");
    read.Number(*AirConcAcuteRel, n.StackAcute, "Stack 24 hour air concentration");
    read.Number(*AirConcRelFug, n.FugitiveAnnual, "Fugitive annual air concentration");
    read.Number(*AirConcAcuteRelFug, n.FugitiveAcute, "Fugitive 24 hour air concentration");
    read.Number(*Coc0, n.Coc[0], "Concentration of concern 1");
    read.Number(*Coc1, n.Coc[1], "Concentration of concern 2");
    read.Number(*Coc2, n.Coc[2], "Concentration of concern 3");
    read.Number(*LandfillRel, n.Landfill, "Non-sludge landfill release");
    read.Number(*SludgeRel, n.Sludge, "Sludge landfill release");
    read.Days(*SludgeDays, n.SludgeDays, "Days of release to sludge");
    read.Days(*NonSludgeDays, n.NonSludgeDays, "Days of release to non-sludge");
    read.Number(*Incinerate, n.Stack, "Stack release");
    read.Days(*IncinDays, n.StackDays, "Stack release days");
    read.Number(*FugitiveRel, n.Fugitive, "Fugitive release");
    read.Days(*FugDays, n.FugitiveDays, "Fugitive release days");
    read.Text(*IndustryType, kActivityLength, "Release activity");
    LastStoreRefused = !read.Failures().empty();
    if (LastStoreRefused) {
        // Nothing is stored from a page that holds a text that is no number or that its field
        // cannot hold: the page keeps every edit until the text is corrected.
        for (const std::string& failure : read.Failures()) {
            forms::Ui().MessageBox(failure, "Error", forms::Buttons::Ok, forms::Icon::Error);
        }
        return 0;
    }

    const std::string key = ChemList->Cells(0, CurrentReleaseRow);
    if (ReloadIfChangedElsewhere(key)) {
        LastStoreRefused = true;
        return 0;
    }
    // The working record of the shown release, as its edits' exits left it: a refused store
    // keeps it, so that the next exit works from what the page shows.
    const pmn_record working = CurrentPmn;
    LoadScenarioRecord(key);
    pmn_record& r = CurrentPmn;
    r.RELEASE = IndustryType->Text();
    r.DOWNWASH = Downwash->Checked() ? 1 : 0;
    r.METCLASS = MetClass->Text();
    r.STABCLASS = LeadingWholeNumber(StabClass->Text());
    r.SITE_LO = n.Sites;
    r.SITE_HI = r.SITE_LO;
    r.WHICHANAL = HiEndPdm->Checked() ? 1 : 0;
    r.H2O_HI = n.Water;
    r.H2O_LO = r.H2O_HI;
    r.IREL_DOWN = n.StackAnnual;
    r.ACUTE_CONC = n.StackAcute;
    r.IREL_DOWNF = n.FugitiveAnnual;
    r.ACUTECONCF = n.FugitiveAcute;
    r.COC0 = n.Coc[0];
    r.COC1 = n.Coc[1];
    r.COC2 = n.Coc[2];
    r.DO_PDM = DoPdm->Checked() ? 1.0 : 0.0;
    r.H2ODAYLO = n.WaterDays;
    r.H2ODAYHI = r.H2ODAYLO;
    r.LANDREL = n.Landfill;
    r.SORPTION = n.Sludge;
    r.DAYSSLUDGE = n.SludgeDays;
    r.DAYSNSLUDG = n.NonSludgeDays;
    r.INCINDAYS = n.StackDays;
    r.INCINREL = ConvertReleaseToKgPerSiteDay(n.Stack, StackUnits->currentIndex(), r.INCINDAYS);
    r.FUGDAYLO = n.FugitiveDays;
    r.FUGDAYHI = r.FUGDAYLO;
    r.FUGREL = ConvertReleaseToKgPerSiteDay(n.Fugitive, FugitiveUnits->currentIndex(), r.FUGDAYLO);
    r.REMARKS = RemarksInp->Text().substr(0, kRemarksLength);
    r.NOWATER = NoWater->Checked();
    r.CRITTERS = Critters->Checked();
    r.NOLAND = NoLand->Checked();
    r.NOAIR = NoAir->Checked();
    CompactConcernLevels(r);
    CarrySiteChoice(working, r, NpdesGri->Text());
    StoreSiteChoice();
    // The chemical's block and factors first, so that the checks judge the row as it is written:
    // a release without a row yet has none of its own, and its landfill would go unchecked.
    RestoreAllExposureFactors();

    ReleaseChoices choices;
    choices.SurfaceWater = SurfWaterCheck->Checked();
    choices.Landfill = LandfillCheck->Checked();
    choices.LandfillModule = r.MODGUYS.size() > 1 && r.MODGUYS[1] == '1';
    choices.Incineration = IncinerationCheck->Checked();
    choices.Fugitive = FugitiveCheck->Checked();
    choices.AirAssessed = AmbientAirSelected == 1 && !r.NOAIR;
    choices.FacilityChosen = FacilityRadio->Checked();
    choices.SicChosen = SicRadio->Checked();
    choices.DoPdm = DoPdm->Checked();
    choices.StoringForStackRun = StoringForStackRun == 1;
    std::vector<ReleaseMessage> failed = CheckRelease(r, choices);
    const bool refused = AnyRefusal(failed);
    // A refusal always says why, also to a store that shows no reminders.
    for (const ReleaseMessage& message : failed) {
        if (showMessages || (refused && message.refuses))
            ShowCheckMessage(message);
    }
    if (refused) {
        // A refused release writes nothing: the row stays as stored and the page keeps every
        // edit for correction.
        LastStoreRefused = true;
        CurrentPmn = working;
        return 0;
    }
    try {
        SaveScenarioRecord();
    } catch (const std::exception& error) {
        // A row the disk would not take is refused as a check is: the row stays as stored, the
        // page keeps every edit, and the move waits until the store goes through. Said once here,
        // so that no caller's move goes on as if it had been stored.
        forms::Ui().MessageBox(NotStoredMessage("Release " + key + " was not stored", error) +
                                   "\nWhat was entered for it is still on the page.",
                               "Error", forms::Buttons::Ok, forms::Icon::Error);
        LastStoreRefused = true;
        CurrentPmn = working;
        return 0;
    }
    if (TreatmentRunWaitsFor(key))
        AsTreatRunDone = 0;  // the run's values are stored with the release it was computed for
    if (DoPdm->Checked())
        PdmExclusions.erase(key);
    else
        PdmExclusions.insert(key);
    RefreshBadPdmsGrid();
    HandToTreatmentModel(key);

    SiteCheck site = CheckSiteChosen(r, choices);
    if (site.failed && showMessages && site.message)
        ShowCheckMessage(*site.message);
    // The page shows what the row now holds, with or without reminders: values the store worked
    // (air concentrations scaled to changed days, a sludge that followed, the concentrations of
    // concern compacted) and values kept, so that a later store of the same page writes back
    // nothing but what the person changes.
    ShowReleaseInputs();
    return failed.empty() && !site.failed ? 1 : 0;
}

bool TScrLevelForm::ReloadIfChangedElsewhere(const std::string& key) {
    if (!ScenarioRowChangedElsewhere(key))
        return false;
    ShowReleaseInputs();
    forms::Ui().MessageBox("Release " + key +
                               " was changed by another program while it was shown here. It is "
                               "shown again as now stored; what was entered here for it was not "
                               "stored.",
                           "Note", forms::Buttons::Ok, forms::Icon::Information);
    return true;
}

void TScrLevelForm::StoreSiteChoice() {
    pmn_record& r = CurrentPmn;
    // The radio the person chose last decides: a category chosen before "Facility" was clicked
    // gives way to the facility, however the facility is then given.
    if (!SicDescGri->Text().empty() && !FacilityRadio->Checked()) {
        r.SIC_CODE = ChosenCategory;
        ClearFacilityMembers();
        NpdesGri->SetText("");
        LoadSicFlowStats();
        SetSicCodesForCategory(r.SIC_CODE);
        return;
    }
    const std::string npdes = NpdesGri->Text();
    if (npdes.size() != 9) {
        ClearFacilityMembers();
        // The facility radio stands for a facility analysis even before a facility is found;
        // without it the release has neither a facility nor a category.
        r.SIC_CODE = FacilityRadio->Checked() ? -1 : 0;
        return;
    }
    r.NPDES = npdes;
    r.SIC_CODE = -1;
    FacilityIndexName = "NPDES";
    r.DTYPE = LoadFacility(npdes, FacilityIndexName);
    if (r.DTYPE != 'D') {
        r.NPDES.clear();
        return;
    }
    r.FAC_NAME = DirectRec.NAME;
    r.FAC_LOC = DirectRec.CITY + " " + DirectRec.ST + " " + DirectRec.ZIP;
    CountReachStations(r);
    if (!AnyFlowFlagged()) {
        CopyReachFlows(r);
        SicDescGri->SetText("");
    }
}

// While a run's result waits to be shown with its release, the values it ran on stay.
void TScrLevelForm::HandToTreatmentModel(const std::string& key) {
    if (AsTreatRunDone == 1)
        return;
    if (CurrentPmn.SITE_LO > 0)
        AsTreatNumSites = CurrentPmn.SITE_LO;
    if (CurrentPmn.H2O_HI > 0)
        AsTreatLoading = CurrentPmn.H2O_HI;
    if (CurrentPmn.H2ODAYLO > 0)
        AsTreatDays = CurrentPmn.H2ODAYLO;
    AsTreatReleaseKey = key;
}
