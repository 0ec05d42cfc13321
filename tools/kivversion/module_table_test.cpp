/*
 * Checks the module table from its building and sorting to the scan of a folder, and the reading
 * of a version out of a file time's text. The scan tests lay out files in a ProgramFolder, which
 * the scan then reaches as the current folder, so that object has to live until the last look at a
 * file. WIN.INI is written before the settings are read. Expected values are either written out or
 * taken from a slower, plainer way of getting the same result.
 */
#include "module_table.h"

#include "version_reading.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/files.h"
#include "tests/testkit/crafted_pe.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace kivversion {
namespace {

// The name has to be in the table: EXPECT_NE records a failure but does not stop the dereference
// after it. The reference points into the table and lasts until its rows are moved.
const ModuleRow& rowNamed(const ModuleTable& table, const std::string& name) {
    auto it = std::find_if(table.begin(), table.end(), [&](const ModuleRow& r) { return r.name == name; });
    EXPECT_NE(it, table.end()) << name;
    return *it;
}

// Local time of the current day, as the versions are made from local hours and minutes.
std::int64_t todayAt(int hour, int minute) {
    std::time_t now = std::time(nullptr);
    std::tm t = *std::localtime(&now);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    // With -1 mktime works out itself whether summer time holds at the new hour; the flag copied
    // from now could shift the result by an hour on a changeover day.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

TEST(ModuleTable, HoldsTheReleaseInItsOrderFromSixtyCharacterRows) {
    EXPECT_EQ(moduleRowText("KIV.EXE", "V", "7.0.0.178").size(), 60u);
    ModuleTable table;
    formatDataBase(table);
    // ASSERT rather than EXPECT, because the lines below index the table up to row 43.
    ASSERT_EQ(table.size(), 84u);
    EXPECT_EQ(table.front().name, "KIV.EXE");
    EXPECT_EQ(table.front().category, "V");
    EXPECT_EQ(table.front().currentVersion, "7.0.0.178");
    EXPECT_EQ(table[43].name, "KIVXREF5.EXE");
    EXPECT_EQ(table[43].currentVersion, "0.0.20.37");
    EXPECT_EQ(table.back().name, "KIVFONTC.EXE");
    EXPECT_TRUE(std::none_of(table.begin(), table.end(), [](const ModuleRow& r) {
        return r.installed || !r.installedVersion.empty() || r.name == "KIVVERSION.EXE";
    }));
}

// formatDataBase copies the release constants directly, while push cuts a 60-character text into
// columns. Sending each row through the text and back shows that both ways give the same row.
TEST(ModuleTable, EveryReleaseRowIsWhatItsRowTextReadsBackAs) {
    ModuleTable table;
    formatDataBase(table);
    for (const ModuleRow& row : table) {
        ModuleTable read;
        push(read, moduleRowText(row.name, row.category, row.currentVersion));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].name, row.name);
        EXPECT_EQ(read[0].category, row.category) << row.name;
        EXPECT_EQ(read[0].currentVersion, row.currentVersion) << row.name;
        EXPECT_EQ(read[0].installed, row.installed) << row.name;
        EXPECT_EQ(read[0].installedVersion, row.installedVersion) << row.name;
    }
}

TEST(ModuleTable, PushTrimsTheFieldsOfARow) {
    ModuleTable table;
    push(table, "  KIVAD.EXE                   O         2.0.0.0   ");
    // Nine characters end before column 30, so category and version start past the end of the
    // text. push gives empty fields there, where substr alone would throw.
    push(table, "SHORT.TXT");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "KIVAD.EXE");
    EXPECT_EQ(table[0].category, "O");
    EXPECT_EQ(table[0].currentVersion, "2.0.0.0");
    EXPECT_EQ(table[1].name, "SHORT.TXT");
    EXPECT_EQ(table[1].category, "");
}

TEST(ModuleTable, SortsByUpperCasedName) {
    ModuleTable table;
    formatDataBase(table);
    sortFilenames(table);
    EXPECT_EQ(table[0].name, "CARCIW60.DLL");
    EXPECT_EQ(table[1].name, "CARCLW60.DLL");
    EXPECT_EQ(table[2].name, "CARFSW20.DLL");
    EXPECT_EQ(table[3].name, "KIV.EXE");
    EXPECT_EQ(table[4].name, "KIVAD.EXE");
    auto at = [&](const char* name) {
        return std::find_if(table.begin(), table.end(), [&](const ModuleRow& r) { return r.name == name; }) -
               table.begin();
    };
    // Upper-cased, the three names part after KIVTEXT at '.', '1' and '5', which rise in that
    // order in ASCII. Compared as written, the small i of KivText10J.TXT would put it behind
    // KIVTEXT5.EXE.
    EXPECT_EQ(at("KivText10J.TXT"), at("KIVTEXT.EXE") + 1);
    EXPECT_EQ(at("KIVTEXT5.EXE"), at("KivText10J.TXT") + 1);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const ModuleRow& a, const ModuleRow& b) {
        return kiv::upperCase(a.name) < kiv::upperCase(b.name);
    }));
}

