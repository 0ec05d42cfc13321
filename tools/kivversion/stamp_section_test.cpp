/*
 * Checks that a version stamp looked for in the constant data alone matches what a search of the
 * whole file finds, and that files where this cannot work still get their version from the full
 * read. Most tests take a built program, patch or lengthen its bytes, write the result into a test
 * program folder and compare texts. The helpers put a stamp into one line of text, so that a
 * single comparison covers name, number and date.
 */
#include "stamp_section.h"

#include "version_reading.h"

#include "platform/files.h"
#include "tests/testkit/crafted_pe.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kivversion {
namespace {

namespace fs = std::filesystem;

// What a search of the whole file finds, as the version column shows it.
std::string wholeFileVersion(const std::string& path) {
    // A failed read gives a text that sectionVersion does not give, so where the two are compared
    // an unreadable file cannot pass for one without a stamp.
    auto bytes = kiv::platform::readFile(path);
    if (!bytes) return "unreadable";
    auto stamp = kiv::findVersionStamp(*bytes);
    return stamp ? stamp->fileName + " " + std::to_string(stamp->major) + "." + std::to_string(stamp->minor) + ".0." +
                       std::to_string(stamp->revision) + " " + stamp->buildDate
                 : "none";
}

std::string sectionVersion(const std::string& path) {
    auto stamp = stampInConstantData(path);
    return stamp ? stamp->fileName + " " + std::to_string(stamp->major) + "." + std::to_string(stamp->minor) + ".0." +
                       std::to_string(stamp->revision) + " " + stamp->buildDate
                 : "none";
}

std::string versionColumn(const std::string& path) {
    std::string messages;
    std::string version = readVersionResource(path, [&](const std::string& m) { messages += m; });
    return version + "|" + messages;
}

TEST(StampSection, EveryBuiltProgramGivesTheVersionAWholeReadGives) {
    kiv::testkit::ProgramFolder folder;
    int stamped = 0;
    for (const auto& entry : fs::directory_iterator(KIV_DIST_DIR)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        fs::create_symlink(entry.path(), folder.programFolder() / name);
        std::string path = "C:\\KIV\\" + name;
        std::string whole = wholeFileVersion(path);
        // A file that does not begin with the ELF mark must give "none" from the section search,
        // even when a stamp stands somewhere in its bytes.
        bool program = kiv::platform::readFileStart(path, 4) ==
                       "\x7f"
                       "ELF";
        // A built program's stamp is found in its constant data alone.
        EXPECT_EQ(sectionVersion(path), program ? whole : "none") << name;
        if (whole != "none") ++stamped;
    }
    // Without this count the loop would also pass on a folder with nothing stamped in it.
    EXPECT_GT(stamped, 30) << "the program folder holds the built programs";
}

TEST(StampSection, AStampFurtherInTheConstantDataIsFoundThere) {
    kiv::testkit::ProgramFolder folder;
    std::string bytes = kiv::testkit::distProgram("KIVGETOS.EXE");
    auto at = bytes.find("$KIVVERSION$");
    ASSERT_NE(at, std::string::npos);
    // One character is exchanged and none added, so the offsets in the section table still hold.
    bytes[at + 1] = 'X';  // the build's stamp no longer one
    std::string stamp = "$KIVVERSION$ OLD.EXE 2 3 4 01-02-2003 $END$";
    ASSERT_GT(bytes.size(), at + 5000 + stamp.size());
    // Beyond the section's first block, and across the edge of a block of 1 or 4 KiB.
    for (std::size_t further : {std::size_t{5000}, std::size_t{982}, std::size_t{4070}}) {
        std::string moved = bytes;
        // The 43 characters overwrite as many. Counted from the build's stamp, the one at 982 ends
        // at 1025 and the one at 4070 at 4113, so they lie across 1024 and 4096 when that stamp
        // stands at the section's start.
        moved.replace(at + further, stamp.size(), stamp);
        folder.write("KIV/MOVED.EXE", moved);
        // The whole search is held to a known text first; otherwise two results of "none" would
        // count as equal.
        EXPECT_EQ(wholeFileVersion("C:\\KIV\\MOVED.EXE"), "OLD.EXE 2.3.0.4 01-02-2003") << further;
        EXPECT_EQ(sectionVersion("C:\\KIV\\MOVED.EXE"), wholeFileVersion("C:\\KIV\\MOVED.EXE")) << further;
    }
}

TEST(StampSection, SectionNamesAwayFromTheSectionTableAreReadWhereTheyStand) {
    kiv::testkit::ProgramFolder folder;
    const std::string bytes = kiv::testkit::distProgram("KIVGETOS.EXE");
    auto little = [&](std::size_t at, int width) {
        std::uint64_t v = 0;
        for (int i = width; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint64_t tableAt = little(0x28, 8);
    // The header holds the table's offset at 0x28 and the index of the names' section at 0x3e;
    // index 30 would lie 30 * 64 = 1920 bytes into the table.
    const std::size_t namesEntry = tableAt + little(0x3e, 2) * 64;  // the names' section header
    const std::uint64_t namesAt = little(namesEntry + 24, 8), namesSize = little(namesEntry + 32, 8);
    ASSERT_LE(namesAt + namesSize, tableAt) << "the names stand before the table";
    auto movedTo = [&](std::uint64_t to, std::string tail) {
        std::string moved = bytes;
        // Changes just the offset field of the names' section header, low byte first. The recorded
        // size stays, so a tail meant to be found must hold the names in full.
        for (int i = 0; i < 8; ++i) moved[namesEntry + 24 + i] = static_cast<char>(to >> (8 * i));
        return moved + tail;
    };
    const std::string names = bytes.substr(namesAt, namesSize);
    folder.write("KIV/GETOS.EXE", bytes);
    const std::string stamp = sectionVersion("C:\\KIV\\GETOS.EXE");
    ASSERT_EQ(stamp, wholeFileVersion("C:\\KIV\\GETOS.EXE"));
    // The cases below expect this text, so it must be a real stamp and not "none".
    ASSERT_NE(stamp, "none");
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
    } cases[] = {
        {"AFTER.EXE", movedTo(bytes.size(), names), true},  // after the table
        {"AWAY.EXE", movedTo(bytes.size() + 5000, std::string(5000, '\0') + names), true},
        {"MISSING.EXE", movedTo(bytes.size() + 10, ""), false},                     // beyond the file's end
        {"BLANK.EXE", movedTo(bytes.size(), std::string(namesSize, '\0')), false},  // no names there
    };
    for (const auto& c : cases) {
        folder.write(std::string("KIV/") + c.name, c.bytes);
        std::string path = std::string("C:\\KIV\\") + c.name;
        EXPECT_EQ(sectionVersion(path), c.found ? stamp : "none") << c.name;
    }
}

TEST(StampSection, AFileWhoseConstantDataCannotBeFoundIsReadWhole) {
    kiv::testkit::ProgramFolder folder;
    std::string bytes = kiv::testkit::distProgram("KIVGETOS.EXE");
    ASSERT_GT(bytes.size(), 4096u);
    std::string renamed = bytes;
    // The search text is given its length of 8 to include the closing zero, so that a longer name
    // beginning with .rodata is left alone. The name becomes .rodatx.
    for (auto at = renamed.find(std::string(".rodata\0", 8)); at != std::string::npos;
         at = renamed.find(std::string(".rodata\0", 8), at + 1))
        renamed[at + 6] = 'x';
    std::string noTable = bytes;
    for (int i = 0; i < 8; ++i) noTable[0x28 + i] = '\xff';
    std::string stamp = "$KIVVERSION$ OLD.EXE 2 3 4 01-02-2003 $END$";
    struct Case {
        const char* name;
        std::string bytes;
        const char* column;  // readVersionResource, then its messages; null: the stamp of the bytes
    };
    const Case cases[] = {
        {"NAMES.EXE", renamed, nullptr},                           // no section named so
        {"TABLE.EXE", noTable, nullptr},                           // section table beyond the file
        {"HALF.EXE", bytes.substr(0, bytes.size() / 2), nullptr},  // table cut off
        {"HEADER.EXE", bytes.substr(0, 40), "|"},
        {"TEXT.DLL", "text " + stamp + " more", "2.3.0.4|"},
        {"RES.DLL", kiv::testkit::craftedPe({.version = {5, 6, 7, 8}}), "5.6.7.8|"},
        {"EMPTY.DLL", "", "|"},
    };
    for (const auto& c : cases) {
        folder.write(std::string("KIV/") + c.name, c.bytes);
        std::string path = std::string("C:\\KIV\\") + c.name;
        // The section search must give up in each case; the version column checked after it then
        // shows what the full read made of the same file.
        EXPECT_EQ(sectionVersion(path), "none") << c.name;
        std::string expected = c.column ? c.column : "|";
        // A null column takes its expected version from the bytes themselves, since a program cut
        // in half may or may not still hold its stamp; without one, "|" is expected.
        if (auto s = kiv::findVersionStamp(c.bytes); s && !c.column)
            expected =
                std::to_string(s->major) + "." + std::to_string(s->minor) + ".0." + std::to_string(s->revision) + "|";
        EXPECT_EQ(versionColumn(path), expected) << c.name;
    }
}

}  // namespace
}  // namespace kivversion
