// Fuzz target: a text case file of the consumer model (one value a line), as Open reads it.
// Every number the reader takes from the file is a finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "consumer/data/case_fields.h"
#include "consumer/data/case_table.h"
#include "consumer/model/case_records.h"
#include "platform/forms/ui_service.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static forms::ScriptedUi ui;  // the reader's messages are answered, never shown
    ui.ClearShown();
    const std::string path = fuzz::WriteInput("case.cmi", fuzz::AsText(data, size));
    consumer::ExposureInputs in;
    consumer::ExposureResults results;
    consumer::OpenCaseFile(path, in, results);
    for (const consumer::CaseField& field : consumer::CaseFields()) {
        if (field.kind == consumer::CaseField::Kind::Number && !std::isfinite(in.*field.number))
            std::abort();
        if (field.kind == consumer::CaseField::Kind::Result &&
            !std::isfinite(results[field.result]))
            std::abort();
    }
    return 0;
}
