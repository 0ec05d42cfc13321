// The Text (16) tab's edits as item tables in and out: font delete and modify
// (with the number font), search and replace in the body of texts, and the
// plate number; the Verify questions answered from a list.
#include "item_pass.h"

#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

#include <deque>

namespace kiv::editor {
namespace {

using kiv::testkit::textItem;

using platform::Answer;
using testkit::tableOf;

// A number item (code 10) on staff 1 with only the fields these tests need. The font sits in Par7
// together with its 1000 and 100 indicators, so 1105 stands for font 5 with both set.
music::Item number(float font) {
    music::Item i;
    i.par[1] = 10;
    i.par[2] = 1;
    i.par[5] = 3;
    i.par[7] = font;
    return i;
}

// A deleted item keeps its row and only gets 999 in Par1, so the lists compared below stay row for
// row with the input and show a deletion in its place.
std::vector<std::string> texts(const music::ItemTable& t) {
    std::vector<std::string> out;
    for (const music::Item& i : t.rows()) out.push_back(i.par[1] == 999 ? "(deleted)" : i.text);
    return out;
}

// The user: answers from a list (Yes when it runs out), and what was asked.
struct User {
    // Plain messages go through the same ask function as questions and take an answer from this
    // list too. A test that expects no question has to check asked, because an empty list silently
    // says Yes.
    std::deque<Answer> answers = {};
    std::vector<std::pair<std::string, int>> asked = {};
    PassDialogs dialogs() {
        // The lambda holds a pointer to this User, so the User must outlive the pass that uses the
        // dialogs.
        return {.currentFile = "C:\\MUS\\P1.MUS", .ask = [this](const std::string& p, int style) {
                    asked.emplace_back(p, style);
                    if (answers.empty()) return Answer::Yes;
                    Answer a = answers.front();
                    answers.pop_front();
                    return a;
                }};
    }
};

// Report lines and "file too big" messages are kept only when a test hands in a vector for them;
// most tests leave both null.
PassResult run(music::ItemTable& t, const PassOptions& o, RunCounters& c, User& user,
               std::vector<std::string>* report = nullptr, std::vector<std::string>* full = nullptr) {
    return itemPass(
        t, o, c,
        [full](const std::string& m) {
            if (full) full->push_back(m);
        },
        user.dialogs(), report);
}

// The pass on the Text tab with one of its edits chosen.
template <class Options>
PassOptions onTextTab(Options PassOptions::*edit, Options options) {
    // The pointer to member picks which edit's options are filled in. The other edits keep their
    // defaults, so one pass exercises one edit.
    PassOptions o;
    o.tab = kTextTab;
    options.active = true;
    o.*edit = std::move(options);
    return o;
}
PassOptions fonts(TextFontOptions f) { return onTextTab(&PassOptions::textFont, std::move(f)); }
PassOptions searching(SearchOptions s) { return onTextTab(&PassOptions::search, std::move(s)); }
PassOptions plate(PlateOptions p) { return onTextTab(&PassOptions::plate, std::move(p)); }

// The search is for "_05" at any place in the text, so "__05Allegro" is hit at its second
// underscore and "_05Allegro _05molto" counts twice, three changes in all. With a filter the whole
// text must be the prefix plus the trimmed filter, which leaves "_05Allegro molto" and
// "__05Allegro" alone.
TEST(TextFontEdit, ModifyChangesEveryPrefixOfTheInputFont) {
    // clang-format off
    struct Case {
        TextFontOptions options;
        std::vector<std::string> in, out;
        int changed;
    } cases[] = {
        {{.in = "05", .out = "10"}, {"_05Allegro _05molto", "__05Allegro", "_10Solo"},
         {"_10Allegro _10molto", "__10Allegro", "_10Solo"}, 3},
        {{.in = "05", .out = "10", .filter = " Allegro "}, {"_05Allegro", "_05Allegro molto", "__05Allegro"},
         {"_10Allegro", "_05Allegro molto", "__05Allegro"}, 1},
        {{.in = "05", .out = "10", .size = "1.2"}, {"_05a", "_05b"}, {"_10a", "_05b"}, 1},
        // Accented bytes of the code page pass as they are.
        {{.in = "05", .out = "10"}, {"_05D\xe9j\xe0 _05\xfc"}, {"_10D\xe9j\xe0 _10\xfc"}, 2},
    };
    // clang-format on
    for (const Case& k : cases) {
        music::ItemTable t;
        // The first text of each case gets size 1.2 and the later ones 1.3. This matters only to
        // the case with size "1.2", where just the first text may change.
        float size = 1.2f;
        for (const std::string& s : k.in) {
            t.append(textItem(1, 10, s).size(size));
            size = 1.3f;
        }
        RunCounters c;
        User u;
        run(t, fonts(k.options), c, u);
        EXPECT_EQ(texts(t), k.out) << k.in[0];
        EXPECT_EQ(c.editCount, k.changed) << k.in[0];
        // The file change count rises with each replaced prefix, not once for each item.
        EXPECT_EQ(c.fileChangeCount, k.changed);
    }
}

// Yes changes the first prefix of item 1, No skips its second one, and Cancel comes at item 2. The
// change already made stays after the stop, so editCount is 1.
TEST(TextFontEdit, VerifyAsksForEachPrefixAndCancelStops) {
    auto t = tableOf({textItem(1, 10, "_05Allegro _05molto").size(1), textItem(1, 10, "_05Andante").size(1)});
    RunCounters c;
    User u{.answers = {Answer::Yes, Answer::No, Answer::Cancel}};
    PassResult r = run(t, fonts({.verify = true, .in = "05", .out = "10"}), c, u);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"_10Allegro _05molto", "_05Andante"}));
    ASSERT_EQ(u.asked.size(), 3u);
    // The second question quotes the text with the first replacement already in it, since the
    // prompt is built anew for each prefix.
    EXPECT_EQ(u.asked[1].first,
              "Found text item with font: 05\r\ntext item: _10Allegro _05molto\r\nin file: C:\\MUS\\P1.MUS\r\n"
              "replace by font: 10\r\nItem number:1\r\n\r\nReplace? (Cancel will stop any further modifying)");
    EXPECT_EQ(u.asked[1].second, platform::kYesNoCancel + platform::kQuestion);
    EXPECT_EQ(c.editCount, 1);
}

