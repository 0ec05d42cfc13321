// This program's version, from the stamp the build puts into the executable.
#pragma once

#include <string>

namespace kivfoldr {

struct ProgramVersion {
    int major = 0, minor = 0, revision = 0;
    std::string buildDate;  // mm-dd-yyyy
};

ProgramVersion programVersion();
std::string versionText(const ProgramVersion& v);  // "v1.08": the minor version in two digits

}  // namespace kivfoldr
