#include "setpage_tool.h"

#include "setpage_lines.h"

#include "common/date_time_text.h"
#include "common/eps/eps_sections.h"
#include "common/eps/score_eps_check.h"
#include "common/eps/word_line_walk.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiveps02 {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;

namespace {

constexpr std::string_view kDescription =
    "This program removes the 'statusdict' statement from EPS files. This statement is known to cause problems "
    "loading EPS files into InDesign and other EPS post-processors.";

const eps::EpsToolRow kRow{
    .title = kTitle,
    .iniKeys = eps::kFrameIniKeys,
    .globalKeys = eps::kFrameGlobalKeys,
    .selection = eps::epsSelection(false, true, kiv::eps::kEpsViewer, kiv::launch::kExecCmdSilent),
};

// The statement's first word, and the lines that open and close sections.
constexpr std::string_view kStatementWords[] = {"statusdict", kiv::eps::kSectionWords[0], kiv::eps::kSectionWords[1]};

}  // namespace

fm::FormDef eps02Form() { return eps::epsFrameForm({.formName = "frmKivEps02", .description = kDescription}); }

SetpageTool::SetpageTool() : frame_(eps02Form(), kRow) {
    frame_.onLoad([this] {
        frame_.start();
        frame_.setSelectedFileButtons();
        profilePath_ = eps::inStartFolder(frame_.paths(), kProfile);
        if (platform::fileExists(profilePath_)) loadProfile();
    });
}

void SetpageTool::run() {
    // The run starts at once; no button of the panel is waited for.
    frame_.form().show();
    runSelection();
    platform::endProgram();
}

void SetpageTool::loadProfile() {
    // Read to the end; no key changes anything.
    if (!platform::readLines(profilePath_))
        eps::InputOpenError(eps::openErrorNumber(profilePath_), profilePath_, "loadProfile");
}

void SetpageTool::saveProfile() {
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> lines{"* KivEps02 profile, created " + kiv::dateText(now) + " at " + kiv::timeText(now),
                                   "Version=" + frame_.version()};
    // It holds its date and the version, and nothing reads a key of it: the
    // replace is not waited for on the disk.
    if (!platform::replaceFileUnsynced(profilePath_, platform::joinLines(lines)))
        eps::OutputOpenError(eps::kOutputErrorNumber, profilePath_);
}

void SetpageTool::runSelection() {
    fm::BusyPointer busy;
    saveProfile();
    eps::SummaryReport summary(eps::inStartFolder(frame_.paths(), kSummary), std::string(kSummary),
                               eps::summaryTitle(std::string(kTitle) + frame_.version()), frame_.selection());
    frame_.clearCancel();
    frame_.setCancel(true);
    std::vector<std::string> names = frame_.selection();
    int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        const std::string& path = names[i];
        if (scanFile(path, i + 1, n) && copyFile(path)) {
            summary.add(path + " - file adapted");
        } else {
            summary.add(path + " - change not necessary");
        }
    }
    summary.close(n);
    frame_.viewFile(summary.path());
    frame_.form()["fraCurrentFile"].setCaption("[File being processed]");
    frame_.form()["txtCurrentFile"].setText("");
    busy.done();
    frame_.setCancel(false);
    saveProfile();
}

bool SetpageTool::scanFile(const std::string& path, int i, int n) {
    frame_.showFile(i, n, path);
    fm::Form& form = frame_.form();
    fm::Control& bar = frame_.progressBar();
    bar.setValue(0);
    form["Label9"].setCaption("Prescan");
    const std::string bytes = eps::readScorePrint(path, "cmdRun", eps::InputErrorForm::WithProcedure);
    int changes = 0;
    // Only a line holding the statement's first word can be one; the others are passed in bulk.
    eps::WordLineWalk walk(bytes, kStatementWords, 2);
    eps::Sections sections;  // a statement's words inside a section are data
    for (eps::LineStop stop; walk.next(stop);) {
        if (stop.first != 0)
            if (auto fault = eps::scoreEpsFault(static_cast<int>(stop.first), stop.line.text)) eps::fatal(*fault);
        if (stop.look && !sections.holds(eps::trimBlanks(stop.line.text)) && isSetpageStatement(stop.line.text))
            ++changes;
        if (stop.percent >= 0) frame_.showProgress(bar, stop.percent);
        // Only a click lets the user cancel, and a click comes in only while the
        // progress is shown (or before the first line): the walk stops at each.
        if (frame_.cancelled()) eps::fatal("User canceled...");
    }
    bar.setValue(100);
    return changes > 0;
}

bool SetpageTool::copyFile(const std::string& path) {
    const std::string bytes = eps::readScorePrint(path, "copyFile", eps::InputErrorForm::WithProcedure);
    WithoutSetpage rewritten = withoutSetpageLines(eps::splitEpsLines(bytes));
    if (rewritten.dropped == 0) return false;
    // The new file replaces the input at once, or the input stays as it was.
    if (platform::isReadOnly(path)) eps::fatal("Kill failed: " + path);
    if (!platform::replaceFile(path, rewritten.bytes)) eps::fatal("Name failed: " + path);
    return true;
}

}  // namespace kiveps02
