// The finder's panel frmKivFind as data: the criteria tabs, the Named and
// Look-in fields, the date filter, the drive buttons, the result columns, the
// buttons and the menus.
#pragma once

#include "platform/forms/form_def.h"

#include <array>
#include <string_view>

namespace kivfind {

// The tabs of SSTab1, in order.
inline constexpr std::array<std::string_view, 7> kTabs{"All", "Text", "Font", "Number", "Symbol", "Library", "Par1"};
// The result columns: list, sort button and caption, in the order of the table.
struct ResultColumn {
    std::string_view list, button, caption;
};
inline constexpr std::array<ResultColumn, 7> kColumns{{
    {"List1", "cmdSortName", "Name"},
    {"List2", "cmdSortSize", "Size"},
    {"List3", "cmdSortItems", "Items"},
    {"List4", "cmdSortDate", "Date/time"},
    {"List5", "cmdSortLicense", "License"},
    {"List6", "cmdSortOccurs", "Occurs"},
    {"List7", "cmdSortPath", "Path"},
}};

kiv::forms::FormDef kivFindForm();

}  // namespace kivfind
