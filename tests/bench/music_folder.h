// A C: drive with the folder MUS of many music files (the fixtures in turn), for
// the measurements of runs over big folders. The host files are named in lower
// case (as most files on this host are) or exactly as the runs name them
// ("C:\MUS\PAGE0001.MUS").
#pragma once

#include "platform/drive_map.h"
#include "tests/testkit/fixtures.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kiv::bench {

inline std::vector<std::string> fixtureFiles() {
    std::vector<std::string> files;
    for (const char* name : {"chor005", "brahms-op76n7-p1", "chopin2801"}) files.push_back(testkit::musicFixture(name));
    return files;
}

class MusicFolder {
public:
    MusicFolder(int count, bool lowerCaseHostNames) {
        std::string templ = (std::filesystem::temp_directory_path() / "kivbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        std::filesystem::create_directory(root_ / "MUS");
        platform::setDriveMap(platform::DriveMap::parse("C=" + root_.string()));
        static const std::vector<std::string> bytes = fixtureFiles();
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, lowerCaseHostNames ? "page%04d.mus" : "PAGE%04d.MUS", i);
            std::ofstream(root_ / "MUS" / name, std::ios::binary) << bytes[static_cast<std::size_t>(i) % bytes.size()];
            char windows[40];
            std::snprintf(windows, sizeof windows, "C:\\MUS\\PAGE%04d.MUS", i);
            names_.emplace_back(windows);
        }
    }
    ~MusicFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    MusicFolder(const MusicFolder&) = delete;
    MusicFolder& operator=(const MusicFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> names_;
};

}  // namespace kiv::bench
