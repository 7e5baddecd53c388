// The exposed age group and the exposure factors page: each group's factors from the shipped
// exposure-factor table, stored into every release of the chemical.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "releases/release_renumber.h"
#include "scenario/exposure_factors.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "shell/scr_main.h"
#include "tests/releases/release_form_fixture.h"

namespace {

struct GroupFactors {
    int popNum;
    double bw, fish, drink, inhale;  // the shipped table's rows of the group
    const char* label;
};

const GroupFactors kGroups[] = {
    {0, 80.0, 22.0, 2.958, 0.6604, "Adult"},
    {1, 71.6, 19.69, 2.368, 0.6792, "Youth (age 16-20)"},
    {6, 56.8, 15.62, 1.821, 0.6333, "Youth (age 11-15)"},
    {2, 31.8, 8.745, 1.316, 0.5, "Child (age 6-10)"},
    {3, 18.6, 5.115, 0.959, 0.4208, "Small Child (age 3-5)"},
    {4, 12.6, 3.465, 0.877, 0.2979, "Infant (age 1-2)"},
    {5, 7.8333, 2.154, 1.056, 0.192, "Infant (age <1)"},
};

class ExposurePageTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        for (int n = 1; n <= 3; ++n)
            WriteRelease(n, "0000", 0, 0);
        Open();
        ui.ClearShown();
    }

    // The form closed, release n (1 to 3) changed as `change` says, and the form opened again as
    // the main page opens it.
    void ReopenOver(const std::function<void(int n, pmn_record&)>& change) {
        delete form;
        form = nullptr;
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(LoadRow(ReleaseKey(kChem, n)));
            change(n, CurrentPmn);
            SaveScenarioRecord();
        }
        LoadScenarioRecord(ReleaseKey(kChem, 1));
        SaveAllExposureFactors();
        form = new TScrLevelForm();
        Open();
    }
};

TEST_F(ExposurePageTest, EachAgeGroupsFactorsGoIntoEveryRelease) {
    for (const GroupFactors& group : kGroups) {
        form->AgeRadio(group.popNum)->SetChecked(true);
        Click(form->GenRelInfoContinue);
        ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage) << group.label;
        EXPECT_EQ(form->ChemIDExp->Text(), kChem);
        ASSERT_TRUE(form->CollectExposureFactors());
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(LoadRow(ReleaseKey(kChem, n)));
            EXPECT_DOUBLE_EQ(CurrentPmn.BW, group.bw) << group.label << " release " << n;
            EXPECT_DOUBLE_EQ(CurrentPmn.FISH, group.fish) << group.label;
            EXPECT_DOUBLE_EQ(CurrentPmn.DRINK, group.drink) << group.label;
            EXPECT_DOUBLE_EQ(CurrentPmn.INHALE, group.inhale) << group.label;
            EXPECT_EQ(CurrentPmn.POP_NUM, group.popNum) << group.label;
            EXPECT_EQ(HealthFlags, group.popNum == 0 ? "111" : "001") << group.label;
        }
        form->ScreenPages->setCurrentWidget(form->ReleaseInfoPage);
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

// Closed by its close box on the exposure factors page, the form stores what was typed there,
// left by Tab or still being typed in, into every release. A text that is no number is refused
// by its field's rule, as Tab refuses it (one message, the value shown again), and the value
// stored stays.
TEST_F(ExposurePageTest, TheCloseBoxKeepsTheFactorsTyped) {
    struct Case {
        const char* text;
        bool tab;
        double stored;  // the body weight of every release afterwards
    };
    const Case cases[] = {{"70", true, 70}, {"70", false, 70}, {"12,5", false, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.tab ? ", Tab" : ", no Tab"));
        Reopen();
        Click(form->GenRelInfoContinue);
        ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
        ui.ClearShown();
        if (c.tab)
            TypeAndTab(form->BwExp, c.text);
        else
            TypeWithoutLeaving(form->BwExp, c.text);
        form->close();
        QApplication::processEvents();
        const bool refused = c.stored == 80;
        EXPECT_EQ(BoxTexts(), refused ? std::vector<std::string>{"Body weight: \"12,5\" is not a "
                                                                 "number. Please correct it."}
                                      : std::vector<std::string>{});
        EXPECT_FALSE(form->isVisible());
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(LoadRow(ReleaseKey(kChem, n)));
            EXPECT_DOUBLE_EQ(CurrentPmn.BW, c.stored) << "release " << n;
        }
        // The next case starts from the adult's 80 again.
        if (!refused) {
            for (int n = 1; n <= 3; ++n) {
                ASSERT_TRUE(LoadRow(ReleaseKey(kChem, n)));
                CurrentPmn.BW = 80;
                SaveScenarioRecord();
            }
        }
    }
}

