// A chemical changed on the properties screen after its releases were stored, then the results
// run without a visit to the releases: every release's sludge to landfill and air
// concentrations follow the change, in the stored rows, on the pages, in the doses and in both
// final reports.
#include <gtest/gtest.h>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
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
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/documents/wpd/wpd_read.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/type_and_leave.h"

namespace {

using test_support::TypeAndLeave;

constexpr const char* kCase = "LC-0001";

std::string CaseKey(int number) {
    return std::string(kCase) + "," + std::to_string(number);
}

// Two stack and fugitive releases whose concentrations the predictor computed at 60 % stack and
// 30 % fugitive removal (release 1, the one the properties screen shows, and release 5), and three
// river releases of 10, 25 and 40 kg/site/day whose sludge was stored at 10 % adsorption.
class LaterChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(OMBRIX_PROGRAM_DIR)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".doc" || extension == ".wpd")
                std::filesystem::copy_file(entry.path(),
                                           program / entry.path().filename().string());
        }
        ASSERT_TRUE(RunStartupWork());
        SurfaceWaterSelected = LandfillSelected = AmbientAirSelected = 1;
        HealthFlags = "111";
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

        const std::string text = ReportText(word);
        for (int n = 1; n <= 3; ++n) {
            const std::string s = ValueToText(sludge[n - 1]);
            EXPECT_NE(text.find("Sludge per site: " + s + " kg/site/day\n"), std::string::npos)
                << n << "\n"
                << text;
            EXPECT_NE(text.find("Sludge to landfill: " + s + " kg/site/day\n"), std::string::npos)
                << n;
            EXPECT_NE(text.find("LADD: " + ValueToText(landfillLadd[n - 1]) + " mg/kg-day\n"),
                      std::string::npos)
                << n;
        }
        for (const std::string& line :
             {"Stack removal: " + ValueToText(90) + " %",
              "Fugitive removal: " + ValueToText(10) + " %",
              "Stack, annual average: " + ValueToText(1) + " ug/m3",
              "Stack, maximum 24-hour average: " + ValueToText(5) + " ug/m3",
              "Fugitive, annual average: " + ValueToText(9) + " ug/m3",
              "Fugitive, maximum 24-hour average: " + ValueToText(45) + " ug/m3",
              "ADR: " + ValueToText(1.5e-03) + " mg/kg-day",
              "ADR: " + ValueToText(1.35e-02) + " mg/kg-day",
              "Stack, annual average: " + ValueToText(0.5) + " ug/m3",
              "Stack, maximum 24-hour average: " + ValueToText(2.5) + " ug/m3",
              "Fugitive, annual average: " + ValueToText(18) + " ug/m3",
              "Fugitive, maximum 24-hour average: " + ValueToText(90) + " ug/m3",
              "ADR: " + ValueToText(7.5e-04) + " mg/kg-day",
              "ADR: " + ValueToText(2.7e-02) + " mg/kg-day"})
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
    }
}

}  // namespace
