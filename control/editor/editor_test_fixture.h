// The batch editor's panel in a session against the recorder standing in for
// the viewer and the selector, with a program folder of two music files.
#pragma once

#include "editor_panel.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/switchboard_panel.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::editor::session {

// A field changed through its input box, as a row of a table: the answer
// (nullptr: Cancel), the message that refuses it (nullptr: none) and the
// field's text afterwards.
struct BoxCase {
    const char* field;
    const char* answer;
    const char* message;
    const char* text;
};
// The script lines of the row: the click, the answer, the message, the text.
inline std::string boxScript(const BoxCase& c) {
    std::string s = std::string("click ") + c.field + "\n";
    s += c.answer ? "answer \"" + std::string(c.answer) + "\"\n" : std::string("answer Cancel\n");
    if (c.message) s += "expect msgbox \"" + std::string(c.message) + "\"\nanswer OK\n";
    return s + "expect " + c.field + " text \"" + c.text + "\"\n";
}

class EditorPanelTest : public testkit::SwitchboardPanelTest {
protected:
    EditorPanelTest() : SwitchboardPanelTest({"KIVEDIT2.EXE"}) {
        music = music::MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({1, 1, 10, 5, 20}).trailer(77).bytes();
        folder.write("MUS/A.MUS", music);
        folder.write("MUS/B.MUS", music);
        folder.write("KIV/KIVPROJ.PRO", testkit::crlf({"* options", "LyricsFont=_05", "LyricsSize=.8"}));
        options.plateNumber = "B.1234";
        options.plateNumberFont = "_00";
        options.plateNumberSize = "0.8";
        fonts[5] = "Times-Italic";
        fonts[7] = "Helvetica";
    }

    forms::InProcessSession open(const std::string& script, EditsByTab edits = builtEdits()) {
        panel = std::make_unique<EditorPanel>(EditorLinks{shell,
                                                          options,
                                                          optionsPath,
                                                          names,
                                                          fonts,
                                                          {[this] { ++hidden; }, [this] { ++shown; }},
                                                          [] { return std::string(".75"); }},
                                              std::move(edits));
        return session(script, panel->form());
    }

    score_files::FontNameTable fonts{};
    std::unique_ptr<EditorPanel> panel;
    std::string music;
};

}  // namespace kiv::editor::session
