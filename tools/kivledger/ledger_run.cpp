// The run of Analyze and Run over the EPS selection, and the PCSEND buttons.
#include "ledger_analysis.h"
#include "ledger_panel.h"
#include "ledger_report.h"
#include "ledger_rewrite.h"
#include "ledger_scan.h"

#include "common/date_time_text.h"
#include "common/eps/score_eps_check.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/print_line.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/background_replace.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <cstring>
#include <optional>
#include <vector>

namespace kivledger {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;

namespace {

std::string printed(double n) { return kiv::PrintLine().number(n).str(); }
double number(fm::Form& f, std::string_view control) { return kiv::vbVal(f[control].text()); }

// The trace file, written as it goes: created empty when the run starts, then
// its lines appended in pieces of about a megabyte, and the rest when the run
// ends or stops. Only one piece is ever held in memory; lines are written
// straight into it.
class Trace {
public:
    explicit Trace(std::string path) : path_(std::move(path)), piece_(kPiece + kSlack) {
        if (!platform::writeLines(path_, {})) fail();
    }
    // Room for `size` more bytes of trace text; a piece that has not that room is written first.
    char* room(std::size_t size) {
        if (used_ + size > piece_.size()) {
            write();
            if (size > piece_.size()) piece_.resize(size);
        }
        return piece_.data() + used_;
    }
    // The text now ends at `end` (within the last room given); a full piece is written.
    void wrote(const char* end) {
        used_ = static_cast<std::size_t>(end - piece_.data());
        if (used_ >= kPiece) write();
    }
    void add(std::string_view line) {
        char* at = room(line.size() + 2);
        if (!line.empty()) std::memcpy(at, line.data(), line.size());
        at += line.size();
        *at++ = '\r';
        *at++ = '\n';
        wrote(at);
    }
    void write() {
        if (used_ == 0) return;
        if (!platform::appendFile(path_, std::string_view(piece_.data(), used_))) fail();
        used_ = 0;
    }
    const std::string& path() const { return path_; }

private:
    static constexpr std::size_t kPiece = 1 << 20;
    static constexpr std::size_t kSlack = 1 << 16;  // lines beyond a piece's megabyte
    [[noreturn]] static void fail() { eps::OutputOpenError(eps::kOutputErrorNumber, std::string(kTrace)); }

    std::string path_;
    std::vector<char> piece_;
    std::size_t used_ = 0;
};

RewriteSettings rewriteSettings(fm::Form& f) {
    RewriteSettings s;
    s.rule = f["optFixed"].value() == 1             ? LengthRule::Fixed
             : f["optRelativePercent"].value() == 1 ? LengthRule::RelativePercent
             : f["optRelativePlus"].value() == 1    ? LengthRule::RelativePlus
                                                    : LengthRule::None;
    s.fixedPixels = number(f, "txtFixedNumberPixels");
    s.percent = static_cast<float>(number(f, "txtPercent"));
    s.percentText = f["txtPercent"].text();
    s.plusMinus = number(f, "txtPlusMinus");
    s.graceRelation = number(f, "txtGrace");
    s.audit = f["chkAudit"].value() == 1;
    return s;
}

bool sameFile(const std::string& a, const std::string& b) { return kiv::upperCase(a) == kiv::upperCase(b); }

// The first numbered output that is one of the inputs on disk, however either
// is spelt, in the order of the outputs.
std::optional<platform::RunInputs::Clash> outputOverAnInput(const std::vector<std::string>& names) {
    std::vector<std::string> outputs;
    outputs.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) outputs.push_back(numberedOutput(names[i], static_cast<int>(i) + 1));
    return platform::RunInputs(names).firstClash(outputs);
}

}  // namespace

