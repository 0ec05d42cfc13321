// Profile files with the semantics of the Windows profile calls: sections and
// keys compared ignoring case, values without surrounding blanks (and without a
// pair of enclosing quotes), other lines kept, a missing file created on write.
// Lines end at CR LF, CR or LF, as the profile calls read them; they are written with CR LF.
// WIN.INI is the real file C:\WINDOWS\WIN.INI of the mapped C: drive.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::platform {

inline constexpr std::string_view kWinIni = "C:\\WINDOWS\\WIN.INI";

// A profile file read once (or found missing or unreadable), for several sections
// read one after another with no write between: each ProfileSection of the reading
// answers as ProfileSection(section, file) read at that moment does.
class ProfileReading {
public:
    explicit ProfileReading(std::string_view file = kWinIni);

private:
    friend class ProfileSection;
    std::optional<std::string> bytes_;  // nullopt: no file to read
};

// The keys of a section, from one reading of the file: each key's value as
// readProfileValue gives it (the first line of the key in any section of that name).
class ProfileSection {
public:
    explicit ProfileSection(std::string_view section, std::string_view file = kWinIni);
    ProfileSection(const ProfileReading& reading, std::string_view section);
    // nullopt: the key (or the section, or the file) is missing.
    std::optional<std::string> value(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;  // key in capitals, value; in file order
};

// The value of key in section, or `fallback` when either is missing (GetProfileString).
std::string getProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                             std::string_view file = kWinIni);
// The same, telling a missing key (nullopt) from an empty value.
std::optional<std::string> readProfileValue(std::string_view section, std::string_view key,
                                            std::string_view file = kWinIni);
// Writes key=value into section: the key's first line is replaced, else the entry
// follows the section's last entry, else the section is added at the end
// (WriteProfileString). False when the file cannot be read or written; an
// existing file is then unchanged. Writing WIN.INI creates C:\WINDOWS when missing.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file = kWinIni);

struct ProfileEntry {
    std::string_view key;
    std::string_view value;
};
// Writes the entries into section, in their order, with one reading of the file
// and at most one replace: the file comes out byte for byte as writeProfileString
// of each entry in a row makes it (and is left alone where those would all have
// left it alone). False when the file cannot be read or written; the file is then
// unchanged, none of the entries written: a group is written whole or not at all.
bool writeProfileStrings(std::string_view section, std::span<const ProfileEntry> entries,
                         std::string_view file = kWinIni);

}  // namespace kiv::platform
