#include "xtract_run.h"

#include "system_rebuild.h"
#include "xtract_control.h"
#include "xtract_rows.h"

#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "common/program_version.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

namespace kivxtract {
namespace {

using kiv::platform::Icon;

std::string buildTitle() { return "KivXtract - Build " + std::to_string(kiv::thisProgramVersion().revision); }

using kiv::platform::fatal;

// The folder's own trailing "\" and the one joined to it name one folder.
std::string singleBackslashes(std::string path) {
    for (std::size_t at = path.find("\\\\", 1); at != std::string::npos; at = path.find("\\\\", at)) path.erase(at, 1);
    return path;
}

struct Reports {
    std::vector<std::string> dump;
    std::vector<std::string> result;
    void write() const {
        kiv::platform::writeLines("KIVDUMP.TXT", dump);
        kiv::platform::writeLines("KIVRESULT.TXT", result);
    }
};

// Gives whether the system's file was written.
bool extractSystem(int k, const SystemEntry& system, const XtractControl& control, std::vector<InstrumentRow>& rows,
                   Reports& reports) {
    std::string problem = assignStaves(rows, system.staves);
    if (!problem.empty()) {
        reports.write();
        fatal(problem, kiv::platform::kCritical, buildTitle());
    }
    for (auto& line : dumpInstrumentTable(k, rows)) reports.dump.push_back(line);
    kiv::music::MusicReader reader(kivXtractMusic().reader);
    kiv::music::ItemTable items(kivXtractMusic().reader.itemLimit);
    // A page not read whole has been named by its message: no system is written from it.
    if (kiv::music::loadMusFile(reader, system.file, items) != kiv::music::ReadStatus::End) {
        reports.write();
        kiv::platform::endProgram(1);
    }
    for (auto& item : items.rows()) {
        if (item.code() != kiv::music::kBarlineCode) continue;
        item.par[3] += item.par[7];  // a barline stands where its offset puts it
        item.par[6] = 0;
    }
    for (auto& line : dumpMemory(items)) reports.dump.push_back(line);
    rebuildSystem(items, rows, system.file, [](const std::string& m) {
        kiv::platform::msgBox(m, Icon::Information, kiv::platform::Buttons::OK, buildTitle());
    });
    std::string path = outputPath(control.outputFolder, k);
    std::string target = singleBackslashes(path);
    // An empty system writes nothing, and no file of an earlier run may stand for it.
    if (items.count() == 0) {
        kiv::platform::removeFile(target);
        reports.write();
        return false;
    }
    kiv::music::writeFile(target, items, reader.trailer(), kivXtractMusic());
    // The result list names the files written, each once it stands on the disk.
    reports.result.push_back(path);
    reports.write();
    return true;
}

// Every listed system names its page: a system without a File= line ends the
// run before anything is written.
void refuseSystemsWithoutFile(const XtractControl& control) {
    for (std::size_t k = 0; k < control.systems.size(); ++k)
        if (control.systems[k].file.empty())
            fatal("System " + std::to_string(k + 1) + " of KIVEXTRACT.TXT names no file (it has no File= line). " +
                      "Nothing was extracted.",
                  kiv::platform::kCritical, buildTitle());
}

// A system file or report that is one of the listed pages on disk ends the run
// before anything is written (an empty system would even remove its file).
void refuseOutputsOverInputs(const XtractControl& control) {
    std::vector<std::string> inputs, outputs{"KIVDUMP.TXT", "KIVRESULT.TXT"};
    for (std::size_t k = 0; k < control.systems.size(); ++k) {
        inputs.push_back(control.systems[k].file);
        outputs.push_back(singleBackslashes(outputPath(control.outputFolder, static_cast<int>(k + 1))));
    }
    if (auto refusal = kiv::platform::outputsOverInputs(inputs, outputs))
        fatal(*refusal, kiv::platform::kCritical, buildTitle());
}

}  // namespace

void runExtraction() {
    bool tooBig = false;
    auto lines = kiv::platform::readLines("KIVEXTRACT.TXT", &tooBig);
    if (tooBig)
        fatal(
            "KIVEXTRACT.TXT is far larger than an extraction list can be: it is taken as damaged. Nothing was "
            "extracted.",
            kiv::platform::kCritical, buildTitle());
    if (!lines) fatal("KIVXTRCT can not be executed by itself.", kiv::platform::kCritical, buildTitle());
    XtractControl control = readControl(*lines);
    for (const std::string& text : control.skipped)
        kiv::platform::msgBox(text, Icon::Information, kiv::platform::Buttons::OK, buildTitle());
    std::vector<InstrumentRow> rows;
    for (float id : control.instruments) rows.push_back({id, 0, 0});
    refuseSystemsWithoutFile(control);
    refuseOutputsOverInputs(control);
    Reports reports;
    reports.write();
    std::size_t written = 0;
    for (std::size_t k = 0; k < control.systems.size(); ++k)
        written += extractSystem(static_cast<int>(k + 1), control.systems[k], control, rows, reports);
    // A run that wrote fewer systems than it was given tells its caller so.
    if (written < control.systems.size()) kiv::platform::endProgram(1);
}

}  // namespace kivxtract
