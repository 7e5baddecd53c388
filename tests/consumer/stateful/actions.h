// What a person does with the consumer program, as plain data: a sequence of these is generated,
// shrunk, printed and replayed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace consumer_stateful {

enum class Kind {
    StartNew,         // stand-alone: the start screen's "Begin New KIV Run"
    StartOpen,        // stand-alone: "Open Existing KIV File", table a, case b of its list
    StartLinked,      // from the main program: request a (see Requests())
    StartPirat,       // the same with "nyr pirat"
    StartChemical,    // with a chemical id: id a of the chemical table
    TypeId,           // the Introduction page's id: text
    TypeProduct,      // the Introduction page's product name: text
    ChooseProduct,    // the Scenario page's product radio a (see ProductRadios()); for User
                      // Defined the category a / 9 % 6 of its dialog, potential dose
    TypeNumber,       // page button a, number edit b, the text typed and left with Tab
    GoToPage,         // page button a
    WeightFractions,  // the Scenario page's weight-fraction list: line a (a multiple of 4 cancels)
    Submit,           // Run Model > Submit Data; a save dialog answered with table a (0 cancels)
    ReturnToInputs,   // the "Return to Input Screen" button
    Print,            // Output > Printer, to a PDF file
    Document,         // Output > Document; the dialog answered with document a (0 cancels)
    ExitMenu,         // File > Exit; a save dialog answered with table a (0 cancels)
    CloseBox,         // the window's close box; a save dialog answered with table a
    ChooseLocation,   // an activity-pattern list: Day of Use (a even) or Day After Use, hour
                      // a / 2 % 24 + 1, moved with the key of text ("Down", "Up"); "room" or
                      // "start" takes the Day of Use page's room or start list instead
};

// b of every action answers the questions it raises: bit k No for the k-th (else Yes).
struct Action {
    Kind kind = Kind::StartNew;
    int a = 0;
    int b = 0;
    std::string text;
};

bool StartsProgram(Kind kind);
bool EndsProgram(Kind kind);

// The action as the C++ initializer a fixed replay case holds.
std::string ReplayText(const Action& action);
std::string ReplayText(const std::vector<Action>& actions);
inline std::ostream& operator<<(std::ostream& out, const Action& action) {
    return out << ReplayText(action);
}

// The main program's requests a linked start may get.
struct Request {
    int scenario;
    double years;
    int population;  // 0 adult, 2 a child of 6 to 10
    const char* product;
};
const std::vector<Request>& Requests();

// The Scenario page's product radios, and the number edits of each page button.
const std::vector<int>& ProductRadios();
struct NumberField {
    int page;  // page button: 103 inhalation, 104 dermal, 105 day of use
    int edit;
};
const std::vector<NumberField>& NumberFields();
// Texts a person types into a number edit: numbers, and texts that read as none.
const std::vector<std::string>& TypedTexts();
// Ids typed on the Introduction page, some with characters a table cannot hold.
const std::vector<std::string>& TypedIds();

}  // namespace consumer_stateful
