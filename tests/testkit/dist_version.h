// The version stamp of a built program of the program folder, as its captions show it.
#pragma once

#include "common/program_version.h"
#include "tests/testkit/fixtures.h"

#include <string>

namespace kiv::testkit {

// The stamp of distProgram(fileName); the empty version when none is found.
inline ProgramVersion distVersion(const std::string& fileName) {
    return findVersionStamp(distProgram(fileName)).value_or(ProgramVersion{});
}
// That version as the captions show it ("v1.0.0.7").
inline std::string distVersionText(const std::string& fileName) { return versionText(distVersion(fileName)); }

}  // namespace kiv::testkit
