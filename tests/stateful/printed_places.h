// A printed result page read back as a person reads it: the release its first line names, and
// each value at its place, in the column under its heading, on the row its label starts, below
// its table's title (and below the line of its group, the percentile site of a category).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stateful {

struct PrintedPlace {
    std::string title;   // the line the table stands under
    std::string group;   // a line between the title and the row ("" when none)
    std::string row;     // the label the row starts with
    std::string column;  // the heading of the value's column
};

// Where a result page's field is printed; none for a field the test does not read there.
std::optional<PrintedPlace> PrintedPlaceOf(const std::string& page, const std::string& field);

class PrintedPage {
  public:
    // The first page of the words with their boxes as `pdftotext -bbox` gives them.
    explicit PrintedPage(const std::string& bbox);

    // The words of the page's first line, a blank apart.
    std::string FirstLine() const;
    // The value's text at the place; none when the title, the group, the heading or the row is
    // missing or the cell under the heading is empty on the row.
    std::optional<std::string> At(const PrintedPlace& place) const;

  private:
    struct Word {
        std::string text;
        double left, right;
    };
    struct Line {
        double top, height;
        std::vector<Word> words;
    };
    // The first line from `from` on that starts with the text (or holds it anywhere), and the
    // index of the text's first word.
    std::optional<std::pair<size_t, size_t>> Find(size_t from, const std::string& text,
                                                  bool anywhere) const;
    std::vector<Line> lines_;
    double width_ = 0;
};

}  // namespace stateful
