#include "staves_run.h"

#include "kivstaves_rows.h"
#include "staves_report.h"

#include "common/file_paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

namespace kivstaves {

void writeStavesReport(std::string_view commandText) {
    StavesCommand command = parseStavesCommand(commandText);
    if (auto refusal = kiv::platform::outputsOverInputs({command.musicFile}, {command.reportFile})) {
        kiv::platform::msgBox(*refusal, kiv::platform::kCritical);
        return;
    }
    // Created at once: a file too big for the table ends the program, leaving it empty.
    // Neither it nor the report below waits for the disk: the report is made anew
    // on every run and read by the caller at once, and the atomic replace still
    // leaves either the old report or the whole new one.
    if (!kiv::platform::replaceFileUnsynced(command.reportFile, "")) {
        kiv::platform::msgBox("Could not create KivStaves report file: " + command.reportFile,
                              kiv::platform::kCritical);
        return;
    }
    StavesValues values;
    if (!kiv::FileExists(command.musicFile)) {
        values.error = kMissingFile;
    } else {
        kiv::music::MusicReader reader(kivStavesMusic().reader);
        kiv::music::ItemTable table(kivStavesMusic().reader.itemLimit);
        if (kiv::music::loadMusFile(reader, command.musicFile, table) == kiv::music::ReadStatus::StructuralError) {
            values.error = kStructuralError;
        } else {
            values = analyseStaves(table);
        }
    }
    kiv::platform::replaceFileUnsynced(command.reportFile,
                                       kiv::platform::joinLines(reportLines(headerLine(), command.musicFile, values)));
}

}  // namespace kivstaves
