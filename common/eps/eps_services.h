// The module services every EPS tool carries: the files of its start folder,
// the boxes for a file that does not open, the digit test, the reading of
// KIVCNTRL.INI and KIVPROJ.PRO (each tool's key set a row), the progress of a
// file read line by line, and the run's summary report.
#pragma once

#include "common/strings.h"
#include "platform/dialogs.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::eps {

// The shared files, all in the start folder (the current folder at start).
struct EpsPaths {
    std::string startFolder;
    std::string selector;        // KIVNAMES.EXE
    std::string dropHandler;     // KIVOLE.EXE
    std::string namesFile;       // NAMESEPS.KIV
    std::string projectOptions;  // KIVPROJ.PRO
    std::string controlIni;      // KIVCNTRL.INI
    std::string helpFile;        // KIVCNTRL.HLP
};
EpsPaths epsPaths(std::string startFolder);
// The start folder & "\" & name.
std::string inStartFolder(const EpsPaths& paths, std::string_view name);

// How a tool's input-open box reads.
enum class InputErrorForm {
    WithProcedure,  // four lines: file, error code, "Procedure=", "Notify support"
    TwoLines,       // file; "Error code = n. Notify support"
};

// The error number of a file that does not open: 53 when it is missing, else 75.
int openErrorNumber(std::string_view path);
// The error number of an output file that cannot be written.
inline constexpr int kOutputErrorNumber = 75;

std::string inputOpenErrorText(int code, std::string_view file, std::string_view procedure, InputErrorForm form);
std::string outputOpenErrorText(int code, std::string_view file);
// The critical boxes; the program then ends.
[[noreturn]] void InputOpenError(int code, std::string_view file, std::string_view procedure,
                                 InputErrorForm form = InputErrorForm::WithProcedure);
[[noreturn]] void OutputOpenError(int code, std::string_view file);
// A critical box, then the program ends.
using platform::fatal;

// Real SCORE prints are a few hundred kilobytes: a file of the selection beyond
// this is no print a tool reads, whatever its start.
inline constexpr std::size_t kPrintBound = std::size_t{256} << 20;
// A print of the selection, read whole only once it is known to be one: its
// first two lines are tested on the file's start (a fault shows its box and ends
// the program), then the file is read to kPrintBound. A file that does not open
// gives InputOpenError in the tool's form; one beyond the bound ends the program
// with a box that names it, before it is read.
std::string readScorePrint(std::string_view path, std::string_view procedure, InputErrorForm form);
// "The EPS file <path> is larger than a print of SCORE can be. It is left as it is."
std::string tooLargeForAPrintText(std::string_view path);

// True when every character is "0".."9"; an empty text gives true.
bool IsDigits(std::string_view text);

// The values a reader recognised, by the key as written ("MusDirectory=").
// Values are kept as they stand after the "=" (not trimmed); a later line wins.
using EpsValues = std::map<std::string, std::string, std::less<>>;

// loadINI / loadGlobals: the key=value lines of the file whose key, up to and
// including the first "=", is one of `keys` in exact case. Lines that begin with
// "*" or hold no "=" are skipped. A file that does not open gives InputOpenError
// with `procedure`, and the program ends.
EpsValues loadKeyValues(std::string_view path, std::span<const std::string_view> keys, std::string_view procedure,
                        InputErrorForm form);
std::string valueOf(const EpsValues& values, std::string_view key);

// The frame's key sets.
inline constexpr std::string_view kFrameIniKeys[] = {"WorkDrive=", "ScorePath=", "PreferenceFilePath=", "NotepadPath="};
inline constexpr std::string_view kFrameGlobalKeys[] = {
    "Project=",         "Pref=",           "MusDirectory=",  "Library=",       "Code9Path=",    "NamesFile=",
    "PageNumberFont=",  "PageNumberSize=", "BarNumberFont=", "BarNumberSize=", "PlateNumber=",  "PlateNumberFont=",
    "PlateNumberSize=", "FingerFontLH=",   "FingerSizeLH=",  "FingerFontRH=",  "FingerSizeRH=", "LyricsFont=",
    "LyricsSize=",      "StaffRange="};
// The set of KivSeps4id and KivLedger: no Project=, Pref= or Library=; FontPreference= too.
inline constexpr std::string_view kToolGlobalKeys[] = {
    "MusDirectory=",  "Code9Path=",    "NamesFile=",       "PageNumberFont=",  "PageNumberSize=", "BarNumberFont=",
    "BarNumberSize=", "PlateNumber=",  "PlateNumberFont=", "PlateNumberSize=", "FingerFontLH=",   "FingerSizeLH=",
    "FingerFontRH=",  "FingerSizeRH=", "LyricsFont=",      "LyricsSize=",      "StaffRange=",     "FontPreference="};

// The progress of a file read line by line: every line adds its length + 2
// bytes; a whole percent (half to even) above the shown one is shown.
class FileProgress {
public:
    explicit FileProgress(std::int64_t fileLength) : length_(fileLength) { nextBound(); }
    // The new percent to show, or -1 when the shown one stays.
    int line(std::size_t length) {
        bytes_ += static_cast<std::int64_t>(length) + 2;
        return bytes_ < bound_ ? -1 : percent();
    }
    int shown() const { return shown_; }
    // The bytes still to count before a line can change the shown percent (0 or
    // less: any line may).
    std::int64_t untilBound() const { return bound_ - bytes_; }
    // Lines passed without a look, counting `counted` bytes (their lengths + 2
    // each) in all; the walk keeps them below untilBound().
    void skipped(std::int64_t counted) { bytes_ += counted; }

private:
    int percent();
    void nextBound();

    std::int64_t length_;
    std::int64_t bytes_ = 0;
    int shown_ = 0;
    // Below this byte count the percent cannot pass the shown one: no need to compute it.
    std::int64_t bound_ = 0;
};

// A run's summary report in the start folder: the title line and an empty
// line when the run starts (a file that cannot be written gives
// OutputOpenError and the program ends), one line a file, and at the end an
// empty line and "Number of files processed . . . . . . ." with the count.
// Only the whole report is written durably. A report that would be one of the
// run's inputs on disk is refused before anything is written, and the program ends.
class SummaryReport {
public:
    // `path` is the report's path; `name` is how OutputOpenError names it.
    SummaryReport(std::string path, std::string name, const std::string& titleLine,
                  const std::vector<std::string>& inputs);
    void add(std::string line) { lines_.push_back(std::move(line)); }
    // Writes the closing lines and the whole report: an empty line (unless the
    // tool's last lines end the report themselves) and the count with one blank
    // before it, and with `printed` one after it too, as a printed number.
    struct Closing {
        bool emptyLine = true;
        bool printed = false;
    };
    void close(int count, Closing closing);
    void close(int count) { close(count, Closing{}); }
    const std::string& path() const { return path_; }
    // Writes the report as it stands (a report whose lines end it itself).
    void write();

private:
    std::string path_;
    std::string name_;
    std::vector<std::string> lines_;
};

// The title line of a summary: title & version & "  " & date & "  " & time (now).
std::string summaryTitle(std::string_view titleAndVersion);

}  // namespace kiv::eps
