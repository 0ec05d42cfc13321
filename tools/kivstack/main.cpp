// KIVSTACK.EXE: stacks the music files of the selection NAMES.KIV into one
// page, each file keeping its staves, numbered again above the files below it.
// Without a command text it shows its panel; with "n,folder,file 1,...," (the
// SCORE-to-MusicXML companion's call) it stacks those files into
// <folder>\COMBINED.MUS and ends.
#include "stack_panel.h"
#include "stack_run.h"

#include "common/strings.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] {
        const std::string& command = kiv::platform::commandText();
        if (kiv::trimBlanks(command).empty()) {
            kivstack::StackPanel().run();
            return;
        }
        auto parsed = kivstack::parseStackCommand(command);
        if (!parsed) kiv::platform::endProgram();
        kivstack::processCommand(*parsed);
    });
}
