// For tests: records the message boxes a test causes and answers them from a queue
// (OK when the queue is empty). Installed for the lifetime of the recorder.
#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiv::music {

// Puts its own handler into the platform layer, which notes each message box in a log that the
// recorder reads back. The platform takes ownership of the handler, so the log is shared between
// the two and outlives whichever goes first. Only one recorder should exist at a time, since each
// one sets the same handler and its destructor clears it.
class DialogRecorder {
public:
    DialogRecorder() : log_(std::make_shared<Log>()) { platform::setDialogHandler(std::make_unique<Handler>(log_)); }
    ~DialogRecorder() { platform::setDialogHandler(nullptr); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    const std::vector<platform::MessageBoxRequest>& boxes() const { return log_->boxes; }
    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& b : log_->boxes) p.push_back(b.prompt);
        return p;
    }
    // Answers are used up in the order they were queued, one for each message box.
    void answerNext(platform::Answer answer) { log_->answers.push_back(answer); }

private:
    struct Log {
        std::vector<platform::MessageBoxRequest> boxes;
        std::deque<platform::Answer> answers;
    };
    class Handler final : public platform::DialogHandler {
    public:
        explicit Handler(std::shared_ptr<Log> log) : log_(std::move(log)) {}
        platform::Answer messageBox(const platform::MessageBoxRequest& request) override {
            // Noted before an answer is chosen, so boxes answered with the default OK are recorded
            // too.
            log_->boxes.push_back(request);
            if (log_->answers.empty()) return platform::Answer::OK;
            auto answer = log_->answers.front();
            log_->answers.pop_front();
            return answer;
        }
        // Input boxes, file choices and folder choices leave no record and take nothing from the
        // queue; they come back without a value.
        std::optional<std::string> inputBox(const platform::InputBoxRequest&) override { return std::nullopt; }
        platform::OpenFileAnswer openFile(const platform::OpenFileRequest&) override { return {}; }
        std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
            return std::nullopt;
        }

    private:
        std::shared_ptr<Log> log_;
    };
    std::shared_ptr<Log> log_;
};

}  // namespace kiv::music