// Each indicator is taken off before the comparison and put back after it: 1105 gives 105, then 5,
// which equals "05", and the result is 10 + 1000 + 100 = 1110. 1107 leaves 7 and stays. Numbers
// also stay when they are not included or when the edit is Delete.
TEST(TextFontEdit, NumberFontKeepsItsIndicators) {
    struct Case {
        bool include, modify;
        float par7, out;
    } cases[] = {
        {true, true, 1105, 1110}, {true, true, 105, 110},    {true, true, 5, 10},
        {true, true, 1107, 1107}, {false, true, 1105, 1105}, {true, false, 1105, 1105},
    };
    for (const Case& k : cases) {
        auto t = tableOf({number(k.par7)});
        RunCounters c;
        User u;
        run(t, fonts({.modify = k.modify, .verify = true, .includeNumbers = k.include, .in = "05", .out = "10"}), c, u);
        EXPECT_EQ(t.row(1).par[7], k.out) << k.par7;
        // Verify is on in each case, so a question must come exactly where the font changes. A
        // number that does not match must not bother the user.
        EXPECT_EQ(u.asked.size(), k.out != k.par7 ? 1u : 0u) << k.par7;
    }
    auto t = tableOf({number(1105)});
    RunCounters c;
    User u;
    run(t, fonts({.verify = true, .includeNumbers = true, .in = "05", .out = "10"}), c, u);
    // The prompt shows Par7 as stored, 1105 with its indicators, while the output font is shown as
    // typed.
    EXPECT_EQ(u.asked[0].first,
              "Found number with font in Par7:1105\r\nin file: C:\\MUS\\P1.MUS\r\n"
              "replace by font: 10\r\nItem number:1\r\n\r\nReplace? (Cancel will stop any further "
              "modifying)");
}