void LedgerPanel::runSelection(bool analyzeOnly) {
    fm::Form& f = frame_.form();
    const std::vector<std::string> names = frame_.selection();
    const int n = static_cast<int>(names.size());
    bool numbered = !analyzeOnly && f["optOutputOverwrite"].value() != 1;
    // A numbered output must never be written over a file still to be read.
    if (numbered)
        if (auto clash = outputOverAnInput(names)) {
            platform::msgBox("The numbered output file " + clash->output +
                                 " is also a selected input file: " + clash->input +
                                 "\r\n"
                                 "Select other files, or choose 'Overwrite original'.",
                             platform::Icon::Information);
            return;
        }
    fm::BusyPointer busy;
    saveProfile();
    const eps::EpsPaths& paths = frame_.paths();
    if (auto refusal = platform::outputsOverInputs(names, {eps::inStartFolder(paths, kTrace)})) eps::fatal(*refusal);
    eps::SummaryReport summary(eps::inStartFolder(paths, kSummary), std::string(kSummary),
                               eps::summaryTitle("KivLedger - Ledger line adaptation EPS file - " + frame_.version()),
                               names);
    frame_.clearCancel();
    frame_.setCancel(true);
    Trace trace(eps::inStartFolder(paths, kTrace));
    // A file's output goes to the disk while the next file is read and
    // analysed; its summary lines follow once it is there, before the next
    // file's, and nothing is read from a file still being replaced.
    platform::BackgroundReplace outputs;
    struct Output {
        std::string path;
        int adapted = 0;
        std::optional<platform::FileIdentity> replaced;  // the file it replaces, as it was
    };
    std::optional<Output> underWay;
    auto landed = [&] {
        if (!underWay) return;
        bool written = outputs.wait().value_or(false);
        if (numbered && written) generatedEps_ = underWay->path;
        summary.add("Number ledger lines adapted . . . . . ." + printed(written ? underWay->adapted : 0));
        if (written)
            summary.add("Output file created . . . . . . . . . . " + underWay->path);
        else
            summary.add("Output file not written . . . . . . . . " + underWay->path);
        summary.add("");
        summary.add("");
        underWay.reset();
    };
    auto beingReplaced = [&](const std::string& path) {
        return underWay && (sameFile(underWay->path, path) ||
                            (underWay->replaced && underWay->replaced == platform::fileIdentity(path)));
    };
    auto stop = [&](const std::string& text) {
        landed();
        trace.write();
        eps::fatal(text);
    };
    auto status = [&](const char* text) {
        f["Label9"].setCaption(text);
        fm::doEvents();
    };
    for (int i = 0; i < n; ++i) {
        const std::string& path = names[i];
        frame_.showFile(i + 1, n, path);
        f["panFlood"].setValue(0);
        status("Prescan");
        if (beingReplaced(path)) landed();
        auto bytes = platform::readFile(path);
        if (!bytes) {
            landed();
            eps::InputOpenError(eps::openErrorNumber(path), path, "cmdRun");
        }
        std::vector<eps::EpsLine> lines = eps::splitEpsLines(*bytes);
        eps::FileProgress progress(static_cast<std::int64_t>(bytes->size()));
        LedgerScan scan({number(f, "txtMinStaffLine"), number(f, "txtMaxLedgerLine"), f["txtBeginEndMark"].text(),
                         f["optBetween"].value() == 1});
        std::int32_t lineNumber = 0;
        TraceLineWriter traceLines;
        for (const eps::EpsLine& line : lines) {
            // Only the first two lines can fail the test.
            if (++lineNumber <= 2)
                if (auto fault = eps::scoreEpsFault(lineNumber, line.text)) stop(*fault);
            std::string_view trimmed = eps::trimBlanks(line.text);
            std::size_t tokens = scan.line(lineNumber, trimmed);
            trace.wrote(traceLines.write(trace.room(traceLineRoom(trimmed)), lineNumber, tokens, trimmed));
            if (int percent = progress.line(line.text.size()); percent >= 0) frame_.showProgress(percent);
            if (frame_.cancelled()) stop("User canceled...");
        }
        f["panFlood"].setValue(100);
        status("Sorting lines");
        LedgerTables& t = scan.tables();
        if (auto fault = analyse(t, f["optBetween"].value() == 1)) stop(*fault + "\r\nFile is " + path);
        status("Matching");
        for (const std::string& line : traceTables(t)) trace.add(line);
        status("Analysis");
        landed();
        if (t.overflowed) {
            summary.add("File left as it is, it draws more lines than a table holds: " + path);
        } else if (analyzeOnly) {
            for (std::string& line : analysisReport(t, path, number(f, "txtMinHorzPixel"))) summary.add(line);
        } else {
            summary.add("Conversion of file. . . . . . . . . . . " + path);
            f["panFlood"].setValue(0);
            f["Label9"].setCaption("Update");
            eps::FileProgress update(static_cast<std::int64_t>(bytes->size()));
            Rewritten r =
                rewriteLedgerLines(lines, t, rewriteSettings(f),
                                   {frame_.version(), kiv::dateText(platform::now()), kiv::timeText(platform::now())},
                                   {&update, [&](int percent) {
                                        if (percent >= 0) frame_.showProgress(percent);
                                        if (frame_.cancelled()) stop("User canceled...");
                                    }});
            f["panFlood"].setValue(100);
            status("[...]");
            std::string out = numbered ? numberedOutput(path, i + 1) : path;
            // The output replaces its file at once, or the file stays as it was
            // and no line of it was adapted.
            underWay = Output{out, r.adapted, platform::fileIdentity(out)};
            outputs.start(out, std::move(r.bytes));
            continue;  // its summary lines once it has landed
        }
        summary.add("");
        summary.add("");
    }
    landed();
    trace.write();
    if (analyzeOnly) {
        summary.add("Contents of parameter file");
        summary.add("--------------------------");
        auto profile = platform::readLines(profilePath_);
        if (!profile) eps::InputOpenError(eps::openErrorNumber(profilePath_), profilePath_, "Phase2Analyze");
        for (const std::string& line : *profile) summary.add(line);
        summary.add("");
    }
    if (f["chkTrace"].value() == 1) frame_.viewFile(trace.path());
    summary.close(n, {.emptyLine = false, .printed = true});
    frame_.viewFile(summary.path());
    f["fraCurrentFile"].setCaption("[File being processed]");
    f["txtCurrentFile"].setText("");
    busy.done();
    frame_.setCancel(false);
}

