// Test program TESTPARENT.EXE: a panel whose Run button hides it, runs
// TESTCHILD.EXE, shows it again and tells what the child answered in CHILD.KIV.
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/process.h"
#include "platform/program_start.h"
#include "platform/run_program.h"
#include "platform/text_lines.h"

using namespace kiv;
using namespace kiv::forms;

// Shows a two-button panel and stays in the form loop until Quit unloads it. A click on Run waits
// for the child to end before anything else happens, and the answer comes back only through
// CHILD.KIV.
int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, [] {
        // clang-format off
        Form parent({.name = "frmParent",
                     .caption = "Parent",
                     .clientWidth = 4000,
                     .clientHeight = 2000,
                     .controls = {{.kind = Kind::Button, .name = "cmdRun", .caption = "Run child", .left = 120,
                                   .top = 120, .width = 1500, .height = 375},
                                  {.kind = Kind::Button, .name = "cmdQuit", .caption = "Quit", .left = 120,
                                   .top = 600, .width = 1500, .height = 375}}});
        // clang-format on
        parent.on("cmdRun", Event::Click, [&] {
            // A cancelled child writes nothing, so an answer left from an earlier click would be
            // reported as new.
            platform::removeFile("CHILD.KIV");
            parent.hide();
            // The child gets the parent's start folder, so that both mean the same CHILD.KIV.
            platform::runAndWait("TESTCHILD.EXE", "Your name?", {.folder = platform::startFolder()});
            parent.show();
            auto answer = platform::readLines("CHILD.KIV");
            // A missing file and an empty one both become "nothing"; the check for a missing one
            // has to come first.
            std::string told = answer && !answer->empty() ? answer->front() : std::string("nothing");
            platform::msgBox("The child answered " + told, platform::Icon::Information);
        });
        parent.on("cmdQuit", Event::Click, [&] { parent.unload(); });
        parent.show();
        run();
    });
}
