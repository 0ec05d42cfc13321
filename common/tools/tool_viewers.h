// The text viewer of a tool: which program shows a file, whether it gets the
// file's short form, and through which runner it is waited for. Each tool keeps
// its row in its own folder; a row that names no program takes the tool's
// NotepadPath= setting.
#pragma once

#include "common/launch/help_and_engine.h"

#include <string_view>

namespace kiv::tools {

inline constexpr std::string_view kNotepad = "NOTEPAD.EXE";
inline constexpr std::string_view kWindowsNotepad = "C:\\WINDOWS\\NOTEPAD.EXE";

struct ToolViewer {
    std::string_view program;  // empty: the program's Notepad setting
    launch::ViewFileOptions options;
    // With no viewer set, nothing starts: the command would otherwise be the
    // shown file alone, which the process service would try to run.
    bool nothingWithoutProgram = false;
};

// Notepad by its Windows path on the file's short form, through the silent
// runner: the viewer of several tools.
inline constexpr ToolViewer kWindowsNotepadViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdSilent}};

// ViewFile of a tool: shows the file and returns when the viewer is closed.
void viewFile(const ToolViewer& viewer, std::string_view path, std::string_view osCode,
              std::string_view notepadPath = {});

}  // namespace kiv::tools
