// The result pages as a user sees them: a case run from the window, each result page shown, the
// printout drawn as it is printed and the printed PDF read back, in every run mode; no text
// touches another, the next line or a drawn line or box, every text stays inside the page frame,
// and every number shown is the one the case holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

#include "consumer/model/case_state.h"
#include "consumer/output/display_texts.h"
#include "consumer/output/result_print.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "platform/print/print_job.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/shown_values.h"
#include "tests/consumer/pages/text_recorder.h"

namespace {

using namespace consumer;
using namespace consumer_test;

// Expected numbers by row label (blanks squeezed), in the order the label stands on the page
// from the top; each entry lists the numbers of the row from left to right.
using PageNumbers = std::map<std::string, std::vector<std::vector<ShownValue>>>;

ShownValue Plain(double value) {
    return {value, false};
}

PageNumbers InputsPageNumbers(const ExposureInputs& in, const ExposureResults& er) {
    PageNumbers p;
    p["Molecular Weight (g/mole)"] = {{Plain(in.MOLECWEIGHT)}};
    p["- Central Tendency"] = {{Plain(in.WeightFractionMedian)}};
    p["Consumer Product Weight Fraction - High-End"] = {{Plain(in.WeightFraction90)}};
    if (in.ScenarioClass != 0) {
        p["VP (torr)"] = {{Plain(in.VAPORPRESS)}};
        p["Frequency of Use (chronic) (events/yr)"] = {{Plain(er[13])}};
        p["Exposure Duration (chronic) (years)"] = {{Plain(er[14])}};
        p["Frequency of Use (acute) (events/day)"] = {{Plain(1)}};
        p["Exposure Duration (acute) (days)"] = {{Plain(1)}};
        p["Mass of Product Used - Central Tendency (g)"] = {{Plain(in.MassUsedCentral)}};
        p["Mass of Product Used - High-End (g)"] = {{Plain(in.MassUsedHighEnd)}};
        p["Inhalation Rate During Use (m3/hr)"] = {{Plain(in.INHALRATEDURINGUSE)}};
        p["Inhalation Rate After Use (m3/hr)"] = {{Plain(in.INHALRATEAFTERUSE)}};
        p["Zone 1 Volume (m3)"] = {{Plain(in.ZONE1VOL)}};
        p["Whole House Volume (m3)"] = {{Plain(in.HOUSEVOL)}};
        p["Duration of Event - Central Tendency (hrs/ev)"] = {{Plain(in.DurationCentral)}};
        p["Duration of Event - High-End (hrs/ev)"] = {{Plain(in.DurationHighEnd)}};
        p["Air Exchange Rate (air xchgs/hr)"] = {{Plain(in.AIREXRATE)}};
        p["Body Weight (kg)"] = {{Plain(er[12])}};
        if (in.ScenarioKeyword == "sprayedsurface")
            p["Portion of Aerosol in Air (unitless)"] = {{Plain(in.FRACTAEROSOL)}};
        p["Start Time:"] = {{Plain(in.STARTTIME)}};
    }
    if (in.ScenarioClass != 1) {
        if (in.ScenarioName == "Bar Soap") {
            p["Frequency of Use - Body (events/yr) Chronic"] = {{Plain(er[26])}};
            p["Frequency of use - Body (events/day) acute"] = {{Plain(1)}};
            p["SA/BW - Body (cm2/kg)"] = {{Plain(er[24])}};
            p["Frequency of Use - Hands (events/yr) Chronic"] = {{Plain(er[27])}};
            p["Frequency of use - Hands (events/day) acute"] = {{Plain(2)}};
            p["SA/BW - Hands (cm2/kg)"] = {{Plain(er[25])}};
        } else {
            p["Frequency of Use (events/yr) Chronic"] = {{Plain(er[26])}};
            p["Frequency of Use (events/day) acute"] = {{Plain(1)}};
            p["SA/BW (cm2/kg)"] = {{Plain(er[24])}};
        }
        if (in.DoseType == "Potential") {
            p["Amount Retained/Absorbed to Skin (g/cm2-event)"] = {{Plain(in.AmountOnSkin)}};
        } else {
            p["Permeability coefficient (cm/hr)"] = {{Plain(in.PermeabilityCoefficient)}};
            if (in.KowValue > 0)
                p["Kow"] = {{Plain(in.KowValue)}};
            p["Duration of Event (hr/event) acute and chronic"] = {{Plain(in.DermalEventDuration)}};
            p["Density of Formualtion (g/cm3)"] = {{Plain(in.FormulationDensity)}};
            p["Dilution (unitless)"] = {{Plain(in.Dilution)}};
        }
        p["Exposure Duration (chronic) years"] = {{Plain(in.YEARSOFUSE)}};
        p["Exposure Duration (acute) days"] = {{Plain(1)}};
    }
    bool dermalOnly = in.ScenarioClass == 0;
    p["Averaging Time (chronic)"] = {{dermalOnly ? ResultValue(er[20]) : ChronicValue(in, er[6])}};
    p["Averaging Time (acute)"] = {{ResultValue(dermalOnly ? er[22] : er[10])}};
    return p;
}

PageNumbers InhalationPageNumbers(const ExposureInputs& in, const ExposureResults& er,
                                  bool linked) {
    PageNumbers p;
    p["Inhalation Rate(m3/hr)"] = {{Plain(er[15])}};
    p["Exposure Duration (years) Chronic"] = {{Plain(er[14])}};
    p["Exposure Duration (days) Acute"] = {{Plain(1)}};
    p["BodyWeight (kg)"] = {{Plain(er[12])}};
    p["Frequency of Use (events/year) Chronic"] = {{Plain(er[13])}};
    p["Frequency of Use (events/day) Acute"] = {{Plain(1)}};
    p["LADD (mg/kg-day)"] = {{ChronicValue(in, er[0]), ChronicValue(in, er[6])}};
    p["LADC (mg/m3)"] = {{ChronicValue(in, er[1]), ChronicValue(in, er[7])}};
    p["ADR (mg/kg-day)"] = {{ResultValue(er[4]), ResultValue(er[10])}};
    // The peak concentration is shown once: in the Cp box below the table in linked mode, where
    // the table has no Cp row, and in the table's Cp row otherwise.
    if (linked) {
        p["Cp (mg/m3)"] = {{Plain(er[5])}};
    } else {
        p["ADD (mg/kg-day)"] = {{ChronicValue(in, er[2]), ChronicValue(in, er[8])}};
        p["ADC (mg/m3)"] = {{ChronicValue(in, er[3]), ChronicValue(in, er[9])}};
        p["Cp (mg/m3)"] = {{ResultValue(er[5]), ResultValue(er[11])}};
    }
    return p;
}

PageNumbers DermalPageNumbers(const ExposureInputs& in, const ExposureResults& er, bool linked) {
    PageNumbers p;
    p["Exposure Duration (years) chronic"] = {{Plain(er[23])}};
    p["Exposure Duration (days) acute"] = {{Plain(1)}};
    if (in.ScenarioName == "Bar Soap") {
        p["SA/BW Body (cm2/kg)"] = {{Plain(er[24])}};
        p["Frequency of Use - Body (events/year) chronic"] = {{Plain(er[26])}};
        p["Frequency of Use - Body (events/day) acute"] = {{Plain(1)}};
        p["SA/BW Hand (cm2/kg)"] = {{Plain(er[25])}};
        p["Frequency of Use - Hand (events/year) chronic"] = {{Plain(er[27])}};
        p["Frequency of Use - Hand (events/day) acute"] = {{Plain(2)}};
    } else {
        p["SA/BW (cm2/kg)"] = {{Plain(er[24])}};
        p["Frequency of Use (events/year) chronic"] = {{Plain(er[26])}};
        p["Frequency of Use (events/day) acute"] = {{Plain(1)}};
    }
    // The page shows no chronic dermal dose for the populations without chronic results.
    auto chronic = [&](double value) {
        return ShownValue{value, value == kNotApplicable || !HasChronicResults(in)};
    };
    p["LADD (mg/kg-day)"] = {{chronic(er[17]), chronic(er[20])}};
    p["ADR (mg/kg-day)"] = {{ResultValue(er[19]), ResultValue(er[22])}};
    if (!linked)
        p["ADD (mg/kg-day)"] = {{ResultValue(er[18]), ResultValue(er[21])}};
    return p;
}

bool IsShownNumber(const std::string& text) {
    return Squeezed(text) == "N/A" || ReadsAsNumber(text);
}

bool IsDoseMark(const std::string& text) {
    return text == "pot" || text == "abs";
}

// A page as drawn: its texts and its lines, in page units.
struct Drawing {
    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
};

// What a device recorded, in page units: boxes, origins and lines divided by the scale the page
// was drawn at.
Drawing InPageUnits(const TextRecorder& device, double scale) {
    Drawing page{device.Texts(), device.Lines()};
    auto inPage = [scale](const QRectF& r) {
        return QRectF(r.topLeft() / scale, r.size() / scale);
    };
    for (DrawnText& t : page.texts) {
        t.box = inPage(t.box);
        for (QRectF& word : t.words)
            word = inPage(word);
        t.origin /= scale;
    }
    for (DrawnLine& l : page.lines) {
        l.line = QLineF(l.line.p1() / scale, l.line.p2() / scale);
        l.width /= scale;
    }
    return page;
}

// The row label of a number: the nearest label ending left of it on its baseline.
const DrawnText* LabelOf(const std::vector<DrawnText>& texts, const DrawnText& number) {
    const DrawnText* label = nullptr;
    for (const DrawnText& t : texts) {
        if (IsShownNumber(t.text) || IsDoseMark(t.text) || Squeezed(t.text).empty())
            continue;
        if (std::abs(t.origin.y() - number.origin.y()) > 5 || t.box.left() > number.box.left())
            continue;
        if (!label || t.box.left() > label->box.left())
            label = &t;
    }
    return label;
}

std::string BoxText(const QRectF& r) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.1f,%.1f)-(%.1f,%.1f)", r.left(), r.top(), r.right(),
                  r.bottom());
    return text;
}

