// Tests: a minimal PE file (one section .rsrc) carrying a version resource.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kiv::testkit {

struct CraftedPe {
    std::array<std::uint16_t, 4> version{1, 0, 0, 0};
    bool withResource = true;
    bool fixedInfo = true;      // false: the fixed info's signature is wrong
    bool truncateData = false;  // the version data reaches past the end of the file
    bool pe32Plus = false;
};

// Fills a zeroed image at fixed offsets, so a field not set here reads as zero. The 0x400 bytes
// are 0x200 for the headers and 0x200 for .rsrc.
inline std::string craftedPe(const CraftedPe& spec) {
    std::string f(0x400, '\0');
    auto put16 = [&f](std::size_t at, std::uint32_t v) {
        f[at] = static_cast<char>(v & 0xFF);
        f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    f[0] = 'M';
    f[1] = 'Z';
    put32(0x3C, 0x80);
    f.replace(0x80, 4, std::string("PE\0\0", 4));
    const std::size_t coff = 0x84, optional = coff + 20;
    const std::uint32_t optionalSize = spec.pe32Plus ? 240 : 224;
    put16(coff, spec.pe32Plus ? 0x8664 : 0x14C);
    put16(coff + 2, 1);
    put16(coff + 16, optionalSize);
    put16(optional, spec.pe32Plus ? 0x20B : 0x10B);
    // The data directories follow the fixed part of the optional header, which is 16 bytes longer
    // in PE32+. Their count sits just before them.
    const std::size_t dirs = optional + (spec.pe32Plus ? 112 : 96);
    put32(dirs - 4, 16);
    const std::uint32_t rsrcRva = 0x1000, rsrcRaw = 0x200;
    if (spec.withResource) {
        // Entries take 8 bytes, so offset 16 is entry 2, the resource directory. Without a
        // resource it stays zero, though the section is still there.
        put32(dirs + 16, rsrcRva);
        put32(dirs + 20, 0x200);
    }
    const std::size_t section = optional + optionalSize;
    f.replace(section, 5, ".rsrc");
    put32(section + 8, 0x200);
    put32(section + 12, rsrcRva);
    put32(section + 16, 0x200);
    put32(section + 20, rsrcRaw);
    // Type directory -> name directory -> language directory -> data entry.
    auto directory = [&](std::size_t at, std::uint32_t id, std::uint32_t target) {
        put16(at + 14, 1);
        put32(at + 16, id);
        put32(at + 20, target);
    };
    // The high bit marks a subdirectory. Targets count from the start of .rsrc, and each directory
    // takes 16 + 8 = 0x18 bytes, hence 0x18, 0x30 and 0x48.
    directory(rsrcRaw, 16, 0x80000000u | 0x18);
    directory(rsrcRaw + 0x18, 1, 0x80000000u | 0x30);
    directory(rsrcRaw + 0x30, 0x409, 0x48);
    // The data entry holds an RVA, not a section offset: 0x1060 maps to file offset 0x260.
    const std::uint32_t infoRva = rsrcRva + 0x60;
    put32(rsrcRaw + 0x48, infoRva);
    // 0x1000 bytes from 0x260 would end at 0x1260, beyond the 0x400-byte file.
    put32(rsrcRaw + 0x4C, spec.truncateData ? 0x1000 : 92);
    const std::size_t info = rsrcRaw + 0x60;
    // 92 = 40 + 52: a 6-byte header, the 32-byte key with its terminator and 2 bytes of padding,
    // then the fixed info.
    put16(info, 92);
    put16(info + 2, 52);
    const std::string key = "VS_VERSION_INFO";
    for (std::size_t i = 0; i < key.size(); ++i) put16(info + 6 + 2 * i, static_cast<unsigned char>(key[i]));
    put32(info + 40, spec.fixedInfo ? 0xFEEF04BDu : 0x12345678u);
    put32(info + 44, 0x10000);
    // Version {1, 2, 3, 4} gives 0x00010002 here and 0x00030004 in the next word.
    put32(info + 48, (std::uint32_t{spec.version[0]} << 16) | spec.version[1]);
    put32(info + 52, (std::uint32_t{spec.version[2]} << 16) | spec.version[3]);
    return f;
}

}  // namespace kiv::testkit
