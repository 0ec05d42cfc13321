// Every program start of the test's own process, as the platform's process
// hooks see it: what was started, with which command text and window style.
#pragma once

#include "platform/process.h"

#include <string>
#include <vector>

namespace kiv::testkit {

struct ProcessStart {
    std::string program, commandText, folder;
    int windowStyle = 0;
};

// Installs the hooks for its lifetime.
class ProcessStarts {
public:
    ProcessStarts() {
        platform::setProcessHooks({[this](const std::string& program, const std::string& commandText,
                                          const std::string& folder, int windowStyle) {
                                       starts.push_back({program, commandText, folder, windowStyle});
                                   },
                                   {}});
    }
    ~ProcessStarts() { platform::setProcessHooks({}); }
    ProcessStarts(const ProcessStarts&) = delete;
    ProcessStarts& operator=(const ProcessStarts&) = delete;

    std::vector<ProcessStart> starts;
};

}  // namespace kiv::testkit
