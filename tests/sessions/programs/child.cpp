// Test program TESTCHILD.EXE: asks the question of its command text and writes
// the answer to CHILD.KIV; Cancel writes nothing. With no command text it asks
// nothing and writes "nobody asked".
#include "platform/dialogs.h"
#include "platform/program_start.h"
#include "platform/run_program.h"
#include "platform/text_lines.h"

using namespace kiv;

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, [] {
        if (platform::commandText().empty()) {
            platform::writeLines("CHILD.KIV", {"nobody asked"});
            return;
        }
        auto answer = platform::inputBox(platform::commandText(), "Child");
        if (!answer) return;
        platform::writeLines("CHILD.KIV", {*answer});
    });
}
