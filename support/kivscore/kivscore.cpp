/*
 * Takes one command text to a closed score. frmKivScore_Load parses the command, fills a Run from
 * the two settings files, then hands the music file to the ScoreEngine or, if the platform probe's
 * answer qualifies, to SCORE. Run carries the title, folders, settings and work file name from
 * step to step. The start folder has to be noted and the settings read before startScore changes
 * the current folder. Files with long names take a detour through a copy on the work drive.
 */
#include "kivscore.h"

#include "score_command.h"

#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/program_version.h"
#include "common/settings/key_value_reader.h"
#include "common/settings/project_options.h"
#include "common/strings.h"
#include "common/tools/platform_probe.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kivscore {
namespace platform = kiv::platform;
namespace settings = kiv::settings;
using kiv::kCrLf;
using platform::Buttons;
using platform::Icon;

namespace {

constexpr const char* kOwnTitle = "KivScore";
// The error numbers of the language's runtime that the boxes show.
constexpr int kFileNotFound = 53;
constexpr int kFileAccessError = 75;
constexpr int kFirstFixedServicePack = 4;

// KIVCNTRL.INI: "*" lines and lines without "=" skipped, "Key=" compared exactly.
constexpr settings::KeyValueRules kControlRules = settings::kExactKeyRules;
// clang-format off
// KIVPROJ.PRO: empty lines and lines led by "*" or a blank skipped as well.
constexpr settings::KeyValueRules kProjectRules{.skipFirst = "* ", .keyCase = settings::KeyCase::Exact,
                                                .keyIncludesEquals = true};
// clang-format on

struct Run {
    std::string title;  // "KivScore v1.00"
    std::string startFolder;
    ScoreCommand call;
    std::string scoreEnginePath, workDrive, scorePath;
    // Zero, also the value when the key is absent, makes throughWorkFile go ahead without asking.
    std::int16_t warnOnPathLength = 0;
    std::string scoreEnginePreference;
    std::string scoreFolder;
    std::string workFile;
};

// The blank after "=" comes from vbStrWhole: 75 gives "Error code = 75".
std::string errorCodeLine(int code) { return "Error code =" + kiv::vbStrWhole(code); }

std::string openErrorText(std::string_view path) {
    return "Open error on input file: " + std::string(path) + kCrLf + errorCodeLine(kFileNotFound) + ". Notify support";
}

// An absent key and a key without a value both come back as empty text, so callers need to test
// for empty and nothing else.
std::string value(const std::vector<settings::KeyValueLine>& entries, const settings::KeyValueRules& rules,
                  std::string_view key) {
    return settings::lastValue(entries, rules, key).value_or("");
}

void readControlIni(Run& run) {
    std::string path = kiv::withBackslash(run.startFolder) + "KIVCNTRL.INI";
    auto lines = platform::readLines(path);
    // The parse below dereferences lines, so this relies on fatal not returning.
    if (!lines) platform::fatal(openErrorText(path), platform::kCritical, run.title);
    auto entries = settings::parseKeyValueLines(*lines, kControlRules);
    run.scoreEnginePath = value(entries, kControlRules, "ScoreEngineProgramPath");
    run.workDrive = value(entries, kControlRules, "WorkDrive");
    run.scorePath = value(entries, kControlRules, "ScorePath");
}

// No folder is put before the name here, unlike for KIVCNTRL.INI, so this must run while the start
// folder is still the current one.
void readProjectOptions(Run& run) {
    auto lines = platform::readLines(settings::kProjectOptionsName);
    if (!lines)
        platform::fatal("Project options [KIVPROJ.PRO] could not be opened for input. Hit Enter to abort",
                        platform::kCritical, kOwnTitle);
    auto entries = settings::parseKeyValueLines(*lines, kProjectRules);
    if (auto warn = settings::lastValue(entries, kProjectRules, "WarnOnPathLength"))
        run.warnOnPathLength = settings::projectInteger(*warn, 0);
    run.scoreEnginePreference = value(entries, kProjectRules, "ScoreEnginePreference");
}

// Runs KIVGETOS.EXE in the current folder and takes its answer: every line not
// led by "*" in turn, so the last one counts.
kiv::tools::ProbeAnswer probePlatform(const Run& run) {
    std::string openError = openErrorText(kiv::tools::kProbeAnswer);
    kiv::tools::GetOsOptions options{kiv::launch::viaExecCmd(kiv::launch::kExecCmdSilent),
                                     "Module KIVGETOS.EXE not properly installed", openError,
                                     kiv::tools::PlatformLine::LastLine, run.title};
    return kiv::tools::GetOs("", options);
}

void backToStart(const Run& run) { platform::setCurrentFolder(run.startFolder); }

// copyFile tells success from failure but not the cause, so the code is inferred afterwards: 53 if
// the source is gone, 75 otherwise. A work drive that does not exist therefore shows 75.
int copyError(std::string_view from) { return kiv::FileExists(from) ? kFileAccessError : kFileNotFound; }

bool userWantsWorkFile(const Run& run, const std::string& file) {
    if (run.warnOnPathLength == 0) return true;
    std::string text = std::string("Names with path longer than 24 characters not supported by SCORE.") + kCrLf +
                       "Long path found: " + kCrLf + file + kCrLf + kCrLf;
    if (!run.call.originatingType.empty())
        text += "Originating " + run.call.originatingType + " file: " + run.call.originatingFile + kCrLf;
    text += std::string(kCrLf) + "Copy file to " + run.workFile + " and work from there?" + kCrLf + "At exit, " +
            run.workFile + " will be restored with original name.";
    return platform::msgBox(text, Icon::Exclamation, Buttons::YesNo, run.title) == platform::Answer::Yes;
}

// Has to wait for SCORE to end, because throughWorkFile copies the work file back as soon as this
// returns.
void runScore(const Run& run, const std::string& argument) {
    kiv::launch::ExecCmd(run.scorePath + " " + argument, kiv::launch::kExecCmdSilent);
}

// SCORE works on a copy on the work drive; the copy comes back over the file
// only once SCORE has ended, and the file is never deleted first: a failed copy
// leaves the file as it was and the edits in the work file.
void throughWorkFile(const Run& run, const std::string& file) {
    if (!userWantsWorkFile(run, file)) return;
    // Clears what an earlier run left behind. The result is not looked at; the copy that follows
    // decides whether SCORE starts.
    platform::removeFile(run.workFile);
    if (!platform::copyFile(file, run.workFile)) {
        platform::inform("Copy of file " + file + kCrLf + "to file " + run.workFile + " failed." + kCrLf +
                             errorCodeLine(copyError(file)),
                         run.title);
        return;
    }
    platform::setReadOnly(run.workFile, false);  // the copy of a read-only file must take SCORE's edits
    runScore(run, run.workFile);
    // Looked at after SCORE has ended, so the user can edit a read-only file and then learns that
    // the edits are in the work file alone.
    if (platform::isReadOnly(file)) {
        platform::msgBox("File " + file + kCrLf + "cannot be replaced by an updated version because it is Read-only",
                         Icon::Information, Buttons::OK, kOwnTitle);
        return;
    }
    // The work file stays on the drive after a good copy too, until the next run through here
    // removes it.
    if (!platform::copyFile(run.workFile, file))
        platform::inform("Copy of file " + run.workFile + kCrLf + "to file " + file + " failed.", run.title);
}

void startScore(const Run& run, std::string file) {
    platform::setCurrentFolder(run.scoreFolder);
    if (file.empty()) file = '.';
    if (run.scorePath.empty()) return backToStart(run);
    if (file.size() < kLongName)
        runScore(run, file);
    else
        throughWorkFile(run, file);
    backToStart(run);
}

}  // namespace

