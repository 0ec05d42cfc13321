#include "program_version.h"

#include <cstdio>
#include <sstream>

extern "C" const char* kivVersionStamp();

namespace kivfoldr {

// The stamp reads "$KIVVERSION$ <name> <major> <minor> <revision> <date> $END$".
ProgramVersion programVersion() {
    std::istringstream in(kivVersionStamp());
    std::string marker, name;
    ProgramVersion v;
    in >> marker >> name >> v.major >> v.minor >> v.revision >> v.buildDate;
    return v;
}

std::string versionText(const ProgramVersion& v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "v%d.%02d", v.major, v.minor);
    return buf;
}

}  // namespace kivfoldr
