// A batch editor opened in a session of a test: a program folder with the
// viewer standing in (it keeps what it was shown), the selection of music
// files, and the file read back after a run.
#pragma once

#include "editor_panel.h"

#include "tests/testkit/switchboard_panel.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/text_lines.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::testkit {

// A text quoted for a session script: its quote marks doubled.
inline std::string quoted(std::string_view text) {
    std::string q{"\""};
    for (char ch : text) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

// A music file of the given text items (code 16, staff 1, from x = 10 on).
inline std::string textFile(std::initializer_list<std::string_view> list) {
    music::MusicFileBuilder b;
    float x = 10;
    for (std::string_view t : list) b.textItem({16, 1, x++, 5, 0, 1, 0, 0, 0, 0, 0, static_cast<float>(t.size())}, t);
    return b.trailer(77).bytes();
}

class EditorSession : public ::testing::Test {
protected:
    EditorSession() : recorder(folder) {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        testkit::startAs("KIV.EXE");
        recorder.install("NOTEPAD.EXE");
        recorder.effect("NOTEPAD.EXE", "copy|%COMMAND%|C:\\KIV\\SEEN.TXT");
        folder.write("KIV/KIVPROJ.PRO", "* options\r\n");
        options.plateNumber = "B.12";
        options.plateNumberFont = "_00";
        options.plateNumberSize = "0.8";
        options.staffRange = 32;
    }
    ~EditorSession() override { ::unsetenv("KIV_CLOCK"); }

    void files(const std::vector<std::pair<std::string, std::string>>& musicFiles) {
        std::string list;
        for (const auto& [name, bytes] : musicFiles) {
            folder.write(std::string("MUS/") + name, bytes);
            list += std::string("C:\\MUS\\") + name + " 1\r\n";
        }
        folder.write("KIV/NAMES.KIV", list);
    }
    // The panel through the script, left with Return at its end.
    forms::InProcessSession open(const std::string& script) {
        panel = std::make_unique<editor::EditorPanel>(
            editor::EditorLinks{shell, options, optionsPath, names, fonts, {}, [this] { return fingerSize; }});
        return forms::runInProcess(script + "click cmdEditReturn\n", [this] {
            panel->form().show();
            forms::run();
        });
    }
    music::ItemTable read(const std::string& name) {
        music::MusicReader reader(music::switchboardMusic().reader);
        music::ItemTable table(2000);
        EXPECT_EQ(music::loadMusFile(reader, std::string("C:\\MUS\\") + name, table), music::ReadStatus::End);
        return table;
    }
    // The last report the viewer was shown.
    std::vector<std::string> report() const { return platform::splitLines(folder.read("KIV/SEEN.TXT")); }

    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    settings::ProjectOptionValues options;
    std::string optionsPath = "C:\\KIV\\KIVPROJ.PRO";
    std::string fingerSize = "0.75";  // FingerSizeRH of the project options
    names::NamesTable names;
    score_files::FontNameTable fonts{};
    std::unique_ptr<editor::EditorPanel> panel;
};

}  // namespace kiv::testkit