// The listed codes qualify outright, "2K" qualifies but depends on the service pack, and any other
// code, such as "64" or "00", gets the default: not qualified.
PlatformDecision platformDecision(std::string_view osCode, std::string_view osText) {
    for (std::string_view code : {"98", "95", "XP", "VI", "NT", "32"})
        if (osCode == code) return {true, false};
    if (osCode != "2K") return {};
    constexpr std::string_view kServicePack = "Service Pack ";
    // For "Service Pack 3 Build 2195" vbVal gets " 3 Build 2195" and reads 3, which is below 4 and
    // so old; with 4 it is not. A text that names no service pack counts as old.
    auto at = osText.find(kServicePack);
    // The number is read from the blank that ends "Service Pack".
    bool old = at == std::string_view::npos ||
               kiv::vbVal(osText.substr(at + kServicePack.size() - 1)) < kFirstFixedServicePack;
    return {true, old};
}

std::string withoutDoubledFirst(std::string file) {
    if (file.size() >= 2 && file[0] == file[1]) file.erase(0, 1);
    return file;
}

void frmKivScore_Load() {
    Run run;
    run.title = "KivScore " + kiv::titleVersionText(kiv::thisProgramVersion());
    platform::setApplicationTitle(kOwnTitle);
    run.startFolder = platform::currentFolder();
    run.call = parseScoreCommand(platform::commandText());
    if (!run.call.valid())
        platform::fatal(std::string("Invalid call to KivScore. Contact KIV product support.") + kCrLf +
                            "Command line:" + kCrLf + run.call.text,
                        platform::kInformation, run.title);

    readControlIni(run);
    readProjectOptions(run);
    // This branch returns before the probe, so the ScoreEngine also runs on platforms where SCORE
    // is refused. FORCEDOSVERSION=YES skips it even when both settings are filled.
    if (!run.scoreEnginePreference.empty() && !run.scoreEnginePath.empty() && !run.call.forceDos) {
        kiv::launch::RunScoreEngine(run.scoreEnginePreference, "G " + run.call.file, run.scoreEnginePath,
                                    kiv::launch::kExecCmdSilent);
        return;
    }

    run.scoreFolder = run.scorePath.find('\\') == std::string::npos ? run.scorePath : kiv::justPath(run.scorePath);
    // Nothing is put between the two parts, so WorkDrive must bring its own backslash: "C:\" gives
    // "C:\CURRENT.MUS".
    run.workFile = run.workDrive + std::string(kWorkFileName);
    kiv::tools::ProbeAnswer os = probePlatform(run);
    PlatformDecision decision = platformDecision(os.osCode, os.platformText);
    if (!decision.qualified)
        platform::fatal("KivScore is not qualified for platform " + os.osCode, platform::kInformation, run.title);

    std::string file = run.call.file;
    // Doubling here cancels the removal in the next line, so the file reaches SCORE as received:
    // "CC:\A.MUS" becomes "CCC:\A.MUS" and then "CC:\A.MUS" again. Without the doubling,
    // "CC:\A.MUS" ends as "C:\A.MUS". The test for empty guards file[0].
    if (decision.doubleFirst && !file.empty()) file.insert(0, 1, file[0]);
    startScore(run, withoutDoubledFirst(file));
}

}  // namespace kivscore
