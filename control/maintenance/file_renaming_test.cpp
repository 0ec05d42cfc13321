// The new names of the file renaming: the fields' answers as a table, the
// plans of the edge cases (overflow, a name taken by another file or by one of
// the selection, also in another case), and a rename failing in the middle.
#include "control/maintenance/file_renaming.h"

#include "common/strings.h"

#include <gtest/gtest.h>

#include <map>

namespace kiv::maintenance {
namespace {

// The prefix gets what the number leaves of eight characters, hence the 6 for length 2 and the 1
// for length 7. The messages quote the answer after trimming and upper-casing, which is why "ab c"
// comes back as [AB C].
TEST(FileRenaming, FieldAnswers) {
    EXPECT_EQ(prefixPrompt(2), "Enter from 1 to 6 alphanumeric characters for the prefix");
    EXPECT_EQ(prefixPrompt(7), "Enter 1 alphanumeric character for the prefix");
    struct Case {
        const char* answer;
        int length;
        const char* value;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {" abc ", 2, "ABC", ""},
             {"", 2, "NEWNAM", "No input. Assumed default."},
             {"", 7, "N", "No input. Assumed default."},
             {"abcdefgh", 2, "ABCDEF", "Input [ABCDEFGH] has too many characters. Truncated."},
             {"ab c", 2, "NEWNAM", "Input [AB C] has an invalid character. Assumed default name."},
             {"a.b", 2, "NEWNAM", "Input [A.B] has an invalid character. Assumed default name."},
         }) {
        FieldAnswer a = prefixAnswer(c.answer, c.length);
        EXPECT_EQ(a.value, c.value) << c.answer;
        EXPECT_EQ(a.message, c.message) << c.answer;
    }
    // The default scheme has length 2, so each answer is brought to two digits: padded in front
    // when short, cut in front when long. An empty answer gives 00, not the default start value.
    NameScheme s;
    EXPECT_EQ(numericAnswer("5", s).value, "05");
    EXPECT_EQ(numericAnswer("1234", s).value, "34");
    EXPECT_EQ(numericAnswer("", s).value, "00");
    // The letter is among the last two characters, so the whole answer gives way to the default
    // 01.
    FieldAnswer bad = numericAnswer("x1", s);
    EXPECT_EQ(bad.value, "01");
    EXPECT_EQ(bad.message, "Counted non-digit(s) in input. Assumed 01");
    // A seven-character prefix with two digits makes 7 + 2 + 1 + 3 = 13 characters, one more than
    // allowed.
    NameScheme longName{.prefix = "ABCDEFG", .numeric = "1", .suffix = "MUS", .increment = 1, .length = 2};
    FieldAnswer discarded = numericAnswer("12", longName);
    EXPECT_TRUE(discarded.discarded);
    EXPECT_EQ(discarded.message, "Total size of file name [ABCDEFG12.MUS] exceeds 12 characters. Input discarded.");

    // One scheme goes through the next answers in turn, as suffixAnswer writes into it: the suffix
    // is PAG, then MUS, then empty. The last check reads what those calls left behind.
    NameScheme t;
    EXPECT_EQ(suffixAnswer("pagx", t).message, "Input exceeds 3 characters. Truncated.");
    EXPECT_EQ(t.suffix, "PAG");
    EXPECT_EQ(suffixAnswer("a*", t).value, "MUS");
    EXPECT_EQ(suffixAnswer("", t).value, "");
    EXPECT_EQ(outputName(t), "NEWNAM01.");
    // Begins with an empty suffix, so that ABCDEFG01. still fits; the answer "mus" brings it to 13
    // characters and resets prefix, number and suffix together.
    NameScheme u{.prefix = "ABCDEFG", .numeric = "01", .suffix = "", .increment = 1, .length = 2};
    FieldAnswer reset = suffixAnswer("mus", u);
    EXPECT_EQ(reset.message, "Total size of file name [ABCDEFG01.MUS] exceeds 12 characters. Assumed default name.");
    EXPECT_EQ(outputName(u), "NEWNAM01.MUS");

    EXPECT_EQ(incrementAnswer("007").value, "7");
    // The last answer is a valid number with a blank in front, which this field does not trim.
    for (const char* a : {"", "0", "1a", " 2"})
        EXPECT_EQ(incrementAnswer(a).message, "Invalid increment. Assumed 1.") << a;
}

// A folder of files whose names the lookup finds in any case.
struct Folder {
    std::map<std::string, std::string> files;  // upper-cased name -> name as stored
    // Compared with the exact spelling, unlike the lookups in files.
    std::string failOn;                        // a rename to this name fails

