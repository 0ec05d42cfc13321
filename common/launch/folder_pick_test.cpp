/*
 * Runs pickFolder over a table of cases, each in a fresh test folder that already holds an old
 * answer file. A callback plays the picker: it records the command and writes the case's answer,
 * if there is one. Each case then checks the outcome, the folder, the boxes shown, whether the
 * answer file remains, and the command that was run.
 */
#include "common/launch/folder_pick.h"

#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kiv::launch {
namespace {

// A readable answer with a folder of its own: if it were not cleared before the run, "C:\OLD"
// would turn up as the chosen folder.
const char* kStale = "* an answer of an earlier day\r\nC:\\OLD\r\n";
const char* kCommaBox = "Cannot hand this name to KIVFOLDR.EXE, since it holds a comma:\r\nC:\\A,B";

// `picker` tells whether KIVFOLDR.EXE is put in the folder. The fields from `outcome` on are
// expectations, those before it the set-up.
struct Case {
    const char* name;
    const char* start;
    bool picker;
    std::optional<std::string> answer;  // what the picker writes; nullopt: nothing
    CommaInStart comma;
    FolderAnswerOptions options;
    PickOutcome outcome;
    const char* folder;
    std::vector<std::string> boxes;
    bool answerLeft;  // KIVFOLDR.KIV still there afterwards
};

// "Chosen" skips the "*" line and trims the blanks, but keeps the backslash because the default
// options do not strip it; "ChosenDeletedAndStripped" turns "C:\MUS\" into "C:\MUS" and removes
// the file. "Cancelled" has only a comment line, so it is Answered with an empty folder, while a
// picker that writes nothing gives NoAnswerFile. In the last three cases the picker never runs, so
// the file left afterwards is the old one, and the "C:\MUS" of the two comma cases is never
// written.
const Case kCases[] = {{.name = "Chosen",
                        .start = "C:\\KIV",
                        .picker = true,
                        .answer = "* KIV folder selection.\r\nC:\\MUS\\  \r\n",
                        .comma = CommaInStart::Refuse,
                        .options = {},
                        .outcome = PickOutcome::Answered,
                        .folder = "C:\\MUS\\",
                        .boxes = {},
                        .answerLeft = true},
                       {.name = "ChosenDeletedAndStripped",
                        .start = "C:\\KIV",
                        .picker = true,
                        .answer = "C:\\MUS\\\r\n",
                        .comma = CommaInStart::Refuse,
                        .options = {.deleteAfterRead = true, .dropTrailingBackslash = true},
                        .outcome = PickOutcome::Answered,
                        .folder = "C:\\MUS",
                        .boxes = {},
                        .answerLeft = false},
                       {.name = "Cancelled",
                        .start = "C:\\KIV",
                        .picker = true,
                        .answer = "* KIV folder selection. - user canceled\r\n",
                        .comma = CommaInStart::Refuse,
                        .options = {},
                        .outcome = PickOutcome::Answered,
                        .folder = "",
                        .boxes = {},
                        .answerLeft = true},
                       {.name = "StaleAnswerPickerLeftNone",
                        .start = "C:\\KIV",
                        .picker = true,
                        .answer = std::nullopt,
                        .comma = CommaInStart::Refuse,
                        .options = {},
                        .outcome = PickOutcome::NoAnswerFile,
                        .folder = "",
                        .boxes = {},
                        .answerLeft = false},
                       {.name = "StaleAnswerNoPicker",
                        .start = "C:\\KIV",
                        .picker = false,
                        .answer = std::nullopt,
                        .comma = CommaInStart::Refuse,
                        .options = {},
                        .outcome = PickOutcome::PickerMissing,
                        .folder = "",
                        .boxes = {},
                        .answerLeft = true},
                       {.name = "CommaRefused",
                        .start = "C:\\A,B",
                        .picker = true,
                        .answer = "C:\\MUS\r\n",
                        .comma = CommaInStart::Refuse,
                        .options = {},
                        .outcome = PickOutcome::CommaRefused,
                        .folder = "",
                        .boxes = {kCommaBox},
                        .answerLeft = true},
                       {.name = "CommaSkipped",
                        .start = "C:\\A,B",
                        .picker = true,
                        .answer = "C:\\MUS\r\n",
                        .comma = CommaInStart::SilentlySkip,
                        .options = {},
                        .outcome = PickOutcome::CommaRefused,
                        .folder = "",
                        .boxes = {},
                        .answerLeft = true}};

TEST(PickFolder, TakesOnlyTheAnswerOfThisRun) {
    for (const Case& c : kCases) {
        // All cases share one test body, so the trace puts the case's name into a failure message.
        SCOPED_TRACE(c.name);
        testkit::ProgramFolder folder;
        testkit::RecordedBoxes boxes;
        // Written for every case, also those where nothing may run, so that `answerLeft` can show
        // the old file untouched.
        folder.write("KIV/KIVFOLDR.KIV", kStale);
        if (c.picker) folder.write("KIV/KIVFOLDR.EXE", "");
        std::vector<std::string> commands;
        // `runAs` keeps its default, so the command begins with the bare KIVFOLDR.EXE although
        // `picker` is a full path. `hide` stays null and the hourglass is off, so no form or
        // pointer is involved.
        FolderChoice choice = pickFolder({.picker = "C:\\KIV\\KIVFOLDR.EXE",
                                          .remark = "Select a folder",
                                          .startFolder = c.start,
                                          .answerFile = "C:\\KIV\\KIVFOLDR.KIV",
                                          .run =
                                              [&](const std::string& command) {
                                                  commands.push_back(command);
                                                  // This happens after pickFolder has cleared the old
                                                  // answer, so without a new one no file is left to
                                                  // read.
                                                  if (c.answer) folder.write("KIV/KIVFOLDR.KIV", *c.answer);
                                              },
                                          .hourglass = false,
                                          .comma = c.comma,
                                          .answer = c.options});
        EXPECT_EQ(choice.outcome, c.outcome);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(boxes.prompts(), c.boxes);
        EXPECT_EQ(folder.exists("KIV/KIVFOLDR.KIV"), c.answerLeft);
        // Only these two outcomes mean that the picker was started; the other two must leave
        // `commands` empty.
        bool ran = c.outcome == PickOutcome::Answered || c.outcome == PickOutcome::NoAnswerFile;
        // Stops the test on a wrong count, so that commands[0] below is never read from an empty
        // list.
        ASSERT_EQ(commands.size(), ran ? 1u : 0u);
        if (ran) {
            // One fixed text is enough, since every case that gets as far as running starts in
            // C:\KIV.
            EXPECT_EQ(commands[0], "KIVFOLDR.EXE REMARK=Select a folder,STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO");
        }
    }
}

}  // namespace
}  // namespace kiv::launch