void LedgerPanel::definePcsend() {
    frame_.selectPrograms([this] { pcsendChosen(); });
}

void LedgerPanel::pcsendChosen() {
    const kiv::names::NamesTable& names = frame_.names();
    const std::string namesFile = frame_.paths().namesFile;
    if (names.count == 1 && kiv::upperCase(names.names[0]).find("PCSEND.EXE") != std::string::npos) {
        pcsendPath_ = names.names[0];
        if (platform::fileExists(namesFile)) platform::removeFile(namesFile);
        saveProfile();
        platform::fatal(
            "You will have to restart the program.\r\nThe Print (PCSEND) buttons will be enabled.\r\n"
            "To reset the path to PCSEND set the Defaults.",
            platform::kInformation);
    }
    platform::msgBox(names.count == 1 ? "Invalid file selection. Path does not have PCSEND.EXE"
                                      : "Invalid file selection. None or more than one file selected.",
                     platform::Icon::None);
    if (platform::fileExists(namesFile)) platform::removeFile(namesFile);
    frame_.showSelection();
}

void LedgerPanel::sendNumbered() {
    if (!kiv::FileExists(pcsendPath_)) {
        platform::msgBox("Path to PCSEND not defined.", platform::Icon::Information);
        return;
    }
    std::vector<std::string> selected = frame_.selection();
    if (selected.empty()) {
        platform::msgBox("No EPS file selected.", platform::Icon::Information);
        return;
    }
    std::string folder = selected[0].substr(0, selected[0].rfind('\\') + 1);
    std::vector<std::string> paths, shown;
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        std::string name = kiv::upperCase(e.name);
        if (e.isFolder || name.size() < 12 || !name.starts_with("EPS") || !eps::IsDigits(name.substr(3, 5)) ||
            !name.ends_with(".EPS"))
            continue;
        paths.push_back(folder + name);
        shown.push_back(name);
    }
    present(paths, shown, true);
}

void LedgerPanel::sendSelected() {
    if (!kiv::FileExists(pcsendPath_)) {
        platform::msgBox("Path to PCSEND not defined.", platform::Icon::Information);
        return;
    }
    std::vector<std::string> selected = frame_.selection();
    present(selected, selected, false);
}

void LedgerPanel::present(const std::vector<std::string>& paths, const std::vector<std::string>& shown,
                          bool shortName) {
    fm::Form& f = frame_.form();
    int presented = 0;
    std::string last;
    std::string failed;
    const int n = static_cast<int>(paths.size());
    for (int i = 0; i < n; ++i) {
        f["fraCurrentFile"].setCaption("File " + std::to_string(i + 1) + " of " + std::to_string(n) +
                                       " being sent to printer");
        f["txtCurrentFile"].setText(shown[i]);
        fm::doEvents();
        if (!kiv::FileExists(paths[i])) continue;
        // A PCSEND that did not start has presented nothing.
        if (kiv::launch::ExecCmd(pcsendPath_ + " " + paths[i], kiv::launch::kExecCmdMaximized) == -1) {
            failed += "\r\n" + paths[i];
            continue;
        }
        ++presented;
        last = shortName ? shown[i] : paths[i];
    }
    std::string text = presented == 1 ? "File " + last + " was presented to PCSEND."
                                      : std::to_string(presented) + " files were presented to PCSEND.";
    if (!failed.empty()) text += "\r\nPCSEND did not start for:" + failed;
    platform::msgBox(text, platform::Icon::Information);
}

}  // namespace kivledger