    bool exists(const std::string& p) const { return files.count(upperCase(p)) != 0; }
    bool rename(const std::string& from, const std::string& to) {
        // Fails on a missing source or a taken target, so an undo in the wrong order or onto an
        // occupied name would show up in the test.
        if (to == failOn || !exists(from) || exists(to)) return false;
        files.erase(upperCase(from));
        files[upperCase(to)] = to;
        return true;
    }
};

// The selection's own files are in the folder, so they can stand in the way of the new names. From
// 98 by 1 the third file would need 100, hence the refusal names A03. Prefix A with 02 meets the
// second file of the selection at once, and a03.mus meets A03.MUS although the case differs.
TEST(FileRenaming, Plans) {
    std::vector<std::string> sel{"C:\\MUS\\A01.MUS", "C:\\MUS\\A02.MUS", "C:\\MUS\\A03.MUS"};
    Folder f;
    for (const std::string& s : sel) f.files[upperCase(s)] = s;
    // Captures the folder by reference, so the plan sees the files as they are at the time of the
    // call.
    auto exists = [&f](const std::string& p) { return f.exists(p); };
    struct Case {
        NameScheme scheme;
        std::vector<std::string> to;  // empty: refused
        // The refusals are long, so each row gives just enough of the text to tell which rule
        // refused.
        const char* refusal;          // its start
    };
    // clang-format off
    for (const Case& c : std::vector<Case>{
             {{}, {"C:\\MUS\\NEWNAM01.MUS", "C:\\MUS\\NEWNAM02.MUS", "C:\\MUS\\NEWNAM03.MUS"}, ""},
             {{.prefix = "B", .numeric = "0010", .suffix = "MUS", .increment = 5, .length = 4},
              {"C:\\MUS\\B0010.MUS", "C:\\MUS\\B0015.MUS", "C:\\MUS\\B0020.MUS"}, ""},
             {{.prefix = "NEWNAM", .numeric = "01", .suffix = "", .increment = 1, .length = 2},
              {"C:\\MUS\\NEWNAM01.", "C:\\MUS\\NEWNAM02.", "C:\\MUS\\NEWNAM03."}, ""},
             {{.prefix = "NEWNAM", .numeric = "98", .suffix = "MUS", .increment = 1, .length = 2}, {},
              "Overflow will occur on incremental portion of output filename.\r\nThis will occur when renaming file "
              "C:\\MUS\\A03.MUS\r\n"},
             {{.prefix = "A", .numeric = "02", .suffix = "MUS", .increment = 1, .length = 2}, {},
              "Renaming will cause a conflict because the name C:\\MUS\\A02.MUS already exists."},
             {{.prefix = "a", .numeric = "03", .suffix = "mus", .increment = 1, .length = 2}, {},
              "Renaming will cause a conflict because the name C:\\MUS\\a03.mus already exists."},
             {{.prefix = "X", .numeric = "001", .suffix = "MUS", .increment = 1, .length = 2}, {},
              "Length of numeric prefix part [3] not equal to global option for this length [2].\r\n"},
         }) {
        RenamePlan plan = planRenames(sel, "C:\\MUS\\", c.scheme, exists);
        std::vector<std::string> to;
        for (const Rename& r : plan.renames) to.push_back(r.to);
        // For a refused plan this also checks that no renames are left in it, even when names were
        // already built before the overflow.
        EXPECT_EQ(to, c.to) << outputName(c.scheme);
        // An empty start matches any text, so for the accepted rows the list of names above is the
        // deciding check.
        EXPECT_TRUE(plan.refusal.starts_with(c.refusal)) << plan.refusal;
    }
    // clang-format on
}

// The plan takes A, B and C to NEWNAM01, 02 and 03. The third rename fails after two have been
// done, so B and then A have to get their old names back.
TEST(FileRenaming, AFailedRenameUndoesTheOnesBefore) {
    std::vector<std::string> sel{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"};
    Folder f;
    for (const std::string& s : sel) f.files[upperCase(s)] = s;
    // The empty braces are the default scheme, which starts at 01 with an increment of 1.
    RenamePlan plan = planRenames(sel, "C:\\MUS\\", {}, [&f](const std::string& p) { return f.exists(p); });
    ASSERT_TRUE(plan.refusal.empty());
    f.failOn = "C:\\MUS\\NEWNAM03.MUS";
    std::optional<Rename> failed =
        applyRenames(plan.renames, [&f](const std::string& a, const std::string& b) { return f.rename(a, b); });
    // Stops the test here when nothing failed, as the next line reads the result.
    ASSERT_TRUE(failed);
    // The result is the rename that failed, not one of those undone.
    EXPECT_EQ(failed->from, "C:\\MUS\\C.MUS");
    for (const std::string& s : sel) EXPECT_TRUE(f.exists(s)) << s;
    // Together with the loop above this shows that no new name was left beside the old ones.
    EXPECT_EQ(f.files.size(), 3u);
    f.failOn.clear();
    // The same plan now runs through, which it can do only if the undo brought back every source
    // name and freed every target. An empty result means that all were renamed.
    EXPECT_FALSE(
        applyRenames(plan.renames, [&f](const std::string& a, const std::string& b) { return f.rename(a, b); }));
    EXPECT_TRUE(f.exists("C:\\MUS\\NEWNAM03.MUS"));
}

}  // namespace
}  // namespace kiv::maintenance
