/*
 * Carries one recovery from the request to the written file and then ends the program. Run::run
 * takes the steps in a fixed order: open the log, settle the output path, read items from the
 * front, then from the end, sort, check the staves, sort again, encode and write. The steps share
 * the item table, the log and the two paths. Only the log is written before writeRecovered, so a
 * stop at a question leaves the music files as they were. recoveredBytes stands apart from Run and
 * encodes a copy of the rows.
 */
#include "recovery_run.h"

#include "backward_walk.h"
#include "forward_walk.h"
#include "staff_check.h"

#include "common/date_time_text.h"
#include "common/music/music_encode.h"
#include "common/music/music_reader.h"
#include "common/music/music_walk.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"

#include <cmath>

namespace kivrecov {
namespace platform = kiv::platform;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

constexpr std::string_view kRecoverName = "RECOVER.MUS";

std::string stampLine(const std::string& path) {
    return "File date/time stamp  . . . . . . . " + kiv::fileDateTimeText(path);
}

std::string sizeLine(const std::string& path) {
    return "File size . . . . . . . . . . . . . " + std::to_string(platform::fileSize(path).value_or(0));
}

class Run {
public:
    // log_ reads request_.logPath and not the parameter, which has been moved from by then; this
    // holds as long as request_ is declared before log_.
    Run(RecoveryRequest request, const RecoveryUi& ui)
        : request_(std::move(request)), ui_(ui), log_(request_.logPath) {}

    [[noreturn]] void run();

private:
    bool toRecoverFile() const { return !request_.toBackup; }
    void writeHeader(std::int64_t length, const std::string& ignore);
    bool prepareOutput();
    void tellRenameFailed(const std::string& backup);
    void replaceKeepingBackup(const std::string& bytes);
    [[noreturn]] void stopWithLog(std::string_view recoverLine, std::string_view backupLine);
    [[noreturn]] void terminalError(int n);
    void checkInputOpens(bool opened);
    bool ask(const std::string& prompt, Buttons buttons);
    void writeRecovered(std::uint32_t creator, std::int32_t units);
    void writeClosingLines();

