// Test support of bar numbering: item tables from parameter lists, and a dialog
// handler that records boxes and answers message and input boxes from queues.
#pragma once

#include "common/music/item_table.h"
#include "platform/dialogs.h"

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiv::bars::testing {

// An item from its parameters P1, P2, ...
inline music::Item item(std::initializer_list<float> pars) {
    music::Item i;
    int n = 1;
    for (float p : pars) i.par[static_cast<std::size_t>(n++)] = p;
    return i;
}

inline music::ItemTable table(std::initializer_list<music::Item> items) {
    music::ItemTable t(2000);
    for (const auto& i : items) t.append(i);
    return t;
}

struct Box {
    std::string prompt;
    int style = 0;
};

class Dialogs {
public:
    Dialogs() { platform::setDialogHandler(std::make_unique<Handler>(*this)); }
    ~Dialogs() { platform::setDialogHandler(nullptr); }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    std::vector<Box> boxes;
    std::vector<platform::InputBoxRequest> inputs;
    std::deque<platform::Answer> answers;             // OK when empty
    std::deque<std::optional<std::string>> typed;     // Cancel when empty

    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& b : boxes) p.push_back(b.prompt);
        return p;
    }

private:
    class Handler final : public platform::DialogHandler {
    public:
        explicit Handler(Dialogs& owner) : owner_(owner) {}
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
        Dialogs& owner_;
    };
};

}  // namespace kiv::bars::testing
