// A chemical changed on the properties screen after its releases were stored, then the results
// run without a visit to the releases: every release's sludge to landfill and air
// concentrations follow the change, in the stored rows, on the pages, in the doses and in both
// final reports.
#include <gtest/gtest.h>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/pchem_fate.h"
#include "documents/merge/report_numbers.h"
#include "form_helpers/print_frame_parts.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/wordproc/document.h"
#include "platform/wordproc/processor.h"
#include "releases/scr_level_form.h"
#include "results/report_parts.h"
#include "results/scr_res_form.h"
#include "results/word_report_install.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/lookups_facility.h"
#include "scenario/number_text.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_reset.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/documents/wpd/wpd_read.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/report_text_places.h"
#include "tests/support/type_and_leave.h"

namespace {

using test_support::TypeAndLeave;

constexpr const char* kCase = "LC-0001";

constexpr const char* kEnvPart = "Environmental releases";
constexpr const char* kLandfillPart = "Landfill release and groundwater";
constexpr const char* kAirPart = "Air releases: fugitive and stack inhalation";

// The report's value texts, each read at its place: release, part, heading and label.
class ReportAt {
  public:
    explicit ReportAt(const std::string& text) : values_(test_support::ReportValues(text)) {}
    std::string operator()(int release, const char* part, const std::string& heading,
                           const char* label) const {
        auto found = values_.find(test_support::ReportPlace{release, part, heading, label});
        return found == values_.end() ? "(no such place)" : found->second;
    }

