// A sludge the person typed on the release form, with its days, stays through every page that
// changes the water release and stores the release; a worked sludge follows the water there. The
// pages: the release form itself and the two dilution pages. Rows are read back with dbfread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <string>

#include "releases/release_renumber.h"
#include "results/scr_res_form.h"
#include "results/scr_res_pdm_solo.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/next_modal.h"

namespace {

const std::string kRelease1 = ReleaseKey(kChem, 1);

// Where release 1 sends its water: to a facility's river or to an industry category.
enum class Site { Facility, Category };

// Release 1: 5 kg/site/day to water on 250 days, with 20 % of it (the chemical's adsorption,
// 1 kg/site/day) sent to landfill with the sludge on the water's days. Release 2: 3 kg/site/day
// to water at the facility on 100 days.
void WriteReleases(Site site) {
    WriteRelease(1, "XX00", 5, 250);
    LoadScenarioRecord(kRelease1);
    CurrentPmn.H2ODAYHI = 250;
    CurrentPmn.SORPTION = 1;
    CurrentPmn.DAYSSLUDGE = 250;
    if (site == Site::Category) {
        CurrentPmn.NPDES.clear();
        CurrentPmn.SIC_CODE = 2;
    }
    SaveScenarioRecord();
    WriteRelease(2, "X000", 3, 100);
    LoadScenarioRecord(ReleaseKey(kChem, 2));
    CurrentPmn.H2ODAYHI = 100;
    SaveScenarioRecord();
}

double Stored(const char* field) {
    return RowByDbfread(kRelease1).value(field).toDouble(-1);
}

class TypedSludgePathsTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        CopyReportTemplates(program.path(), {".wpd"});
    }

    void OpenOnRelease1() {
        delete form;
        form = new TScrLevelForm();
        Open();
        form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
        ClickListRow(1);
        ui.ClearShown();
    }

    // Release 1 opened afresh, two edits of one of its tabs typed and left, then release 2
    // clicked, which stores release 1.
    using Edit = forms::TEdit* TScrLevelForm::*;
    void TypeOnRelease1(QWidget* TScrLevelForm::*tab, Edit first, const char* firstText,
                        Edit second, const char* secondText) {
        OpenOnRelease1();
        form->ReleasePages->setCurrentWidget(form->*tab);
        TypeAndTab(form->*first, firstText);
        TypeAndTab(form->*second, secondText);
        ClickListRow(2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    }

    // On the landfill tab of release 1: a sludge of 0.3 kg/site/day on 40 days typed and stored.
    void TypeSludgeOnTheReleaseForm() {
        TypeOnRelease1(&TScrLevelForm::LandfillTab, &TScrLevelForm::SludgeRel, "0.3",
                       &TScrLevelForm::SludgeDays, "40");
        ASSERT_DOUBLE_EQ(Stored("SORPTION"), 0.3);
        ASSERT_DOUBLE_EQ(Stored("DAYSSLUDGE"), 40);
    }

    void CloseTheReleaseForm() {
        form->close();
        QApplication::processEvents();
    }

    // The dilution pages opened on the chemical as the main page opens them; the step acts on
    // them as a person does.
    void OnTheDilutionPages(const std::function<void(TScrResForm&)>& step) {
        CloseTheReleaseForm();
        bool shown = false;
        test_support::OnNextModalOf<TScrResForm>(ui, shown, step);
        OpenDilutionPagesAlone();
        EXPECT_TRUE(shown);
    }
};

// A path changes release 1's water to 4 kg/site/day on 200 days and stores it.
struct Path {
    const char* name;
    Site site;
    std::function<void()> change;
};

