// What the item pass's edits ask and tell the user while a file is edited: the
// Verify questions, the once-per-run question of the text deletion, the message
// of a full table. A session answers them through message boxes; tests answer
// them from a list.
#pragma once

#include "platform/dialogs.h"

#include <functional>
#include <string>

namespace kiv::editor {

struct PassDialogs {
    std::string currentFile;  // the full path, named in the questions
    // A message box of the given style (buttons + icon) and its answer.
    std::function<platform::Answer(const std::string& prompt, int style)> ask = [](const std::string&, int) {
        return platform::Answer::Yes;
    };
};

// How an edit of one item ends the file's pass: it goes on, the user stopped the
// run (Cancel in a Verify question), or the program is to end.
enum class ItemOutcome { Go, Stop, EndProgram };

}  // namespace kiv::editor
