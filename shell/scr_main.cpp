// TScrMain: the screening-level main page with its modules, age groups and report format.
#include "shell/scr_main.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dilution/pdm_results.h"
#include "disposal/disposal_form.h"
#include "platform/forms/ui_service.h"
#include "releases/scr_level_form.h"
#include "results/scr_res_pdm_solo.h"
#include "scenario/case_choices.h"
#include "scenario/exposure_factors.h"
#include "scenario/globals.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/consumer_exchange.h"
#include "shell/intro.h"

// Set by the constructor and cleared by the destructor only while it still points at that page;
// PublishChoices writes the shared choices only for the page it points at.
TScrMain* ScrMain = nullptr;

// Each entry holds a name, a caption, a popNum and the exposure years used for EXPDURCAN. The
// order here matches the radio array in BuildAgeGroups, so kAgeGroups[i] pairs with ageRadios_[i].
// Here popNum equals the index, but lookups go by popNum.
const std::array<AgeGroup, 7> kAgeGroups = {{
    {"Adult", "Adult", 0, 33.0},
    {"Youth", "Youth (age 16-20)", 1, 5.0},
    {"Child", "Child (age 6-10)", 2, 5.0},
    {"Toddler", "Small Child (age 3-5)", 3, 3.0},
    {"Infant1_2", "Infant (age 1-2)", 4, 2.0},
    {"Infant1", "Infant(age < 1)", 5, 1.0},
    {"YouthNew", "Youth (age 11-15)", 6, 5.0},
}};

namespace {

// The adult's cancer exposure duration and consumer exposure duration differ.
constexpr double kAdultConsumerYears = 57.0;

}  // namespace

// Gives the zero-based number of the run of equal chemical ids, among neighbouring keys, that
// holds the first key matching chemicalId. For ids A, A, B, C and chemicalId B: the first A gives
// 0, the second A adds nothing, B gives 1 and sets met, and C adds nothing, so the result is 1.
// With no match the result is the index of the last run, and with no keys it is -1.
int ChemicalPosition(const std::vector<std::string>& keys, const std::string& chemicalId) {
    int position = -1;
    bool met = false;
    std::string previous;
    bool first = true;
    for (const std::string& key : keys) {
        std::string id = ChemicalIdOf(key);
        if ((first || id != previous) && !met)
            ++position;
        if (id == chemicalId)
            met = true;
        previous = id;
        first = false;
    }
    return position;
}

// BuildLayout must run first because PublishChoices reads the check boxes. ScrMain is set before
// publishing because PublishChoices returns at once for any other page.
TScrMain::TScrMain() {
    ScrMain = this;
    BuildLayout();
    PublishChoices();
    PublishChoicesOnChange();
}

// Only the registered page resets MainChoices, so destroying a page that was replaced leaves the
// newer page's choices in place.
TScrMain::~TScrMain() {
    if (ScrMain == this) {
        ScrMain = nullptr;
        MainChoices = MainPageChoices{};
    }
}

// exposedPopNum stays -1 when no age radio is checked. The report format is read afresh on every
// call, so each publish reflects the current panel.
void TScrMain::PublishChoices() {
    if (ScrMain != this)
        return;
    MainChoices.fromMainPage = true;
    MainChoices.cancer = Cancer->Checked();
    MainChoices.chronic = Chronic->Checked();
    MainChoices.acute = Acute->Checked();
    MainChoices.noAdd = NoAdd->Checked();
    MainChoices.exposedPopNum = -1;
    for (const AgeGroup& group : kAgeGroups) {
        if (forms::TRadioButton* radio = AgeRadio(group.popNum); radio && radio->Checked())
            MainChoices.exposedPopNum = group.popNum;
    }
    MainChoices.reportFormat = WordPerfectFormat() ? ReportFormat::WordPerfect : ReportFormat::Word;
}

// Connected before the pages' own actions, so an action that a change runs reads the new choices.
void TScrMain::PublishChoicesOnChange() {
    // Each radio of the Yes/No pair fires toggled, so a switch between them publishes twice, which
    // gives the same result.
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{Cancer, Chronic, Acute, YesAdd, NoAdd}) {
        connect(button, &QAbstractButton::toggled, this, [this] { PublishChoices(); });
    }
    // NoWord has no signal for its visibility, so the page filters its show and hide events
    // instead.
    NoWord->installEventFilter(this);
}

