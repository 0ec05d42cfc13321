/*
 * Builds the start-folder paths, error boxes, settings maps, progress percents and summary report
 * that a tool's run draws on. Failures to open or write go through one pair of text builders into
 * fatal, which does not return, so the code after each check can use its result without testing
 * again. Settings are read into a map and looked up by key. FileProgress and SummaryReport carry
 * state through a run: one counts bytes against a precomputed bound, the other gathers lines in
 * memory and writes them out together.
 */
#include "common/eps/eps_services.h"

#include "common/date_time_text.h"
#include "common/eps/eps_lines.h"
#include "common/eps/score_eps_check.h"
#include "common/settings/key_value_reader.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <limits>

namespace kiv::eps {

// The start folder must be stored first, because inStartFolder reads it from the same struct to
// build the other paths.
EpsPaths epsPaths(std::string startFolder) {
    EpsPaths p;
    p.startFolder = std::move(startFolder);
    p.selector = inStartFolder(p, "KIVNAMES.EXE");
    p.dropHandler = inStartFolder(p, "KIVOLE.EXE");
    p.namesFile = inStartFolder(p, "NAMESEPS.KIV");
    p.projectOptions = inStartFolder(p, "KIVPROJ.PRO");
    p.controlIni = inStartFolder(p, "KIVCNTRL.INI");
    p.helpFile = inStartFolder(p, "KIVCNTRL.HLP");
    return p;
}

// A folder that already ends in a backslash gets no second one: "C:\" gives "C:\NAMESEPS.KIV". An
// empty folder gives the bare name, a relative path.
std::string inStartFolder(const EpsPaths& paths, std::string_view name) {
    std::string path = paths.startFolder;
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + std::string(name);
}

int openErrorNumber(std::string_view path) { return platform::fileExists(path) ? 75 : 53; }

std::string inputOpenErrorText(int code, std::string_view file, std::string_view procedure, InputErrorForm form) {
    std::string text =
        "Open error on input file: " + std::string(file) + std::string(kCrLf) + "Error code = " + std::to_string(code);
    if (form == InputErrorForm::TwoLines) return text + ". Notify support";
    return text + std::string(kCrLf) + "Procedure=" + std::string(procedure) + std::string(kCrLf) + "Notify support";
}

std::string outputOpenErrorText(int code, std::string_view file) {
    return "Open error on output file: " + std::string(file) + std::string(kCrLf) +
           "Error code = " + std::to_string(code) + ". Notify support";
}

void InputOpenError(int code, std::string_view file, std::string_view procedure, InputErrorForm form) {
    fatal(inputOpenErrorText(code, file, procedure, form));
}

void OutputOpenError(int code, std::string_view file) { fatal(outputOpenErrorText(code, file)); }

bool IsDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

EpsValues loadKeyValues(std::string_view path, std::span<const std::string_view> keys, std::string_view procedure,
                        InputErrorForm form) {
    auto lines = platform::readLines(path);
    if (!lines) InputOpenError(openErrorNumber(path), path, procedure, form);
    EpsValues values;
    // Assigning through the map index lets a later line replace an earlier one. A key that the
    // file lacks gets no entry.
    for (const settings::KeyValueLine& entry : settings::parseKeyValueLines(*lines, settings::kExactKeyRules))
        for (std::string_view key : keys)
            if (entry.key == key) values[std::string(key)] = entry.value;
    return values;
}

// An absent key and a key with nothing after its "=" both give an empty text; a caller that must
// tell them apart has to search the map itself.
std::string valueOf(const EpsValues& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

// Reached from line() only once the byte count is at the bound. The count can exceed the length,
// since each line counts 2 bytes for its end whatever it had, hence the cap at 100.
int FileProgress::percent() {
    if (length_ <= 0) return -1;
    int percent = static_cast<int>(percentOf(static_cast<double>(bytes_), static_cast<double>(length_)));
    if (percent > 100) percent = 100;
    if (percent <= shown_) return -1;
    shown_ = percent;
    nextBound();
    return percent;
}

void FileProgress::nextBound() {
    // Past 100 nothing changes.
    if (shown_ >= 100) {
        bound_ = std::numeric_limits<std::int64_t>::max();
        return;
    }
    // The shown percent + 1 needs bytes * 100 / length >= shown + 0.5; one byte
    // less than that keeps clear of the rounding of the division.
    bound_ = static_cast<std::int64_t>((shown_ + 0.5) * static_cast<double>(length_) / 100.0) - 1;
}

// The same lines_ later rewrites the whole file, so the title stays at the top of the finished
// report.
SummaryReport::SummaryReport(std::string path, std::string name, const std::string& titleLine,
                             const std::vector<std::string>& inputs)
    : path_(std::move(path)), name_(std::move(name)), lines_{titleLine, ""} {
    if (auto refusal = platform::outputsOverInputs(inputs, {path_})) fatal(*refusal);
    // The first lines stand until the run's end writes the whole report durably;
    // a run that fails leaves them, as they stand, not waited for on the disk.
    if (!platform::replaceFileUnsynced(path_, platform::joinLines(lines_))) OutputOpenError(kOutputErrorNumber, name_);
}

// Appends to lines_ before writing, so a second call would repeat the closing lines.
void SummaryReport::close(int count, Closing closing) {
    if (closing.emptyLine) lines_.push_back("");
    lines_.push_back("Number of files processed . . . . . . . " + std::to_string(count) + (closing.printed ? " " : ""));
    write();
}

void SummaryReport::write() {
    if (!platform::writeLines(path_, lines_)) OutputOpenError(kOutputErrorNumber, name_);
}

std::string summaryTitle(std::string_view titleAndVersion) {
    platform::LocalDateTime now = platform::now();
    return std::string(titleAndVersion) + "  " + dateText(now) + "  " + timeText(now);
}

std::string readScorePrint(std::string_view path, std::string_view procedure, InputErrorForm form) {
    // Lines 1 and 2 of a print are short: its start tells whether it is one.
    constexpr std::size_t kStart = std::size_t{1} << 20;
    auto start = platform::readFileStart(path, kStart);
    if (!start) InputOpenError(openErrorNumber(path), path, procedure, form);
    std::vector<EpsLine> first = splitEpsLines(*start);
    // A file with fewer than two lines is tested on those it has, an empty one on none.
    for (int number = 1; number <= 2 && number <= static_cast<int>(first.size()); ++number)
        if (auto fault = scoreEpsFault(number, first[static_cast<std::size_t>(number) - 1].text)) fatal(*fault);
    // A start shorter than the 1 MiB asked for is the whole file, so no second read is needed.
    if (start->size() < kStart) return std::move(*start);
    if (auto size = platform::fileSize(path); size && static_cast<std::uint64_t>(*size) > kPrintBound)
        fatal(tooLargeForAPrintText(path));
    // One byte more than the bound is requested so that an oversized file still shows when its
    // size could not be had or it grew meanwhile.
    auto bytes = platform::readFileStart(path, kPrintBound + 1);
    if (!bytes) InputOpenError(openErrorNumber(path), path, procedure, form);
    if (bytes->size() > kPrintBound) fatal(tooLargeForAPrintText(path));
    return std::move(*bytes);
}

std::string tooLargeForAPrintText(std::string_view path) {
    return "The EPS file " + std::string(path) + " is larger than a print of SCORE can be. It is left as it is.";
}

}  // namespace kiv::eps
