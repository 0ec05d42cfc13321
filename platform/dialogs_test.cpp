/*
 * Installs a handler that records message boxes instead of showing them, then checks what inform
 * and fatal pass on and with which status fatal ends the program. The end arrives as a ProgramEnd
 * exception, so the test process survives it.
 */
#include "platform/dialogs.h"

#include "platform/program_end.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

// Answers OK and keeps the boxes it was shown.
class Recorder final : public DialogHandler {
public:
    // Keeps a reference to the caller's list, which must outlive this handler.
    explicit Recorder(std::vector<MessageBoxRequest>& boxes) : boxes_(boxes) {}
    Answer messageBox(const MessageBoxRequest& request) override {
        boxes_.push_back(request);
        return Answer::OK;
    }
    std::optional<std::string> inputBox(const InputBoxRequest&) override { return std::nullopt; }
    OpenFileAnswer openFile(const OpenFileRequest&) override { return {}; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }

private:
    std::vector<MessageBoxRequest>& boxes_;
};

// Gives each test its own list and a recorder that fills it.
struct Boxes : testing::Test {
    Boxes() { setDialogHandler(std::make_unique<Recorder>(boxes)); }
    ~Boxes() override {
        // Removes the recorder while the list it refers to still exists; members are destroyed
        // only after this body.
        setDialogHandler(nullptr);
        noteUserAction();
    }
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(Boxes, InformShowsAnInformationBoxAndGoesOn) {
    inform("Done.");
    inform("Saved.", "KivAd");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].icon, Icon::Information);
    EXPECT_EQ(boxes[0].buttons, Buttons::OK);
    // An empty title reaches the handler as it is; filling in the program's title is not done by
    // inform.
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[1].prompt, "Saved.");
    EXPECT_EQ(boxes[1].title, "KivAd");
}

TEST_F(Boxes, FatalEndsWithOneAfterACriticalBoxAndZeroAfterAnother) {
    struct Case {
        int style;
        Icon icon;
        int status;
    } cases[] = {{kCritical, Icon::Critical, 1}, {kInformation, Icon::Information, 0}, {kOKOnly, Icon::None, 0}};
    // The critical case runs first, so the zeros after it show that the status follows the latest
    // box and not an earlier one.
    for (const Case& c : cases) {
        boxes.clear();
        try {
            fatal("Failed to open X for input", c.style, "T");
            // Reached only when fatal comes back without throwing.
            FAIL() << "fatal returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, c.status) << c.style;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, c.icon);
        EXPECT_EQ(boxes[0].prompt, "Failed to open X for input");
        EXPECT_EQ(boxes[0].title, "T");
    }
}

}  // namespace
}  // namespace kiv::platform
