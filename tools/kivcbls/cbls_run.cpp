#include "cbls_run.h"

#include "barline_check.h"
#include "kivcbls_rows.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/run_inputs.h"

namespace kivcbls {

bool runCheck(const std::vector<std::string>& names, const std::string& reportPath, const CheckHooks& hooks) {
    if (auto refusal = kiv::platform::outputsOverInputs(names, {reportPath})) {
        kiv::platform::msgBox(*refusal, kiv::platform::kCritical);
        return false;
    }
    // Written line by line, so that a file too big for the table, which ends the
    // program, leaves the lines before it. The lines are appended as they come,
    // without waiting for the disk, so neither does the empty report they start from.
    if (!kiv::platform::replaceFileUnsynced(reportPath, "")) {
        kiv::platform::msgBox("The report " + reportPath + " could not be created. Run canceled",
                              kiv::platform::kCritical);
        return false;
    }
    // The report's path is translated once; each line is appended as appendLine appends it.
    const kiv::platform::ResolvedFile report(reportPath);
    auto write = [&](const std::string& line) { report.append(line + "\r\n"); };
    long count = 0;
    const kiv::music::MusicVariant& row = kivCBLSMusic();
    kiv::music::MusicReader reader(row.reader);
    kiv::music::ItemTable table(row.reader.itemLimit);
    for (const std::string& name : names) {
        if (hooks.showFile) hooks.showFile(name);
        write("File=" + name);
        // A page not read whole has been named by its message; it counts as an error, unchecked.
        if (kiv::music::loadMusFile(reader, name, table) != kiv::music::ReadStatus::End) {
            ++count;
            continue;
        }
        handleDoubleBarLine(table);
        FileCheck check = processOneFile(name, table);
        for (const std::string& line : check.findings) write(line);
        count += static_cast<long>(check.findings.size());
        if (check.failure) kiv::platform::msgBox(*check.failure, kiv::platform::kInformation);
    }
    write("Errors=" + std::to_string(count));
    return true;
}

}  // namespace kivcbls