// ShowWordFormat shows or hides NoWord, and that sends these events, so the published report
// format follows each switch of the panel.
bool TScrMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NoWord &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        PublishChoices();
    return forms::Form::eventFilter(watched, event);
}

// Builds three rows from top to bottom: the module panels, the settings, then the chemical ID with
// the return and help buttons.
void TScrMain::BuildLayout() {
    SetCaption("Screening Level Main Page");
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    BuildModules(layout);
    auto* settings = new QHBoxLayout();
    layout->addLayout(settings);
    BuildAgeGroups(settings);
    BuildHealthPanel(settings);
    BuildIndividualModelsPanel(settings);
    BuildReportFormat(settings);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(new forms::TLabel("Chemical ID:", this));
    ChemId1 = new forms::TEdit(this);
    ChemId1->setReadOnly(true);
    bottom->addWidget(ChemId1);
    bottom->addStretch();
    BitBtn1 = new forms::TButton("&Return to Ombrix(2014) Main Page", this);
    FateHelp = new forms::TButton("Help", this);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(FateHelp);
    layout->addLayout(bottom);

    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    FateHelp->OnClick = [this] { FateHelpClick(); };
}

// The panel and its picture share one action. The picture accepts the press, so one click never
// runs the action twice. The module row gets stretch factor 1, and the caller passes a QBoxLayout.
void TScrMain::BuildModules(QLayout* layout) {
    auto* modules = new QHBoxLayout();
    auto module = [&](TClickPanel*& panel, TImage*& image, forms::TLabel*& memo,
                      const char* picture, const char* caption, forms::Action click) {
        panel = new TClickPanel(this);
        image = new TImage(picture, panel);
        panel->layout()->addWidget(image);
        memo = panel->AddLabel(caption);
        memo->setWordWrap(true);
        panel->OnClick = click;
        image->OnClick = click;
        modules->addWidget(panel);
    };
    module(Panel2, SeasImage, Memo6, "pictures/seas.jpg",
           "General Population and Ecological Exposure From Industrial Releases",
           [this] { SeasImageClick(); });
    module(Panel135, FlushImage, Memo3, "pictures/flush.bmp", "Down The Drain",
           [this] { FlushImageClick(); });
    module(Panel136, RunKiv, Memo2, "pictures/kiv.jpg", "Consumer Exposure Pathway",
           [this] { RunKivClick(); });
    static_cast<QBoxLayout*>(layout)->addLayout(modules, 1);
}

// Adult is checked before the toggled connections exist, so building the page runs no
// AgeGroupClick.
void TScrMain::BuildAgeGroups(QLayout* layout) {
    auto* box = new QGroupBox("Exposed Population", this);
    auto* column = new QVBoxLayout(box);
    forms::TRadioButton** radios[] = {&Adult,     &Youth,   &Child,   &Toddler,
                                      &Infant1_2, &Infant1, &YouthNew};
    for (size_t i = 0; i < kAgeGroups.size(); ++i) {
        const AgeGroup& group = kAgeGroups[i];
        auto* radio = new forms::TRadioButton(group.caption, box);
        radio->setObjectName(group.name);
        *radios[i] = radio;
        ageRadios_.push_back(radio);
    }
    // The page lists the groups from the oldest down.
    for (forms::TRadioButton* radio :
         {Adult, Youth, YouthNew, Child, Toddler, Infant1_2, Infant1}) {
        column->addWidget(radio);
    }
    Adult->setChecked(true);
    // The action runs when a radio becomes checked, by a click or from code; a click on the
    // radio already checked changes nothing, so it must not reload the exposure factors.
    for (size_t i = 0; i < kAgeGroups.size(); ++i) {
        // A switch fires toggled twice: unchecked for the old radio, which only publishes, and
        // checked for the new one, which also runs the group's action.
        connect(ageRadios_[i], &QRadioButton::toggled, this,
                [this, popNum = kAgeGroups[i].popNum](bool checked) {
                    PublishChoices();
                    if (checked)
                        AgeGroupClick(popNum);
                });
    }
    layout->addWidget(box);
}