// The room a text keeps, in page units: from the ink of another text beside it (about half a
// blank), from the line above or below (descenders clear of the next line), and from a drawn
// line or box.
constexpr double kClearAcross = 2.0;
constexpr double kClearDown = 1.0;
constexpr double kClearOfLines = 0.5;

// Two texts are too close where the ink of a word of one comes within the clearance of the ink
// of a word of the other. A dose mark belongs to the word it follows and only must not touch it.
bool TooClose(const DrawnText& a, const DrawnText& b) {
    bool mark = IsDoseMark(a.text) || IsDoseMark(b.text);
    double across = mark ? 0 : kClearAcross;
    double down = mark ? 0 : kClearDown;
    for (const QRectF& x : a.words) {
        for (const QRectF& y : b.words) {
            if (x.adjusted(-across, -down, across, down).intersects(y))
                return true;
        }
    }
    return false;
}

// The ink a stroked line covers, with the clearance a text keeps from it.
QRectF LineArea(const DrawnLine& l) {
    double half = l.width / 2 + kClearOfLines;
    return QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-half, -half, half, half);
}

void CheckLayout(const Drawing& page, const std::string& name) {
    const QRectF frame(99, 29, 602, 501);
    ASSERT_FALSE(page.lines.empty()) << name << ": no line or box was drawn";
    for (size_t i = 0; i < page.texts.size(); ++i) {
        const DrawnText& a = page.texts[i];
        if (a.box.isEmpty())
            continue;
        EXPECT_TRUE(frame.contains(a.box))
            << name << ": \"" << a.text << "\" " << BoxText(a.box) << " leaves the frame";
        for (size_t j = i + 1; j < page.texts.size(); ++j) {
            const DrawnText& b = page.texts[j];
            if (TooClose(a, b))
                ADD_FAILURE() << name << ": \"" << a.text << "\" " << BoxText(a.box)
                              << " touches \"" << b.text << "\" " << BoxText(b.box);
        }
        for (const DrawnLine& l : page.lines) {
            for (const QRectF& word : a.words) {
                if (LineArea(l).intersects(word)) {
                    ADD_FAILURE() << name << ": \"" << a.text << "\" " << BoxText(word)
                                  << " is struck by the line " << BoxText(LineArea(l));
                    break;
                }
            }
        }
    }
}

