// A selection of a few thousand copies of the real music files for the
// benchmarks of the batch panels: a temporary C: drive with the copies under
// C:\MUS, NAMES.KIV and KIVPROJ.PRO in C:\KIV, and a viewer that closes at once.
#pragma once

#include "common/strings.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/testkit/fixtures.h"

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kiv::testkit {

// The constructor builds the whole selection and the destructor deletes its folder. The drive map
// and KIV_PLATFORM are process-wide, so only one object should live at a time.
class BenchSelection {
public:
    explicit BenchSelection(int copies) {
        namespace fs = std::filesystem;
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and templ then
        // holds the real folder name.
        std::string templ = (fs::temp_directory_path() / "kivbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directories(root_ / "KIV");
        fs::create_directories(root_ / "MUS");
        platform::setDriveMap(platform::DriveMap::parse("C=" + root_.string()));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path goes into the environment.
        std::ofstream(root_ / "platform.ini") << "[Programs]\nNOTEPAD.EXE=/usr/bin/true\n";
        ::setenv("KIV_PLATFORM", (root_ / "platform.ini").c_str(), 1);
        std::vector<std::string> names;
        for (const char* f : {"chor005", "brahms-op76n7-p1", "chopin2801"}) {
            std::string bytes = musicFixture(f);
            for (int i = 0; i < copies; ++i) {
                std::string path = "C:\\MUS\\" + upperCase(f) + "-" + std::to_string(i) + ".MUS";
                platform::replaceFile(path, bytes);
                // With copies = 2 the list starts with "C:\MUS\CHOR005-0.MUS 1" and has six lines,
                // two for each piece.
                names.push_back(path + " 1");
                paths_.push_back(path);
                bytes_ += static_cast<std::int64_t>(bytes.size());
            }
        }
        platform::writeLines("C:\\KIV\\NAMES.KIV", names);
        platform::writeLines("C:\\KIV\\KIVPROJ.PRO", {"* options", "StaffRange=32"});
    }
    ~BenchSelection() {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    BenchSelection(const BenchSelection&) = delete;
    BenchSelection& operator=(const BenchSelection&) = delete;

    int files() const { return static_cast<int>(paths_.size()); }
    std::int64_t bytes() const { return bytes_; }
    const std::vector<std::string>& paths() const { return paths_; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> paths_;
    std::int64_t bytes_ = 0;
};

}  // namespace kiv::testkit
