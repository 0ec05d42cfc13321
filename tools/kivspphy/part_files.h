// One physical extraction: the staves of one instrument cut out of a music
// file. The staff carrying the instrument id and the staves above it that make
// up the part are renumbered from 1; everything on the other staves is deleted;
// a left barline and an eye-catch text may be added.
#pragma once

#include "common/music/item_table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kivspphy {

// The extraction settings of KIVSPLIT.PRO, upper-cased.
struct ExtractionProfile {
    std::string prefix{};
    std::string sequence{};  // first number and digits of the sequence numbers
    std::string outputSuffix{};
    std::string overwrite{};    // "YES": replace part files without asking
    std::string leftBarline{};  // "LINE": a left barline over the extracted staves
    std::string eyeCatch{};     // "YES": the part file's name above the top staff
};

// The part-file name: the id up to its first ".", the prefix, the sequence
// number with as many digits as SEQUENCE has characters (at most 7), "." and
// the suffix ("3A01.MUS").
std::string partFileName(std::string_view id, const ExtractionProfile& profile, int sequenceNumber);
// The name without "." and suffix.
std::string partFileStem(std::string_view id, const ExtractionProfile& profile, int sequenceNumber);

// What became of one extraction.
struct Extraction {
    bool extracted = false;  // the table holds the part
    std::string message;     // an information message when there is no part (empty: none)
};

// Cuts the part of instrument `id` (`staves` staves from each staff carrying
// it) out of `table`. `information` tells the overlap of two parts.
// `idText` is the id as the control file gives it, `id` its value.
struct PartRequest {
    std::string path;
    std::string idText;
    float id = 0;
    int staves = 1;
    std::string partName;
};
Extraction extractPart(kiv::music::ItemTable& table, const PartRequest& request, const ExtractionProfile& profile,
                       const std::function<void(const std::string&)>& information);

// Whether the profile's name parts can only make a file name in the input's
// folder: letters and digits only.
bool plainNameParts(const ExtractionProfile& profile);

}  // namespace kivspphy
