/*
 * Finds the file version in the raw bytes of a PE file. openImage checks the headers and notes
 * where the sections and the resource tree are, directoryEntry picks one entry at each of the
 * three tree levels, and offsetOf turns addresses of the loaded image into file offsets. Reads go
 * through Bytes, which gives nullopt past the end, so a cut file ends the search early. The status
 * starts as NoResource and changes only once a data entry has been read.
 */
#include "common/pe_version.h"

#include <optional>

namespace kiv {
namespace {

constexpr std::uint32_t kResourceVersion = 16;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedInfoSize = 52;

class Bytes {
public:
    explicit Bytes(std::string_view b) : b_(b) {}
    std::optional<std::uint32_t> u16(std::size_t at) const { return number(at, 2); }
    std::optional<std::uint32_t> u32(std::size_t at) const { return number(at, 4); }
    std::size_t size() const { return b_.size(); }

private:
    std::optional<std::uint32_t> number(std::size_t at, std::size_t width) const {
        // Subtracting after the first test keeps the sum at + width from wrapping round for a huge
        // offset.
        if (at > b_.size() || b_.size() - at < width) return std::nullopt;
        std::uint32_t v = 0;
        // Little-endian, so the highest byte goes in first: the bytes 34 12 give 0x1234.
        for (std::size_t i = width; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b_[at + i]);
        return v;
    }
    std::string_view b_;
};

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

struct Image {
    Bytes bytes;
    std::uint32_t resourceRva = 0;
    std::size_t sectionTable = 0;
    std::uint32_t sectionCount = 0;

    // The file offset of an address of the loaded image.
    std::optional<std::size_t> offsetOf(std::uint32_t rva) const {
        for (std::uint32_t i = 0; i < sectionCount; ++i) {
            std::size_t at = sectionTable + std::size_t{i} * 40;
            auto vsize = bytes.u32(at + 8), va = bytes.u32(at + 12), rsize = bytes.u32(at + 16),
                 raw = bytes.u32(at + 20);
            if (!vsize || !va || !rsize || !raw) return std::nullopt;
            // Either size may be the larger, as raw data is padded to the file alignment and
            // virtual size may include zero fill.
            std::uint32_t span = *vsize > *rsize ? *vsize : *rsize;
            // With va 0x1000 and raw 0x200, the rva 0x1060 gives offset 0x260. The result may
            // still lie past the end of the file, so callers check it or read through Bytes.
            if (rva >= *va && rva - *va < span) return std::size_t{*raw} + (rva - *va);
        }
        return std::nullopt;
    }
};

std::optional<Image> openImage(std::string_view file) {
    Image image{Bytes(file)};
    const Bytes& b = image.bytes;
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') return std::nullopt;
    auto peAt = b.u32(0x3C);
    // The length 4 is given because the signature holds two zero bytes, at which a plain literal
    // would end.
    if (!peAt || file.size() < 4 || *peAt > file.size() - 4 || file.substr(*peAt, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;
    std::size_t coff = std::size_t{*peAt} + 4;
    auto sections = b.u16(coff + 2), optionalSize = b.u16(coff + 16);
    std::size_t optional = coff + 20;
    auto magic = b.u16(optional);
    if (!sections || !optionalSize || !magic) return std::nullopt;
    // The wider fields of PE32+ (0x20B) push the directories 16 bytes further. Their count is the
    // four bytes just before them in both kinds.
    std::size_t directories = *magic == 0x20B ? optional + 112 : optional + 96;
    if (*magic != 0x10B && *magic != 0x20B) return std::nullopt;
    auto count = b.u32(directories - 4);
    // The resource directory is the third entry, index 2 of 8 bytes each, hence the 16 below.
    if (!count || *count < 3) return std::nullopt;
    auto rva = b.u32(directories + 16);
    if (!rva || *rva == 0) return std::nullopt;
    image.resourceRva = *rva;
    // The section table follows the optional header, whose size is taken from the file, not
    // assumed.
    image.sectionTable = optional + *optionalSize;
    image.sectionCount = *sections;
    return image;
}

// The first entry of a resource directory level with the given id (any id when none).
std::optional<std::uint32_t> directoryEntry(const Bytes& b, std::size_t dir, std::optional<std::uint32_t> id) {
    auto named = b.u16(dir + 12), ids = b.u16(dir + 14);
    if (!named || !ids) return std::nullopt;
    // Named entries come first and numbered ones follow in the same array, so one loop covers
    // both.
    std::uint32_t total = *named + *ids;
    for (std::uint32_t i = 0; i < total; ++i) {
        std::size_t at = dir + 16 + std::size_t{i} * 8;
        auto name = b.u32(at), target = b.u32(at + 4);
        if (!name || !target) return std::nullopt;
        if (!id || *name == *id) return *target;
    }
    return std::nullopt;
}

}  // namespace

PeVersion readPeVersion(std::string_view fileBytes) {
    PeVersion result;
    auto image = openImage(fileBytes);
    if (!image) return result;
    auto base = image->offsetOf(image->resourceRva);
    if (!base) return result;
    const Bytes& b = image->bytes;
    // Three levels: type, name, language; the first two lead to subdirectories.
    std::size_t dir = *base;
    std::optional<std::uint32_t> wanted = kResourceVersion;
    for (int level = 0; level < 3; ++level) {
        auto target = directoryEntry(b, dir, wanted);
        if (!target) return result;
        bool subdirectory = (*target & 0x80000000u) != 0;
        // Offsets inside the tree count from its base, not from the current directory; the top bit
        // is only the subdirectory flag. The data entry's address is different: it is an image
        // address and needs offsetOf.
        std::size_t at = *base + (*target & 0x7FFFFFFFu);
        if (level < 2) {
            if (!subdirectory) return result;
            dir = at;
            // Any name and any language will do, so the first entry is followed from here on.
            wanted.reset();
            continue;
        }
        if (subdirectory) return result;
        auto dataRva = b.u32(at), dataSize = b.u32(at + 4);
        if (!dataRva || !dataSize) return result;
        auto data = image->offsetOf(*dataRva);
        if (!data || *data > b.size() || b.size() - *data < *dataSize) {
            result.status = PeVersionStatus::Unreadable;
            return result;
        }
        // VS_VERSIONINFO: lengths, type, the key "VS_VERSION_INFO" in UTF-16, padding, the fixed info.
        result.status = PeVersionStatus::NoFixedInfo;
        std::size_t info = *data;
        auto valueLength = b.u16(info + 2);
        // 6 bytes of header and 32 of key (15 characters and a null) make 38, padded to 40.
        std::size_t fixed = info + 40;
        if (*dataSize < 40 + kFixedInfoSize || !valueLength || *valueLength < kFixedInfoSize) return result;
        auto signature = b.u32(fixed), ms = b.u32(fixed + 8), ls = b.u32(fixed + 12);
        if (!signature || *signature != kFixedInfoSignature || !ms || !ls) return result;
        result.status = PeVersionStatus::Found;
        // An ms of 0x00070000 gives 7 and 0; an ls of 0x9C4000B2 gives 40000 and 178.
        result.version = {static_cast<std::uint16_t>(*ms >> 16), static_cast<std::uint16_t>(*ms & 0xFFFF),
                          static_cast<std::uint16_t>(*ls >> 16), static_cast<std::uint16_t>(*ls & 0xFFFF)};
        return result;
    }
    return result;
}

}  // namespace kiv
