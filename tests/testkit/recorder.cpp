#include "tests/testkit/recorder.h"

#include "platform/win_path.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kiv::testkit {
namespace fs = std::filesystem;

Recorder::Recorder(const ProgramFolder& folder) : config_(folder.root() / "recorder.txt") {
    if (const char* v = std::getenv("KIV_RECORDER")) previous_ = v;
    // Creates the file empty, so it exists even when a test adds no effect.
    std::ofstream(config_, std::ios::trunc).flush();
    ::setenv("KIV_RECORDER", config_.c_str(), 1);
}

Recorder::~Recorder() {
    if (previous_)
        ::setenv("KIV_RECORDER", previous_->c_str(), 1);
    else
        ::unsetenv("KIV_RECORDER");
}

fs::path Recorder::executable() { return KIV_RECORDER_PATH; }

void Recorder::install(const std::string& program) const {
    bool bare = program.find_first_of("\\/:") == std::string::npos;
    fs::path target = platform::toHost(bare ? "C:\\KIV\\" + program : program);
    if (target.empty()) throw std::runtime_error("cannot install the recorder as " + program);
    fs::create_directories(target.parent_path());
    // This throws when the name is already there, so a program can be installed only once per
    // folder.
    fs::create_symlink(executable(), target);
}

void Recorder::effect(const std::string& program, const std::string& effect) const {
    std::ofstream(config_, std::ios::app) << program << '|' << effect << '\n';
}

std::vector<RecordedRun> Recorder::runs() const {
    std::vector<RecordedRun> out;
    std::ifstream in(config_.string() + ".log");
    for (std::string line; std::getline(in, line);) {
        // Only the first two bars split a line: "A.EXE|C:\KIV|x|y" gives the command text "x|y". A
        // line with fewer than two is passed over, and a log that cannot be opened gives an empty
        // list.
        auto a = line.find('|');
        auto b = a == std::string::npos ? a : line.find('|', a + 1);
        if (b == std::string::npos) continue;
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

std::vector<RecordedRun> Recorder::runsOf(const std::string& program) const {
    std::vector<RecordedRun> out;
    for (RecordedRun& r : runs())
        if (r.program.find(program) != std::string::npos) out.push_back(std::move(r));
    return out;
}

}  // namespace kiv::testkit
