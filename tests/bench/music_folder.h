// A C: drive with a folder MUS of copies of the real fixture pages, for the
// measurements of runs over big folders.
#pragma once

#include "platform/drive_map.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kiv::bench {
namespace fs = std::filesystem;

inline std::vector<std::string> fixtureFiles() {
    std::vector<std::string> files;
    for (const char* name : {"chor005", "brahms-op76n7-p1", "chopin2801"}) {
        std::ifstream in(fs::path(KIV_FIXTURES_DIR) / (std::string(name) + ".mus"), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// A C: drive with the folder MUS of `count` music files, PAGE0000.MUS, ...
class MusicFolder {
public:
    MusicFolder(int count, bool lowerCaseHostNames) {
        std::string templ = (fs::temp_directory_path() / "kivbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directory(root_ / "MUS");
        kiv::platform::setDriveMap(kiv::platform::DriveMap::parse("C=" + root_.string()));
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
        fs::remove_all(root_, ec);
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    fs::path root_;
    std::vector<std::string> names_;
};

}  // namespace kiv::bench
