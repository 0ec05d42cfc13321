// GeneralEdit, the General tab: up to three conditions "Par k, relation,
// value" joined by AND, OR or AND NOT select items, which are listed (Report
// only) or changed (one parameter set to a value, or the text of text items
// replaced; Par1 = 999 deletes them). Comparisons allow a margin, because
// SCORE shows many parameters rounded to two decimals while the file holds more.
#pragma once

#include "edits.h"

#include <array>
#include <string>
#include <vector>

namespace kiv::editor {

// The tab's fields as typed, and the lists as clicked.
struct GeneralFields {
    bool change = true;  // "Change" rather than "Report only, do not change"
    std::string margin = ".001";
    std::array<std::string, 5> par{"", "1", "---", "---", "---"};    // txtp1 .. txtp4
    std::array<std::string, 5> value{"", "1", "---", "---", "---"};  // txtv1 .. txtv4
    GeneralRelations lists;
    std::string compare;  // txtGeneralEdit: an item's text (code 16) or a symbol library (code 9)
};
GeneralFields generalFields(forms::Form& panel, const GeneralRelations& relations);

// The name of the symbol library that a symbol number falls in: LIBRA for 0 .. 9,
// LIBRB for 10 .. 19, ..., LIBSA for 260 .. 269.
std::string setSymbolLibe(float symbol);

// The description of the query, written under the first file's path.
std::vector<std::string> generalHeader(const GeneralFields& fields);

// The query over the items of the table (those there when it starts): a line
// for each selected item, which Change mode changes first (fileChangeCount + 1 each).
void generalEdit(music::ItemTable& table, const GeneralFields& fields, std::vector<std::string>& report,
                 RunCounters& counters);

// GeneralEdit as updateFile hands the General tab over to it.
void GeneralEdit(EditPass& pass);

}  // namespace kiv::editor
