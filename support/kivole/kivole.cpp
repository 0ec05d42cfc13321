/*
 * Turns one command text into a names file: the call is parsed, its folder and file name are
 * checked, the dropped names are sorted and filtered by type, and the accepted ones are written as
 * lines ending in " 1". A single Run passes through the helpers and gathers the lines, counts and
 * rejected names that the final report reads. The start folder must be settled before the names
 * file's path is built, and the names file is created empty before the first dropped name is
 * checked. A failed check goes to platform::fatal, which shows its box and ends the program, so
 * the code after it relies on the check having passed.
 */
#include "kivole.h"

#include "ole_command.h"

#include "common/command_text.h"
#include "common/dropped_files/drop_types.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kivole {
namespace platform = kiv::platform;
using kiv::kCrLf;
using platform::Buttons;
using platform::Icon;

namespace {

// The error numbers of the language's runtime that the boxes show.
constexpr int kFileNotFound = 53;

struct Run {
    std::string title;  // "KivOLE v1.00"
    std::string command;
    OleCommand call;
    std::string startDir;       // with its trailing "\"
    std::string namesFilePath;  // start folder + names-file name
    // One entry for each accepted name, so its size equals written; nothing reaches the disk until
    // all names are checked.
    std::vector<std::string> lines;
    int written = 0;
    // Counts existing files of another type; names that were skipped as missing or relative are
    // not in it.
    int rejected = 0;
    std::string rejectedNames;  // for MUS: each rejected name + CR LF
    bool readOnlySignalled = false;
};

// The number comes with a leading space in place of a sign, which is why the prompts join it
// directly: "a total of" and 3 give "a total of 3".
std::string count(int n) { return kiv::vbStrWhole(n); }

// Resolves "*" to the current folder and stores the result with its trailing backslash, the form
// that the names file's path is later built from.
void checkStartFolder(Run& run) {
    std::string folder = kiv::withBackslash(run.call.startDir == "*" ? platform::currentFolder() : run.call.startDir);
    run.startDir = folder;
    bool exists = platform::folderExists(folder);
    // The length test catches an omitted STARTDIR=: it becomes "\", a folder that exists but has
    // one character, so the box shows error code 0. "C:\" has three and passes; a folder that does
    // not exist shows 53.
    if (!exists || folder.size() < 3)
        platform::fatal("Invalid processor call. No valid STARTDIR= defined [" + folder + "]. Hit OK to terminate." +
                            kCrLf + "Error code = " + std::to_string(exists ? 0 : kFileNotFound),
                        platform::kCritical, run.title);
}

// The list must not be empty, since front() is read here; the caller tests that. It runs before
// the sort, so "First in list" is the first name as sent. No title is passed, and the box shows
// the application title.
void showDebugBox(const Run& run) {
    const OleCommand& c = run.call;
    platform::msgBox("Command=" + run.command + kCrLf + "STARTDIR=" + run.startDir + kCrLf +
                         "NAMESFILE=" + c.namesFile + kCrLf + "TYPE=" + c.type + kCrLf +
                         "path Names file=" + run.namesFilePath + kCrLf +
                         "Names in list=" + std::to_string(c.names.size()) + kCrLf + "First in list=" + c.names.front(),
                     Icon::Information);
}

// Replaces any earlier names file by an empty one, so an unwritable path ends the call before any
// question is asked about the dropped files.
void openNamesFile(const Run& run) {
    platform::removeFile(run.namesFilePath);
    if (!platform::writeLines(run.namesFilePath, {}))
        platform::fatal(run.namesFilePath + " could not be opened for output. Hit OK to abort.", platform::kCritical,
                        run.title);
}

// The first read-only file asks; Cancel deletes the names file and ends quietly.
void askAboutReadOnly(Run& run, const std::string& name) {
    run.readOnlySignalled = true;
    // The total is the length of the whole list, including names that will be skipped or rejected.
    std::string total = count(static_cast<int>(run.call.names.size()));
    auto answer = platform::msgBox("You selected a 'read-only' file in a total of" + total + " file(s)." + kCrLf +
                                       name + kCrLf + "If intentional, reply 'OK'" + kCrLf +
                                       "Note that only the first occurrence of a 'read-only' file is signaled.",
                                   Icon::Exclamation, Buttons::OKCancel, run.title);
    if (answer != platform::Answer::Cancel) return;
    // The empty file made by openNamesFile would otherwise remain; its absence sets a cancelled
    // call apart from one that selected nothing.
    platform::removeFile(run.namesFilePath);
    platform::endProgram();
}

void checkName(Run& run, const std::string& name) {
    if (!isDroppedPath(name) || !kiv::FileExists(name)) return;  // skipped: neither written nor rejected
    // Asked ahead of the type check, so a read-only file of the wrong type raises the question
    // too.
    if (!run.readOnlySignalled && platform::isReadOnly(name)) askAboutReadOnly(run, name);
    // Looked up for each name that gets this far, so an unknown type goes unnoticed when no
    // dropped file exists.
    const kiv::dropped::DropType* type = kiv::dropped::findDropType(run.call.type);
    if (!type)
        platform::fatal("Invalid processor call. Unsupported Type: " + run.call.type, platform::kCritical, run.title);
    if (kiv::dropped::accepts(*type, name)) {
        run.lines.push_back(kiv::dropped::namesFileName(*type, name) + " 1");
        ++run.written;
    } else {
        ++run.rejected;
        // For types without this flag the text stays empty, and the notice in report then starts
        // with a blank line and gives the number only.
        if (type->listsRejected) run.rejectedNames += name + kCrLf;
    }
}

// Stays silent when every checked file was accepted. With nothing written, the number shown can be
// 0: a path split at its comma leaves pieces that are skipped, not rejected.
void report(const Run& run) {
    const std::string& type = run.call.type;
    if (run.written == 0) {
        platform::msgBox(std::string("No files were selected. Probably, the file is / files are not in valid format.") +
                             kCrLf + "The Names file is left empty." + kCrLf + "Number of files not of type " + type +
                             ":" + count(run.rejected) + kCrLf +
                             "THIS ERROR OCCURS WHEN A FILENAME HAS AN EMBEDDED COMMA: rename the file, then retry.",
                         Icon::Information, Buttons::OK, run.title);
    } else if (run.rejected > 0) {
        platform::msgBox(run.rejectedNames + kCrLf + "Selection contains files not of required type " + type + ":" +
                             count(run.rejected),
                         Icon::Information, Buttons::OK, run.title);
    }
}

}  // namespace

