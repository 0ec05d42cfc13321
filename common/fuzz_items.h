// Test support of the engine fuzz targets: the item table a program's reader
// would load from any bytes (the items it keeps, up to its limit, up to the
// end or the first structural error), the splitting of one input into the
// pages of a selection, a folder of its own for engines that read and write
// files, and a user who answers every box with its first button.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"
#include "common/music/music_walk.h"
#include "platform/dialogs.h"

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::fuzzing {

inline music::ItemTable loadedTable(std::string_view bytes, const music::ReaderOptions& reader) {
    music::MusicWalk walk(std::string(bytes), false, reader.walk);
    music::ItemTable table(reader.itemLimit);
    while (walk.readItem() == music::WalkStatus::Item) {
        if (reader.keep && !reader.keep(walk.item())) continue;
        if (!table.append(walk.item())) break;  // the program ends on a full table
    }
    return table;
}

// The input cut into at most `most` pages at each "\n--page--\n" (seeds of
// several pages hold the mark, so that mutations keep it).
inline std::vector<std::string_view> pagesOf(const std::uint8_t* data, std::size_t size, std::size_t most = 4) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kMark = "\n--page--\n";
    std::vector<std::string_view> pages;
    while (pages.size() + 1 < most) {
        auto at = all.find(kMark);
        if (at == std::string_view::npos) break;
        pages.push_back(all.substr(0, at));
        all.remove_prefix(at + kMark.size());
    }
    pages.push_back(all);
    return pages;
}

// A host folder below /tmp, known to the programs as Z:\tmp\...; emptied at
// every input and removed at the end.
class PageFolder {
public:
    PageFolder() : host_(std::filesystem::temp_directory_path() / ("kiv-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(host_);
        std::filesystem::create_directories(host_);
    }
    ~PageFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(host_, ignored);
    }
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    void clear() {
        for (const auto& entry : std::filesystem::directory_iterator(host_)) std::filesystem::remove_all(entry);
    }
    // The folder as the programs name it, with its trailing "\".
    std::string windowsFolder() const {
        std::string path = "Z:" + host_.string() + "/";
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    // Writes the file and gives its Windows path.
    std::string write(const std::string& name, std::string_view bytes) const {
        std::ofstream(host_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return windowsFolder() + name;
    }

private:
    std::filesystem::path host_;
};

// Every message box answered with its first button, every input box cancelled.
class QuietUser final : public platform::DialogHandler {
public:
    platform::Answer messageBox(const platform::MessageBoxRequest& r) override {
        switch (r.buttons) {
            case platform::Buttons::OKCancel: return platform::Answer::OK;
            case platform::Buttons::AbortRetryIgnore: return platform::Answer::Abort;
            case platform::Buttons::YesNoCancel:
            case platform::Buttons::YesNo: return platform::Answer::Yes;
            case platform::Buttons::RetryCancel: return platform::Answer::Cancel;
            default: return platform::Answer::OK;
        }
    }
    std::optional<std::string> inputBox(const platform::InputBoxRequest&) override { return std::nullopt; }
    platform::OpenFileAnswer openFile(const platform::OpenFileRequest&) override { return {}; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
};

inline void installQuietUser() {
    static bool installed = false;
    if (!installed) platform::setDialogHandler(std::make_unique<QuietUser>());
    installed = true;
}

}  // namespace kiv::fuzzing