    RecoveryRequest request_;
    // Held by reference: the caller's callbacks must live until the run ends.
    const RecoveryUi& ui_;
    RecoveryLog log_;
    std::string outputPath_;
    std::string backupPath_;  // empty when the result goes to RECOVER.MUS
    RecoveredItems items_;
};

// Yes and OK both count as agreement, so one test serves the YesNo and the OKCancel boxes; any
// other answer is a refusal.
bool Run::ask(const std::string& prompt, Buttons buttons) {
    Answer a = platform::msgBox(prompt, Icon::Question, buttons);
    return a == Answer::OK || a == Answer::Yes;
}

void Run::writeHeader(std::int64_t length, const std::string& ignore) {
    auto moment = platform::now();
    log_.line("KIVRECOV - MUS File Recovery - " + std::string(kVersion));
    log_.line("Run at  . . . . . . . . . . . . . . " + kiv::dateText(moment) + " " + kiv::timeText(moment));
    log_.line("File to be recovered  . . . . . . . " + request_.inputPath);
    log_.line(stampLine(request_.inputPath));
    log_.line("File size . . . . . . . . . . . . . " + std::to_string(length));
    log_.line("Highest staff (set by user) . . . . " + std::to_string(request_.highestStaff));
    log_.line("Ignore wordcount (set by user)  . . " + ignore);
    log_.line(" ");
}

// Sets the output path. For the backup option the damaged file keeps its name
// until the recovered one is whole: only then does it take its .BAK name, so a
// stopped run leaves it as it was and no copy of it is ever written.
// False when the run is not to go on.
bool Run::prepareOutput() {
    const std::string& input = request_.inputPath;
    auto slash = input.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string() : input.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    std::string base = name.substr(0, name.find('.'));
    // Checked in both modes and without regard to case. With RECOVER.MUS as output, an input of
    // that name would be its own output.
    if (kiv::upperCase(base) == "RECOVER") {
        platform::fatal("Filename may not be RECOVER.???");
    }
    const platform::RunInputs inputs({input});
    if (toRecoverFile()) {
        outputPath_ = folder + std::string(kRecoverName);
        // The file may reach RECOVER.MUS under another name (a link).
        if (auto refusal = platform::outputsOverInputs({input}, {outputPath_})) platform::fatal(*refusal);
        if (platform::fileExists(outputPath_) && !ask("File " + outputPath_ + " exists.\nOverwrite?", Buttons::YesNo)) {
            log_.line("User instructed not to overwrite " + outputPath_);
            return false;
        }
        return true;
    }
    std::string backup = folder + base + ".BAK";
    if (platform::fileExists(backup) &&
        !ask("Backup file " + backup + " cannot be created because it exists already. Overwrite?", Buttons::OKCancel)) {
        log_.line("User instructed not to overwrite file " + backup);
        return false;
    }
    // Catches an input that already is the .BAK file, by name or through a link. The rename would
    // put the file onto itself, so the run stops here even when the user has just agreed to
    // overwrite.
    if (kiv::equalsIgnoreCase(backup, input) || inputs.replacedBy(backup)) {
        tellRenameFailed(backup);
        return false;
    }
    backupPath_ = backup;
    outputPath_ = input;
    return true;
}

void Run::tellRenameFailed(const std::string& backup) {
    std::string what = "Rename of file " + request_.inputPath + " to " + backup + " failed";
    platform::msgBox(what, Icon::Critical);
    log_.line(what + ". Abnormal termination.");
}

// The recovered file takes the damaged one's name, and the damaged one its
// backup name, which the user agreed to replace. The recovered bytes are whole
// on the disk before either name changes, so that whenever the run stops one
// whole file stands under the user's name.
void Run::replaceKeepingBackup(const std::string& bytes) {
    // Asked before the replacing starts, so a read-only input is refused with error 70 before the
    // backup name is touched.
    if (platform::isReadOnly(outputPath_)) platform::fatal("Would not write output MUS file, error=70");
    switch (platform::replaceFileKeepingOld(outputPath_, bytes, backupPath_)) {
        case platform::KeptReplace::Replaced: return;
        case platform::KeptReplace::NotWritten: platform::fatal("Would not write output MUS file, error=75");
        case platform::KeptReplace::NotKept: break;
    }
    ui_.hourglass(false);
    tellRenameFailed(backupPath_);
    ui_.showLog(log_.path());
    platform::endProgram();
}

void Run::stopWithLog(std::string_view recoverLine, std::string_view backupLine) {
    ui_.showProgress(false);
    ui_.hourglass(false);
    log_.line(toRecoverFile() ? recoverLine : backupLine);
    ui_.showLog(log_.path());
    platform::endProgram();
}

void Run::terminalError(int n) {
    ui_.hourglass(false);
    platform::fatal("Structure of file could not be identified as MUS.\nTerminal error " + std::to_string(n) + ".");
}

// Tells an input that is there but could not be read from one that is missing, which gets error
// 53.
void Run::checkInputOpens(bool opened) {
    if (opened) return;
    const std::string& input = request_.inputPath;
    platform::fatal(platform::fileExists(input)
                        ? input + " refuses to open. Permission denied. (Usually happens on smaller text files)."
                        : input + " causes error 53. Recovery will be terminated.");
}

void Run::writeRecovered(std::uint32_t creator, std::int32_t units) {
    ui_.showProgress(true);
    ui_.progress(0);
    ui_.hourglass(true);
    std::string bytes = recoveredBytes(items_, creator, units, log_);
    ui_.progress(100);
    // An empty string is the refusal of recoveredBytes; it is tested before either way of writing,
    // so the existing files stay.
    if (bytes.empty()) {
        platform::fatal("The recovered items need more words than a music file can hold. No output created.");
    }
    if (!toRecoverFile()) {
        replaceKeepingBackup(bytes);
    } else if (!platform::replaceFile(outputPath_, bytes, platform::AtLink::Replace)) {
        int error = platform::isReadOnly(outputPath_) ? 70 : 75;
        platform::fatal("Would not write output MUS file, error=" + std::to_string(error));
    }
    ui_.hourglass(false);
}

void Run::writeClosingLines() {
    log_.line(" ");
    if (toRecoverFile()) {
        log_.line("Output directed to  . . . . . . . . " + outputPath_);
        log_.line(stampLine(outputPath_));
        log_.line(sizeLine(outputPath_));
    } else {
        log_.line("Backup file created . . . . . . . . " + backupPath_);
        log_.line(stampLine(backupPath_));
        log_.line(sizeLine(backupPath_));
    }
    log_.line("Total number of items recovered . . " + std::to_string(items_.count()));
}

void Run::run() {
    std::string ignore = request_.ignoreWordCount ? "On" : "Off";
    // The log comes first, since the later steps write their refusals to it. Creating it also
    // empties the log of an earlier run.
    if (!log_.create()) {
        int error = platform::isReadOnly(log_.path()) ? 70 : 75;
        platform::fatal("Open error on " + std::string(kLogName) + ", Error code=" + std::to_string(error));
    }
    writeHeader(platform::fileSize(request_.inputPath).value_or(0), ignore);

    ui_.status("Creating backup or output");
    if (!prepareOutput()) {
        log_.line("User instructed not to recover.");
        ui_.showLog(log_.path());
        platform::endProgram();
    }

    // Nothing past what a page can hold is music: a huge file is read no further.
    auto bytes = kiv::music::readMusicBytes(request_.inputPath);
    // An unreadable input becomes an empty file here, with the failure passed on in walk's first
    // field. The run goes on and reports it at checkInputOpens.
    DamagedFile file(bytes.value_or(std::string()));
    WalkSettings walk{bytes.has_value(), request_.ignoreWordCount};
    // A limit set in the request is taken as it is; 0 has qualify count the items, and a count
    // that is still 0 skips the front walk.
    if (request_.itemLimit == 0) {
        ui_.status("Qualifying the damaged file");
        request_.itemLimit = qualify(file, walk, log_, ui_);
    }
    if (request_.itemLimit == 0) {
        log_.line("Forward recovery  . . . . . . . . . unsuccessful");
    } else {
        std::string limit = std::to_string(request_.itemLimit);
        log_.line("Number of items forward recovery  . " + limit);
        ui_.status("Forward recovery of " + limit + " items");
        ui_.itemsLabel(limit);
        if (forwardRecovery(file, request_.itemLimit, walk, items_, ui_) == WalkEnd::TableFull) terminalError(9);
    }

    ui_.hourglass(true);
    ui_.status("Backward recovery");
    ui_.showProgress(true);
    ui_.progress(0);
    // Where the front walk stopped, taken before searchTrailer works on the file. It is handed to
    // searchTrailer and itemsFromEnd as the border between the two walks.
    std::int64_t forwardLimit = file.position();
    checkInputOpens(bytes.has_value());
    Trailer trailer = searchTrailer(file, forwardLimit, log_);
    std::string question = trailer.found ? "Version/license could be established as \n" +
                                               std::to_string(trailer.creator) + "\nContinue recovery?"
                                         : "Version/license could not be established.\n\nContinue recovery?";
    if (!ask(question, Buttons::OKCancel))
        stopWithLog("User instructed not to recover. No output created.",
                    "User instructed not to recover. Backup file restored.");
    // Both walks fill one table: 1500 items from the front leave room for 500 from the end, and
    // one more ends in terminal error 9.
    if (itemsFromEnd(file, trailer, {forwardLimit, request_.highestStaff}, items_, log_, ui_) == WalkEnd::TableFull)
        terminalError(9);

    ui_.progress(0);
    ui_.status("Internal sort - may take a while");
    sortItems(items_);
    ui_.progress(0);
    if (!checkStaves(items_, request_.highestStaff, log_, ui_)) terminalError(9);

    if (items_.count() == 0)
        stopWithLog("Did not recover any item. No output created.", "Did not recover any item. Backup file restored.");
    // Six items bring up the question, ten do not; zero has already ended the run above.
    if (items_.count() < 10 && !ask("Less than 10 items recovered. Sure you wanna go on with this?", Buttons::OKCancel))
        stopWithLog("Did not recover less than 10 items. No output generated.",
                    "Did not recover less than 10 items. No backup file created.");

    // Undoes the negation from store, so that the file gets plain staff numbers. It must wait
    // until checkStaves is done, which needs the sign. As Par2 has changed, the rows are sorted
    // once more before encoding.
    for (Item& item : items_.rows) item.par[2] = std::fabs(item.par[2]);
    ui_.progress(0);
    ui_.status("Internal sort - This won't take long ...");
    sortItems(items_);
    ui_.progress(0);
    ui_.status("Create output");
    writeRecovered(trailer.creator, trailer.units);

    ui_.status("");
    // Must follow the writing: the stamp and size are read from the files as they now stand on the
    // disk.
    writeClosingLines();
    ui_.showLog(log_.path());
    platform::endProgram();
}

}  // namespace