// The length is tested first so that the three characters may be read. "\\SERVER\A.MUS" fails at
// the colon and "C:A.MUS" at the backslash.
bool isDroppedPath(std::string_view name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return name.size() >= 3 && letter(name[0]) && name[1] == ':' && name[2] == '\\';
}

void frmKivOLE_Load() {
    Run run;
    run.title = "KivOLE " + kiv::titleVersionText(kiv::thisProgramVersion());
    platform::setApplicationTitle("KivOLE");
    run.command = platform::commandText();
    if (run.command.empty())
        platform::fatal("KivOLE cannot be executed other than when called by KIV routines. Hit OK to terminate.",
                        platform::kCritical, run.title);
    run.call = parseOleCommand(run.command);
    checkStartFolder(run);

    // The names file may only land in the start folder: a folder in its name would
    // let the caller's text choose which file of the disk is deleted and written.
    if (!kiv::isBareFileName(run.call.namesFile))
        platform::fatal("Invalid processor call. NAMESFILE= must be a file name without a folder [" +
                            run.call.namesFile + "]. Hit OK to terminate.",
                        platform::kCritical, run.title);
    // At once, so that a call failing later leaves no old names file in the usual case.
    platform::removeFile(run.call.namesFile);
    // The removal above used the bare name and so acted on the current folder; from here on the
    // full path counts, which differs when STARTDIR= names another folder.
    run.namesFilePath = run.startDir + run.call.namesFile;

    // An empty list is not refused here: LIST= with no names after it goes on and ends in the
    // report that no files were selected.
    if (!run.call.hasList)
        platform::fatal("Invalid processor call. LIST= omitted.  Hit OK to terminate.", platform::kCritical, run.title);
    if (run.call.debug && !run.call.names.empty()) showDebugBox(run);

    // Sorting a copy leaves run.call as the caller sent it.
    std::vector<std::string> names = run.call.names;
    kiv::dropped::SortNames(names);
    openNamesFile(run);
    for (const std::string& name : names) checkName(run, name);
    // Writes the file a second time, now with all accepted lines; after a fatal end in the loop it
    // is still the empty one.
    if (!platform::writeLines(run.namesFilePath, run.lines))
        platform::fatal(run.namesFilePath + " could not be opened for output. Hit OK to abort.", platform::kCritical,
                        run.title);

    report(run);
    if (run.call.debug && kiv::FileExists(run.namesFilePath)) kiv::dropped::ViewFile(run.namesFilePath);
}

}  // namespace kivole
