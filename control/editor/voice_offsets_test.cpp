// The voice offsets of the Offset tab on bars of two voices.
#include "voice_offsets.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kiv::editor {
namespace {

using music::itemOf;

struct Page {
    float upPar4 = 5, upPar9 = 0, upPar7 = 1;
    float downPar5 = 20, downPar10 = 0;
    float staff = 1;       // of the two notes
    bool barlines = true;  // at 50 and 100 on staff 1
    bool stemlessFirst = false;
};

music::ItemTable page(const Page& p) {
    music::ItemTable t(2000);
    if (p.barlines) {
        t.append(itemOf({14, 1, 50}));
        t.append(itemOf({14, 1, 100}));
    }
    if (p.stemlessFirst) t.append(itemOf({1, p.staff, 70, 8, 0}));
    t.append(itemOf({1, p.staff, 70, p.upPar4, 10, 0, p.upPar7, 0, p.upPar9}));  // 3: upstem
    t.append(itemOf({1, p.staff, 70, 4, p.downPar5, 0, 1, 0, 0, p.downPar10}));  // 4: downstem
    t.append(itemOf({6, p.staff, 70, 0, 0, 90, 20}));                            // 5: its beam
    t.append(itemOf({6, p.staff, 70, 0, 0, 90, 10}));                            // 6: upstem beam
    t.append(itemOf({1, p.staff, 70, 2}));                                       // 7: chord note below
    return t;
}

const music::Item& find(const music::ItemTable& t, float code, float par5or7) {
    for (const music::Item& i : t.rows())
        if (i.par[1] == code && (code == 6 ? i.par[7] : i.par[5]) == par5or7) return i;
    throw std::logic_error("no such item");
}

TEST(VoiceOffsets, TheDownstemVoiceMoves) {
    struct Case {
        const char* what;
        Page page;
        bool keepOverlaps;
        float offset;  // Par10 of the downstem note afterwards
        int counted;   // the report's count
    } cases[] = {
        {"one step below", {}, false, 10, 1},
        {"one step below a dotted note", {.upPar9 = 10}, false, 20, 1},
        {"two steps below", {.upPar4 = 6}, false, 0, 0},
        {"upper voice below", {.upPar4 = 3}, false, 4, 0},
        {"below a tailed note", {.upPar4 = 3, .upPar9 = 1}, false, 8, 0},
        {"below a double dotted note", {.upPar4 = 3, .upPar9 = 20}, false, 8, 0},
        {"with an accidental", {.upPar4 = 3, .downPar5 = 21}, false, 7, 0},
        {"with a double flat", {.upPar4 = 3, .downPar5 = 24}, false, 9, 0},
        {"a unison", {.upPar4 = 4}, false, 4, 0},
        {"a unison kept overlapped", {.upPar4 = 4}, true, 0, 0},
        {"a unison of other durations", {.upPar4 = 4, .upPar7 = 2}, false, 0, 0},
        {"an offset already there", {.downPar10 = 3}, false, 3, 0},
        {"a stemless note first at the place", {.stemlessFirst = true}, false, 0, 0},
        {"bars from the staff below", {.staff = 2}, false, 10, 1},
        {"no barlines", {.barlines = false}, false, 0, 0},
        {"a Par4 of 105 reads as 5", {.upPar4 = 105}, false, 10, 1},
    };
    for (const Case& c : cases) {
        auto t = page(c.page);
        RunCounters counters;
        OffsetOptions o;
        o.keepOverlaps = c.keepOverlaps;
        EXPECT_EQ(applyOffsets(t, o, counters), c.counted) << c.what;
        EXPECT_EQ(find(t, 1, c.page.downPar5).par[10], c.offset) << c.what;
        bool oneStep = c.counted == 1;
        // The downstem beam takes a one-step offset at its left end; the upstem beam never.
        EXPECT_EQ(find(t, 6, 20).par[14], oneStep ? c.offset : 0) << c.what;
        EXPECT_EQ(find(t, 6, 10).par[14], 0) << c.what;
        // The chord note below follows without being counted.
        EXPECT_EQ(t.rows().back().par[10], oneStep ? c.offset : 0) << c.what;
        int changes = c.offset != c.page.downPar10 ? 1 + (oneStep ? 1 : 0) : 0;
        EXPECT_EQ(counters.fileChangeCount, changes) << c.what;
    }
}

TEST(VoiceOffsets, MultivoiceNeedsTwoVoicedItemsInTheBar) {
    auto t = page({});
    EXPECT_TRUE(multivoice(t, 4));
    music::ItemTable lone(2000);
    for (const music::Item& i : {itemOf({14, 1, 50}), itemOf({14, 1, 100}), itemOf({1, 1, 70, 4, 20}),
                                 itemOf({1, 1, 80, 4, 10}), itemOf({2, 1, 120}), itemOf({1, 1, 120.05f, 4, 10})})
        lone.append(i);
    EXPECT_FALSE(multivoice(lone, 3));  // the rest and the note at 120 are in the next bar
    EXPECT_TRUE(multivoice(lone, 6));
}

}  // namespace
}  // namespace kiv::editor
