#include "platform/folder_walk.h"

#include "platform/files.h"
#include "platform/folder_names.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

auto fields(const std::optional<FileFacts>& f) {
    return f ? std::make_tuple(true, f->identity, f->size, f->modified)
             : std::make_tuple(false, FileIdentity{}, std::int64_t{0}, std::int64_t{0});
}

// A folder F of host names that a Windows path reaches in every way: as spelt,
// through another spelling, not at all; each file of its own length.
const char* const kAwkwardNames[] = {
    "Plain.mus",
    "St\xC3\xA4ndchen.mus",  // UTF-8 host name, 1252 on our side
    "\xE6\x97\xA5.mus",      // a character 1252 lacks: its bytes are its Windows name
    "\xC3\xA9.mus",          // two host names of one Windows name: UTF-8 "é" ...
    "\xE9.mus",              // ... and the 1252 byte itself
    "Dot.mus.",              // Windows reads it as Dot.mus
    "Dot.mus",
    "Blank.mus ",
    "a\\b.mus",   // a Windows path reads a folder and a file
    "What?.mus",  // a name Windows refuses
    "upper.MUS",
    "UPPER.mus",
};

void awkwardFolder(testkit::ProgramFolder& folder) {
    int length = 1;
    for (const char* n : kAwkwardNames) folder.write(std::string("F/") + n, std::string(length++, 'x'));
    folder.write("F/Sub/Deep.mus", "d");
    fs::create_symlink(folder.driveC() / "F" / "Plain.mus", folder.driveC() / "F" / "Link.mus");
}

// Every file of a folder, whatever its host name, is looked at as its Windows
// path is: the files a folder listing gives, in its order, each with what
// fileFacts of folder and name gives at the moment it is asked.
TEST(FolderWalk, ALookAtAListedFileIsTheLookAtItsPath) {
    testkit::ProgramFolder folder;
    awkwardFolder(folder);
    auto files = FolderFiles::list("C:\\F\\");
    ASSERT_TRUE(files);
    EXPECT_EQ(files->names(), listFolderNames("C:\\F\\")->files);
    EXPECT_EQ(files->names().size(), std::size(kAwkwardNames));
    folder.write("F/Plain.mus", "changed since the listing");
    for (std::size_t i = 0; i < files->names().size(); ++i) {
        std::string name = files->names()[i];
        EXPECT_EQ(fields(files->facts(i)), fields(fileFacts("C:\\F\\" + name))) << name;
    }
    EXPECT_FALSE(FolderFiles::list("C:\\NONE\\"));
}

// The files a search wants, from a listing of some of them, are the whole
// listing's in its order, twins of one sort key among them or not.
TEST(FolderWalk, ThePartOfAListingAWalkWantsIsTakenInItsOrder) {
    testkit::ProgramFolder folder;
    awkwardFolder(folder);
    auto whole = listFolderNames("C:\\F\\");
    ASSERT_TRUE(whole);
    const std::vector<std::vector<std::string>> kWanted{{},
                                                        {"Plain.mus", "Dot.mus", "St\xE4ndchen.mus"},
                                                        {"upper.MUS", "UPPER.mus", "Plain.mus"},
                                                        {"\xE9.mus"},
                                                        whole->files};
    for (const auto& wanted : kWanted) {
        auto part = FolderFiles::list("C:\\F\\", [&](std::string_view name) {
            return std::find(wanted.begin(), wanted.end(), name) != wanted.end();
        });
        ASSERT_TRUE(part);
        std::vector<std::string> expected;
        for (const std::string& name : whole->files)
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) expected.push_back(name);
        EXPECT_EQ(part->names(), expected);
        for (std::size_t i = 0; i < part->names().size(); ++i)
            EXPECT_EQ(fields(part->facts(i)), fields(fileFacts("C:\\F\\" + part->names()[i]))) << part->names()[i];
    }
}

