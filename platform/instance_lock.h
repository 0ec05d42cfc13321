// A lock that one running copy of a program holds for as long as it runs: a
// lock file in a folder, locked with flock. The host releases the lock when the
// process ends in any way, so a copy that crashed never blocks the next start.
#pragma once

#include <string_view>

namespace kiv::platform {

class InstanceLock {
public:
    enum class State {
        Held,         // this process holds the lock
        HeldByOther,  // another running process holds it
        Unavailable,  // the lock file can be neither opened nor created: no test can be made
    };

    // Takes the lock on the file (created when missing and its folder takes new files).
    explicit InstanceLock(std::string_view winPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace kiv::platform
