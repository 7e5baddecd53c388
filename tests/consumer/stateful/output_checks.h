// What the program shows, prints, documents and sends back, held to the doses the test works
// from the case's own inputs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "consumer/pages/main_window.h"
#include "tests/consumer/pages/shown_values.h"
#include "tests/consumer/stateful/case_row.h"

namespace consumer_stateful {

// The dermal result page of the window (after a click on its button) against the run's doses;
// empty when they agree or the case has no dermal results.
std::string ShownDoseFault(consumer::KIVWindow& window, const CaseRow& run);
// The inhalation results as the pages should show them, and the rows that hold them.
struct InhalationShown {
    consumer_test::ShownValue ladd, ladc, add, adc, adr, cp;
    consumer_test::ShownValue laddAt, ladcAt, addAt, adcAt, acuteAt;
};
struct InhalationLine {
    std::string head;  // the row's label, blanks squeezed
    std::string name;
    consumer_test::ShownValue value, time;
    bool always;  // every mode shows the row (the linked page has no daily averages)
};
std::vector<InhalationLine> InhalationLines(const InhalationShown& shown);

// The inhalation result page of the window (after a click on its button) against the worked
// results; empty when they agree or the case has no inhalation results.
std::string ShownInhalationFault(consumer::KIVWindow& window, const InhalationShown& expected);
// The printout's inhalation page read back with pdftotext.
std::string PrintedInhalationFault(const std::string& pdf, const InhalationShown& expected);
// The result document's inhalation estimates read back with wpd2text.
std::string DocumentedInhalationFault(const std::string& path, const InhalationShown& expected);
// The printout's dermal page read back with pdftotext.
std::string PrintedDoseFault(const std::string& pdf, const CaseRow& run);
// The result document read back with wpd2text.
std::string DocumentedDoseFault(const std::string& path, const CaseRow& run);
// nyrout.txt: results only with the inputs they belong to (the stored row), the person's typed
// values, and the hands value sent for a product without hands.
std::string AnswerFileFault(const std::string& text, const std::optional<CaseRow>& stored,
                            const std::map<int, double>& typed, double sentHands);

}  // namespace consumer_stateful
