// $IV$PLIT.WRK, the list of extracted music files that the part-extraction
// companions leave: one record per item of an extracted file that later
// processing needs. Only read here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

inline constexpr const char* kWorkFile = "$IV$PLIT.WRK";

struct WorkRecord {
    std::string path;
    std::int16_t kind = 0;  // the item code the record stands for
    std::int16_t staff = 0;
    float position = 0;
    float bars = 0;
    float value = 0;
    bool operator==(const WorkRecord&) const = default;
};

// The records of the file's text; a line that cannot be read as six fields is skipped.
std::vector<WorkRecord> parseWorkFile(std::string_view text);
// The file in `winPath`; none when it is missing or cannot be read.
std::optional<std::vector<WorkRecord>> readWorkFile(std::string_view winPath);

// The distinct paths in the order of their first occurrence (the extracted files).
std::vector<std::string> extractedFiles(const std::vector<WorkRecord>& records);
// The largest staff number (the staves of the part); 0 without records.
int largestStaff(const std::vector<WorkRecord>& records);

}  // namespace kiv::companions
