// TScrLevelForm: construction, the wiring of its handlers, and the small shared helpers.
#include "releases/scr_level_form.h"

#include <QEvent>
#include <QFocusEvent>

#include "form_helpers/edit_helpers.h"
#include "platform/forms/ui_service.h"
#include "scenario/exposure_factors.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"

// The form registers itself here in its constructor. While it is null, IsReleaseExcludedFromPdm
// gives false and ListedReleaseKeys gives an empty list.
TScrLevelForm* ScrLevelForm = nullptr;

int ReleaseRowCount = 0;
// A row of ChemList, whose row 0 holds the "Chem ID/Rel #" header, so release rows start at 1.
int CurrentReleaseRow = 1;
// Set to 1 only around the setCurrentCell calls that fill or reposition the release list, and back
// to 0 after them.
unsigned char ReleaseListFilling = 0;
// BitBtn2Click sets this to 1 before the pages may show another release. GenReleaseInfoShow clears
// it once the list points at the intended row.
unsigned char SkipReleaseStore = 0;
// Starts at 1; SetUpOnActivation sets it to 0 on the form's first activation.
int FactorPageLocked = 1;
unsigned char SkipFactorCollectOnExit = 0;
std::string SicDescription;

namespace {

// Runs an action when the person moves the focus into a widget (the grid has no enter event of
// its own). The focus given back as the window becomes active again (a message box closed, the
// person back from another window) or as a menu closes enters nothing: the widget held it all
// along, and a store refused there would otherwise be tried again after every OK of its box.
class FocusWatcher : public QObject {
  public:
    // An empty action is allowed; the filter then never runs anything.
    FocusWatcher(QObject* parent, forms::Action action) : QObject(parent), action_(action) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && action_) {
            // The cast holds because a FocusIn event is always delivered as a QFocusEvent.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                action_();
        }
        // Passing on the base result keeps the event unconsumed, so the grid still receives its
        // focus as usual.
        return QObject::eventFilter(watched, event);
    }

  private:
    forms::Action action_;
};

// The caption shared by the three guarded actions that leave or continue from the exposure factors
// page.
constexpr const char* kExposureFactors = "The exposure factors were not stored";

}  // namespace

bool IsReleaseExcludedFromPdm(const std::string& releaseKey) {
    // PdmExclusions is filled by BitBtn2Click with the keys of the chemical's rows whose DO_PDM is
    // 0.
    return ScrLevelForm && ScrLevelForm->PdmExclusions.count(releaseKey) > 0;
}

std::vector<std::string> ListedReleaseKeys() {
    std::vector<std::string> keys;
    if (!ScrLevelForm)
        return keys;
    // Starts at row 1 to pass the header row; empty cells are skipped, so the result holds only
    // listed keys.
    for (int row = 1; row < ScrLevelForm->ChemList->RowCount(); ++row) {
        std::string key = ScrLevelForm->ChemList->Cells(0, row);
        if (!key.empty())
            keys.push_back(key);
    }
    return keys;
}

// The pointer is registered first, and BuildLayout runs before the two Connect methods because
// they take the widgets it creates.
TScrLevelForm::TScrLevelForm() {
    ScrLevelForm = this;
    BuildLayout();
    ConnectReleaseEdits();
    ConnectHandlers();
    UpdateExposureFactorPage = [this] { UpdateAgeGroupControls(); };
}

TScrLevelForm::~TScrLevelForm() {
    // The children outlive this part of the form: focus leaving an edit while they are taken
    // down must not reach its handlers.
    for (forms::TEdit* edit : findChildren<forms::TEdit*>()) {
        edit->OnEnter = nullptr;
        edit->OnExit = nullptr;
        edit->OnChange = nullptr;
    }
    // focusWatcher_ is a child of this form and is torn down with it, so ChemList must stop
    // routing focus events to it first.
    ChemList->removeEventFilter(focusWatcher_);
    // Only the form that is still registered clears the global pointer and the page hook, so a
    // newer form's registration is kept.
    if (ScrLevelForm == this) {
        ScrLevelForm = nullptr;
        UpdateExposureFactorPage = nullptr;
    }
}

