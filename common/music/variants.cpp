/*
 * Holds the rows of settings by which music files are read and written: limits, text rules,
 * trailer policy and message texts. The first row is spelled out in full and the second is a copy
 * of it with some reader settings changed. Code such as writeFile takes a row as a parameter and
 * fills the {path}, {item} and {value} fields of its messages.
 */
#include "common/music/variants.h"

namespace kiv::music {

// Built on the first call and then shared by all callers through a const reference; to vary a
// setting, copy the row first. The reader and writer parts must agree on filesTmp, or a file read
// without a WordCount would be written with one.
const MusicVariant& switchboardMusic() {
    // clang-format off
    static const MusicVariant row{
        .reader =
            {
                .walk =
                    {
                        .text = {.byWholePart = true, .code15IsText = true},
                        .minCode = 1,
                        .maxCode = 18,
                        .floorFractionalCode = false,
                        .paramsKept = 20,
                        .extraParamsAreError = false,
                        .badPar12IsError = true,
                        .staff = {},
                        .trailerAtMinus5 = false,
                    },
                .filesTmp = FilesTmpRule::ExactCase,
                .fractionalCode = {"Par1 is not an integer value: {value}\r\nItem={item}\r\nValue assumed to be integer.",
                                   kInformation},
                .itemLimit = 2000,
                .tableFull = {"MUS file too big for operation. Hit OK to terminate.", kCritical},
                .structuralError = {"Structural error in MUS file. Try to recover with KivValid/KivRecover.",
                                    kInformation},
                .bytesPastEnd = {},
                .inchesText = "(Inches)",
                .metricText = "(Metric)",
                .shortTextItemEnds = {},
            },
        .writer =
            {
                .encode = {.setPar12 = true,
                           .skipCode13 = false,
                           .headerless = false},
                .filesTmp = FilesTmpRule::ExactCase,
                .trailer = {.keepCreator = true, .keepUnits = true},
                .readOnly = {"Attempt to rewrite Read-only file\r\n{path}\r\nRun canceled", kCritical},
                .openFailed = {"Open of output MUS file failed. Hit OK to terminate", kCritical},
                .zeroItem = {"Item {item} has no item code (Par1 is 0). The MUS file is not rewritten:\r\n{path}\r\n"
                             "Hit OK to terminate.",
                             kCritical},
                .invalidCode = {"Item {item} has the invalid item code {value}. The MUS file is not rewritten:\r\n"
                                "{path}\r\nHit OK to terminate.",
                                kCritical},
                .tooManyWords = {"MUS file too big to be written: it would need more than 32767 words. "
                                 "The MUS file is not rewritten:\r\n{path}\r\nHit OK to terminate.",
                                 kCritical},
            },
    };
    // clang-format on
    return row;
}

const MusicVariant& barPanelMusic() {
    static const MusicVariant row = [] {
        // A copy, so the changes below do not reach the switchboard row. Whatever is not set here,
        // the whole writer part included, follows later edits of that row.
        MusicVariant v = switchboardMusic();
        // This also governs writing, since writeFile encodes by reader.walk: an item with code
        // 16.5 is then written without its text.
        v.reader.walk.text.byWholePart = false;
        v.reader.walk.extraParamsAreError = true;
        v.reader.walk.bytesPastEndAreError = true;
        v.reader.walk.trailerAtMinus5 = true;
        // The copy brings the switchboard texts along, so the two messages this row does without
        // have to be emptied.
        v.reader.fractionalCode = {};
        v.reader.structuralError = {};
        v.reader.shortTextItemEnds = {"Invalid MUS file. Error type 7. Hit OK to terminate", kInformation};
        return v;
    }();
    return row;
}

}  // namespace kiv::music