// A listing in the folder's own order holds the files of the sorted one, each
// looked at as its path is; where a host name is not ASCII (two files may
// share a Windows name), it is the sorted one.
TEST(FolderWalk, AListingInTheFoldersOwnOrderHoldsTheFilesOfTheSortedOne) {
    testkit::ProgramFolder folder;
    awkwardFolder(folder);
    for (int i = 0; i < 40; ++i) folder.write("A/N" + std::to_string(i * 7919 % 1000) + ".mus", "x");
    const std::function<bool(std::string_view)> kWanted[] = {{}, [](std::string_view n) { return n.size() > 7; }};
    for (const char* in : {"C:\\F\\", "C:\\A\\"})
        for (const auto& wanted : kWanted) {
            auto sorted = FolderFiles::list(in, wanted);
            auto asRead = FolderFiles::list(in, wanted, FolderFiles::Order::AsRead);
            ASSERT_TRUE(sorted && asRead);
            std::vector<std::string> names = asRead->names();
            if (std::string_view(in) == "C:\\F\\") {
                EXPECT_EQ(names, sorted->names());
            } else {
                EXPECT_NE(names, sorted->names()) << "the folder's own order";
                // ASCII names sort by their bytes with a-z folded.
                auto folded = [](std::string n) {
                    for (char& c : n) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
                    return n;
                };
                std::sort(names.begin(), names.end(),
                          [&](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
                EXPECT_EQ(names, sorted->names());
            }
            for (std::size_t i = 0; i < asRead->names().size(); ++i)
                EXPECT_EQ(fields(asRead->facts(i)), fields(fileFacts(in + asRead->names()[i]))) << asRead->names()[i];
        }
}

// Names that share long beginnings and differ at every place, in case, in
// length and in bytes above 0x7F, are listed in the order of the folder's names.
TEST(FolderWalk, NamesOfOneBeginningAreListedInTheFoldersOrder) {
    testkit::ProgramFolder folder;
    const std::string base = "Brahms-op76n7-p1-";
    std::vector<std::string> names{"a", "A.mus", "B", "b.MUS", "\xC3\xA9", "\xC3\x89.mus", "~", "-"};
    for (std::size_t at = 0; at <= base.size(); ++at)
        for (const char* end : {"", "0", "9.mus", "a.mus", "Z.mus", "\xC3\xA4.mus", "\xC3\x84"})
            names.push_back(base.substr(0, at) + end);
    for (const std::string& name : names)
        if (!fs::exists(folder.driveC() / "N" / name)) folder.write("N/" + name, "x");
    auto whole = listFolderNames("C:\\N\\");
    auto files = FolderFiles::list("C:\\N\\");
    auto part = FolderFiles::list("C:\\N\\", [](std::string_view name) { return name.size() % 2 == 0; });
    ASSERT_TRUE(whole && files && part);
    EXPECT_EQ(files->names(), whole->files);
    std::vector<std::string> even;
    for (const std::string& name : whole->files)
        if (name.size() % 2 == 0) even.push_back(name);
    EXPECT_EQ(part->names(), even);
}

// Through a folder opened once, a name is looked at and spelt as through its
// path: its facts are fileFacts of the path, a read of it reads the path, its stored name is the host name
// spelt as given where that is there, else the one that equals it ignoring case.
TEST(FolderWalk, ALookThroughAnOpenFolderIsTheLookThroughItsPath) {
    testkit::ProgramFolder folder;
    awkwardFolder(folder);
    std::vector<std::string> asked{"Link.mus", "Sub",      "Missing.mus", "PLAIN.MUS", "st\xE4ndchen.MUS", "\xC9.MUS",
                                   "\xE9.mus", "Dot.mus.", "DOT.MUS",     "Upper.mus", "a\\b.mus",         "What?.mus"};
    auto listed = listFolderNames("C:\\F\\");
    ASSERT_TRUE(listed);
    asked.insert(asked.end(), listed->files.begin(), listed->files.end());
    OpenFolder open("C:\\F\\");
    fs::path host = folder.driveC() / "F";
    EXPECT_EQ(open.host(), host);
    folder.write("F/Plain.mus", "changed since the folder was opened");
    for (const std::string& name : asked) {
        EXPECT_EQ(fields(open.facts(name)), fields(fileFacts("C:\\F\\" + name))) << name;
        for (std::size_t most : {std::size_t{5}, std::numeric_limits<std::size_t>::max()}) {
            OpenFolder::FileStart start = open.readStart(name, most);
            EXPECT_EQ(fields(start.facts), fields(fileFacts("C:\\F\\" + name))) << name;
            EXPECT_EQ(start.bytes, readFileStart("C:\\F\\" + name, most)) << name;
        }
        if (name.find('\\') != std::string::npos) continue;  // a component holds none
        std::string spelt = hostNameOf(name);
        auto stored = fs::exists(fs::symlink_status(host / spelt)) ? std::optional<std::string>(spelt)
                                                                   : caseInsensitiveMatch(host, name);
        EXPECT_EQ(open.storedName(name), stored) << name;
    }
    OpenFolder none("C:\\NONE\\");
    EXPECT_FALSE(none.facts("A.MUS"));
    EXPECT_FALSE(none.storedName("A.MUS"));
    EXPECT_FALSE(none.readStart("A.MUS", 10).facts);
    EXPECT_FALSE(none.readStart("A.MUS", 10).bytes);
}

// Files read by their paths through their folders, opened once for the files
// that follow in them, read as their paths read.
TEST(FolderWalk, AReadThroughTheFoldersIsTheReadOfThePath) {
    testkit::ProgramFolder folder;
    awkwardFolder(folder);
    PathReads reads;
    for (const char* path :
         {"C:\\F\\Plain.mus", "C:\\F\\PLAIN.MUS", "C:\\F\\Sub\\Deep.mus", "C:\\F\\Upper.mus", "C:\\F\\Missing.mus",
          "C:\\F\\Sub", "C:\\F/Plain.mus", "C:\\NONE\\A.MUS", "C:\\F\\Link.mus", "KIV.EXE", "C:\\F\\Dot.mus."}) {
        OpenFolder::FileStart start = reads.readStart(path, std::numeric_limits<std::size_t>::max());
        EXPECT_EQ(fields(start.facts), fields(fileFacts(path))) << path;
        EXPECT_EQ(start.bytes, readFile(path)) << path;
    }
}

TEST(FolderWalk, AWalkWithoutFilesListsTheSameFolders) {
    testkit::ProgramFolder folder;
    folder.write("F/b/x.mus", "x");
    folder.write("F/A/x.mus", "x");
    folder.write("F/c.mus", "x");
    auto all = listFolderNames("C:\\F\\");
    auto folders = listFolderNames("C:\\F\\", {}, false);
    ASSERT_TRUE(all && folders);
    EXPECT_EQ(folders->folders, (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(folders->folders, all->folders);
    EXPECT_TRUE(folders->files.empty());
    EXPECT_EQ(all->files, std::vector<std::string>{"c.mus"});
}

}  // namespace
}  // namespace kiv::platform