// The dose kinds and the ADD/ADC choice sit on a panel that is never shown; other pages read
// their states.
void TScrMain::BuildHealthPanel(QLayout* layout) {
    // All three dose kinds and No start out checked. FormActivate and AgeGroupClick later
    // overwrite the dose kinds.
    HealthPanel = new QGroupBox("Calculate ADD/ADC Values?", this);
    auto* column = new QVBoxLayout(HealthPanel);
    Cancer = new forms::TCheckBox("Cancer", HealthPanel);
    Chronic = new forms::TCheckBox("Chronic non-cancer", HealthPanel);
    Acute = new forms::TCheckBox("Acute", HealthPanel);
    YesAdd = new forms::TRadioButton("Yes", HealthPanel);
    NoAdd = new forms::TRadioButton("No", HealthPanel);
    for (QWidget* widget : std::initializer_list<QWidget*>{Cancer, Chronic, Acute, YesAdd, NoAdd}) {
        column->addWidget(widget);
    }
    Cancer->setChecked(true);
    Chronic->setChecked(true);
    Acute->setChecked(true);
    NoAdd->setChecked(true);
    layout->addWidget(HealthPanel);
    HealthPanel->hide();
}

// The panel is hidden, so IndividualModelsClick is reached only through code.
void TScrMain::BuildIndividualModelsPanel(QLayout* layout) {
    IndividualModelsPanel = new QGroupBox(this);
    auto* column = new QVBoxLayout(IndividualModelsPanel);
    IndividualModels = new forms::TButton("Individual Models", IndividualModelsPanel);
    column->addWidget(IndividualModels);
    IndividualModels->OnClick = [this] { IndividualModelsClick(); };
    layout->addWidget(IndividualModelsPanel);
    IndividualModelsPanel->hide();
}

// NoWord starts hidden, so the WordPerfect panel shows until ShowWordFormat swaps the two.
void TScrMain::BuildReportFormat(QLayout* layout) {
    auto* column = new QVBoxLayout();
    Label3 = new TClickLabel("Select Document Report Format ", this);
    column->addWidget(Label3);
    NoWp = new TClickPanel(this);
    for (const char* text : {"Click here to select", "WordPerfect", "V. 5.1 and up."}) {
        NoWp->AddLabel(text);
    }
    NoWord = new TClickPanel(this);
    for (const char* text : {"Click here to select", "Microsoft Word", "V. '97 and up."}) {
        NoWord->AddLabel(text);
    }
    column->addWidget(NoWp);
    column->addWidget(NoWord);
    column->addStretch();
    NoWord->hide();
    static_cast<QBoxLayout*>(layout)->addLayout(column);

    Label3->OnClick = [this] { Label3Click(); };
    NoWp->OnClick = [this] { NoWpClick(); };
    NoWord->OnClick = [this] { NoWordClick(); };
}

// Returns null for a popNum that is not in kAgeGroups, and callers check for it.
forms::TRadioButton* TScrMain::AgeRadio(int popNum) const {
    for (size_t i = 0; i < kAgeGroups.size(); ++i) {
        if (kAgeGroups[i].popNum == popNum)
            return ageRadios_[i];
    }
    return nullptr;
}

// The body runs only while activated_ is false. The Word check and its question happen on the
// first activation only. CaseNum is read before the factors are saved and the chemical is loaded,
// because the position is counted for that earlier case. Each HealthFlags character equal to '1'
// checks one box; "101" checks Cancer and Acute, and a shorter string leaves the missing boxes
// unchecked.
void TScrMain::FormActivate() {
    if (activated_)
        return;
    activated_ = true;
    if (!shownOnce_) {
        shownOnce_ = true;
        CheckWordAvailable();
        ShowWordFormat(WordStatus == 1);
    }
    std::string remembered = CurrentPmn.CaseNum;
    ChemId1->SetText("");
    SaveExposureFactors();
    SaveAllExposureFactors();
    CountChemicalPosition(remembered);
    LoadChemical(SelectedChemId);
    ChemId1->SetText(SelectedChemId);
    Cancer->SetChecked(HealthFlags.size() > 0 && HealthFlags[0] == '1');
    Chronic->SetChecked(HealthFlags.size() > 1 && HealthFlags[1] == '1');
    Acute->SetChecked(HealthFlags.size() > 2 && HealthFlags[2] == '1');
    CheckStoredAgeGroup();
}

