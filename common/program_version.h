// The version of a deliverable. The build stamps every program with the text
//   "$KIVVERSION$ <FILE NAME> <major> <minor> <revision> <build date mm-dd-yyyy> $END$"
// (cmake/kiv.cmake), which a version checker finds in the file without running it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

struct ProgramVersion {
    std::string fileName;
    int major = 0;
    int minor = 0;
    int revision = 0;
    std::string buildDate;
};

// The stamp's fields; nullopt when `stamp` is not one.
std::optional<ProgramVersion> parseVersionStamp(std::string_view stamp);
// The first stamp inside the bytes of a program file.
std::optional<ProgramVersion> findVersionStamp(std::string_view fileBytes);
// The running deliverable's own version (zeros in a program without a stamp).
ProgramVersion thisProgramVersion();
// "v" major "." minor ".0." revision, whole numbers without leading zeros: "v1.0.0.7".
std::string versionText(const ProgramVersion& version);
// "v" major "." minor in two digits, as box titles carry it: "v3.00", "v2.02".
std::string titleVersionText(const ProgramVersion& version);

}  // namespace kiv