void TScrLevelForm::ConnectReleaseEdits() {
    // Amount, concentration and factor edits share one change handler. The day edits below get
    // their own handler. All of them select their text on entry.
    for (forms::TEdit* edit :
         {FacilityRel, LandfillRel, SludgeRel, Incinerate,      FugitiveRel,
          Coc0,        Coc1,        Coc2,      AirConcAcuteRel, AirConcAcuteRelFug,
          BwExp,       EdCExp,      EdNCExp,   AtCExp,          AtNCExp,
          DwCExp,      DwAExp,      FishCExp,  FishAExp,        InhaleExp}) {
        // Each lambda captures its own edit pointer, so the handler knows which box changed.
        edit->OnChange = [this, edit] { ReleaseEditChanged(*edit); };
        edit->OnEnter = [edit] { SelectAllOnEnter(*edit); };
    }
    for (forms::TEdit* edit : {SurfDays, FugDays, IncinDays, SludgeDays, NonSludgeDays}) {
        edit->OnChange = [this, edit] { DaysEditChanged(*edit); };
        edit->OnEnter = [edit] { SelectAllOnEnter(*edit); };
    }
    FacilityRel->OnExit = [this] { FacilityRelExit(); };
    SurfDays->OnExit = [this] { SurfDaysExit(); };
    FugDays->OnExit = [this] { FugDaysExit(); };
    LandfillRel->OnExit = [this] { LandfillRelExit(); };
    SludgeRel->OnExit = [this] { SludgeRelExit(); };
    Incinerate->OnExit = [this] { IncinerateExit(); };
    FugitiveRel->OnExit = [this] { FugitiveRelExit(); };
    IncinDays->OnExit = [this] { IncinDaysExit(); };
    SludgeDays->OnExit = [this] { SludgeDaysExit(); };
    NonSludgeDays->OnExit = [this] { NonSludgeDaysExit(); };
    // The concentration boxes take no typing: entering or leaving one changes nothing. (Clearing
    // the box on entry and showing the working record's value on exit put back a concentration
    // the page had cleared for a changed amount, and the fugitive box acted on the stack's.)
    Coc0->OnExit = [this] { CocExit(*Coc0, CurrentPmn.COC0, "Concentration of concern 1"); };
    Coc1->OnExit = [this] { CocExit(*Coc1, CurrentPmn.COC1, "Concentration of concern 2"); };
    Coc2->OnExit = [this] { CocExit(*Coc2, CurrentPmn.COC2, "Concentration of concern 3"); };
    // NpdesGri gets only an exit handler here, with no change or enter handler.
    NpdesGri->OnExit = [this] { NpdesGriExit(); };
    // A new search is typed over the last one, never after it.
    SearchFor->OnEnter = [this] { SelectAllOnEnter(*SearchFor); };
    ConnectFactorEdits();
}

void TScrLevelForm::ConnectHandlers() {
    // Each guarded action passes Guarded a text naming what was not stored, here the general
    // population choices.
    BitBtn2->OnClick = [this] {
        Guarded("The choices of the general population page were not stored",
                [this] { GenPopContinueClick(); });
    };
    GenPopHelp->OnClick = [this] { GenPopHelpClick(); };
    BitBtn1->OnClick = [this] { ReleaseInfoHelpClick(); };
    ExpFactorHelp->OnClick = [this] { ExpFactorHelpClick(); };
    FacilityHelp->OnClick = [this] { FacilityHelpClick(); };
    SicHelp->OnClick = [this] { SicHelpClick(); };
    connect(ChemId, &QComboBox::currentIndexChanged, this,
            [this] { Guarded(ChemicalRowsNotStored(ChemIdText()), [this] { ChemIdChange(); }); });
    for (int popNum = 0; popNum < int(ageRadios_.size()); ++popNum)
        AgeRadio(popNum)->OnClick = [this, popNum] { AgeGroupClick(popNum); };
    SurfWaterCheck->OnClick = [this] { SurfWaterCheckClick(); };
    LandfillCheck->OnClick = [this] { LandfillCheckClick(); };
    FugitiveCheck->OnClick = [this] { FugitiveCheckClick(); };
    FacilityRadio->OnClick = [this] { FacilityRadioClick(); };
    SicRadio->OnClick = [this] { SicRadioClick(); };
    // Selecting a cell in the release list is guarded with the shown release's text, built from
    // CurrentReleaseRow before the selection runs.
    ChemList->OnSelectCell = [this](int col, int row) {
        Guarded(ShownReleaseNotStored(), [this, col, row] { ChemListSelectCell(col, row); });
    };
    focusWatcher_ = new FocusWatcher(
        this, [this] { Guarded(ShownReleaseNotStored(), [this] { ChemListEnter(); }); });
    ChemList->installEventFilter(focusWatcher_);
    NextReleaseActivity->OnClick = [this] {
        // The key is computed at click time from the row after the shown one; with row 2 shown,
        // the message names release 3.
        Guarded("Release " + ReleaseKey(ChemIdText(), CurrentReleaseRow + 1) +
                    " was not stored (not added)",
                [this] { NextReleaseActivityClick(); });
    };
    DelRelease->OnClick = [this] {
        // The text is built before DelReleaseClick runs, so it names the release that was shown
        // when the button was pressed.
        Guarded(
            "The deletion of release " + ChemList->Cells(0, CurrentReleaseRow) + " was not stored",
            [this] { DelReleaseClick(); });
    };
    GenRelInfoContinue->OnClick = [this] {
        Guarded("The age group and exposure factors of the releases were not stored",
                [this] { GenRelInfoContinueClick(); });
    };
    DoPdm->OnClick = [this] { DoPdmClick(); };
    AvePdm->OnClick = [this] { PdmAnalysisClick(0); };
    HiEndPdm->OnClick = [this] { PdmAnalysisClick(1); };
    SwMemoButton->OnClick = [this] {
        Guarded(ShownReleaseNotStored(), [this] { SwMemoButtonClick(); });
    };
    ModifyFlows->OnClick = [this] { ModifyFlowsClick(); };
    LandfillMemoButton->OnClick = [this] {
        Guarded(ShownReleaseNotStored(), [this] { LandfillMemoButtonClick(); });
    };
    FugCommentButton->OnClick = [this] {
        Guarded(ShownReleaseNotStored(), [this] { FugCommentButtonClick(); });
    };
    connect(NumSites, &QSpinBox::valueChanged, this, [this] { NumSitesChange(); });
    connect(SearchField, &QComboBox::currentIndexChanged, this, [this] { SearchFieldChange(); });
    ByState->OnClick = [this] { ByStateClick(); };
    // Both search-scope radios run the same handler.
    ByRegion->OnClick = [this] { ByStateClick(); };
    PerformSearch->OnClick = [this] { PerformSearchClick(); };
    connect(FacilityGrid, &QTableWidget::cellDoubleClicked, this,
            [this] { FacilityGridDblClick(); });
    connect(SICGrid, &QTableWidget::cellDoubleClicked, this, [this] { SICGridDblClick(); });
    connect(GageList, &QComboBox::activated, this, [this] { GageListChange(); });
    BitBtn4->OnClick = [this] { BitBtn4Click(); };
    // previous starts at -1, so the first page change never counts as leaving the factors page.
    // The exit runs before previous is updated, and the show runs only when the new page is the
    // factors page.
    connect(ScreenPages, &QTabWidget::currentChanged, this, [this, previous = -1](int now) mutable {
        if (previous == ScreenPages->indexOf(ExpFactorsPage))
            Guarded(kExposureFactors, [this] { ExpFactorsPageExit(); });
        previous = now;
        if (now == ScreenPages->indexOf(ExpFactorsPage))
            ExpFactorsPageShow();
    });
    ExpFactorContinue->OnClick = [this] {
        Guarded(kExposureFactors, [this] { ExpFactorContinueClick(); });
    };
    BitBtn3->OnClick = [this] { Guarded(kExposureFactors, [this] { BitBtn3Click(); }); };
    CalcAirConc->OnClick = [this] {
        Guarded("The air concentrations of release " + ChemList->Cells(0, CurrentReleaseRow) +
                    " were not stored",
                [this] { CalcAirConcClick(); });
    };
    Button1->OnClick = [this] {
        Guarded("The table tool's change was not stored", [this] { Button1Click(); });
    };
    Button2->OnClick = [this] {
        Guarded("The table tool's change was not stored", [this] { Button2Click(); });
    };
    Button3->OnClick = [this] {
        Guarded("The table tool's change was not stored", [this] { Button3Click(); });
    };
}

