// The boxes a test's code shows: a dialog handler that records every box and
// answers from a queue, and the check that a piece of code ends the program.
#pragma once

#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiv::testkit {

struct RecordedBox {
    std::string prompt;
    int style = 0;  // buttons + icon, as the programs pass it
};

// Installs itself as the dialog handler for its lifetime.
class RecordedBoxes {
public:
    RecordedBoxes() { platform::setDialogHandler(std::make_unique<Handler>(*this)); }
    ~RecordedBoxes() { platform::setDialogHandler(nullptr); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    std::vector<RecordedBox> boxes;
    std::deque<platform::Answer> answers;  // OK when empty
    std::vector<platform::InputBoxRequest> inputs;
    std::deque<std::optional<std::string>> typed;  // input-box answers; Cancel when empty

    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& b : boxes) p.push_back(b.prompt);
        return p;
    }

private:
    class Handler final : public platform::DialogHandler {
    public:
        explicit Handler(RecordedBoxes& owner) : owner_(owner) {}
        platform::Answer messageBox(const platform::MessageBoxRequest& r) override {
            owner_.boxes.push_back({r.prompt, static_cast<int>(r.buttons) + static_cast<int>(r.icon)});
            if (owner_.answers.empty()) return platform::Answer::OK;
            auto a = owner_.answers.front();
            owner_.answers.pop_front();
            return a;
        }
        std::optional<std::string> inputBox(const platform::InputBoxRequest& r) override {
            owner_.inputs.push_back(r);
            if (owner_.typed.empty()) return std::nullopt;
            auto a = owner_.typed.front();
            owner_.typed.pop_front();
            return a;
        }
        platform::OpenFileAnswer openFile(const platform::OpenFileRequest&) override { return {}; }
        std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
            return std::nullopt;
        }

    private:
        RecordedBoxes& owner_;
    };
};

// True when `body` ends the program.
template <class F>
bool endsProgram(F&& body) {
    try {
        body();
    } catch (const platform::ProgramEnd&) {
        return true;
    }
    return false;
}

using kiv::platform::kCritical;
using kiv::platform::kInformation;

}  // namespace kiv::testkit