void CheckNumbers(const std::vector<DrawnText>& texts, PageNumbers expected,
                  const std::string& page) {
    // The rows by label and their numbers, top to bottom, left to right.
    std::map<const DrawnText*, std::vector<const DrawnText*>> rows;
    for (const DrawnText& t : texts) {
        if (!IsShownNumber(t.text))
            continue;
        const DrawnText* label = LabelOf(texts, t);
        if (!label) {
            ADD_FAILURE() << page << ": the number " << t.text << " has no label";
            continue;
        }
        rows[label].push_back(&t);
    }
    std::vector<const DrawnText*> labels;
    for (const auto& [label, numbers] : rows)
        labels.push_back(label);
    std::sort(labels.begin(), labels.end(),
              [](const DrawnText* a, const DrawnText* b) { return a->origin.y() < b->origin.y(); });
    std::map<std::string, size_t> seen;
    for (const DrawnText* label : labels) {
        std::vector<const DrawnText*>& numbers = rows[label];
        std::sort(numbers.begin(), numbers.end(), [](const DrawnText* a, const DrawnText* b) {
            return a->box.left() < b->box.left();
        });
        std::string key = Squeezed(label->text);
        size_t occurrence = seen[key]++;
        auto it = expected.find(key);
        if (it == expected.end() || occurrence >= it->second.size()) {
            ADD_FAILURE() << page << ": \"" << key << "\" shows a number no value explains";
            continue;
        }
        const std::vector<ShownValue>& values = it->second[occurrence];
        ASSERT_EQ(numbers.size(), values.size()) << page << ": " << key;
        for (size_t k = 0; k < values.size(); ++k)
            EXPECT_EQ(CompareShown(numbers[k]->text, values[k]), "") << page << ": " << key;
    }
    for (const auto& [key, occurrences] : expected)
        EXPECT_EQ(seen[key], occurrences.size()) << page << ": \"" << key << "\" not shown";
}