TEST_F(ExposurePageTest, OnlyAdultsHaveCancerAndChronicChoices) {
    form->Child->SetChecked(true);
    EXPECT_FALSE(forms::Visible(form->Cancer));
    EXPECT_FALSE(form->Cancer->Checked());
    EXPECT_FALSE(form->Chronic->Checked());
    EXPECT_EQ(CurrentPmn.POP_NUM, 2);
    EXPECT_EQ(CurrentPmn.PopulationLabel, "Child (age 6-10)");
    EXPECT_FALSE(forms::Visible(form->EdCExp));
    EXPECT_FALSE(forms::Visible(form->FishCExp));
    form->Adult->SetChecked(true);
    EXPECT_TRUE(forms::Visible(form->Cancer));
    EXPECT_TRUE(form->Cancer->Checked());
    EXPECT_TRUE(form->Chronic->Checked());
    EXPECT_TRUE(forms::Visible(form->EdCExp));
}

// The main page ticks every dose kind; a form opened on a chemical whose rows hold an age group
// other than adults keeps cancer and chronic unticked and hidden, and its release 1 is written
// with acute doses only.
TEST_F(ExposurePageTest, AFormOpenedAgainKeepsTheDoseKindsOfTheRowsAgeGroup) {
    TScrMain mainPage;
    ASSERT_TRUE(mainPage.Cancer->Checked() && mainPage.Chronic->Checked());
    for (const GroupFactors& group : kGroups) {
        SCOPED_TRACE(group.label);
        ReopenOver([&](int, pmn_record& r) { r.POP_NUM = group.popNum; });
        const bool adult = group.popNum == 0;
        EXPECT_TRUE(form->AgeRadio(group.popNum)->Checked());
        EXPECT_EQ(form->Cancer->Checked(), adult);
        EXPECT_EQ(form->Chronic->Checked(), adult);
        EXPECT_EQ(forms::Visible(form->Cancer), adult);
        EXPECT_EQ(forms::Visible(form->Chronic), adult);
        EXPECT_TRUE(form->Acute->Checked());
        EXPECT_EQ(RowByDbfread(ReleaseKey(kChem, 1))["HEALTH"].toString().toStdString(),
                  adult ? "111" : "001");
    }
}

TEST_F(ExposurePageTest, ZeroIntakesShowAsNaAndAreCollectedAsZero) {
    CurrentPmn.FISH = 0;
    CurrentPmn.FISHCHRON = 0;
    CurrentPmn.BW = 0;
    CurrentPmn.INHALE = 0.123456789;
    form->ShowExposureFactors();
    EXPECT_EQ(form->FishAExp->Text(), "NA");
    EXPECT_EQ(form->FishCExp->Text(), "NA");
    EXPECT_EQ(form->BwExp->Text(), "0.00");
    EXPECT_EQ(form->InhaleExp->Text(), "0.12");
    Type(form->BwExp, "70");
    ASSERT_TRUE(form->CollectExposureFactors());
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(LoadRow(ReleaseKey(kChem, n)));
        EXPECT_EQ(CurrentPmn.FISH, 0);
        EXPECT_EQ(CurrentPmn.BW, 70);
        EXPECT_DOUBLE_EQ(CurrentPmn.INHALE, 0.123456789) << "the shown text was not changed";
    }
}

TEST_F(ExposurePageTest, AFactorThatIsNoNumberWritesNothing) {
    form->ShowExposureFactors();
    ASSERT_TRUE(LoadRow(ReleaseKey(kChem, 2)));
    const double before = CurrentPmn.BW;
    form->BwExp->SetText("12,5");
    EXPECT_FALSE(form->CollectExposureFactors());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "Body weight: \"12,5\" is not a number. Please correct it.");
    ASSERT_TRUE(LoadRow(ReleaseKey(kChem, 2)));
    EXPECT_EQ(CurrentPmn.BW, before);
}

