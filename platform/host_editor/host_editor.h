// The host's text editor in place of Notepad and WordPad: the program map that
// ./run.sh writes names kiv-host-editor for them. It takes the command text a
// program gives Notepad (a Windows file name, quoted or not), opens that file,
// found through the drive map, in the first desktop editor installed, and waits
// until the editor is closed, as a program waits for Notepad.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform::hosteditor {

struct Editor {
    std::string program;                     // looked up in the host PATH
    std::vector<std::string> waitArguments;  // so that it stays until its window is closed
};

// The usual desktop editors, in the order they are tried.
const std::vector<Editor>& knownEditors();

// The first known editor found in the folders of `pathVariable` ("a:b:c").
struct FoundEditor {
    std::filesystem::path executable;
    const Editor* editor = nullptr;
};
std::optional<FoundEditor> findEditor(std::string_view pathVariable);

// The Windows file a Notepad command text names: trimmed, without its quotes.
std::string fileOfCommandText(std::string_view commandText);

// Opens the file in the editor and waits: the editor's exit status, or -1
// when no editor is installed or it could not be started.
int openInEditor(std::string_view commandText, std::string_view pathVariable);
int openHostFile(const std::filesystem::path& file, std::string_view pathVariable);  // empty: no file

// The help viewer in place of WinHelp (kiv-host-help, for WINHELP.EXE and
// KIVWINHELP.EXE): the help file that a WinHelp command text names (its last
// word ending in ".HLP", "-k keyword" and the like before it) when that file is
// text, else the suite's help file KIVCNTRL.HLP in `folder` (the program
// folder, where the programs run their help); empty when there is neither.
std::filesystem::path helpFileOf(std::string_view commandText, const std::filesystem::path& folder);
// The help file in the editor, waited for; the editor's status, -1 as above.
int openHelp(std::string_view commandText, const std::filesystem::path& folder, std::string_view pathVariable);

}  // namespace kiv::platform::hosteditor
