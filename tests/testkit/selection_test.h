// The selection of a tool's panel in a test (common/tools/selection_handlers.h):
// a program folder with two music files below C:\MUS, the recorder standing in
// for the selector, the drop handler and the viewer, the boxes shown, the
// program starts, and what the panel was told. The shared handlers' tests run
// it with neutral rows, each tool's tests with its own row.
#pragma once

#include "common/tools/selection_handlers.h"
#include "tests/testkit/process_starts.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::testkit {

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"MUS/A.MUS", "MUS/B.MUS"}) folder.write(f, "x");
    }
    std::string namesFile() const { return folder.read("KIV/NAMES.KIV"); }

    // Installs a program of C:\KIV that writes the names file as a selection of
    // A.MUS and B.MUS would.
    void writesTwoNames(const std::string& program) const {
        recorder.install(program);
        recorder.effect(program, "write|%FOLDER%\\NAMES.KIV|C:\\MUS\\A.MUS 1");
        recorder.effect(program, "append|%FOLDER%\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    }

    // The row's selector (or drop handler) is not installed: the boxes it shows
    // (all of one style), whether it ends the program, and the names file that
    // an earlier selection left loaded again unless it ends.
    void expectMissingHelper(const tools::SelectionRow& row, bool drop, const std::vector<std::string>& shown,
                             int style, bool ends) {
        folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
        bool ended = endsProgram([&] {
            if (drop)
                tools::dropFiles(table, row, context, {"C:\\MUS\\B.MUS"}, panel);
            else
                tools::selectFiles(table, row, context, panel);
        });
        EXPECT_EQ(ended, ends);
        EXPECT_EQ(boxes.prompts(), shown);
        if (!shown.empty()) {
            EXPECT_EQ(boxes.boxes[0].style, style);
        }
        EXPECT_EQ(events, ended ? std::vector<std::string>{} : std::vector<std::string>{"loaded 1"});
        EXPECT_TRUE(processes.starts.empty());
    }

    ProgramFolder folder;
    RecordedBoxes boxes;
    Recorder recorder{folder};
    ProcessStarts processes;
    names::NamesTable table;
    tools::SelectionContext context{"C:\\KIV", "MUS", "C:\\MUS", "XP", "C:\\WINDOWS\\NOTEPAD.EXE"};
    std::vector<std::string> events;
    tools::PanelHooks panel{
        [this] { events.push_back("hide"); }, [this] { events.push_back("show"); },
        [this](const names::NamesTable& t) { events.push_back("loaded " + std::to_string(t.count)); }};
};

}  // namespace kiv::testkit