// The identity at the full width of its fields, and numbers at their longest: every number
// the pages show from the inputs, and every result that has one, with a three-digit exponent.
void MakeEverythingLong(ExposureInputs& in, ExposureResults& er) {
    in.IdNumber = "P-2014-00123456789,12345678,90";
    in.ProductName = "Exterior latex house paint WMB";
    in.ChemicalName = "Methylchloroisothiazolinone.";
    constexpr double kLong = -1.23456e-100;
    for (double* value : {&in.MOLECWEIGHT,
                          &in.VAPORPRESS,
                          &in.WeightFractionMedian,
                          &in.WeightFraction90,
                          &in.MassUsedCentral,
                          &in.MassUsedHighEnd,
                          &in.DurationCentral,
                          &in.DurationHighEnd,
                          &in.AIREXRATE,
                          &in.INHALRATEDURINGUSE,
                          &in.INHALRATEAFTERUSE,
                          &in.ZONE1VOL,
                          &in.HOUSEVOL,
                          &in.FRACTAEROSOL,
                          &in.AmountOnSkin,
                          &in.PermeabilityCoefficient,
                          &in.DermalEventDuration,
                          &in.FormulationDensity,
                          &in.Dilution,
                          &in.YEARSOFUSE})
        *value = kLong;
    // A Kow is shown only when it is above 0.
    in.KowValue = 1.23456e+100;
    for (double& value : er.values) {
        if (value != kNotApplicable)
            value = kLong;
    }
}

struct LayoutCase {
    ProductChoice product;
    bool everythingLong = false;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.product.name << ", " << c.product.doseType << ", age group " << c.product.ageGroup
         << (c.everythingLong ? ", longest texts" : "");
}

std::string CaseName(const LayoutCase& c) {
    std::string name;
    for (char ch : std::string(c.product.name) + c.product.doseType +
                       std::to_string(c.product.ageGroup) + (c.everythingLong ? "Long" : "")) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    }
    return name;
}