// A double underscore still counts as a leading font, so "__05Allegro" goes too. "_10Allegro
// _05molto" stays because its input font comes only later in the text.
TEST(TextFontEdit, DeleteTakesTheLeadingFontOnly) {
    auto fresh = [] {
        return tableOf({textItem(1, 10, "_05Allegro").size(1), textItem(1, 10, "__05Allegro").size(1),
                        textItem(1, 10, "_10Allegro _05molto").size(1), textItem(1, 10, "_05Grosso").size(1)});
    };
    auto t = fresh();
    RunCounters c;
    User u;
    run(t, fonts({.modify = false, .in = "05"}), c, u);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"(deleted)", "(deleted)", "_10Allegro _05molto", "(deleted)"}));
    EXPECT_EQ(c.textDeleteCount, 3);
    EXPECT_TRUE(u.asked.empty());

    // With a filter: asked once in the run, the texts must end with it.
    auto f = fresh();
    RunCounters fc;
    User yes;
    // Both runs share one set of counters, and the confirmation is remembered there. Fresh
    // counters would ask a second time. "_05Grosso" has the font but does not end with "gro", so
    // it stays.
    run(f, fonts({.modify = false, .in = "05", .filter = "gro"}), fc, yes);
    run(f, fonts({.modify = false, .in = "05", .filter = "gro"}), fc, yes);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"(deleted)", "(deleted)", "_10Allegro _05molto", "_05Grosso"}));
    ASSERT_EQ(yes.asked.size(), 1u);
    EXPECT_EQ(yes.asked[0].first, "Delete all the items with text 'gro'?\r\nAnswering NO will terminate the session.");
    EXPECT_EQ(yes.asked[0].second, platform::kYesNo + platform::kExclamation);

    // No ends the program after its message, before anything is deleted.
    auto n = fresh();
    // New counters bring the question back. The list holds only the No, so the closing message
    // gets the default Yes, which has no effect on the outcome.
    RunCounters nc;
    User no{.answers = {Answer::No}};
    PassResult r = run(n, fonts({.modify = false, .in = "05", .filter = "gro"}), nc, no);
    EXPECT_TRUE(r.endProgram);
    ASSERT_EQ(no.asked.size(), 2u);
    EXPECT_EQ(no.asked[1], std::make_pair(std::string("KIV needs to close after selecting NO to this prompt."),
                                          platform::kCritical));
    EXPECT_EQ(nc.textDeleteCount, 0);
}

// Expected lists show what counts as body: in "__05a05" only the last "05" may change, as the
// first belongs to the prefix. Quotes around a search or replacement, single or double, keep its
// blanks and are not part of it.
TEST(SearchReplace, TheBodyOnly) {
    // clang-format off
    struct Case {
        SearchOptions options;
        std::vector<std::string> in, out;
        // Replacements are counted by occurrence. "_05eve" with "e" to "ee" gives 2, so the search
        // must go on behind the inserted text. With an empty replacement "aabb" becomes "ab" and
        // then nothing, also 2, because the cut joins a new match.
        int replaces;
    } cases[] = {
        {{.search = "Allegro", .replace = "Andante"}, {"_05Allegro molto"}, {"_05Andante molto"}, 1},
        {{.search = "05", .replace = "x"}, {"_05Allegro", "__05a05"}, {"_05Allegro", "__05ax"}, 1},
        {{.search = "o", .replace = "x", .wholeWord = true}, {"_05o solo o"}, {"_05x solo x"}, 2},
        {{.search = "e", .replace = "ee"}, {"_05eve"}, {"_05eevee"}, 2},
        // An empty replacement cuts until none is left; a text left with its prefix alone goes.
        {{.search = "molto", .replace = ""}, {"_05molto"}, {"(deleted)"}, 1},
        {{.search = "ab", .replace = ""}, {"_05aabb"}, {"(deleted)"}, 2},
        // A search with a leading blank never reaches into the prefix.
        {{.search = "' x'", .replace = "'y'"}, {"_05x", "_05a x"}, {"_05x", "_05ay"}, 1},
        {{.search = "'a '", .replace = "\"b\""}, {"_07a a "}, {"_07bb"}, 2},
        // Texts shorter than a prefix are guarded.
        {{.search = "0", .replace = "1"}, {"_0", "__", "_"}, {"_0", "__", "_"}, 0},
        // Filters: the font of the leading prefix; the size without its hundreds, within the margin.
        {{.search = "a", .replace = "b", .fontFilter = true, .font = "05"}, {"_05a", "__05a", "_06a"},
         {"_05b", "__05b", "_06a"}, 2},
        // Whole texts with their fonts, as they stand.
        {{.search = "_05a", .replace = "_06b", .includeFont = true}, {"_05a", "_05ab"}, {"_06b", "_05ab"}, 1},
        // Accented bytes are characters like any other.
        {{.search = "\xe9", .replace = "e"}, {"_05caf\xe9 \xe9t\xe9"}, {"_05cafe ete"}, 3},
    };
    // clang-format on
    for (const Case& k : cases) {
        music::ItemTable t;
        // All texts have size 1; the size filter has its own test below.
        for (const std::string& s : k.in) t.append(textItem(1, 10, s).size(1));
        RunCounters c;
        User u;
        run(t, searching(k.options), c, u);
        EXPECT_EQ(texts(t), k.out) << k.options.search;
        EXPECT_EQ(c.editCount, k.replaces) << k.options.search;
    }
}