std::string recoveredBytes(const RecoveredItems& items, std::uint32_t creator, std::int32_t units, RecoveryLog& log) {
    std::vector<Item> rows = items.rows;
    int number = 0;
    for (Item& item : rows) {
        // Counts deleted rows too, so a logged number is the row's place in the table as passed,
        // starting at 1.
        ++number;
        float code = item.par[1];
        if (code == kiv::music::kDeletedCode) continue;
        // An item without a code cannot be read back, nor can one whose code is a
        // text code with a fraction (readers differ on whether it carries text): dropped.
        float whole = std::floor(code);
        // 15.5 has the whole part 15 and is dropped, 12.5 is kept. The negated comparison below
        // also catches a NaN code, for which code >= 1 is false.
        bool fractionalText = code != whole && (whole == 11 || whole == 15 || whole == 16);
        if (!(code >= 1) || fractionalText) {
            log.line("Removed CIEL item number  . . . . ." + std::to_string(number));
            item.par[1] = kiv::music::kDeletedCode;
            continue;
        }
        // A damaged text length is no length: the text's own is written.
        double length = kiv::roundHalfEven(item.par[12]);
        if (code == kiv::music::kTextCode && !(length >= 0 && length <= 2147483647.0))
            item.par[12] = static_cast<float>(item.text.size());
        // Clears the parameters from Par21 up, since an item is written up to its last parameter
        // that is not 0 and leftovers would lengthen it.
        for (int n = kHighestPar + 1; n <= kiv::music::kMaxPar; ++n) item.par[static_cast<std::size_t>(n)] = 0;
        if (code == kiv::music::kEpsCode) {
            // Padded only for the box: PICTURE.EPS is shown with blanks up to 24 characters and
            // the number 24, while the item's text stays as it was.
            std::string shown = item.text;
            if (shown.size() < 24) shown.resize(24, ' ');
            platform::msgBox("found an EPS file\n" + shown + "\n" + std::to_string(shown.size()));
        }
    }
    kiv::music::EncodeOptions options;
    options.setPar12 = false;
    options.integerTrailer = true;
    kiv::music::WalkOptions exactTextCodes;
    exactTextCodes.text = {.byWholePart = false, .code15IsText = true};
    auto result = kiv::music::encodeMusic(rows, {creator, units == 1}, exactTextCodes, options);
    return result.refusal == kiv::music::EncodeRefusal::None ? result.bytes : std::string();
}

void recover(RecoveryRequest request, const RecoveryUi& ui) { Run(std::move(request), ui).run(); }

}  // namespace kivrecov