const char* ModeName(int runMode) {
    return runMode == kRunLinked       ? "linked"
           : runMode == kRunChemicalId ? "chemical id"
                                       : "stand-alone";
}

struct Page {
    forms::TButton* button;
    bool shown;
    PageNumbers numbers;
    const char* name;
    std::vector<std::string> marked;  // the dose rows whose label carries the dose mark
    std::string mark;
};

// Each dose row that carries the dose mark has it right after the dose, a little below the
// label's baseline and on no other row: a mark that is lost or slips to the next row shows.
void CheckMarks(const std::vector<DrawnText>& texts, const Page& page) {
    for (const std::string& dose : page.marked) {
        size_t rows = 0;
        for (const DrawnText& label : texts) {
            if (label.words.empty() || label.text.substr(0, label.text.find(' ')) != dose)
                continue;
            ++rows;
            const QRectF& word = label.words[0];
            bool found = std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) {
                double below = t.origin.y() - label.origin.y();
                return t.text == page.mark && std::abs(t.box.left() - word.right()) <= 6 &&
                       below >= 0 && below <= 6;
            });
            EXPECT_TRUE(found) << page.name << ": \"" << label.text << "\" has no \"" << page.mark
                               << "\" after its dose";
        }
        EXPECT_GE(rows, 1u) << page.name << ": no row for " << dose;
    }
}

std::vector<Page> PagesOf(KIVWindow* window, const ExposureInputs& in, const ExposureResults& er,
                          bool linked) {
    // Every dose carries its mark in every start, as the legends and the documents name them.
    std::vector<std::string> inhalationMarked = {"LADD", "LADC", "ADR", "Cp"};
    if (!linked) {
        inhalationMarked.push_back("ADD");
        inhalationMarked.push_back("ADC");
    }
    return {{window->InputsButton(), true, InputsPageNumbers(in, er), "inputs", {}, ""},
            {window->InhalationButton(), in.ScenarioClass != 0,
             InhalationPageNumbers(in, er, linked), "inhalation", inhalationMarked, "pot"},
            {window->DermalButton(),
             in.ScenarioClass != 1,
             DermalPageNumbers(in, er, linked),
             "dermal",
             linked ? std::vector<std::string>{"LADD", "ADR"}
                    : std::vector<std::string>{"LADD", "ADD", "ADR"},
             in.DoseType == "Potential" ? "pot" : "abs"}};
}

// The pages as the window shows them, each after a click on its button.
void CheckScreen(KIVWindow* window, const std::vector<Page>& pages, const std::string& trace) {
    for (const Page& page : pages) {
        if (!page.shown)
            continue;
        SCOPED_TRACE(trace + ", " + page.name + " page on screen");
        Click(page.button);
        TextRecorder screen(kResultPageWidth, kResultPageHeight, 96);
        window->Results()->render(&screen);
        ASSERT_FALSE(screen.Texts().empty());
        Drawing drawn = InPageUnits(screen, 1.0);
        CheckLayout(drawn, page.name);
        CheckNumbers(drawn.texts, page.numbers, page.name);
        CheckMarks(drawn.texts, page);
    }
}

// The printout drawn as the printer draws it: US letter at 600 dpi, the pages scaled onto it.
void CheckPrintout(const std::vector<Page>& pages, const std::string& trace) {
    RefreshDisplayTexts();
    ResultPageSource source{*CaseInputs, *CaseResults, consumer::Display, RunMode, 2};
    const int width = 5100, height = 6600, dpi = 600;
    double scale = std::min(double(width) / kResultPageWidth, double(height) / kResultPageHeight);
    for (int number = 1; number <= 3; ++number) {
        const Page& page = pages[number - 1];
        if (!page.shown)
            continue;
        SCOPED_TRACE(trace + ", " + page.name + " page printed");
        TextRecorder paper(width, height, dpi);
        QPainter painter(&paper);
        DrawPrintedPage(painter, number, QRectF(0, 0, width, height), dpi, source, "");
        painter.end();
        Drawing drawn = InPageUnits(paper, scale);
        CheckLayout(drawn, page.name);
        CheckNumbers(drawn.texts, page.numbers, page.name);
        CheckMarks(drawn.texts, page);
    }
}

