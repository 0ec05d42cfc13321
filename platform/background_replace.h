// Durable replaces made on a thread of their own, one at a time, so that a
// batch goes on with its next file while the disk takes the last one's bytes.
// Each replace is replaceFile's (the same checks, attributes and failures); its
// path is translated when it is handed over. At most one is under way: handing
// over the next waits for it. The object waits for the replace under way when
// it goes, also when the program ends on an error, so no handed-over file is
// left half done.
#pragma once

#include "platform/files.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace kiv::platform {

class BackgroundReplace {
public:
    BackgroundReplace();
    ~BackgroundReplace();
    BackgroundReplace(const BackgroundReplace&) = delete;
    BackgroundReplace& operator=(const BackgroundReplace&) = delete;

    // Replaces (or creates) `winPath` with `bytes` on the thread; a replace
    // still under way is waited for first, and its result dropped.
    void start(std::string_view winPath, std::string bytes, AtLink atLink = AtLink::WriteThrough);
    // Waits for the replace under way and gives whether it replaced its file;
    // nullopt when none was under way.
    std::optional<bool> wait();

private:
    struct Shared;
    void work();

    std::unique_ptr<Shared> shared_;
    std::thread worker_;  // started with the first replace
};

}  // namespace kiv::platform