// Values worked by hand: the worked sludge is 20 % of the water, 0.8 kg/site/day of 4, on the
// water's 200 days; the typed 0.3 on 40 days stays.
TEST_F(TypedSludgePathsTest, ATypedSludgeStaysAndAWorkedOneFollowsOnEveryPage) {
    const Path paths[] = {
        {"release form: water and days typed, another release clicked", Site::Facility,
         [this] {
             TypeOnRelease1(&TScrLevelForm::SWTab, &TScrLevelForm::FacilityRel, "4",
                            &TScrLevelForm::SurfDays, "200");
         }},
        {"dilution site page: days and release typed, Submit", Site::Facility,
         [this] {
             OnTheDilutionPages([](TScrResForm& pages) {
                 ASSERT_EQ(pages.RelNumPDMSite->currentText().toStdString(), kRelease1);
                 TypeAndTab(pages.Field("RelDaysPdmSite"), "200");
                 TypeAndTab(pages.Field("PreTreatPdmSite"), "4");
                 ASSERT_TRUE(pages.SubmitNewSite->isVisible());
                 QTest::mouseClick(pages.SubmitNewSite, Qt::LeftButton);
             });
         }},
        {"dilution industry-code page: days and release typed, Submit", Site::Category,
         [this] {
             OnTheDilutionPages([](TScrResForm& pages) {
                 ClickTab(pages.ScrResults, pages.PdmSicPage);
                 ASSERT_EQ(pages.RelNumPDMSic->currentText().toStdString(), kRelease1);
                 TypeAndTab(pages.Field("RelDaysPdmSic"), "200");
                 TypeAndTab(pages.Field("PreTreatPdmSic"), "4");
                 ASSERT_TRUE(pages.SubmitNewSic->isVisible());
                 QTest::mouseClick(pages.SubmitNewSic, Qt::LeftButton);
             });
         }},
    };
    struct Sludge {
        const char* name;
        bool typed;
        double sludge, days;
    };
    const Sludge sludges[] = {{"typed", true, 0.3, 40}, {"worked", false, 0.8, 200}};
    for (const Path& path : paths) {
        for (const Sludge& sludge : sludges) {
            SCOPED_TRACE(std::string(path.name) + ", sludge " + sludge.name);
            WriteReleases(path.site);
            if (sludge.typed)
                TypeSludgeOnTheReleaseForm();
            ui.ClearShown();
            path.change();
            EXPECT_DOUBLE_EQ(Stored("H2O_HI"), 4) << "the path stored the release";
            EXPECT_DOUBLE_EQ(Stored("H2ODAYHI"), 200);
            EXPECT_DOUBLE_EQ(Stored("SORPTION"), sludge.sludge);
            EXPECT_DOUBLE_EQ(Stored("DAYSSLUDGE"), sludge.days);
            EXPECT_EQ(RowByDbfread(kRelease1).value("RELEASES").toString(), "XX00");
        }
    }
}

// The dilution pages send a release at a facility to landfill with its sludge: a release stored
// without landfill takes the worked share of the water, on the water days, as a tick of "Landfill"
// on the release form gives it (20 % of 4 kg/site/day, by hand).
TEST_F(TypedSludgePathsTest, ADilutionPageThatSendsTheReleaseToLandfillSendsTheWorkedSludge) {
    WriteReleases(Site::Facility);
    LoadScenarioRecord(kRelease1);
    CurrentPmn.RELEASES = "X000";
    SaveScenarioRecord();
    ASSERT_DOUBLE_EQ(Stored("SORPTION"), 0);
    OpenOnRelease1();
    OnTheDilutionPages([](TScrResForm& pages) {
        TypeAndTab(pages.Field("RelDaysPdmSite"), "200");
        TypeAndTab(pages.Field("PreTreatPdmSite"), "4");
        QTest::mouseClick(pages.SubmitNewSite, Qt::LeftButton);
    });
    EXPECT_EQ(RowByDbfread(kRelease1).value("RELEASES").toString(), "XX00");
    EXPECT_DOUBLE_EQ(Stored("SORPTION"), 0.8);
    EXPECT_DOUBLE_EQ(Stored("DAYSSLUDGE"), 200);
}

}  // namespace