// A word of the printed PDF as pdftotext reads it back, in page units.
struct PdfWord {
    std::string text;
    QRectF box;
};

// The words of each page of a PDF, mapped from points into the pages' own units through the
// printable area the printer gives and the scale the printout uses.
std::vector<std::vector<PdfWord>> ReadPdfPages(const std::string& pdf) {
    std::unique_ptr<print::PrintJob> job = print::PrintJob::ToPdf(pdf + ".probe", "probe");
    QRectF area = job->PageRect();
    double perPoint = job->Resolution() / 72.0;
    double scale = std::min(area.width() / kResultPageWidth, area.height() / kResultPageHeight);
    std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' -");
    std::vector<std::vector<PdfWord>> pages;
    QRegularExpression page("<page "), word(
                                           "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                           "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (const QString& chunk : QString::fromStdString(html).split(page).mid(1)) {
        std::vector<PdfWord> words;
        for (const QRegularExpressionMatch& m : word.globalMatch(chunk)) {
            auto at = [&](int i, double origin) {
                return (m.captured(i).toDouble() * perPoint - origin) / scale;
            };
            QRectF box(QPointF(at(1, area.left()), at(2, area.top())),
                       QPointF(at(3, area.left()), at(4, area.top())));
            words.push_back({m.captured(5).replace("&amp;", "&").toStdString(), box});
        }
        pages.push_back(words);
    }
    return pages;
}

// The printout as the user makes it (Print, "Print to File (PDF)"), read back: every word
// inside the page frame, no word over another, and every number of the page among the words.
void CheckPrintedPdf(KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder,
                     const std::vector<Page>& pages, const std::string& trace) {
    std::string pdf = folder.Data() + "printout.pdf";
    ui.AnswerNextPrintDialogToFile(pdf);
    frame.Command(23)->trigger();
    std::vector<std::vector<PdfWord>> printed = ReadPdfPages(pdf);
    ASSERT_EQ(printed.size(), 4u) << trace;
    const QRectF frameBox(99, 29, 602, 501);
    for (int number = 1; number <= 3; ++number) {
        const Page& page = pages[number - 1];
        const std::vector<PdfWord>& words = printed[number - 1];
        SCOPED_TRACE(trace + ", " + page.name + " page in the PDF");
        if (!page.shown) {
            EXPECT_TRUE(words.empty());
            continue;
        }
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_TRUE(frameBox.contains(words[i].box))
                << "\"" << words[i].text << "\" " << BoxText(words[i].box);
            // pdftotext's boxes are a font's full height: lines one cell apart may just meet.
            for (size_t j = i + 1; j < words.size(); ++j) {
                QRectF both = words[i].box.intersected(words[j].box);
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                    << "\"" << words[i].text << "\" " << BoxText(words[i].box) << " over \""
                    << words[j].text << "\" " << BoxText(words[j].box);
            }
        }
        for (const auto& [label, rows] : page.numbers) {
            for (const auto& row : rows) {
                for (const ShownValue& value : row) {
                    bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
                        return CompareShown(w.text, value).empty();
                    });
                    EXPECT_TRUE(found) << label << ": " << value.number << " not in the PDF";
                }
            }
        }
    }
}

// A chronic value and the acute value below it, which stand in one column: starting at one x
// (left) or ending at one x.
struct AcutePair {
    int page;  // 0 inputs, 1 inhalation, 2 dermal
    const char* chronic;
    const char* acute;
    bool left;
};

// The value drawn after a label on its baseline: the nearest text right of it.
const DrawnText* ValueAfter(const std::vector<DrawnText>& texts, const std::string& label) {
    const DrawnText* labelText = nullptr;
    for (const DrawnText& text : texts) {
        if (text.text == label)
            labelText = &text;
    }
    if (!labelText)
        return nullptr;
    const DrawnText* value = nullptr;
    for (const DrawnText& text : texts) {
        if (std::abs(text.origin.y() - labelText->origin.y()) < 0.5 &&
            text.origin.x() > labelText->box.right() &&
            (!value || text.origin.x() < value->origin.x()))
            value = &text;
    }
    return value;
}

