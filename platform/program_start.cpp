/*
 * Fills one static record at the start of the program and hands out references into it, so a
 * second startProgram changes what earlier callers hold.
 */
#include "platform/program_start.h"

#include "platform/win_path.h"

#include <string_view>

namespace kiv::platform {
namespace {

struct StartRecord {
    bool started = false;
    std::string command;
    std::string folder;
    std::string name;
};

StartRecord& record() {
    static StartRecord r;
    return r;
}

}  // namespace

void startProgram(int argc, char** argv) {
    StartRecord& r = record();
    r.started = true;
    r.command = argc > 1 && argv[1] ? argv[1] : "";
    // For a text of blanks the search gives npos and erase removes everything; trailing blanks
    // after other text stay.
    r.command.erase(0, r.command.find_first_not_of(' '));
    if (r.command.find_first_not_of(' ') == std::string::npos) r.command.clear();
    r.folder = currentFolder();
    std::string_view self = argc > 0 && argv[0] ? argv[0] : "";
    auto cut = self.find_last_of("\\/");
    r.name = std::string(cut == std::string_view::npos ? self : self.substr(cut + 1));
}

const std::string& commandText() { return record().command; }

const std::string& startFolder() {
    StartRecord& r = record();
    // Until a start is recorded, the folder follows the current folder at each call.
    if (!r.started) r.folder = currentFolder();
    return r.folder;
}

const std::string& programName() { return record().name; }

}  // namespace kiv::platform
