// Files of the host that tests read and write: whole files as bytes, texts with
// CR LF line ends, the real SCORE files kept with the tests, and the programs
// of the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kiv::testkit {

// The bytes of a host file; empty when it cannot be read.
std::string readHostFile(const std::filesystem::path& path);
// Each line followed by CR LF.
std::string crlf(const std::vector<std::string>& lines);
// The text with every LF written as CR LF.
std::string crlfText(const std::string& text);
// A real SCORE music file of the fixtures, by its name without ".mus" ("chor005").
std::string fixture(const std::string& name);
std::filesystem::path fixturePath(const std::string& fileName);
// A built program of the program folder ("KIV.EXE"), as bytes.
std::string distProgram(const std::string& fileName);

}  // namespace kiv::testkit