// The word after a label's words on one line of a PDF page.
const PdfWord* PdfValueAfter(const std::vector<PdfWord>& words, const std::string& label) {
    QStringList parts = QString::fromStdString(label).split(' ', Qt::SkipEmptyParts);
    for (size_t i = 0; i + parts.size() <= words.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < parts.size() && match; ++k) {
            const PdfWord& word = words[i + static_cast<size_t>(k)];
            match = word.text == parts[k].toStdString() &&
                    std::abs(word.box.top() - words[i].box.top()) < 1;
        }
        if (!match)
            continue;
        const PdfWord& last = words[i + static_cast<size_t>(parts.size()) - 1];
        const PdfWord* value = nullptr;
        for (const PdfWord& word : words) {
            if (std::abs(word.box.top() - last.box.top()) < 1 &&
                word.box.left() > last.box.right() &&
                (!value || word.box.left() < value->box.left()))
                value = &word;
        }
        return value;
    }
    return nullptr;
}

void CheckAcuteColumns(KIVFrame& frame, forms::ScriptedUi& ui, const KivFolder& folder,
                       const std::vector<AcutePair>& pairs) {
    KIVWindow* window = frame.Client();
    forms::TButton* buttons[] = {window->InputsButton(), window->InhalationButton(),
                                 window->DermalButton()};
    std::string pdf = folder.Data() + "acute.pdf";
    ui.AnswerNextPrintDialogToFile(pdf);
    frame.Command(23)->trigger();
    std::vector<std::vector<PdfWord>> printed = ReadPdfPages(pdf);
    ASSERT_EQ(printed.size(), 4u);
    for (const AcutePair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.chronic) + " / " + pair.acute);
        Click(buttons[pair.page]);
        TextRecorder screen(kResultPageWidth, kResultPageHeight, 96);
        window->Results()->render(&screen);
        const DrawnText* chronic = ValueAfter(screen.Texts(), pair.chronic);
        const DrawnText* acute = ValueAfter(screen.Texts(), pair.acute);
        ASSERT_NE(chronic, nullptr);
        ASSERT_NE(acute, nullptr) << "no value of its own after the acute label";
        // Hands are used twice a day, the body once.
        EXPECT_EQ(acute->text,
                  std::string(pair.acute).find("Hand") != std::string::npos ? "2" : "1");
        // Left: the values start at one x; right: their ink ends within a digit's side bearing.
        if (pair.left)
            EXPECT_NEAR(acute->origin.x(), chronic->origin.x(), 0.01) << "on screen";
        else
            EXPECT_NEAR(acute->box.right(), chronic->box.right(), 1.5) << "on screen";
        const PdfWord* printedChronic = PdfValueAfter(printed[pair.page], pair.chronic);
        const PdfWord* printedAcute = PdfValueAfter(printed[pair.page], pair.acute);
        ASSERT_NE(printedChronic, nullptr);
        ASSERT_NE(printedAcute, nullptr);
        if (pair.left)
            EXPECT_NEAR(printedAcute->box.left(), printedChronic->box.left(), 0.3) << "printed";
        else
            EXPECT_NEAR(printedAcute->box.right(), printedChronic->box.right(), 0.3) << "printed";
    }
}

