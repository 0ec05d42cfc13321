#include "stamp_section.h"

#include "platform/files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace kivversion {
namespace {

// ELF64, little-endian: the fields of the file header and of a section header used here.
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::uint32_t kProgramBits = 1;
constexpr std::size_t kMaxNames = 1 << 16;
constexpr std::size_t kMaxConstantData = std::size_t{1} << 28;
constexpr std::size_t kFirstBlock = 1024;     // the build's stamp stands in the first few dozen bytes
constexpr std::uint64_t kNamesBefore = 1024;  // what is read before the section table, for the names

std::uint64_t little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t i = width; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Section {
    std::uint32_t name = 0, type = 0;
    std::uint64_t offset = 0, size = 0;
};

Section sectionAt(std::string_view table, std::size_t index) {
    std::size_t at = index * kSectionHeaderSize;
    return {static_cast<std::uint32_t>(little(table, at, 4)), static_cast<std::uint32_t>(little(table, at + 4, 4)),
            little(table, at + 24, 8), little(table, at + 32, 8)};
}

// The whole of a section's bytes, or nullopt.
std::optional<std::string> readSection(const kiv::platform::FileRanges& file, const Section& s, std::size_t limit) {
    if (s.size > limit) return std::nullopt;
    auto bytes = file.read(s.offset, static_cast<std::size_t>(s.size));
    if (!bytes || bytes->size() != s.size) return std::nullopt;
    return bytes;
}

// The section of constant data, and whether it is known to end within the file:
// the section table, read whole, stands after it.
struct ConstantData {
    Section section;
    bool withinFile = false;
};

std::optional<ConstantData> constantData(const kiv::platform::FileRanges& file) {
    auto header = file.read(0, kHeaderSize);
    if (!header || header->size() != kHeaderSize ||
        !header->starts_with("\x7f"
                             "ELF\x02\x01"))
        return std::nullopt;
    std::uint64_t tableAt = little(*header, 0x28, 8);
    std::size_t entrySize = little(*header, 0x3a, 2), count = little(*header, 0x3c, 2);
    std::size_t namesIndex = little(*header, 0x3e, 2);
    if (entrySize != kSectionHeaderSize || count == 0 || namesIndex >= count) return std::nullopt;
    // The section names stand just before the section table in the build's
    // programs: one read from a little before the table takes both.
    const std::size_t tableSize = count * kSectionHeaderSize;
    const std::uint64_t from = tableAt - std::min<std::uint64_t>(tableAt, kNamesBefore);
    const std::size_t before = static_cast<std::size_t>(tableAt - from);
    auto tail = file.read(from, before + tableSize);
    if (!tail || tail->size() != before + tableSize) return std::nullopt;
    const std::string_view table = std::string_view(*tail).substr(before);
    const Section namesSection = sectionAt(table, namesIndex);
    std::optional<std::string> names;
    if (namesSection.size <= kMaxNames && namesSection.offset >= from && namesSection.offset <= tableAt &&
        namesSection.size <= tableAt - namesSection.offset)
        names = tail->substr(static_cast<std::size_t>(namesSection.offset - from),
                             static_cast<std::size_t>(namesSection.size));
    else
        names = readSection(file, namesSection, kMaxNames);
    if (!names) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        // The type and name first: the whole header only for the section wanted.
        const std::size_t at = i * kSectionHeaderSize;
        const auto name = static_cast<std::uint32_t>(little(table, at, 4));
        if (little(table, at + 4, 4) != kProgramBits || name >= names->size()) continue;
        if (std::strcmp(names->c_str() + name, ".rodata") == 0) {
            const Section s = sectionAt(table, i);
            return ConstantData{s, s.size <= tableAt && s.offset <= tableAt - s.size};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<kiv::ProgramVersion> stampInConstantData(std::string_view path) {
    // One open for the header, the section table, the names and the data.
    return stampInConstantData(kiv::platform::FileRanges(path));
}

std::optional<kiv::ProgramVersion> stampInConstantData(const kiv::platform::FileRanges& file) {
    auto data = constantData(file);
    if (!data) return std::nullopt;
    // The build's stamp stands at the start of the section (the program's own
    // objects come before its libraries), so its first block is searched first. A
    // stamp found there is the section's first: an earlier one would begin and end
    // in the block too. Only without one there is the section read whole.
    if (data->withinFile && data->section.size > kFirstBlock) {
        Section first = data->section;
        first.size = kFirstBlock;
        if (auto block = readSection(file, first, kFirstBlock))
            if (auto v = kiv::findVersionStamp(*block)) return v;
    }
    auto bytes = readSection(file, data->section, kMaxConstantData);
    if (!bytes) return std::nullopt;
    return kiv::findVersionStamp(*bytes);
}

}  // namespace kivversion