// Whole hundreds are dropped before the comparison with 1 +/- 0.01: 101 gives 1 and 300.995 gives
// about 0.995, both inside, while 12345.5 gives 45.5 and 1.02 is too far off. Infinity less a
// hundred is still infinity, so repeated subtraction would never end there; infinity and NaN must
// simply not match.
TEST(SearchReplace, SizeFilterEndsForEveryValue) {
    auto t = tableOf({textItem(1, 10, "_05a").size(101), textItem(1, 10, "_05a").size(1.005f),
                      textItem(1, 10, "_05a").size(1.02f), textItem(1, 10, "_05a").size(300.995f),
                      textItem(1, 10, "_05a").size(12345.5f),
                      textItem(1, 10, "_05a").size(std::numeric_limits<float>::infinity()),
                      textItem(1, 10, "_05a").size(std::numeric_limits<float>::quiet_NaN())});
    RunCounters c;
    User u;
    run(t, searching({.search = "a", .replace = "b", .sizeFilter = true, .size = 1, .margin = 0.01f}), c, u);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"_05b", "_05b", "_05a", "_05b", "_05a", "_05a", "_05a"}));
    EXPECT_EQ(c.editCount, 3);
}

// The number after C turns into a Roman numeral, C4 into IV and C19 into XIX. "Coda" starts with C
// but has no number, so it brings a message and is taken as C20, giving XX.
TEST(SearchReplace, BarreAndCyrillic) {
    auto t = tableOf({textItem(1, 10, "_24C4").size(1), textItem(1, 10, "__24C12").size(1),
                      textItem(1, 10, "_24C19").size(1), textItem(1, 10, "_24Coda").size(1),
                      textItem(1, 10, "_05x").size(1)});
    RunCounters c;
    User u;
    PassResult r = run(t, searching({.search = "$barre$", .replace = ""}), c, u);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"_24IV", "_24XII", "_24XIX", "_24XX", "_05x"}));
    // A converted barre text also shrinks from size 1 to 0.75. Row 5 holds no barre and must keep
    // its size.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(t.row(i).par[6], 0.75f);
    EXPECT_EQ(t.row(5).par[6], 1);
    // Verify is off here, so the one entry is the conflict message and not a question about
    // replacing.
    ASSERT_EQ(u.asked.size(), 1u);
    EXPECT_EQ(u.asked[0].first, "Barre translation conflict. Assumed C20");
    // The replace box ends up with the last numeral produced, here that of row 4.
    EXPECT_EQ(r.replaceBox, "XX");
    EXPECT_EQ(c.editCount, 4);

    auto cyr = tableOf({textItem(1, 10, "_55a").size(1), textItem(1, 10, "_06b").size(1)});
    RunCounters cc;
    User v;
    // The font filter keeps the conversion to texts of font 55, so "_06b" passes unchanged.
    r = run(cyr, searching({.search = "$cyrillic$", .replace = "", .fontFilter = true, .font = "55"}), cc, v);
    EXPECT_EQ(texts(cyr), (std::vector<std::string>{"_55\xc3", "_06b"}));
    EXPECT_EQ(r.replaceBox, "\xc3");
}

// The answers No, Yes and Cancel meet items 1, 2 and 3 in turn. Only item 2 may end up changed,
// which makes one file change.
TEST(SearchReplace, VerifyNoLeavesTheItemAsItWas) {
    auto t =
        tableOf({textItem(1, 10, "_24C4").size(1), textItem(1, 10, "_24C5").size(1), textItem(1, 10, "_24C6").size(1)});
    RunCounters c;
    User u{.answers = {Answer::No, Answer::Yes, Answer::Cancel}};
    PassResult r = run(t, searching({.search = "$barre$", .replace = "", .verify = true}), c, u);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"_24C4", "_24V", "_24C6"}));
    // No must leave the size as well as the text: a 0.75 here would mean that half of the
    // conversion had stayed.
    EXPECT_EQ(t.row(1).par[6], 1);
    // The prompt shows "_24V" and not "_24C5": the numeral is already in the quoted text when the
    // question is put.
    EXPECT_EQ(u.asked[1].first,
              "Found string: V\r\nin text string: _24V\r\nin file: C:\\MUS\\P1.MUS\r\n"
              "replace by string: V\r\nItem number:2\r\n\r\nReplace? (Cancel will stop any "
              "further search/replace)");
    EXPECT_EQ(c.fileChangeCount, 1);
}