  private:
    std::map<test_support::ReportPlace, std::string> values_;
};

// Where the inhalation part of the report shows a field of the inhalation page: its heading and
// its label.
std::pair<std::string, const char*> AirPlace(const std::string& field) {
    static const std::map<std::string, std::pair<std::string, const char*>> places = {
        {"PercentRemovalStk", {"Stack release", "Stack removal"}},
        {"PercentRemovalFug", {"Fugitive release", "Fugitive removal"}},
        {"ChronAirConc", {"Air concentrations", "Stack, annual average"}},
        {"AcuteAirConc", {"Air concentrations", "Stack, maximum 24-hour average"}},
        {"ChronAirConcFug", {"Air concentrations", "Fugitive, annual average"}},
        {"AcuteAirConcFug", {"Air concentrations", "Fugitive, maximum 24-hour average"}},
        {"ResLadcStk", {"Inhalation of stack releases", "LADC"}},
        {"ResLaddStk", {"Inhalation of stack releases", "LADD"}},
        {"ResAdrStk", {"Inhalation of stack releases", "ADR"}},
        {"ResLadcFug", {"Inhalation of fugitive releases", "LADC"}},
        {"ResLaddFug", {"Inhalation of fugitive releases", "LADD"}},
        {"ResAdrFug", {"Inhalation of fugitive releases", "ADR"}}};
    return places.at(field);
}

std::string CaseKey(int number) {
    return std::string(kCase) + "," + std::to_string(number);
}

// Two stack and fugitive releases whose concentrations the predictor computed at 60 % stack and
// 30 % fugitive removal (release 1, the one the properties screen shows, and release 5), and three
// river releases of 10, 25 and 40 kg/site/day whose sludge was stored at 10 % adsorption.
class LaterChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyReportTemplates(program.path(), {".doc", ".wpd"});
        ASSERT_TRUE(RunStartupWork());
        SurfaceWaterSelected = LandfillSelected = AmbientAirSelected = 1;
        HealthFlags = "111";
        SelectedChemId = kCase;  // the chemical chosen on the properties screen
        mainPage = std::make_unique<TScrMain>();
        InstallWordReportWriters();
        const double water[] = {10, 25, 40};
        for (int n = 2; n <= 4; ++n) {
            Write(n, [&](pmn_record& r) {
                r.RELEASE = "River release " + std::to_string(n);
                r.RELEASES = "XX00";
                r.NPDES = "NY0020371";
                ASSERT_EQ(LoadFacility(r.NPDES, "NPDES"), 'D');
                r.H2O_HI = r.H2O_LO = water[n - 2];
                r.H2ODAYHI = r.H2ODAYLO = 250;
                r.SORPTION = 0.1 * water[n - 2];
                r.DAYSSLUDGE = 250;
                r.COC0 = 5;  // as the release form asks for with a dilution run
            });
        }
        const double air[][4] = {{4e-3, 2e-2, 7e-3, 3.5e-2}, {2e-3, 1e-2, 1.4e-2, 7e-2}};
        for (int n : {1, 5}) {
            const double* c = air[n == 1 ? 0 : 1];
            Write(n, [&](pmn_record& r) {
                r.RELEASE = "Stack and fugitive release " + std::to_string(n);
                r.RELEASES = "00XX";
                r.INCINREL = 1;
                r.INCINDAYS = 300;
                r.FUGREL = 1;
                r.FUGDAYLO = r.FUGDAYHI = 100;
                r.IREL_DOWN = c[0];
                r.ACUTE_CONC = c[1];
                r.IREL_DOWNF = c[2];
                r.ACUTECONCF = c[3];
                r.METCLASS = "Full";
                r.LAND_USE = "Rural";
            });
        }
    }
    void TearDown() override {
        WordWriters() = WordReportWriters{};
        mainPage.reset();
        wordproc::Processor::Shared().Quit();
        SurfaceWaterSelected = LandfillSelected = AmbientAirSelected = 0;
    }

    // A release row as the forms store it: the chemical's block (surface water, landfill and
    // ambient air modules) and the exposure factors of an adult.
    void Write(int number, const std::function<void(pmn_record&)>& set) {
        ResetScenarioRecord();
        SplitReleaseKey(CaseKey(number));
        pmn_record& r = CurrentPmn;
        r.MODGUYS = "110000001";
        r.CHEMNAME = "Changed chemical";
        r.SITE_LO = r.SITE_HI = 1;
        r.BCF = 50;
        r.WWT_LOW = r.WWT_HI = 80;
        r.SLUDGEAB = 10;
        r.INCIN_LO = 60;
        r.INCIN_HI = 30;
        r.MIGRATE = 3;
        r.MIGFACT = 5.95e-05;
        r.MigrateText = "Moderate";
        r.MW = 150;
        r.VP = 0.001;
        r.WSOLUBLE = 100;
        r.KOW = 3;
        r.AEROSOL = 1;
        r.WTFRAC_MED = 0.05;
        r.WTFRAC_90 = 0.1;
        r.BW = 80;
        r.DRINK = 2.958;
        r.DRINKCHRON = 1.043;
        r.FISH = r.FISHCHRON = 22;
        r.INHALE = 1;
        r.EXPDURCAN = r.EXPDURNCAN = 30;
        r.CANCERAT = 78;
        r.NCANCERAT = 30;
        set(r);
        SaveScenarioRecord();
    }

    // Clicks a row of a result page's release list, with the page in front.
    static void ClickRow(TScrResForm& form, QWidget* page, forms::TStringGrid* list, int row) {
        form.ScrResults->setCurrentWidget(page);
        QCoreApplication::processEvents();
        const QRect cell = list->visualItemRect(list->item(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Runs the five releases in the chosen report format; the form stays for its pages.
    std::unique_ptr<TScrResForm> Run(bool word) {
        mainPage->NoWord->setVisible(!word);
        mainPage->NoWp->setVisible(word);
        ui.ClearShown();
        auto form = std::make_unique<TScrResForm>();
        for (int n = 1; n <= 5; ++n)
            form->Inputs.ReleaseKeys.push_back(CaseKey(n));
        form->FormActivate();
        return form;
    }

    static std::string ReportText(bool word) {
        const std::string report = sys::NativePath(DataFolder + kCase + (word ? ".doc" : ".wpd"));
        if (!word)
            return WpdToText(report);
        const std::optional<std::string> bytes = sys::ReadWholeFile(report);
        return bytes ? wordproc::Document::Parse(*bytes).PlainText() : std::string();
    }

    // The properties screen on the chemical: the edits, then "Select This Chemical ID".
    void ChangeChemical(const std::function<void(TPchemFate&)>& edit) {
        TPchemFate screen;
        screen.show();
        screen.FormActivate();
        ASSERT_EQ(screen.ChemId->Text(), kCase);
        edit(screen);
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        ASSERT_EQ(screen.ModalResult(), forms::mrOk);
    }

    // The landfill page lists the river releases 2, 3 and 4, each with its sludge and doses
    // (LADC only when given).
    static void CheckLandfillPage(TScrResForm& r, const double* sludge, const double* ladd,
                                  const double* ladc) {
        ASSERT_EQ(r.ChemListLandfill->RowCount(), 4);
        for (int n = 1; n <= 3; ++n) {
            ClickRow(r, r.LandfillPage, r.ChemListLandfill, n);
            EXPECT_EQ(SelectedKey(*r.ChemListLandfill), CaseKey(n + 1));
            EXPECT_EQ(r.FieldText("SludgeLand"), DisplayValue(sludge[n - 1])) << n;
            EXPECT_EQ(r.FieldText("ResLaddLand"), DisplayValue(ladd[n - 1])) << n;
            if (ladc) {
                EXPECT_EQ(r.FieldText("ResLadcLand"), DisplayValue(ladc[n - 1])) << n;
            }
        }
    }

    // The landfill parts of the river releases 2, 3 and 4 in the report, each at its release:
    // the sludge and the doses (LADC only when given).
    static void CheckLandfillReport(const ReportAt& at, const double* sludge, const double* ladd,
                                    const double* ladc) {
        const char* doses = "Groundwater doses";
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(at(n + 1, kLandfillPart, "", "Sludge to landfill"),
                      ValueToText(sludge[n - 1]))
                << n;
            EXPECT_EQ(at(n + 1, kLandfillPart, doses, "LADD"), ValueToText(ladd[n - 1])) << n;
            if (ladc) {
                EXPECT_EQ(at(n + 1, kLandfillPart, doses, "LADC"), ValueToText(ladc[n - 1])) << n;
            }
        }
    }

    // The stored row of release n, loaded into CurrentPmn; false when it is missing.
    static bool LoadRowOf(int number) {
        LoadScenarioRecord(CaseKey(number));
        return PmnFieldAsString("PMN_ID") == CaseKey(number);
    }

    // A module box of the properties screen clicked on its box.
    static void ClickBox(forms::TCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // The release form opened on release 1, the visit, then "Release activities completed?",
    // which leaves for the exposure factors.
    void VisitReleases(const std::function<void(TScrLevelForm&)>& visit) {
        TScrLevelForm form;
        form.show();
        form.FormShow();
        form.FormActivate();
        ASSERT_EQ(form.ChemList->Cells(0, 1), CaseKey(1));
        visit(form);
        ui.ClearShown();
        QTest::mouseClick(form.GenRelInfoContinue, Qt::LeftButton);
        std::string boxes;
        for (const forms::ShownItem& box : ui.Boxes())
            boxes += box.text + "\n";
        ASSERT_EQ(form.ScreenPages->currentWidget(), form.ExpFactorsPage) << boxes;
    }

    // A row of the release list clicked: the release shown is stored, the row's one shown.
    static void ClickRelease(TScrLevelForm& form, int row) {
        const QRect cell = form.ChemList->visualRect(form.ChemList->model()->index(row, 0));
        QTest::mouseClick(form.ChemList->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(form.ChemList->Cells(0, CurrentReleaseRow), CaseKey(row));
    }

    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    std::unique_ptr<TScrMain> mainPage;
};

// Worked by hand. Sludge: 30 % of 10, 25 and 40 kg/site/day is 3, 7.5 and 12 kg/site/day, on
// 250 days; moderate migration 5.95e-05, 1.043 L/day, 80 kg, 30 of 78 years:
//   LADD = S x 250 x 5.95e-05 x 1.043 / 80 x 30/78 = 2.2377e-04, 5.5942e-04, 8.9507e-04
//   LADC = S x 250 x 5.95e-05 x 30/78             = 1.7163e-02, 4.2909e-02, 6.8654e-02
// Air: the predictor's concentrations are in proportion to the release that passes the
// removal: stack 0.4 -> 0.1 of the release (x 0.25), fugitive 0.7 -> 0.9 (x 9/7):
//   stack 4e-3 -> 1e-3 (annual), 2e-2 -> 5e-3 (24-hour) mg/m3
//   fugitive 7e-3 -> 9e-3 (annual), 3.5e-2 -> 4.5e-2 (24-hour) mg/m3
//   stack LADC = 1e-3 x 30/78 = 3.8462e-04, LADD = 24 x LADC / 80 = 1.1538e-04,
//   ADR = 24 x 5e-3 / 80 = 1.5e-03; fugitive LADC = 3.4615e-03, LADD = 1.0385e-03,
//   ADR = 24 x 4.5e-2 / 80 = 1.35e-02.
// Release 5, not the one the properties screen shows, the same way:
//   stack 2e-3 -> 5e-4, 1e-2 -> 2.5e-3; fugitive 1.4e-2 -> 1.8e-2, 7e-2 -> 9e-2 mg/m3
//   stack LADC = 1.9231e-04, LADD = 5.7692e-05, ADR = 7.5e-04;
//   fugitive LADC = 6.9231e-03, LADD = 2.0769e-03, ADR = 2.7e-02.
TEST_F(LaterChangeTest, SludgeAndAirConcentrationsOfEveryReleaseFollowTheChemical) {
    {
        TPchemFate screen;
        screen.FormActivate();
        ASSERT_EQ(screen.ChemId->Text(), kCase);
        TypeAndLeave(screen.SludgeAbsorption, "30");
        TypeAndLeave(screen.StackRemoval, "90");
        TypeAndLeave(screen.FugitiveRemoval, "10");
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        ASSERT_EQ(screen.ModalResult(), forms::mrOk);
    }

    const double sludge[] = {3, 7.5, 12};
    const double landfillLadd[] = {2.2376862980769e-04, 5.5942157451923e-04, 8.9507451923077e-04};
    const double landfillLadc[] = {1.7163461538462e-02, 4.2908653846154e-02, 6.8653846153846e-02};
    for (int n = 1; n <= 3; ++n) {
        LoadScenarioRecord(CaseKey(n + 1));
        EXPECT_EQ(CurrentPmn.SLUDGEAB, 30) << n;
        EXPECT_NEAR(CurrentPmn.SORPTION, sludge[n - 1], 1e-12) << n;
    }
    const double airNow[][4] = {{1e-3, 5e-3, 9e-3, 4.5e-2}, {5e-4, 2.5e-3, 1.8e-2, 9e-2}};
    for (int n : {1, 5}) {
        const double* c = airNow[n == 1 ? 0 : 1];
        LoadScenarioRecord(CaseKey(n));
        EXPECT_EQ(CurrentPmn.INCIN_LO, 90) << n;
        EXPECT_EQ(CurrentPmn.INCIN_HI, 10) << n;
        EXPECT_NEAR(CurrentPmn.IREL_DOWN, c[0], 1e-15) << n;
        EXPECT_NEAR(CurrentPmn.ACUTE_CONC, c[1], 1e-15) << n;
        EXPECT_NEAR(CurrentPmn.IREL_DOWNF, c[2], 1e-15) << n;
        EXPECT_NEAR(CurrentPmn.ACUTECONCF, c[3], 1e-15) << n;
    }

    for (bool word : {false, true}) {
        SCOPED_TRACE(word ? "Word" : "WordPerfect");
        std::unique_ptr<TScrResForm> form = Run(word);
        TScrResForm& r = *form;
        r.show();
        for (int n = 1; n <= 3; ++n) {
            const std::string s = DisplayValue(sludge[n - 1]);
            ClickRow(r, r.EnvRelResPage, r.ChemListEnvRel, n + 1);
            EXPECT_EQ(r.FieldText("PerSiteLandfillRelEnvRel"), "0.00/" + s) << n;
            ClickRow(r, r.LandfillPage, r.ChemListLandfill, n);
            EXPECT_EQ(r.FieldText("SludgeLand"), s) << n;
            EXPECT_EQ(r.FieldText("AdsorpLand"), "30.00") << n;
            EXPECT_EQ(r.FieldText("ResLaddLand"), DisplayValue(landfillLadd[n - 1])) << n;
            EXPECT_EQ(r.FieldText("ResLadcLand"), DisplayValue(landfillLadc[n - 1])) << n;
        }
        using Shown = std::vector<std::pair<const char*, double>>;
        const Shown air[] = {
            {{"PercentRemovalStk", 90},
             {"PercentRemovalFug", 10},
             {"ChronAirConc", 1},
             {"AcuteAirConc", 5},
             {"ChronAirConcFug", 9},
             {"AcuteAirConcFug", 45},
             {"ResLadcStk", 3.8461538e-04},
             {"ResLaddStk", 1.1538462e-04},
             {"ResAdrStk", 1.5e-03},
             {"ResLadcFug", 3.4615385e-03},
             {"ResLaddFug", 1.0384615e-03},
             {"ResAdrFug", 1.35e-02}},
            {{"PercentRemovalStk", 90},
             {"PercentRemovalFug", 10},
             {"ChronAirConc", 0.5},
             {"AcuteAirConc", 2.5},
             {"ChronAirConcFug", 18},
             {"AcuteAirConcFug", 90},
             {"ResLadcStk", 1.9230769e-04},
             {"ResLaddStk", 5.7692308e-05},
             {"ResAdrStk", 7.5e-04},
             {"ResLadcFug", 6.9230769e-03},
             {"ResLaddFug", 2.0769231e-03},
             {"ResAdrFug", 2.7e-02}},
        };
        for (int row : {1, 2}) {
            ClickRow(r, r.FugitivePage, r.ChemListFugitive, row);
            ASSERT_EQ(SelectedKey(*r.ChemListFugitive), CaseKey(row == 1 ? 1 : 5));
            for (const auto& [field, value] : air[row - 1])
                EXPECT_EQ(r.FieldText(field), DisplayValue(value)) << row << " " << field;
        }
        r.hide();

        const ReportAt at(ReportText(word));
        CheckLandfillReport(at, sludge, landfillLadd, landfillLadc);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(at(n + 1, kEnvPart, "Landfill", "Sludge per site"),
                      ValueToText(sludge[n - 1]))
                << n;
        for (int row : {1, 2}) {
            const int release = row == 1 ? 1 : 5;
            for (const auto& [field, value] : air[row - 1]) {
                const auto [heading, label] = AirPlace(field);
                EXPECT_EQ(at(release, kAirPart, heading, label), ValueToText(value))
                    << release << " " << field;
            }
        }
    }
}

// The demonstration case: the landfill module switched off on the properties screen, a river
// release with sludge stored on the release form, the module switched on again. The module hid
// the release's landfill part; the release keeps it, and the run assesses every release's sludge
// (10 % adsorption of 10, 25 and 40 kg/site/day: 1, 2.5 and 4 kg/site/day on 250 days):
//   LADD = S x 250 x 5.95e-05 x 1.043 / 80 x 30/78 = 7.4590e-05, 1.8647e-04, 2.9836e-04
//   LADC = S x 250 x 5.95e-05 x 30/78             = 5.7212e-03, 1.4303e-02, 2.2885e-02
TEST_F(LaterChangeTest, AModuleSwitchedOffAndOnAgainKeepsEveryReleasesPart) {
    ChangeChemical([](TPchemFate& screen) { ClickBox(screen.Landfill); });
    ASSERT_EQ(LandfillSelected, 0);
    VisitReleases([](TScrLevelForm& form) { ClickRelease(form, 2); });
    ASSERT_TRUE(LoadRowOf(2));
    EXPECT_EQ(CurrentPmn.RELEASES, "XX00") << "the hidden part stays with the release";
    EXPECT_EQ(CurrentPmn.SORPTION, 1);
    ChangeChemical([](TPchemFate& screen) { ClickBox(screen.Landfill); });
    ASSERT_EQ(LandfillSelected, 1);

    const double sludge[] = {1, 2.5, 4};
    const double ladd[] = {7.458954326923078e-05, 1.8647385817307694e-04, 2.983581730769231e-04};
    const double ladc[] = {5.721153846153846e-03, 1.4302884615384617e-02, 2.2884615384615385e-02};
    for (bool word : {false, true}) {
        SCOPED_TRACE(word ? "Word" : "WordPerfect");
        std::unique_ptr<TScrResForm> form = Run(word);
        TScrResForm& r = *form;
        r.show();
        CheckLandfillPage(r, sludge, ladd, ladc);
        r.hide();
        CheckLandfillReport(ReportAt(ReportText(word)), sludge, ladd, ladc);
    }
}

// The steps an assessor takes in some order after the releases were stored; each goes through
// the forms. Whatever their order, every release ends with the same values.
class LaterChangeOrderTest : public LaterChangeTest,
                             public ::testing::WithParamInterface<std::vector<std::string>> {
  protected:
    void Apply(const std::string& step) {
        SCOPED_TRACE(step);
        if (step == "chemical") {
            // Adsorption 10 -> 30 %, stack removal 60 -> 90 %, fugitive removal 30 -> 10 %.
            ChangeChemical([](TPchemFate& screen) {
                TypeAndLeave(screen.SludgeAbsorption, "30");
                TypeAndLeave(screen.StackRemoval, "90");
                TypeAndLeave(screen.FugitiveRemoval, "10");
            });
        } else if (step == "days") {
            // Release 1: stack days 300 -> 100 typed over and another release clicked,
            // fugitive days 100 -> 50 typed and left.
            VisitReleases([](TScrLevelForm& form) {
                form.IncinDays->setFocus();
                form.IncinDays->SetText("100");
                TypeAndLeave(form.FugDays, "50");
                ClickRelease(form, 5);
            });
        } else if (step == "landfill") {
            ChangeChemical([](TPchemFate& screen) { ClickBox(screen.Landfill); });
            VisitReleases([](TScrLevelForm& form) { ClickRelease(form, 3); });
            ChangeChemical([](TPchemFate& screen) { ClickBox(screen.Landfill); });
        } else if (step == "water") {
            // Release 4's water release 40 -> 20 kg/site/day typed while the landfill module is
            // off: its sludge is hidden, and follows all the same.
            ChangeChemical([](TPchemFate& screen) { ClickBox(screen.Landfill); });
            VisitReleases([](TScrLevelForm& form) {
                ClickRelease(form, 4);
                TypeAndLeave(form.FacilityRel, "20");
                ClickRelease(form, 2);
            });
            ChangeChemical([](TPchemFate& screen) { ClickBox(screen.Landfill); });
        } else if (step == "air") {
            ChangeChemical([](TPchemFate& screen) { ClickBox(screen.AmbientAir); });
            VisitReleases([](TScrLevelForm& form) { ClickRelease(form, 5); });
            ChangeChemical([](TPchemFate& screen) { ClickBox(screen.AmbientAir); });
        }
        ASSERT_EQ(LandfillSelected, 1);
        ASSERT_EQ(AmbientAirSelected, 1);
    }
};

// Worked by hand for the final inputs. Sludge: 30 % of 10, 25 and 20 kg/site/day, 3, 7.5 and
// 6 kg/site/day on 250 days: LADD = S x 250 x 5.95e-05 x 1.043 / 80 x 30/78 = 2.2377e-04,
// 5.5942e-04, 4.4754e-04. Air, in proportion to release x passing share (x days for the
// annual average):
//   release 1 stack: 4e-3 x 0.1/0.4 x 100/300 = 3.3333e-04 mg/m3, 24-hour 2e-2 x 0.25 = 5e-3;
//     LADC = 3.3333e-04 x 30/78 = 1.2821e-04, LADD = 24 x LADC / 80 = 3.8462e-05, ADR 1.5e-03
//   release 1 fugitive: 7e-3 x 0.9/0.7 x 50/100 = 4.5e-03, 24-hour 3.5e-2 x 9/7 = 4.5e-2;
//     LADC = 1.7308e-03, LADD = 5.1923e-04, ADR = 24 x 4.5e-2 / 80 = 1.35e-02
//   release 5 (days unchanged): stack 5e-4 and 2.5e-3, fugitive 1.8e-2 and 9e-2 mg/m3.
TEST_P(LaterChangeOrderTest, EveryReleaseFollowsEveryChangeInAnyOrder) {
    for (const std::string& step : GetParam())
        Apply(step);

    const double sludge[] = {3, 7.5, 6};
    const double landfillLadd[] = {2.2376862980769e-04, 5.5942157451923e-04, 4.4753725961538e-04};
    struct Air {
        int release;
        double days[2];   // stack, fugitive
        double conc[4];   // mg/m3: stack annual, 24-hour, fugitive annual, 24-hour
        double doses[6];  // stack LADC, LADD, ADR; fugitive LADC, LADD, ADR
    };
    const Air air[] = {
        {1,
         {100, 50},
         {1e-3 / 3, 5e-3, 4.5e-3, 4.5e-2},
         {1.282051282051282e-04, 3.846153846153846e-05, 1.5e-03, 1.7307692307692306e-03,
          5.192307692307691e-04, 1.35e-02}},
        {5,
         {300, 100},
         {5e-4, 2.5e-3, 1.8e-2, 9e-2},
         {1.9230769e-04, 5.7692308e-05, 7.5e-04, 6.9230769e-03, 2.0769231e-03, 2.7e-02}},
    };
    for (int n = 2; n <= 4; ++n) {
        ASSERT_TRUE(LoadRowOf(n));
        EXPECT_EQ(CurrentPmn.RELEASES, "XX00") << n;
        EXPECT_NEAR(CurrentPmn.SORPTION, sludge[n - 2], 1e-12) << n;
        EXPECT_EQ(CurrentPmn.DAYSSLUDGE, 250) << n;
    }
    for (const Air& a : air) {
        ASSERT_TRUE(LoadRowOf(a.release));
        const pmn_record& r = CurrentPmn;
        EXPECT_EQ(r.RELEASES, "00XX") << a.release;
        EXPECT_EQ(r.INCINDAYS, a.days[0]) << a.release;
        EXPECT_EQ(r.FUGDAYLO, a.days[1]) << a.release;
        const double stored[] = {r.IREL_DOWN, r.ACUTE_CONC, r.IREL_DOWNF, r.ACUTECONCF};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(stored[k], a.conc[k], a.conc[k] * 1e-12) << a.release << " " << k;
    }

    for (bool word : {false, true}) {
        SCOPED_TRACE(word ? "Word" : "WordPerfect");
        std::unique_ptr<TScrResForm> form = Run(word);
        TScrResForm& r = *form;
        r.show();
        CheckLandfillPage(r, sludge, landfillLadd, nullptr);
        const char* fields[] = {"ChronAirConc", "AcuteAirConc", "ChronAirConcFug",
                                "AcuteAirConcFug"};
        const char* doseFields[] = {"ResLadcStk", "ResLaddStk", "ResAdrStk",
                                    "ResLadcFug", "ResLaddFug", "ResAdrFug"};
        for (int row : {1, 2}) {
            const Air& a = air[row - 1];
            ClickRow(r, r.FugitivePage, r.ChemListFugitive, row);
            ASSERT_EQ(SelectedKey(*r.ChemListFugitive), CaseKey(a.release));
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(r.FieldText(fields[k]), DisplayValue(a.conc[k] * 1000))
                    << a.release << " " << fields[k];
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(r.FieldText(doseFields[k]), DisplayValue(a.doses[k]))
                    << a.release << " " << doseFields[k];
        }
        r.hide();

        const ReportAt at(ReportText(word));
        CheckLandfillReport(at, sludge, landfillLadd, nullptr);
        for (const Air& a : air) {
            const std::pair<const char*, double> shown[] = {
                {"ChronAirConc", a.conc[0] * 1000}, {"AcuteAirConc", a.conc[1] * 1000},
                {"ChronAirConcFug", a.conc[2] * 1000}, {"AcuteAirConcFug", a.conc[3] * 1000},
                {"ResLadcStk", a.doses[0]},         {"ResLaddStk", a.doses[1]},
                {"ResAdrStk", a.doses[2]},          {"ResLadcFug", a.doses[3]},
                {"ResLaddFug", a.doses[4]},         {"ResAdrFug", a.doses[5]}};
            for (const auto& [field, value] : shown) {
                const auto [heading, label] = AirPlace(field);
                EXPECT_EQ(at(a.release, kAirPart, heading, label), ValueToText(value))
                    << a.release << " " << field;
            }
            EXPECT_EQ(at(a.release, kAirPart, "Stack release", "Release days per year"),
                      ValueToText(a.days[0]))
                << a.release;
            EXPECT_EQ(at(a.release, kAirPart, "Fugitive release", "Release days per year"),
                      ValueToText(a.days[1]))
                << a.release;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LaterChangeOrderTest,
    ::testing::Values(std::vector<std::string>{"chemical", "days", "water", "landfill", "air"},
                      std::vector<std::string>{"air", "landfill", "water", "days", "chemical"},
                      std::vector<std::string>{"days", "chemical", "air", "landfill", "water"},
                      std::vector<std::string>{"water", "landfill", "chemical", "days", "air"}));

}  // namespace
