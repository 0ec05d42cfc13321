/*
 * Checks the filling of message texts, the answer a box gives and the status a program ends with.
 * Boxes go to a recorder in the fixture, so a test can read the prompts and styles shown and
 * choose the answers. The end of the program arrives as a thrown ProgramEnd, which a helper turns
 * into an optional status for comparison with a table.
 */
#include "platform/message.h"

#include "platform/program_end.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <optional>

namespace kiv::platform {
namespace {

// noteUserAction is called on both sides of each test, and again before each row of the status
// table, so that each starts from the same point.
struct Messages : testing::Test {
    Messages() { noteUserAction(); }
    ~Messages() override { noteUserAction(); }
    testkit::RecordedBoxes recorded;
};

TEST_F(Messages, FieldsAreFilledOnceAndOtherBracesStay) {
    // In the fourth row the value X{path} holds the field's own name and comes out unchanged,
    // because the scan goes on after the replaced braces. {other} has no value and the last {path
    // has no closing brace, so both stay.
    struct Case {
        std::string_view text;
        MessageFields fields;
        std::string shown;
    } cases[] = {
        {"Item {item} in {path}: {value}",
         {{"path", "C:\\MUS\\A.MUS"}, {"item", "7"}, {"value", "2.5"}},
         "Item 7 in C:\\MUS\\A.MUS: 2.5"},
        {"{path} creation failed.",
         {{"path", "C:\\K\\NAMES.KIV"}, {"name", "NAMES.KIV"}},
         "C:\\K\\NAMES.KIV creation failed."},
        {"Expecting {name}", {{"path", "C:\\K\\NAMES.KIV"}, {"name", "NAMES.KIV"}}, "Expecting NAMES.KIV"},
        {"{path} and {other} and {path", {{"path", "X{path}"}}, "X{path} and {other} and {path"},
        {"No fields", {}, "No fields"},
    };
    for (const Case& c : cases) {
        recorded.boxes.clear();
        EXPECT_EQ(show({c.text, kExclamation}, c.fields), Answer::OK);
        // Stops the test when no box was recorded, since the next lines read boxes[0].
        ASSERT_EQ(recorded.boxes.size(), 1u) << c.text;
        EXPECT_EQ(recorded.boxes[0].prompt, c.shown);
        EXPECT_EQ(recorded.boxes[0].style, kExclamation);
    }
}

TEST_F(Messages, AnEmptyTextShowsNothingAndAnswersOK) {
    EXPECT_EQ(show({}), Answer::OK);
    // The style asks for Yes or No, yet the answer is OK because no box is put up.
    EXPECT_EQ(show({"", kYesNo + kQuestion}, {{"path", "A"}}), Answer::OK);
    EXPECT_TRUE(recorded.boxes.empty());
}

TEST_F(Messages, ShowGivesTheAnswer) {
    recorded.answers = {Answer::No};
    EXPECT_EQ(show({"Continue?", kYesNo + kExclamation}), Answer::No);
    EXPECT_EQ(recorded.prompts(), std::vector<std::string>{"Continue?"});
}

// The status the program ends with, or nullopt when it goes on.
template <class F>
std::optional<int> endStatusOf(F&& body) {
    // A body that returns normally gives nullopt, which keeps going on apart from ending with
    // status 0.
    try {
        body();
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    return std::nullopt;
}

TEST_F(Messages, EndingStatusFollowsTheRowAndTheBox) {
    // The row with no box has a critical style but ends with 0: the status follows a box really
    // shown, not the style in the row. In the last row show ends the program by its information
    // box, so the status is 0 and the 1 of showAndEnd is not reached.
    struct Case {
        const char* what;
        Message message;
        bool throughShowAndEnd;
        std::optional<int> status;
        std::size_t boxes;
    } cases[] = {
        {"goes on", {"Note", kInformation}, false, std::nullopt, 1},
        {"ends by a critical box", {"Missing", kCritical, Ending::ByTheBox}, false, 1, 1},
        {"ends by an information box", {"Missing", kInformation, Ending::ByTheBox}, false, 0, 1},
        {"ends by a plain box", {"{path} creation failed", kOKOnly, Ending::ByTheBox}, false, 0, 1},
        {"ends with no box", {"", kCritical, Ending::ByTheBox}, false, 0, 0},
        {"fails after a critical box", {"Failed to open", kCritical, Ending::Failed}, false, 1, 1},
        {"fails after a plain box", {"Could not be opened", kOKOnly, Ending::Failed}, false, 1, 1},
        {"a going-on row ended by its caller", {"Zero item..", kInformation}, true, 1, 1},
        {"a going-on row with no text ended by its caller", {}, true, 1, 0},
        {"a row that ends by its box, ended by its caller", {"Missing", kInformation, Ending::ByTheBox}, true, 0, 1},
    };
    for (const Case& c : cases) {
        noteUserAction();
        recorded.boxes.clear();
        auto status = endStatusOf([&] {
            if (c.throughShowAndEnd)
                showAndEnd(c.message, {{"path", "P"}});
            else
                show(c.message, {{"path", "P"}});
        });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(recorded.boxes.size(), c.boxes) << c.what;
    }
}

}  // namespace
}  // namespace kiv::platform
