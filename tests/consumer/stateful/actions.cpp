// The actions of a person as plain data, and how a replay case writes them.
#include "tests/consumer/stateful/actions.h"

#include <sstream>

namespace consumer_stateful {
namespace {

// Writes the enumerator's own name so that the replay text compiles back to the same Kind. A new
// Kind needs a case here, or it prints as "?".
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::StartNew:
            return "StartNew";
        case Kind::StartOpen:
            return "StartOpen";
        case Kind::StartLinked:
            return "StartLinked";
        case Kind::StartPirat:
            return "StartPirat";
        case Kind::StartChemical:
            return "StartChemical";
        case Kind::TypeId:
            return "TypeId";
        case Kind::TypeProduct:
            return "TypeProduct";
        case Kind::ChooseProduct:
            return "ChooseProduct";
        case Kind::TypeNumber:
            return "TypeNumber";
        case Kind::GoToPage:
            return "GoToPage";
        case Kind::WeightFractions:
            return "WeightFractions";
        case Kind::Submit:
            return "Submit";
        case Kind::ReturnToInputs:
            return "ReturnToInputs";
        case Kind::Print:
            return "Print";
        case Kind::Document:
            return "Document";
        case Kind::ExitMenu:
            return "ExitMenu";
        case Kind::CloseBox:
            return "CloseBox";
        case Kind::ChooseLocation:
            return "ChooseLocation";
    }
    return "?";
}

// A C++ string literal of the text, bytes outside plain ASCII as octal escapes.
std::string Literal(const std::string& text) {
    std::ostringstream out;
    out << '"';
    // Quotes and backslashes are escaped, and printable ASCII is kept. Every other byte becomes
    // exactly three octal digits, so a digit that follows cannot join the escape: a newline byte
    // 10 gives \012.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (c >= 32 && c < 127)
            out << c;
        else
            out << '\\' << ((c >> 6) & 7) << ((c >> 3) & 7) << (c & 7);
    }
    out << '"';
    return out.str();
}

}  // namespace

// Only the five Start kinds begin a program.
bool StartsProgram(Kind kind) {
    return kind == Kind::StartNew || kind == Kind::StartOpen || kind == Kind::StartLinked ||
           kind == Kind::StartPirat || kind == Kind::StartChemical;
}

// Only the menu exit and the close box end a program.
bool EndsProgram(Kind kind) {
    return kind == Kind::ExitMenu || kind == Kind::CloseBox;
}

// For example, a TypeNumber on button 103 with b 0 and text 2.5 gives {Kind::TypeNumber, 103, 0,
// "2.5"}.
std::string ReplayText(const Action& action) {
    std::ostringstream out;
    out << "{Kind::" << KindName(action.kind) << ", " << action.a << ", " << action.b << ", "
        << Literal(action.text) << "}";
    return out.str();
}

// Each action goes on its own indented line with a trailing comma; an empty sequence gives an
// empty braced list.
std::string ReplayText(const std::vector<Action>& actions) {
    std::string text = "{\n";
    for (const Action& action : actions)
        text += "    " + ReplayText(action) + ",\n";
    return text + "}";
}

// The list is built once, on the first call, and a linked start's a indexes it.
const std::vector<Request>& Requests() {
    static const std::vector<Request> requests = {
        {1, 25, 0, "General Purpose Cleaner"},
        {1, 12, 0, "General Purpose Cleaner"},
        {2, 9, 0, "Interior latex"},
        {7, 15, 0, "Hand soap"},
        {5, 7.0001, 0, "Washing powder"},
        {2, 12, 2, "Interior latex"},
        {3, 5, 0, "Fabric spray"},
        {8, 3, 2, "Motor oil"},
    };
    return requests;
}

// The nine radios in the order a ChooseProduct's a indexes.
const std::vector<int>& ProductRadios() {
    static const std::vector<int> radios = {118, 119, 111, 112, 113, 117, 114, 115, 116};
    return radios;
}

// Edit numbers repeat across page buttons: 120, 121 and 132 sit under both 103 and 104, so a field
// is known only by the pair.
const std::vector<NumberField>& NumberFields() {
    static const std::vector<NumberField> fields = {
        {103, 120}, {103, 121}, {103, 122}, {103, 123}, {103, 124}, {103, 204}, {103, 125},
        {103, 127}, {103, 128}, {103, 126}, {103, 132}, {104, 135}, {104, 201}, {104, 138},
        {104, 200}, {104, 132}, {104, 136}, {104, 137}, {104, 319}, {104, 320}, {104, 318},
        {104, 120}, {104, 121}, {105, 130}, {105, 129},
    };
    return fields;
}

// Valid numbers, including zero and negatives, are mixed with texts the edits refuse, such as
// "2,5", "1e" and "2.5.1".
const std::vector<std::string>& TypedTexts() {
    static const std::vector<std::string> texts = {
        "12",  "25", "7.0001", "0.0004", "0.0007", "104", "12.26", "2.5", "1",
        "0.5", "75", "60",     "3",      "0",      "-4",  "2,5",   "1e",  "2.5.1",
    };
    return texts;
}

// The ids include an empty one, one with a comma, one of 30 characters and one with non-ASCII
// bytes, which Literal writes as octal escapes.
const std::vector<std::string>& TypedIds() {
    static const std::vector<std::string> ids = {
        "P-01-0001",
        "P-01-0002",
        "DEMO-0001,1",
        "",
        "A123456789B123456789C123456789",
        "\xce\xa9mega-\xe2\x82\xac",
    };
    return ids;
}

}  // namespace consumer_stateful
