// Test support for the run-and-wait tests: a child program of our own,
// installed under any Windows name below C:. It records its name, its command
// text and its folder, performs its effect (a shell line, run in its folder)
// and ends with the status that KIV_CHILD_STATUS names.
#pragma once

#include "platform/process.h"
#include "tests/testkit/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::testkit {

struct RecordedStart {
    std::string program, commandText, folder;
    int windowStyle;
};

class TestChildren {
public:
    explicit TestChildren(const testkit::ProgramFolder& folder) : folder_(folder) {
        ::setenv("KIV_CHILD_LOG", (folder.root() / "child.log").c_str(), 1);
        ::unsetenv("KIV_CHILD_STATUS");
        platform::setProcessHooks({[this](const std::string& p, const std::string& t, const std::string& f,
                                          int s) { starts.push_back({p, t, f, s}); },
                                   {}});
    }
    ~TestChildren() {
        platform::setProcessHooks({});
        ::unsetenv("KIV_CHILD_STATUS");
    }
    TestChildren(const TestChildren&) = delete;
    TestChildren& operator=(const TestChildren&) = delete;

    // Installs the child as `relative` below C: ("KIV/CHILD.EXE").
    void install(const std::string& relative, const std::string& effect = {}) const {
        folder_.write(relative, std::string("#!/bin/sh\n") +
                                    "printf '%s|%s|%s\\n' \"${0##*/}\" \"$1\" \"$(pwd)\" >> \"$KIV_CHILD_LOG\"\n" +
                                    effect + "\n" + "exit \"${KIV_CHILD_STATUS:-0}\"\n");
        std::filesystem::permissions(folder_.driveC() / relative, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
    static void exitWith(int status) { ::setenv("KIV_CHILD_STATUS", std::to_string(status).c_str(), 1); }

    // What the children recorded: "name|command text|host folder" lines.
    std::vector<std::string> ran() const {
        std::vector<std::string> lines;
        std::istringstream in(folder_.read("../child.log"));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // The host folder of a folder below C:, as a child's pwd shows it.
    std::string host(const std::string& relative) const {
        return std::filesystem::canonical(folder_.driveC() / relative).string();
    }

    std::vector<RecordedStart> starts;  // every start, as the process hooks saw it

private:
    const testkit::ProgramFolder& folder_;
};

}  // namespace kiv::testkit
