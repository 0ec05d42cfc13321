// The cuts of one music file. The input is only read; the results go to fixed
// names in the program folder: the first 1420 items to KIVCUT01.MUS, or, split
// at staff N, staves 1 to N to KIVCUT1A.MUS and the staves above N, renumbered
// from 1, to KIVCUT1B.MUS. Each cut gives the message that reports it, for the
// panel to show. A cut whose result would be its input (the same file on disk)
// writes nothing.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"
#include "platform/dialogs.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kivcut {

inline constexpr std::string_view kFirstResult = "KIVCUT01.MUS";
inline constexpr std::string_view kLowerResult = "KIVCUT1A.MUS";
inline constexpr std::string_view kUpperResult = "KIVCUT1B.MUS";
inline constexpr int kItemsKept = 1420;
inline constexpr std::int16_t kStandardSplit = 16;

enum class Operation { DeleteAbove1420, SplitAt16, SplitAtStaff };

// What a report says of a file read or written.
struct FileFacts {
    int items = 0;
    int words = 0;
    std::int64_t size = 0;
    std::uint32_t creator = 0;
    std::int16_t topStaff = 0;
};

// What a cut tells the user (platform::show shows it): the text, the style of
// its box, and whether the program ends once it has been shown.
using kiv::platform::HeldMessage;

// "Items: ..", "Words: ..", "Size: ..", "Creator: .." on lines of their own; with "TopStaff: .." when asked.
std::string factLines(const FileFacts& facts, bool withTopStaff);

class FileCut {
public:
    // The results are written into `folder`; `busy` shows the wait cursor (true) and takes it away.
    explicit FileCut(std::string folder, std::function<void(bool busy)> busy = {});

    // Reads the file, with the wait cursor (a structural error asks whether to go on).
    void read(const std::string& path);
    // The "File read: ..." report of the file read last.
    std::string readReport(const std::string& path) const;
    std::int16_t topStaff() const { return read_.topStaff; }

    // The first 1420 items to KIVCUT01.MUS; the program is to end then.
    HeldMessage deleteAbove1420();
    // The split at staff `n` (the file read, read again for the upper part).
    // Both parts written: the program is to end. When nothing lies above `n`
    // the lower part is written and the message does not end the program.
    HeldMessage split(const std::string& path, std::int16_t n, Operation operation);

    const kiv::music::ItemTable& table() const { return table_; }

private:
    FileFacts write(std::string_view name);
    // The refusal, naming both, when a result named would replace the input.
    std::optional<HeldMessage> overInput(std::initializer_list<std::string_view> names) const;

    void busy(bool on) const {
        if (busy_) busy_(on);
    }

    std::string folder_;
    std::string input_;  // the file read last
    std::function<void(bool)> busy_;
    kiv::music::MusicReader reader_;
    kiv::music::ItemTable table_;
    kiv::music::TrailerInfo trailer_;
    FileFacts read_;
};

// The third operation's N from the user's answer (nullopt: Cancel), or the
// refusal of an invalid answer, which ends the program.
struct SplitStaff {
    std::int16_t staff = 0;
    std::optional<HeldMessage> refusal = {};
};
SplitStaff splitStaff(const std::optional<std::string>& answer, std::int16_t topStaff);

}  // namespace kivcut