// Both indexes get the same value, so the current and last positions agree after each activation.
void TScrMain::CountChemicalPosition(const std::string& chemicalId) {
    ChemIdIndex = ChemicalPosition(AllReleaseKeys(), chemicalId);
    LastChemIdIndex = ChemIdIndex;
}

// Checking the stored group's radio runs its action (only when it was not checked) with the
// factor load held back, so the factors stored in the row stay.
void TScrMain::CheckStoredAgeGroup() {
    // A row with no group stored (-1) is given Adult with the factor load allowed, so Adult's
    // factors are loaded. POP_NUM becomes 0 before the check, so the action reads a valid group.
    SuppressFactorLoad = 1;
    if (CurrentPmn.POP_NUM == -1) {
        SuppressFactorLoad = 0;
        CurrentPmn.POP_NUM = 0;
        Adult->SetChecked(true);
    } else if (forms::TRadioButton* radio = AgeRadio(CurrentPmn.POP_NUM)) {
        radio->SetChecked(true);
    }
    SuppressFactorLoad = 0;
}

// An unknown popNum changes nothing. Only adults keep Cancer and Chronic visible and checked.
// Other groups hide and clear both, so only Acute can remain. EXPDURCAN and ED_KIV are set after
// the factor load, and these are the values the saved record holds. Toddler gives 3 and 3; Adult
// gives 33 and 57.
void TScrMain::AgeGroupClick(int popNum) {
    const AgeGroup* group = nullptr;
    for (const AgeGroup& candidate : kAgeGroups) {
        if (candidate.popNum == popNum)
            group = &candidate;
    }
    if (!group)
        return;
    if (CurrentPmn.ScenNum != "1")
        LoadChemical(CurrentPmn.CaseNum);
    bool adult = popNum == 0;
    Chronic->setVisible(adult);
    Cancer->setVisible(adult);
    Chronic->SetChecked(adult);
    Cancer->SetChecked(adult);
    CurrentPmn.POP_NUM = popNum;
    CurrentPmn.PopulationLabel = group->caption;
    LoadScreeningExposureFactors();
    CurrentPmn.EXPDURCAN = group->exposureYears;
    CurrentPmn.ED_KIV = adult ? kAdultConsumerYears : group->exposureYears;
    // The dose kinds go with the group: those release 1 held for another group must not come
    // back when the page is shown again, on a panel the person cannot see.
    HealthFlags = HealthFlagsOf(Cancer->Checked(), Chronic->Checked(), Acute->Checked());
    SaveScenarioRecord();
}

// At least one of the three media must be selected. PdmOnlyRun is 0 here, unlike in the Individual
// Models path, and a missing ScrLevelForm means nothing opens.
void TScrMain::SeasImageClick() {
    if (!SurfaceWaterSelected && !LandfillSelected && !AmbientAirSelected) {
        forms::ShowMessage(
            "You did not select Surface water, landfill or ambient air in the Pchem/Fate page.",
            "Note");
        return;
    }
    PdmOnlyRun = 0;
    if (ScrLevelForm)
        ScrLevelForm->ShowModal();
}

// PdmOnlyRun is 1 while the dilution pages open alone, and onlyRunDone is built on that flag.
void TScrMain::IndividualModelsClick() {
    PdmOnlyRun = 1;
    IndividualModelsEntered = 1;
    const FlagClearedOnExit onlyRunDone(PdmOnlyRun);
    OpenDilutionPagesAlone();
}

// Only a FlushSelected value of exactly 1 opens the disposal form.
void TScrMain::FlushImageClick() {
    if (FlushSelected != 1) {
        forms::ShowMessage("Down the Drain was not selected in the Pchem/Fate Page.", "Note");
        return;
    }
    OpenDisposalForm();
}

// Runs the consumer model only when LocateConsumerModel returns a program; otherwise nothing more
// happens here.
void TScrMain::RunKivClick() {
    if (KivSelected != 1) {
        forms::ShowMessage("You did not select KIV in the Pchem/Fate page.", "Note");
        return;
    }
    if (std::optional<std::string> program = LocateConsumerModel())
        RunConsumerModel(*program);
}

// Closing this page returns to the main page.
void TScrMain::BitBtn1Click() {
    Close();
}

// Opens the help topic for this page by its name.
void TScrMain::FateHelpClick() {
    forms::Ui().ShowHelp("Screening_Level_Main_Page");
}