forms::TRadioButton* TScrLevelForm::AgeRadio(int popNum) const {
    // Out-of-range groups give nullptr; CheckPopulationRadio then falls back to Adult.
    if (popNum < 0 || popNum >= int(ageRadios_.size()))
        return nullptr;
    return ageRadios_[size_t(popNum)];
}

std::string TScrLevelForm::ShownReleaseNotStored() const {
    return "Release " + ChemList->Cells(0, CurrentReleaseRow) + " was not stored";
}

std::string TScrLevelForm::ChemicalRowsNotStored(const std::string& chemId) const {
    return "The releases of chemical " + chemId + " were not brought in line";
}

std::string TScrLevelForm::ChemIdText() const {
    return ChemId->currentText().toStdString();
}

int TScrLevelForm::CheckedPopNum() const {
    // Tested in the order of the page; only one is ever checked.
    int popNum = 0;
    // Every radio is tested, so if several were checked the one tested last would win. With none
    // checked, the result is group 0.
    for (int group : {0, 1, 6, 2, 3, 4, 5}) {
        if (AgeRadio(group)->Checked())
            popNum = group;
    }
    return popNum;
}

std::string TScrLevelForm::HealthFlagsFromBoxes() const {
    return HealthFlagsOf(Cancer->Checked(), Chronic->Checked(), Acute->Checked());
}

// One character per box. For example, only Persistent ticked gives "01", and neither gives "00".
std::string TScrLevelForm::SpecialEvaluationText() const {
    std::string text = "00";
    if (ExposureBased->Checked())
        text[0] = '1';
    if (Persistent->Checked())
        text[1] = '1';
    return text;
}

void TScrLevelForm::ShowTab(QTabWidget* tabs, QWidget* page, bool shown) {
    // This only shows or hides the tab; it neither selects the page nor changes the current tab.
    tabs->setTabVisible(tabs->indexOf(page), shown);
}

bool TScrLevelForm::TabShown(const QTabWidget* tabs, QWidget* page) {
    // Reports tab visibility, not whether the page is the current one.
    return tabs->isTabVisible(tabs->indexOf(page));
}
