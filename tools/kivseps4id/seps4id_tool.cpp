/*
 * Runs the outside program seps4id over the selected EPS files, one call for each file, and
 * reports the result. The shared EPS frame supplies the panel, the selection and the paths; the
 * constructor hooks the load and the run button into it. Loading reads the program's path from the
 * control file into seps4id_, and the button's handler builds its commands from that path. The
 * summary is a temporary file that is shown and then removed.
 */
#include "seps4id_tool.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/text_lines.h"

namespace kivseps4id {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;

namespace {

constexpr std::string_view kTitle = "KivSeps4id - Call seps4id (courtesy of the author of seps4id) - ";
constexpr std::string_view kDescription = "It fixes EPS files for use with InDesign and other EPS post-processors.";
constexpr std::string_view kGuard[] = {"KivSeps4id cannot be run by itself.",
                                       "It can only be called by KIV (3rd party)"};
constexpr std::string_view kNotLocated =
    "Program 'seps4id' not located.\r\nObtain seps4id from its author and set its path in KIVCNTRL.INI.";
constexpr std::string_view kNotDefined =
    "Program 'seps4id' is not defined.\r\nSet its path as Seps4idProgramPath= in KIVCNTRL.INI.";

constexpr std::string_view kIniKeys[] = {"WorkDrive=", "ScorePath=", "PreferenceFilePath=", "NotepadPath=", "libPath="};

// clang-format off
const eps::EpsToolRow kRow{
    .title = kTitle,
    .guard = kGuard,
    .iniKeys = kIniKeys,
    .globalKeys = eps::kToolGlobalKeys,
    .inputError = eps::InputErrorForm::TwoLines,
    .fontPreferenceRefusal = "This version of KIVSEPS4ID is not yet capable to work with .FMT files. Use .PSC files "
                             "(set this as a project option)",
    .selection = eps::epsSelection(true, false, kiv::eps::kEpsViewer, kiv::launch::kExecCmdSilent),
    .controls = {.select = "cmdSelectFiles", .view = "cmdViewNames", .exitMenu = {}},
    .runButton = "cmdRunSeps4id",
    .emptySelectionTip = false,
    .currentFileTip = "Double-Click this area to see first EPS file ",
    .showsFirstName = true,
};
// clang-format on

}  // namespace

// The run button's name appears here, in kRow and in the constructor's click handler, and the
// three must stay the same or the click finds no handler.
fm::FormDef seps4idForm() {
    // clang-format off
    return eps::epsFrameForm({.formName = "frmKivSeps4id",
    .runButton = "cmdRunSeps4id",
                              .statusLabel = "Label1",
                              .statusTip = {},
                              .currentFileCaption = "[Current file]",
                              .description = kDescription,
                              .cancelButton = false,
                              .fileMenu = false});
    // clang-format on
}

std::string seps4idPath(const std::vector<std::string>& iniLines,
                        const std::function<void(const std::string&)>& check) {
    std::string path;
    for (const std::string& line : iniLines) {
        if (line.starts_with("*") || !line.starts_with(kPathKey)) continue;
        // A later key line replaces an earlier one. The rest of the line is taken as it stands,
        // spaces included.
        path = line.substr(kPathKey.size());
        // The check sees each path before it is known to be the last, so a missing program on an
        // earlier line counts too.
        if (check) check(path);
    }
    return path;
}

// Both handlers capture `this`, so the tool must stay where it was built for as long as the form
// can raise events.
Seps4idTool::Seps4idTool() : frame_(seps4idForm(), kRow) {
    frame_.onLoad([this] {
        frame_.start();
        frame_.setSelectedFileButtons();
        // Comes after start() because it takes the control file's path from the frame.
        findSeps4id();
    });
    frame_.form().on("cmdRunSeps4id", fm::Event::Click, [this] { runSelection(); });
}

void Seps4idTool::run() { frame_.run(); }

void Seps4idTool::findSeps4id() {
    auto lines = platform::readLines(frame_.paths().controlIni);
    // An unreadable control file leaves seps4id_ empty, which runSelection answers with a message
    // when the button is pressed.
    if (!lines) return;
    seps4id_ = seps4idPath(*lines, [](const std::string& path) {
        if (!kiv::FileExists(path)) eps::fatal(std::string(kNotLocated));
    });
}

void Seps4idTool::runSelection() {
    // Without a seps4id path the command would be the EPS file's path alone.
    if (seps4id_.empty()) {
        platform::msgBox(std::string(kNotDefined), platform::Icon::Information);
        return;
    }
    fm::Form& form = frame_.form();
    fm::BusyPointer busy;
    eps::SummaryReport summary(eps::inStartFolder(frame_.paths(), kSummary), std::string(kSummary),
                               eps::summaryTitle("KivSeps4id - " + frame_.version()), frame_.selection());
    form.hide();
    std::vector<std::string> names = frame_.selection();
    int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        frame_.showFile(i + 1, n, names[i]);
        // One file per call. Only -1 is told apart, as a program that did not start; any other
        // status is entered in the summary as processed, and the loop goes on in either case.
        int status = kiv::launch::ExecCmd(seps4id_ + " " + names[i], kiv::launch::kExecCmdSilent);
        form["panFlood"].setValue(0);
        summary.add((status == -1 ? "Not processed (seps4id did not start): " : "Processed file: ") + names[i]);
    }
    // The summary has to be closed before it is viewed, and it gets the size of the selection, not
    // the number of successful starts.
    summary.close(n);
    frame_.viewFile(summary.path());
    form["fraCurrentFile"].setCaption("File being processed");
    form["Label1"].setCaption("");
    fm::doEvents();
    busy.done();
    form.show();
    // Last step, since viewFile needs the file on disk.
    platform::removeFile(summary.path());
}

}  // namespace kivseps4id
