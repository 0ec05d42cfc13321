/*
 * Hands file replaces to one worker thread through a single slot guarded by a mutex. start empties
 * the slot by way of wait, fills it and wakes the worker; the worker writes with the mutex
 * released and posts the result, which wait collects. One condition variable serves both
 * directions.
 */
#include "platform/background_replace.h"

#include "platform/files.h"

#include <condition_variable>
#include <mutex>

namespace kiv::platform {

// No file means idle; a file with done false is work for the thread; a file with done true is a
// result not yet collected.
struct BackgroundReplace::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<ResolvedFile> file;  // the replace handed over, until it is done
    std::string bytes;
    bool done = false;
    bool replaced = false;
    bool closing = false;
};

BackgroundReplace::BackgroundReplace() : shared_(std::make_unique<Shared>()) {}

BackgroundReplace::~BackgroundReplace() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closing = true;
    }
    shared_->changed.notify_all();
    worker_.join();  // after the replace under way, if any
}

void BackgroundReplace::start(std::string_view winPath, std::string bytes, AtLink atLink) {
    wait();
    ResolvedFile file(winPath, atLink);  // translated here: the thread only writes
    {
        std::lock_guard lock(shared_->mutex);
        shared_->file.emplace(std::move(file));
        shared_->bytes = std::move(bytes);
        shared_->done = false;
    }
    // A new thread needs no wake-up, since it tests the slot before it sleeps.
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); });
    else
        shared_->changed.notify_all();
}

std::optional<bool> BackgroundReplace::wait() {
    std::unique_lock lock(shared_->mutex);
    if (!shared_->file) return std::nullopt;
    shared_->changed.wait(lock, [&] { return shared_->done; });
    // Emptying the slot makes a second wait return nullopt, so a result is given once.
    shared_->file.reset();
    shared_->bytes = std::string();
    return shared_->replaced;
}

void BackgroundReplace::work() {
    std::unique_lock lock(shared_->mutex);
    for (;;) {
        // Without the test of done, the thread would write the same file again until its result
        // was collected. A replace still pending at closing is written first; the next round then
        // returns.
        shared_->changed.wait(lock, [&] { return (shared_->file && !shared_->done) || shared_->closing; });
        if (!shared_->file || shared_->done) return;  // closing with nothing to do
        // These references stay valid without the lock because start and wait leave the slot alone
        // until done is set.
        const ResolvedFile& file = *shared_->file;
        const std::string& bytes = shared_->bytes;
        lock.unlock();
        bool replaced = file.replace(bytes);
        lock.lock();
        shared_->replaced = replaced;
        shared_->done = true;
        shared_->changed.notify_all();
    }
}

}  // namespace kiv::platform
