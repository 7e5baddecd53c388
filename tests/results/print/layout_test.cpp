// Every printout of the results form for a case with long texts and long numbers, printed to PDF
// through each page's button and read back: on every printed page no two texts overlap, no text
// is crossed by a drawn line or box, and every text lies inside the printable frame.
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/print/print_job.h"
#include "print_fixture.h"
#include "print_layout.h"
#include "results_run_fixture.h"
#include "scenario/scenario_record.h"

namespace {

// A release activity as long as the table holds, in words.
std::string LongActivity() {
    std::string text = "Processing: solid waste to landfill";
    while (text.size() + 12 <= 254)
        text += " and drying";
    return text;
}

class PrintLayoutTest : public ResultsFormTest {
  protected:
    void TearDown() override {
        if (form)
            form->hide();
        print::SetReportPdfTarget("");
        ResultsFormTest::TearDown();
    }

    // The five releases with the longest texts and numbers their pages show.
    void WriteLongCase() {
        WriteFiveReleases();
        for (int n = 1; n <= 5; ++n) {
            LoadScenarioRecord(Key(n));
            pmn_record& r = CurrentPmn;
            r.RELEASE = n == 4 ? "Processing: solid waste to landfill" : LongActivity();
            r.REMARKS =
                "A remark that runs on well past the width of the printed page, with "
                "more words after it than any line can hold on paper";
            r.WWT_LOW = 33.3333333333333;
            r.BCF = 1234.56789012345;
            r.SITE_LO = r.SITE_HI = 123456;
            r.COC0 = r.COC0 > 0 ? 123456.789 : 0;
            r.MIGFACT = r.MIGFACT > 0 ? 0.0123456789 : 0;
            r.INHALE = r.INHALE > 0 ? 12.3456789 : 0;
            r.H2O_HI *= 1234567.891;
            r.LANDREL *= 1234567.891;
            r.FUGREL *= 1234567.891;
            r.INCINREL *= 1234567.891;
            SaveScenarioRecord();
        }
    }

    std::vector<std::string> PrintAndCheck(QWidget* page, forms::TStringGrid* list, QWidget* button,
                                           const QRectF& frame) {
        form->ScrResults->setCurrentWidget(page);
        const QRect cell = list->visualItemRect(list->item(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        const std::filesystem::path pdf = std::filesystem::path(program.path()) / "page.pdf";
        EXPECT_NE(PrintToPdfText(ui, button, pdf).find(Key(1).substr(0, 9)), std::string::npos)
            << "the chemical's key is printed";
        return LayoutFaults(pdf, frame);
    }
};

TEST_F(PrintLayoutTest, EveryPrintoutOfALongCaseKeepsItsTextsApartAndInsideTheFrame) {
    WriteLongCase();
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const std::string longLine(300, 'c');
    for (forms::TMemo* memo :
         {form->RiverMemo1, form->SicMemo1, form->LakeMemo1, form->FugMemo1, form->LandfillMemo1})
        memo->SetText("Comment " + longLine + "\nSecond line");
    const QRectF frame = PrintableFrame(program.path(), 300);
    const struct {
        QWidget* page;
        forms::TStringGrid* list;
        QWidget* button;
    } printouts[] = {
        {form->EnvRelResPage, form->ChemListEnvRel, form->Button1},
        {form->SurfWaterResPage, form->ChemListSite, form->Button2},
        {form->SicPage, form->ChemListSic, form->Button3},
        {form->LakesPage, form->ChemListLakes, form->Button4},
        {form->FugitivePage, form->ChemListFugitive, form->Button5},
        {form->LandfillPage, form->ChemListLandfill, form->Button6},
        {form->PdmSitePage, form->ChemListPdmSite, form->Button7},
        {form->PdmSicPage, form->ChemListPdmSic, form->Button8},
    };
    for (const auto& p : printouts) {
        const std::string name =
            form->ScrResults->tabText(form->ScrResults->indexOf(p.page)).toStdString();
        for (const std::string& fault : PrintAndCheck(p.page, p.list, p.button, frame))
            ADD_FAILURE() << name << ": " << fault;
    }
}

// The release activity is printed whole on every printout that shows it, wrapped after a word
// where it is longer than its room, as the page shows it whole: the long activity of releases 1,
// 2, 3 and 5 and the short one of release 4 that the landfill printout used to cut.
TEST_F(PrintLayoutTest, EveryPrintoutShowsTheWholeReleaseActivity) {
    WriteLongCase();
    Run();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const struct {
        QWidget* page;
        forms::TStringGrid* list;
        QWidget* button;
        const char* field;
    } printouts[] = {
        {form->SurfWaterResPage, form->ChemListSite, form->Button2, "IndTypeSite"},
        {form->SicPage, form->ChemListSic, form->Button3, "IndTypeSic"},
        {form->LakesPage, form->ChemListLakes, form->Button4, "IndTypeLake"},
        {form->FugitivePage, form->ChemListFugitive, form->Button5, "IndTypeFug"},
        {form->LandfillPage, form->ChemListLandfill, form->Button6, "IndTypeLand"},
        {form->PdmSitePage, form->ChemListPdmSite, form->Button7, "IndTypePdmSite"},
        {form->PdmSicPage, form->ChemListPdmSic, form->Button8, "IndTypePdmSic"},
    };
    const std::filesystem::path pdf = std::filesystem::path(program.path()) / "page.pdf";
    for (const auto& p : printouts) {
        const std::string name =
            form->ScrResults->tabText(form->ScrResults->indexOf(p.page)).toStdString();
        form->ScrResults->setCurrentWidget(p.page);
        for (int row = 1; row < p.list->RowCount(); ++row) {
            const QRect cell = p.list->visualItemRect(p.list->item(row, 0));
            QTest::mouseClick(p.list->viewport(), Qt::LeftButton, {}, cell.center());
            const std::string activity = form->FieldText(p.field);
            ASSERT_FALSE(activity.empty()) << name << " row " << row;
            const std::string text = PrintToPdfText(ui, p.button, pdf);
            std::vector<std::string> words;
            for (const QString& word :
                 QString::fromStdString(activity).split(' ', Qt::SkipEmptyParts))
                words.push_back(word.toStdString());
            SCOPED_TRACE(name + " row " + std::to_string(row));
            PrintTest::ExpectInOrder(text, words);
            EXPECT_EQ(text.find("..."), std::string::npos) << text;
        }
    }
}

}  // namespace
