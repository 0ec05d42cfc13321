// The text viewers of the tools: which program shows a file, whether it gets
// the file's short form, and through which runner it is waited for. One row
// per program; KivAd's viewer is its NotepadPath= setting.
#pragma once

#include "common/launch/help_and_engine.h"

#include <string_view>

namespace kiv::tools {

inline constexpr std::string_view kNotepad = "NOTEPAD.EXE";
inline constexpr std::string_view kWindowsNotepad = "C:\\WINDOWS\\NOTEPAD.EXE";

struct ToolViewer {
    std::string_view program;  // empty: the program's Notepad setting
    launch::ViewFileOptions options;
};

inline constexpr ToolViewer kKivAdViewer{
    {}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivAdShell}};
inline constexpr ToolViewer kKivProofViewer{
    kNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}};
// KivCombi, KivRip, KivVert and KivEdit2.
inline constexpr ToolViewer kWindowsNotepadViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdSilent}};
inline constexpr ToolViewer kKivStackViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivStackShell}};
// KivCut and KivLJ.
inline constexpr ToolViewer kKivCutViewer{
    kNotepad, {.shortPath = false, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivCutShell}};
inline constexpr ToolViewer kKivCBLSViewer{
    kNotepad, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmd}};

// KivSkore: its NotepadPath= setting, through its fatal ExecCmd.
inline constexpr ToolViewer kKivSkoreViewer{
    {}, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kKivSkoreExecCmd}};

// ViewFile of a tool: shows the file and returns when the viewer is closed.
void viewFile(const ToolViewer& viewer, std::string_view path, std::string_view osCode,
              std::string_view notepadPath = {});

}  // namespace kiv::tools