TEST(ModuleTable, SortsAsANeighbourSwapSortDoes) {
    // The reference: rows swapped while a name upper-cased is greater than the next one's.
    auto neighbourSwap = [](ModuleTable table) {
        // Passes repeat until one makes no swap. Equal names are not greater than each other, so
        // they keep their order, which is what makes this sort stable.
        for (bool swapped = true; swapped;) {
            swapped = false;
            // j + 1 is compared instead of taking 1 from the size, which would wrap round for an
            // empty table.
            for (std::size_t j = 0; j + 1 < table.size(); ++j)
                if (kiv::upperCase(table[j].name) > kiv::upperCase(table[j + 1].name)) {
                    std::swap(table[j], table[j + 1]);
                    swapped = true;
                }
        }
        return table;
    };
    auto names = [](const ModuleTable& table) {
        std::vector<std::string> out;
        // The category goes into the text so that rows with equal names can be told apart.
        for (const ModuleRow& r : table) out.push_back(r.name + "/" + r.category);
        return out;
    };
    ModuleTable release;
    formatDataBase(release);
    ModuleTable reversed(release.rbegin(), release.rend());
    // Each row's category is its index, so a lost order among equals shows: the four spellings of
    // B.EXE must come out as 0, 1, 10, 13. Both sorts use the same upperCase, so the test holds
    // whatever that makes of the bytes E9 and C9.
    ModuleTable awkward;
    for (const char* row : {"b.exe", "B.EXE", "a", "", "A", "Kiv_1.TXT", "KIV[1].TXT", "kiv~1.txt", "\xE9.EXE",
                            "\xC9.EXE", "b.exe", "Zz", "zZ", "B.EXE"})
        awkward.push_back({row, std::to_string(awkward.size()), "", false, ""});
    for (const ModuleTable& table : {release, reversed, awkward}) {
        ModuleTable sorted = table;
        sortFilenames(sorted);
        EXPECT_EQ(names(sorted), names(neighbourSwap(table)));
    }
}

TEST(ModuleTable, ScanReadsStampsResourcesAndFileTimes) {
    kiv::testkit::ProgramFolder folder;
    folder.write("KIV/KIV.EXE", kiv::testkit::craftedPe({.version = {7, 0, 0, 178}}));
    // 40000 is beyond a signed 16-bit number, so the version parts have to be read as unsigned.
    folder.write("KIV/CARCIW60.DLL", kiv::testkit::craftedPe({.version = {6, 0, 40000, 0}, .pe32Plus = true}));
    folder.write("KIV/KIVRECOV.EXE",
                 "\x7f"
                 "ELF....$KIVVERSION$ KIVRECOV.EXE 1 9 0 12-21-2026 $END$....");
    // A file without a version still counts as installed; its version stays empty and it adds no
    // message.
    folder.write("KIV/KIVEPS01.EXE", "no version here");
    folder.write("KIV/KIVOLE.EXE", kiv::testkit::craftedPe({.fixedInfo = false}));
    folder.write("KIV/KIVFOLDR.EXE", kiv::testkit::craftedPe({.truncateData = true}));
    for (auto [name, hour, minute] :
         {std::tuple{"KIVCNTRL.HLP", 0, 5}, {"KIVICON.ICO", 12, 30}, {"KIVC.EXE", 23, 59}}) {
        folder.write(std::string("KIV/") + name, "x");
        // The time is set after the write, since writing stamps the file with the present time.
        ASSERT_TRUE(kiv::platform::setModifiedTime(std::string("C:\\KIV\\") + name, todayAt(hour, minute)));
    }
    // A folder bearing a module's name must not count as an installed file.
    std::filesystem::create_directory(folder.programFolder() / "KIVXLYR.EXE");
    ModuleTable table;
    formatDataBase(table);
    std::vector<std::string> messages;
    scanInstallation(table, readIntlSettings(), [&](const std::string& m) { messages.push_back(m); });
    struct Expect {
        const char* name;
        bool installed;
        const char* version;
    } expected[] = {
        {"KIV.EXE", true, "7.0.0.178"},    {"CARCIW60.DLL", true, "6.0.40000.0"},
        {"KIVRECOV.EXE", true, "1.9.0.0"}, {"KIVEPS01.EXE", true, ""},
        {"KIVOLE.EXE", true, ""},          {"KIVFOLDR.EXE", true, ""},
        {"KIVCNTRL.HLP", true, "0.0.0.5"}, {"KIVICON.ICO", true, "0.0.12.30"},
        {"KIVC.EXE", true, "0.0.23.59"},   {"KIVXLYR.EXE", false, ""},
        {"KIVSTACK.EXE", false, ""},
    };
    for (const auto& e : expected) {
        const ModuleRow& row = rowNamed(table, e.name);
        EXPECT_EQ(row.installed, e.installed) << e.name;
        EXPECT_EQ(row.installedVersion, e.version) << e.name;
    }
    // Nine files were written above; the folder KIVXLYR.EXE is not among those counted.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const ModuleRow& r) { return r.installed; }), 9);
    // Just two of the files bring a message, and the scan goes on to the remaining rows after
    // each.
    EXPECT_EQ(messages, (std::vector<std::string>{"Error getting version information",
                                                  "Error getting fixed file version information"}));
}