// An old plate number is known by its text with the font prefix, trailing blanks aside. Row 1 goes
// although its size is 0.5 and not 0.8; font 01 in row 2 and the extra "x" in row 3 make those
// different texts.
TEST(PlateNumber, ReplacesTheOldOnesWhateverTheirSize) {
    auto t = tableOf({textItem(1, 10, "_00B.1234  ").size(0.5f), textItem(1, 10, "_01B.1234").size(1),
                      textItem(1, 10, "_00B.1234x").size(1)});
    // Gives the old plate number a position of its own, which the report line must quote.
    t.row(1).par[3] = 100.5f;
    RunCounters c;
    User u;
    std::vector<std::string> report;
    run(t, plate({.mid = 90, .vertical = -15, .text = "_00B.1234", .size = 0.8f}), c, u, &report);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"(deleted)", "_01B.1234", "_00B.1234x", "_00B.1234"}));
    // The new plate number is appended behind the three existing rows, since the deleted one still
    // takes up row 1.
    music::Item added = t.row(4);
    EXPECT_EQ((std::vector<float>{added.par[1], added.par[2], added.par[3], added.par[4], added.par[5], added.par[6]}),
              (std::vector<float>{16, 1, 90, -15, 1, 0.8f}));
    EXPECT_EQ(report, (std::vector<std::string>{"Removed existing plate number irrespective of size before generating "
                                                "new one. Staff=1, horz=100.5, string=_00B.1234  "}));
    EXPECT_EQ(c.plateNumberCount, 1);
    // The removal and the addition are a file change each, but only one plate number is counted.
    EXPECT_EQ(c.fileChangeCount, 2);
}

// An odd last digit puts the plate on the right, an even one or none at all on the left. The digit
// need not end the name, as "P9A" shows with 9, and the 7 of the folder "MUS7" must not count.
TEST(PlateNumber, SidesByTheLastDigitOfTheFileName) {
    PlateOptions sides{.sides = true, .right = 180};
    struct Case {
        const char* path;
        float x;
    } cases[] = {{"C:\\MUS\\P012.MUS", 0},
                 {"C:\\MUS\\P013.MUS", 180},
                 {"C:\\MUS7\\ABC.MUS", 0},
                 {"P9A.MUS", 180},
                 {"C:\\MUS\\P01.PAG", 180}};
    for (const Case& k : cases) EXPECT_EQ(platePosition(sides, k.path), k.x) << k.path;
    // Without sides the middle position is used whatever the digit: P013 is odd and still gives
    // 95.
    EXPECT_EQ(platePosition({.mid = 95}, "C:\\MUS\\P013.MUS"), 95);
}

TEST(PlateNumber, AFullPageKeepsItsPlateNumber) {
    // The table has room for two rows and is full from the start. Deleting only marks a row and
    // frees no room, so the old plate number must not be removed when the new one cannot be added.
    auto t = tableOf({textItem(1, 10, "_00B.1234").size(1), textItem(1, 10, "x").size(1)}, 2);
    RunCounters c;
    User u;
    std::vector<std::string> report, full;
    PassResult r = run(t, plate({.mid = 90, .text = "_00B.1234"}), c, u, &report, &full);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"_00B.1234", "x"}));
    EXPECT_EQ(full, (std::vector<std::string>{"MUS file too big to add plate number:"}));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(c.fileChangeCount, 0);
    // An empty plate number: the prefix alone is the plate text.
    auto e = tableOf({textItem(1, 10, "_00").size(1), textItem(1, 10, "_00x").size(1)});
    // The comparison is with the whole text, so a bare "_00" replaces the old "_00" but not
    // "_00x", which merely starts the same way.
    run(e, plate({.mid = 90, .text = "_00"}), c, u);
    EXPECT_EQ(texts(e), (std::vector<std::string>{"(deleted)", "_00x", "_00"}));
}

}  // namespace
}  // namespace kiv::editor
