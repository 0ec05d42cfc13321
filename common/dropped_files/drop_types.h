// What a dropped file must be for the type a caller asks for, and what names
// it in the names file; the order of the names; the view of the names file.
// The drop handler KIVOLE.EXE uses these, and so may every program that checks
// files it was handed.
#pragma once

#include "common/launch/help_and_engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::dropped {

struct DropType {
    std::string_view code;                   // "MUS", "EPS", "SIB", "XML", "ANY"
    bool (*accepts)(std::string_view path);  // nullptr: every existing file is accepted
    bool shortName;                          // the names file gets ShortPath of the name, else the name as dropped
    bool listsRejected;                      // the rejected names are shown by name
};

// The type of that code (exact case); nullptr for any other.
const DropType* findDropType(std::string_view code);

// Whether the type takes the file.
bool accepts(const DropType& type, std::string_view path);
// The name the names file gets for an accepted file.
std::string namesFileName(const DropType& type, std::string_view path);

// SortNames: ascending by character code, case-sensitive; equal names keep their order.
void SortNames(std::vector<std::string>& names);

// clang-format off
// ViewFile of the drop handler: "NOTEPAD.EXE " + the path as given, run and
// waited for; a start that fails is silent.
inline constexpr launch::ViewFileOptions kDropHandlerView{.shortPath = false, .runner = launch::Runner::ExecCmd,
                                                          .exec = launch::kExecCmdSilent};
// clang-format on
void ViewFile(std::string_view path);

}  // namespace kiv::dropped
