/*
 * Runs the commands of a control file one after another, each cutting one part file out of a music
 * file. The lines are all split before the first extraction, so that the list of inputs is
 * complete when the first part file is about to be written. A command then goes through its
 * checks, the naming of its part, the cutting and the writing. Some refusals are told and the run
 * goes on with the next command; the fatal ones end the program.
 */
#include "extraction_run.h"

#include "control_file.h"
#include "spphy_rows.h"

#include "common/file_paths.h"
#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"

#include <utility>
#include <vector>

namespace kivspphy {
namespace {

using kiv::platform::Icon;

using kiv::platform::fatal;
using kiv::platform::inform;

// Carries the sequence number from command to command. The profile and the hooks are held by
// reference and must outlive the run.
class Run {
public:
    Run(const ExtractionProfile& profile, const RunHooks& hooks, kiv::platform::RunInputs inputs)
        : profile_(profile), hooks_(hooks), inputs_(std::move(inputs)) {
        // One below the first number, since extractUnit counts up before use: "01" gives 0 here
        // and 1 for the first part. An empty sequence gives -1, so the numbering starts at 0.
        sequence_ = static_cast<long>(kiv::roundHalfEven(kiv::vbVal(profile.sequence) - 1));
    }

    // The checks are made when the command's turn comes, so part files of earlier commands already
    // exist if this one ends the program.
    void command(const Command& c) {
        CheckedCommand checked = checkCommand(c, [](std::string_view p) { return kiv::FileExists(p); });
        if (!checked.ending.empty()) fatal(checked.ending);
        if (!checked.information.empty()) inform(checked.information);
        extractUnit(c, checked);
    }

private:
    void extractUnit(const Command& c, const CheckedCommand& checked) {
        // Counted before anything can be refused: a command that yields no file still uses up its
        // number.
        ++sequence_;
        std::string folder = kiv::justPath(c.path);
        if (sequence_ > 32767 || folder.empty()) {
            return inform("No part file for " + c.path + ": " +
                          (folder.empty() ? std::string("the path names no folder.")
                                          : std::string("the sequence number is beyond 32767.")));
        }
        int number = static_cast<int>(sequence_);
        std::string stem = partFileStem(c.id, profile_, number);
        if (stem.size() > 8)
            fatal("An output filename of more than 8 characters (excluding the suffix ." + profile_.outputSuffix +
                  ") is the result of the output control settings: " + stem +
                  "\r\nThis filename is refused because it is unfriendly to SCORE.");
        std::string name = partFileName(c.id, profile_, number);
        // Reader and table are new for every command, because extractPart changes the table in
        // place.
        kiv::music::MusicReader reader(kivSpPhyMusic().reader);
        kiv::music::ItemTable table(kivSpPhyMusic().reader.itemLimit);
        kiv::music::loadMusFile(reader, c.path, table);
        Extraction part = extractPart(table, {c.path, c.id, checked.id, checked.staves, name}, profile_,
                                      [](const std::string& text) { inform(text); });
        if (!part.extracted) {
            if (!part.message.empty()) inform(part.message);
            return;
        }
        std::string output = folder + name;
        // A part file never replaces a file the run reads, however either is spelt.
        if (auto input = inputs_.replacedBy(output))
            return inform("The part file would replace its input: " + *input + "\r\nFile " + name + " not created.");
        if (kiv::FileExists(output) && profile_.overwrite != "YES" &&
            !hooks_.askYes("File " + output + " exists. Overwrite?"))
            return;
        // The input's own trailer is passed on, so the part keeps the creator of its source.
        kiv::music::writeFile(output, table, reader.trailer(), kivSpPhyMusic());
        if (hooks_.written) hooks_.written(output);
    }

    const ExtractionProfile& profile_;
    const RunHooks& hooks_;
    const kiv::platform::RunInputs inputs_;  // every file the control file names
    long sequence_ = 0;
};

}  // namespace

void processControlFile(const std::vector<std::string>& lines, const ExtractionProfile& profile,
                        const RunHooks& hooks) {
    // The profile's name parts go into paths: only letters and digits may stand there.
    if (!plainNameParts(profile))
        fatal("The output control settings hold characters that cannot stand in a filename: prefix " + profile.prefix +
              ", sequence " + profile.sequence + ", suffix " + profile.outputSuffix + "\r\nExtraction aborted.");
    std::vector<Command> commands;
    kiv::platform::RunInputs inputs;
    for (const std::string& line : lines)
        if (auto c = commandOf(line)) {
            // The path must be noted before the command is moved into the list on the next line.
            inputs.add(c->path);
            commands.push_back(std::move(*c));
        }
    Run run(profile, hooks, std::move(inputs));
    for (const Command& c : commands) run.command(c);
}

}  // namespace kivspphy
