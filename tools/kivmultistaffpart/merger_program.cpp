#include "merger_program.h"

#include "merge_run.h"
#include "staff_groups.h"
#include "well_formed.h"
#include "xml_text.h"

#include "common/file_paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/run_inputs.h"

#include <string>

namespace kivmsp {
namespace {

using kiv::platform::Answer;
using kiv::platform::Buttons;
using kiv::platform::Icon;

constexpr const char* kOutputFile = "KIVMULTISTAFF.XML";
constexpr std::size_t kProbeBytes = 1000;

void critical(const std::string& message) { kiv::platform::msgBox(message, Icon::Critical); }

bool askYes(const std::string& question) {
    return kiv::platform::msgBox(question, Icon::Exclamation, Buttons::YesNo) == Answer::Yes;
}

// After the two open failures the empty form stays until the user closes it;
// the run failed, and the caller is told so by the status.
[[noreturn]] void showEmptyForm() {
    {
        kiv::forms::FormDef def{
            .name = "frmMultiStaffPart", .caption = "Form1", .clientWidth = 4680, .clientHeight = 3195};
        kiv::forms::Form form(def);
        form.show();
        kiv::forms::run();
    }
    kiv::platform::endProgram(1);
}

// The encoding, and whether lone line feeds end the lines; nullopt: the program ends.
std::optional<ReadOptions> establishEncoding(const std::string& path) {
    auto start = kiv::platform::readFileStart(path, kProbeBytes);
    if (!start) {
        critical("Open error 1 on " + path);
        return std::nullopt;
    }
    Detection d = detectEncoding(*start);
    if (!d.recognised && !askYes("Invalid encoding. Autodetection could not establish UTF-8 or UTF-16LE/BE character "
                                 "encoding.\r\n" +
                                 path + "\r\nAssume UTF-8?"))
        return std::nullopt;
    ReadOptions options{d.encoding, d.apostrophes, false};
    if (options.encoding != Encoding::Utf8 || d.carriageReturns > 0) return options;
    if (!askYes("Records in this UTF-8 file are not separated by Carriage Returns.\r\n"
                "Such files are known to come from UNIX systems.\r\n"
                "Do you want to reorganize this file with Carriage Returns inserted?"))
        return std::nullopt;
    auto whole = kiv::platform::readFile(path);
    if (!whole) {
        critical("Open error 2 on " + path);
        return std::nullopt;
    }
    if (!kiv::platform::replaceFile(kiv::justPath(path) + "KIVXML2SCORE.WRK", reorganisedCopy(*whole))) {
        critical("Failed to create workfile");
        return std::nullopt;
    }
    // The run reads the input with its line feeds as line ends, as the user agreed.
    options.lineFeedEndsLine = true;
    return options;
}

// What the run wrote stays for a look: the result as far as it got, and the work files it left.
void leaveFiles(const MergeOutcome& outcome) {
    kiv::platform::replaceFile(kOutputFile, outcome.output);
    for (const auto& [name, file] : outcome.workFiles) kiv::platform::replaceFile(name, file.bytes());
}

// The input keeps its bytes under its "org" name and the result takes its place:
// the result is whole on the disk before either name changes, so that whenever
// the run stops a whole file stands under the input's name. An "org" file of an
// earlier run stays as it is, and the result then replaces the input alone.
void replaceInput(const std::string& input, const std::string& result) {
    const std::string org = input + "org";
    if (kiv::platform::fileExists(org)
            ? kiv::platform::replaceFile(input, result)
            : kiv::platform::replaceFileKeepingOld(input, result, org) == kiv::platform::KeptReplace::Replaced)
        return;
    critical("Failed to replace " + input + " by the merged result. The file was left as it was; the result is in " +
             kOutputFile + ".");
}

}  // namespace

void runMerger() {
    kiv::platform::setApplicationTitle("KivMultiStaffPart");
    const std::string& command = kiv::platform::commandText();
    CommandCheck check = parseCommandText(command, [](std::string_view p) { return kiv::FileExists(p); });
    if (!check.request) return critical(check.refusal);
    const MergeRequest& request = *check.request;
    const std::string& path = request.inputPath;
    // The result and the work files are written before the input is replaced: none may be the input itself.
    if (auto refusal = kiv::platform::outputsOverInputs(
            {path}, {kOutputFile, kiv::justPath(path) + "KIVXML2SCORE.WRK", std::string(kBottomFile)}))
        return critical(*refusal);

    auto options = establishEncoding(path);
    if (!options) return;
    auto bytes = kiv::platform::readFile(path);
    if (!bytes) {
        critical("Input file open error: " + path);
        return showEmptyForm();
    }
    if (std::string problem = musicXmlProblem(*bytes); !problem.empty())
        return critical("The input file is not well-formed MusicXML (" + problem + "):\r\n" + path + "\r\nRun aborted");
    if (!kiv::platform::replaceFile(kOutputFile, "")) {
        critical("Output file open error");
        return showEmptyForm();
    }

    // The input is read one line at a time.
    XmlLineReader lines(*bytes, *options);
    MergeOutcome outcome = mergeStaffGroups([&lines](std::string& line) { return lines.next(line); }, options->encoding,
                                            request.groups, bytes->size());
    bytes.reset();
    leaveFiles(outcome);
    if (!outcome.merged) return critical(outcome.failure);
    if (std::string problem = musicXmlProblem(outcome.output); !problem.empty())
        return critical("The merged result is not well-formed MusicXML (" + problem + "). The input file " + path +
                        " was left as it was; the result is in " + kOutputFile + ".");
    if (kiv::platform::readFile(kOutputFile) != outcome.output)
        return critical(std::string("Failed to write ") + kOutputFile + ". The input file " + path +
                        " was left as it was.");
    replaceInput(path, outcome.output);
}

}  // namespace kivmsp