TEST_F(ExposurePageTest, LeavingThePageCollectsUnlessTheContinueDidSo) {
    Click(form->GenRelInfoContinue);
    ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
    Type(form->BwExp, "66");
    form->ScreenPages->setCurrentWidget(form->ReleaseInfoPage);
    ASSERT_TRUE(LoadRow(ReleaseKey(kChem, 3)));
    EXPECT_EQ(CurrentPmn.BW, 66);

    form->ScreenPages->setCurrentWidget(form->ExpFactorsPage);
    SkipFactorCollectOnExit = 1;
    Type(form->BwExp, "77");
    form->ScreenPages->setCurrentWidget(form->ReleaseInfoPage);
    EXPECT_EQ(SkipFactorCollectOnExit, 0);
    ASSERT_TRUE(LoadRow(ReleaseKey(kChem, 3)));
    EXPECT_EQ(CurrentPmn.BW, 66);
}

TEST_F(ExposurePageTest, NoSitesStaysOnTheReleasePage) {
    form->NumSites->setValue(1);
    CurrentPmn.SITE_LO = 0;
    ASSERT_TRUE(LoadRow(ReleaseKey(kChem, 1)));
    form->ShowReleaseInputs();
    EXPECT_EQ(form->NumSites->value(), 1) << "a release of 0 sites shows one site";
    EXPECT_EQ(CurrentPmn.SITE_HI, 1);
}

// The main page stores a chosen group and its factors in release 1 only; "Release activities
// completed?" gives every release the group: each row holds it with its own factors, before the
// factors page is left or anything else is done (a row never names one group beside another's
// factors).
TEST_F(ExposurePageTest, ContinueGivesEveryReleaseTheGroupWithItsFactors) {
    for (const GroupFactors& group : kGroups) {
        SCOPED_TRACE(group.label);
        // Release 1 as the main page stores the group; the others hold another group's factors.
        ReopenOver([&](int n, pmn_record& r) {
            r.POP_NUM = n == 1 ? group.popNum : (group.popNum == 0 ? 2 : 0);
            r.BW = n == 1 ? group.bw : 55.5;
            r.INHALE = n == 1 ? group.inhale : 0.25;
        });
        Click(form->GenRelInfoContinue);
        ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
        for (int n = 1; n <= 3; ++n) {
            const QJsonObject row = RowByDbfread(ReleaseKey(kChem, n));
            EXPECT_EQ(row["POP_NUM"].toInt(), group.popNum) << "release " << n;
            EXPECT_DOUBLE_EQ(row["BW"].toDouble(), group.bw) << "release " << n;
            EXPECT_DOUBLE_EQ(row["INHALE"].toDouble(), group.inhale) << "release " << n;
        }
    }
}

}  // namespace

namespace {

// The page shows the same fields for a group whichever form loaded factors last, and for
// whichever group: an adult's load elsewhere (the main page, down-the-drain) before the page is
// reached, or another group's, changes nothing of the page of a child's release.
TEST_F(ExposurePageTest, ThePageShowsTheFieldsOfTheShownReleasesGroup) {
    struct Before {
        const char* name;
        int loadedGroup;  // the group another form loaded factors for; -1 for none
    };
    const Before befores[] = {{"nothing loaded elsewhere", -1},
                              {"an adult's factors loaded elsewhere", 0},
                              {"a child's factors loaded elsewhere", 2}};
    for (const GroupFactors& group : kGroups) {
        for (const Before& before : befores) {
            SCOPED_TRACE(std::string(group.label) + ", " + before.name);
            ReopenOver([&](int, pmn_record& r) { r.POP_NUM = group.popNum; });
            if (before.loadedGroup >= 0) {
                const pmn_record shown = CurrentPmn;
                CurrentPmn.POP_NUM = before.loadedGroup;
                LoadScreeningExposureFactors();
                CurrentPmn = shown;
            }
            Click(form->GenRelInfoContinue);
            ASSERT_EQ(form->ScreenPages->currentWidget(), form->ExpFactorsPage);
            const bool adult = group.popNum == 0;
            for (QWidget* edit : {form->EdCExp, form->AtCExp, form->DwCExp, form->FishCExp})
                EXPECT_EQ(forms::Visible(edit), adult) << edit->objectName().toStdString();
            for (QWidget* edit : {form->BwExp, form->DwAExp, form->FishAExp, form->InhaleExp})
                EXPECT_TRUE(forms::Visible(edit)) << edit->objectName().toStdString();
        }
    }
}

}  // namespace