TEST(ModuleTable, ScanWritesFileTimesAsEachRowReadAloneDoes) {
    struct Case {
        const char* winIni;
        const char* noon;
        const char* late;
    } cases[] = {
        {"", "0.0.12.30", "0.0.23.59"},
        {"[intl]\r\nsTimeFormat=HH.mm.ss\r\nsTime=.\r\n", "0.0.12.30", "0.0.23.59"},
        {"[intl]\r\nsTimeFormat=h:mm:ss tt\r\ns1159=vm\r\ns2359=nm\r\n", "0.0.12.30", "0.0.23.59"},
        {"[intl]\r\niTime=1\r\nsTimeFormat=hh:mm:ss\r\n", "0.0.12.30", "0.0.11.59"},
        {"[intl]\r\nsShortDate=yyyy-MM-dd\r\nsTimeFormat=H-mm-ss\r\nsTime=-\r\n", "0.0.12.30", "0.0.23.59"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no WIN.INI, file or link is carried over from the one
        // before.
        kiv::testkit::ProgramFolder folder;
        folder.write("WINDOWS/WIN.INI", c.winIni);
        for (auto [name, hour, minute] :
             {std::tuple{"KIVCNTRL.HLP", 0, 5}, {"KIVICON.ICO", 12, 30}, {"KIVC.EXE", 23, 59}}) {
            folder.write(std::string("KIV/") + name, "x");
            ASSERT_TRUE(kiv::platform::setModifiedTime(std::string("C:\\KIV\\") + name, todayAt(hour, minute)));
        }
        // A link gives the time of the file it points to.
        std::filesystem::create_symlink(folder.programFolder() / "KIVC.EXE", folder.programFolder() / "KIVINTAB.TXT");
        ModuleTable table;
        formatDataBase(table);
        IntlSettings intl = readIntlSettings();
        scanInstallation(table, intl, [](const std::string&) {});
        // The scan reads the regional patterns once and shares them among rows; fileTimeVersion
        // called by name alone works without that sharing, and must agree.
        for (const char* name : {"KIVCNTRL.HLP", "KIVICON.ICO", "KIVC.EXE", "KIVINTAB.TXT"})
            EXPECT_EQ(rowNamed(table, name).installedVersion, fileTimeVersion(name, intl)) << c.winIni << name;
        EXPECT_EQ(rowNamed(table, "KIVICON.ICO").installedVersion, c.noon) << c.winIni;
        EXPECT_EQ(rowNamed(table, "KIVC.EXE").installedVersion, c.late) << c.winIni;
        EXPECT_EQ(rowNamed(table, "KIVINTAB.TXT").installedVersion, c.late) << c.winIni;
    }
}

TEST(ModuleTable, ScanReadsTheRegionalPatternsAgainAfterAMessage) {
    kiv::testkit::ProgramFolder folder;
    folder.write("WINDOWS/WIN.INI", "[intl]\r\niTime=1\r\nsTimeFormat=HH:mm:ss\r\n");
    for (const char* name : {"KIVICON.ICO", "KIVC.EXE"}) {
        folder.write(std::string("KIV/") + name, "x");
        ASSERT_TRUE(kiv::platform::setModifiedTime(std::string("C:\\KIV\\") + name, todayAt(23, 59)));
    }
    folder.write("KIV/KIVOLE.EXE", kiv::testkit::craftedPe({.fixedInfo = false}));  // a message between them
    ModuleTable table;
    formatDataBase(table);
    // The message callback changes WIN.INI in mid-scan. The scan drops its patterns when a message
    // is shown, so KIVICON.ICO, read before it, has HH and gives 23, while KIVC.EXE, read after
    // it, has hh and gives 11. The intl settings are passed in once and stay valid, as iTime is 1
    // in both texts.
    scanInstallation(table, readIntlSettings(), [&](const std::string&) {
        folder.write("WINDOWS/WIN.INI", "[intl]\r\niTime=1\r\nsTimeFormat=hh:mm:ss\r\n");
    });
    EXPECT_EQ(rowNamed(table, "KIVICON.ICO").installedVersion, "0.0.23.59");
    EXPECT_EQ(rowNamed(table, "KIVC.EXE").installedVersion, "0.0.11.59");
}

TEST(ModuleTable, ScanFindsEachRowAsFileExistsDoes) {
    namespace fs = std::filesystem;
    kiv::testkit::ProgramFolder folder;
    fs::path kiv = folder.programFolder();
    folder.write("KIV/kivinput.txt", "x");  // another spelling
    folder.write("KIV/KIVC.EXE", "x");
    fs::create_directory(kiv / "KIVINTAB.TXT");
    // The target does not exist, so the link is listed in the folder but cannot be opened.
    fs::create_symlink(kiv / "GONE", kiv / "KIVINTAB.EXE");
    fs::create_symlink(kiv / "KIVC.EXE", kiv / "KIVCVTAB.EXE");
    folder.write("KIV/KIVSIB09.TXT", "x");
    // Whether a file without permissions opens depends on the user running the test, as root can
    // still read it. So this row is only compared with FileExists and has no fixed expectation
    // below.
    fs::permissions(kiv / "KIVSIB09.TXT", fs::perms::none);
    fs::create_symlink(kiv / "KIVINTAB.TXT", kiv / "kivsib16.txt");  // a link to a folder
    ModuleTable table;
    formatDataBase(table);
    scanInstallation(table, readIntlSettings(), [](const std::string&) {});
    // FileExists looks at one name at a time, while the scan uses a single listing of the folder;
    // every row must get the same answer from both.
    for (const ModuleRow& row : table) EXPECT_EQ(row.installed, kiv::FileExists(row.name)) << row.name;
    EXPECT_TRUE(rowNamed(table, "KIVINPUT.TXT").installed);
    EXPECT_TRUE(rowNamed(table, "KIVCVTAB.EXE").installed);
    EXPECT_FALSE(rowNamed(table, "KIVINTAB.EXE").installed);
    EXPECT_FALSE(rowNamed(table, "KIVINTAB.TXT").installed);
    EXPECT_FALSE(rowNamed(table, "KIVSIB16.TXT").installed);
}

TEST(FileTimeVersion, ReadsHourAndMinuteFromTheLocaleText) {
    // twelve describes a 12-hour clock with PM as its afternoon mark, dotted a 24-hour clock with
    // a dot between the parts.
    IntlSettings twelve{"0", "PM", ":"}, dotted{"1", "", "."};
    // With twelve, 8:37 PM becomes 8 + 12 = 20, 12:05 AM becomes hour 0 and 12:30 PM stays 12.
    // Leading zeros go, so 08.09 gives 8.9. A text with no time, without seconds or with an hour
    // that is no number gives an empty version.
    struct Case {
        const char* text;
        const IntlSettings& intl;
        const char* version;
    } cases[] = {
        {"12/21/2026 7:22:00 AM", twelve, "0.0.7.22"},
        {"12/21/2026 8:37:00 PM", twelve, "0.0.20.37"},
        {"12/21/2026 12:05:00 AM", twelve, "0.0.0.5"},
        {"12/21/2026 12:30:00 PM", twelve, "0.0.12.30"},
        {"12/21/2026 11:59:00 PM", twelve, "0.0.23.59"},
        {"21-12-2026 15.07.00", dotted, "0.0.15.7"},
        {"21-12-2026 08.09.00", dotted, "0.0.8.9"},
        {"12/21/2026", twelve, ""},
        {"12/21/2026 7:22 AM", twelve, ""},
        {"", twelve, ""},
        {"12/21/2026 x:22:00", twelve, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(dver(c.text, c.intl), c.version) << c.text;
}

}  // namespace
}  // namespace kivversion
