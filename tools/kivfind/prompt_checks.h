// The checks behind the finder's input boxes: what an answer puts into its
// field and which information boxes it brings, in order. The panel shows the
// messages and sets the field; nothing here touches the panel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivfind {

struct Checked {
    std::string field;                  // what the field holds afterwards
    std::vector<std::string> messages;  // the information boxes, in order
};

// The Named prompt: the name masks that the answer stands for.
struct NamedAnswer {
    std::string field;
    std::vector<std::string> masks;
    std::vector<std::string> messages;
};
NamedAnswer namedAnswer(std::string_view answer);

Checked searchStringAnswer(std::string_view answer);
Checked fontAnswer(std::string_view answer);
// The number fields: "#0.000" with the regional decimal symbol.
Checked numberAnswer(std::string_view answer, char decimalSymbol);
Checked symbolAnswer(std::string_view answer);
Checked libraryAnswer(std::string_view answer);
Checked par1Answer(std::string_view answer);
Checked parNumberAnswer(std::string_view answer);
Checked parValueAnswer(std::string_view answer, char decimalSymbol);
Checked marginAnswer(std::string_view answer, char decimalSymbol);
// The clipboard's text without line feeds, carriage returns and tabs.
std::string pastedText(std::string_view clipboard);

// The date fields: lower or upper bound, entered day first (optDDMM) or month first.
struct DateEntry {
    std::string separator;
    bool dayFirstEntry = true;   // optDDMM is selected
    bool systemDayFirst = true;  // the system's date order begins with the day
};
std::string lowerDateDefault(const std::string& separator);
std::string upperDateDefault(const std::string& separator, bool systemDayFirst);
Checked dateAnswer(std::string_view answer, bool lower, const DateEntry& entry);
// Day and month exchanged: characters 4-5, separator, 1-2, separator, 7-10.
std::string swappedDayMonth(std::string_view field, const std::string& separator);
// The N of the "During previous" modes: 1 to `most`.
Checked countAnswer(std::string_view answer, int most, char decimalSymbol);

// IsDigits: only "0" to "9", and true for the empty text.
bool IsDigits(std::string_view text);

}  // namespace kivfind
