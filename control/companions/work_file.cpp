/*
 * Turns comma-separated text into typed records and draws two summaries from them. readWorkFile
 * fetches the bytes and hands them to parseWorkFile, which cuts each line with fields, converts
 * the numeric ones through number and keeps just the lines that pass every test. The summaries
 * work on the finished records, and nothing is kept between calls.
 */
#include "control/companions/work_file.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>

namespace kiv::companions {
namespace {

// The fields of one line: blanks before a field are skipped; a field in double
// quotes may hold commas; any other field ends at the next comma.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && line[at] == ' ') ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            std::size_t close = line.find('"', at + 1);
            // An empty result stands for a malformed line; parseWorkFile drops it because it does
            // not have six fields.
            if (close == std::string_view::npos) return {};
            field = std::string(line.substr(at + 1, close - at - 1));
            at = close + 1;
            while (at < line.size() && line[at] == ' ') ++at;
            if (at < line.size() && line[at] != ',') return {};
        } else {
            std::size_t comma = line.find(',', at);
            field = std::string(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
            while (!field.empty() && field.back() == ' ') field.pop_back();
            at = comma == std::string_view::npos ? line.size() : comma;
        }
        out.push_back(std::move(field));
        // A line ending in a comma goes round once more and yields a last empty field, so "a,"
        // gives two fields.
        if (at >= line.size()) return out;
        ++at;  // the comma
    }
}

std::optional<double> number(const std::string& text) {
    // Tested first because vbVal returns a plain double and has no way to report text that is no
    // number.
    if (!isNumericText(text)) return std::nullopt;
    return vbVal(text);
}

}  // namespace

std::vector<WorkRecord> parseWorkFile(std::string_view text) {
    std::vector<WorkRecord> records;
    for (const std::string& line : platform::splitLines(text)) {
        auto f = fields(line);
        if (f.size() != 6) continue;
        auto kind = number(f[1]), staff = number(f[2]), position = number(f[3]), bars = number(f[4]),
             value = number(f[5]);
        if (!kind || !staff || !position || !bars || !value) continue;
        // Kind and staff must also convert to 16 bits; a failed conversion drops the whole line.
        auto kind16 = vbCInt(*kind), staff16 = vbCInt(*staff);
        if (!kind16 || !staff16) continue;
        records.push_back({f[0], *kind16, *staff16, static_cast<float>(*position), static_cast<float>(*bars),
                           static_cast<float>(*value)});
    }
    return records;
}

std::optional<std::vector<WorkRecord>> readWorkFile(std::string_view winPath) {
    auto bytes = platform::readFile(winPath);
    if (!bytes) return std::nullopt;
    return parseWorkFile(*bytes);
}

std::vector<std::string> extractedFiles(const std::vector<WorkRecord>& records) {
    // Paths are compared exactly, so two spellings that differ in case count as two files.
    std::vector<std::string> paths;
    for (const WorkRecord& r : records)
        if (std::find(paths.begin(), paths.end(), r.path) == paths.end()) paths.push_back(r.path);
    return paths;
}

int largestStaff(const std::vector<WorkRecord>& records) {
    // Starting from 0 means that a list holding just negative staff numbers also gives 0.
    int largest = 0;
    for (const WorkRecord& r : records) largest = std::max<int>(largest, r.staff);
    return largest;
}

}  // namespace kiv::companions
