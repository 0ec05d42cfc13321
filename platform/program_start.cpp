#include "platform/program_start.h"

#include "platform/win_path.h"

#include <filesystem>

namespace kiv::platform {
namespace {

struct StartRecord {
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
    r.command = argc > 1 ? argv[1] : "";
    r.command.erase(0, r.command.find_first_not_of(' '));
    if (r.command.find_first_not_of(' ') == std::string::npos) r.command.clear();
    r.folder = currentFolder();
    r.name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
}

const std::string& commandText() { return record().command; }
const std::string& startFolder() {
    StartRecord& r = record();
    if (r.folder.empty()) r.folder = currentFolder();
    return r.folder;
}
const std::string& programName() { return record().name; }

}  // namespace kiv::platform