// The acute values stand in the column of the chronic ones, on screen and in the printout.
TEST(ResultColumns, AcuteValuesStandInTheColumnOfTheChronicOnes) {
    {
        KivFolder folder;
        forms::ScriptedUi ui;
        KIVFrame frame;
        RunProductCase(frame, folder, ui, {"Latex Paint", 2, "appliedsurfacepaint", 2});
        ASSERT_TRUE(ResultsReady);
        CheckAcuteColumns(
            frame, ui, folder,
            {{0, "Frequency of Use (events/yr) Chronic", "Frequency of Use (events/day) acute",
              false},
             {0, "Exposure Duration (chronic) years", "Exposure Duration (acute) days", true},
             {1, "Exposure Duration (years) Chronic", "Exposure Duration (days) Acute", true},
             {1, "Frequency of Use (events/year) Chronic", "Frequency of Use (events/day) Acute",
              true},
             {2, "Exposure Duration (years) chronic", "Exposure Duration (days) acute", false},
             {2, "Frequency of Use (events/year) chronic", "Frequency of Use (events/day) acute",
              false}});
    }
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    RunProductCase(frame, folder, ui, {"Bar Soap", 7, "contactskin", 0});
    ASSERT_TRUE(ResultsReady);
    CheckAcuteColumns(frame, ui, folder,
                      {{0, "Frequency of Use - Body (events/yr) Chronic",
                        "Frequency of use - Body (events/day) acute", false},
                       {0, "Frequency of Use - Hands (events/yr) Chronic",
                        "Frequency of use - Hands (events/day) acute", false},
                       {2, "Frequency of Use - Body (events/year) chronic",
                        "Frequency of Use - Body (events/day) acute", false},
                       {2, "Frequency of Use - Hand (events/year) chronic",
                        "Frequency of Use - Hand (events/day) acute", false}});
}

class ResultLayout : public ::testing::TestWithParam<LayoutCase> {};

// One run of the product, shown and printed as each run mode draws it.
TEST_P(ResultLayout, PagesAndPrintoutShowTheCaseWithoutOverprinting) {
    const LayoutCase& c = GetParam();
    KivFolder folder;
    forms::ScriptedUi ui;
    KIVFrame frame;
    RunProductCase(frame, folder, ui, c.product);
    ASSERT_TRUE(ResultsReady) << c.product.name;
    if (c.everythingLong) {
        MakeEverythingLong(*CaseInputs, *CaseResults);
        frame.Client()->TakeResultsAsRun();
    }
    const ExposureInputs& in = *CaseInputs;
    const ExposureResults& er = *CaseResults;
    KIVWindow* window = frame.Client();
    // The run mode only changes what the pages draw; the run itself is the stand-alone one.
    for (int runMode : {kRunStandAlone, kRunChemicalId, kRunLinked}) {
        RunMode = runMode;
        // Output to the screen again: the printout of the mode before left the printer's fonts.
        frame.Command(22)->trigger();
        Settle();
        std::string trace = std::string(c.product.name) + ", " + ModeName(runMode);
        std::vector<Page> pages = PagesOf(window, in, er, runMode == kRunLinked);
        CheckScreen(window, pages, trace);
        CheckPrintout(pages, trace);
        CheckPrintedPdf(frame, ui, folder, pages, trace);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachProductAgeGroupAndDose, ResultLayout,
    ::testing::Values(LayoutCase{{"General Purpose Cleaner", 1, "appliedsurfacecleaner", 2}},
                      LayoutCase{{"Latex Paint", 2, "appliedsurfacepaint", 2}},
                      LayoutCase{{"Latex Paint", 2, "appliedsurfacepaint", 2, 3}},
                      LayoutCase{{"Fabric Protector", 3, "sprayedsurface", 1}},
                      LayoutCase{{"Aerosol Paint", 4, "sprayedsurface", 1, 4}},
                      LayoutCase{{"Laundry Detergent", 5, "addedwater", 2, 1, "Absorbed"}},
                      LayoutCase{{"Solid Air Freshener", 6, "placedenvironment", 1}},
                      LayoutCase{{"Bar Soap", 7, "contactskin", 0}},
                      LayoutCase{{"Bar Soap", 7, "contactskin", 0, 5, "Absorbed"}},
                      LayoutCase{{"Used Motor Oil", 8, "contactskin", 0, 1, "Absorbed"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return CaseName(param.param); });

INSTANTIATE_TEST_SUITE_P(
    LongestTexts, ResultLayout,
    ::testing::Values(LayoutCase{{"Laundry Detergent", 5, "addedwater", 2, 7, "Absorbed"}, true},
                      LayoutCase{{"Bar Soap", 7, "contactskin", 0, 1, "Absorbed"}, true},
                      LayoutCase{{"Aerosol Paint", 4, "sprayedsurface", 1}, true},
                      LayoutCase{{"Latex Paint", 2, "appliedsurfacepaint", 2}, true}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return CaseName(param.param); });

}  // namespace
