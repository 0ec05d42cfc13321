/*
 * Merges two equally long lists of music files pair by pair, stacking the second file of each pair
 * above the first. The lists are checked before any music is loaded, so a bad list stops the run
 * with nothing written. Each pair is then read once to measure both files, and the primary is read
 * again before the secondary is appended to it with shifted staves. One reader and one table serve
 * all these reads, so whatever is needed from an earlier read must be saved before the next. Once
 * merging has begun, a failure ends the program instead of returning.
 */
#include "pair_merge.h"

#include "kivcombi_rows.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/tools/staff_shift.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"

#include <cstdio>

namespace kivcombi {
namespace platform = kiv::platform;
using kiv::music::ItemTable;
using platform::Icon;

namespace {

using kiv::kCrLf;

// Cuts at the first dot, not the last, so "A1B22.V3.MUS" gives "A1B22". A name without a dot is
// kept whole, because substr accepts npos as its length.
std::string baseName(std::string_view path) {
    std::string name = kiv::withoutPath(path);
    return name.substr(0, name.find('.'));
}

// Compares two digit runs as numbers, an empty run as 0.
bool sameNumber(std::string_view a, std::string_view b) {
    // Drops leading zeros and compares the rest as text, so a run of any length works without
    // overflow. "007" and "7" both become "7"; "000" and an empty run both become empty and so
    // match.
    auto significant = [](std::string_view digits) {
        std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    };
    return significant(a) == significant(b);
}

int barlinesOnStaff1(const ItemTable& table) {
    int count = 0;
    for (const kiv::music::Item& item : table.rows())
        if (item.code() == kiv::music::kBarlineCode && item.par[2] == 1) ++count;
    return count;
}

// The distance matters only when the staves are to be spaced, so with normalize off any text
// passes. mergePair converts the text without a further test and relies on this one.
bool distanceIsNumeric(const MergeSettings& settings) {
    if (!settings.normalize || kiv::isNumericText(settings.distance)) return true;
    platform::msgBox("Staff distance not numeric", Icon::Information);
    return false;
}

void refuseResultFile(const std::string& name, std::string_view scoreFolder, const char* group) {
    if (!isResultFile(name, scoreFolder)) return;
    platform::fatal(std::string("Result file may not be used as ") + group + " input: " + name);
}

// A result that is an input on disk, however it is spelt, ends the program before any pair is merged.
void refuseResultsOverInputs(const Groups& groups, std::string_view scoreFolder) {
    std::vector<std::string> inputs = groups.primary;
    inputs.insert(inputs.end(), groups.secondary.begin(), groups.secondary.end());
    std::vector<std::string> results;
    // The results are numbered from 1, exactly as PairMerge::run numbers them. The two loops must
    // stay in step, or the names tested here are not the ones written.
    for (std::size_t k = 0; k < groups.primary.size(); ++k)
        results.push_back(resultName(scoreFolder, static_cast<int>(k) + 1));
    if (auto refusal = platform::outputsOverInputs(inputs, results)) platform::fatal(*refusal);
}

}  // namespace

std::string resultName(std::string_view scoreFolder, int pair) {
    char digits[16];
    // The width of five is filled with zeros, so pair 12 gives "00012". The buffer of 16 holds any
    // 32-bit int with its end mark.
    std::snprintf(digits, sizeof digits, "%05d", pair);
    std::string name(scoreFolder);
    name += "COM";
    name += digits;
    name += ".MUS";
    return name;
}

bool isResultFile(std::string_view name, std::string_view scoreFolder) {
    std::string upper = kiv::upperCase(name);
    std::string prefix = kiv::upperCase(scoreFolder) + "COM";
    // The 12 characters after the folder are "COM" (3), the digits (5) and ".MUS" (4). The folder
    // must end with its own backslash, since "COM" is put right behind it. Once the length is
    // known to fit, the five characters taken below lie exactly between prefix and extension.
    if (upper.size() != scoreFolder.size() + 12 || !upper.starts_with(prefix) || !upper.ends_with(".MUS")) return false;
    return kiv::isNumericText(upper.substr(prefix.size(), 5));
}

std::string numericPart(std::string_view path) {
    std::string base = baseName(path);
    // Walks back from the end while it meets digits. Without a digit at the end the result is
    // empty; with nothing but digits it is the whole base name, which is how checkGroups detects
    // such names.
    std::size_t start = base.size();
    while (start > 0 && base[start - 1] >= '0' && base[start - 1] <= '9') --start;
    return base.substr(start);
}

bool checkGroups(const Groups& groups, std::string_view scoreFolder, const MergeSettings& settings) {
    const auto& primary = groups.primary;
    const auto& secondary = groups.secondary;
    // This must come first: the loop over pairs further down indexes both lists with the same k.
    if (primary.size() != secondary.size()) {
        platform::msgBox("The number of input files in both groups must match." + std::string(kCrLf) + "There is/are" +
                             kiv::vbStrWhole(static_cast<long>(primary.size())) + " name(s) in NAMES.KIV" + kCrLf +
                             "There is/are" + kiv::vbStrWhole(static_cast<long>(secondary.size())) +
                             " name(s) in NAMES2.KIV",
                         Icon::Information);
        return false;
    }
    for (const std::string& name : primary) {
        refuseResultFile(name, scoreFolder, "primary");
        for (const std::string& other : secondary) {
            if (!kiv::equalsIgnoreCase(name, other)) continue;
            platform::msgBox("File occurs in both primary and secondary group. This is not allowed." +
                                 std::string(kCrLf) + "Name: " + name,
                             Icon::Information);
            return false;
        }
    }
    for (const std::string& name : secondary) refuseResultFile(name, scoreFolder, "secondary");
    for (std::size_t k = 0; k < primary.size(); ++k) {
        for (const std::string* name : {&primary[k], &secondary[k]}) {
            std::string base = baseName(*name);
            // The digit run being as long as the base name means there is no letter prefix: "007"
            // has 3 of 3 characters. An empty base name is stopped here too, as 0 equals 0.
            if (numericPart(*name).size() == base.size()) {
                platform::msgBox("Filename prefix of just numeric characters not allowed in this operation.",
                                 Icon::Information);
                return false;
            }
        }
        // Two names without digits count as matching, so X.MUS may be paired with Y.MUS.
        if (!sameNumber(numericPart(primary[k]), numericPart(secondary[k]))) {
            platform::msgBox(
                "Numeric portion of primary filename does not match that of secondary filename:" + std::string(kCrLf) +
                    "Primary name:   " + primary[k] + kCrLf + "Secondary name: " + secondary[k],
                Icon::Information);
            return false;
        }
    }
    if (!distanceIsNumeric(settings)) return false;
    // Stands last because it ends the program, while the checks above that show a message box let
    // the caller return to the panel.
    refuseResultsOverInputs(groups, scoreFolder);
    return true;
}

PairMerge::PairMerge() : reader_(kivCombiMusic().reader), table_(kivCombiMusic().reader.itemLimit) {}

bool PairMerge::run(const Groups& groups, std::string_view scoreFolder, const MergeSettings& settings,
                    const MergeHooks& hooks) {
    if (!checkGroups(groups, scoreFolder, settings)) return false;
    // Calling an empty std::function throws, so each hook is tested first; the default MergeHooks
    // has all three empty.
    if (hooks.started) hooks.started();
    for (std::size_t k = 0; k < groups.primary.size(); ++k)
        mergePair(groups.primary[k], groups.secondary[k], resultName(scoreFolder, static_cast<int>(k + 1)), settings,
                  hooks);
    return true;
}

void PairMerge::loadWhole(const std::string& path) {
    if (kiv::music::loadMusFile(reader_, path, table_) != kiv::music::ReadStatus::End) platform::endProgram(1);
}

float PairMerge::qualifyFiles(const std::string& primary, const std::string& secondary, const MergeSettings& settings) {
    int barlines[2] = {0, 0};
    float highest = 0;
    const char* groups[2] = {"primary", "secondary"};
    const std::string* paths[2] = {&primary, &secondary};
    for (int g = 0; g < 2; ++g) {
        loadWhole(*paths[g]);
        kiv::tools::StaffRange range = kiv::tools::staffRange(table_);
        if (!range.any()) {
            platform::fatal(std::string("There are no staves in ") + groups[g] + " file: " + *paths[g]);
        }
        // Only the primary's highest staff is kept, as that is the amount by which the secondary
        // is moved up. The barlines of both files are counted while their table is loaded, since
        // the next load replaces it.
        if (g == 0) highest = range.highest;
        barlines[g] = barlinesOnStaff1(table_);
    }
    if (settings.verifyBarlines && barlines[0] != barlines[1]) {
        std::string question = kiv::vbStrWhole(barlines[0]) + " barline(s) on staff 1 in file " + primary + kCrLf +
                               kiv::vbStrWhole(barlines[1]) + " barline(s) on staff 1 in file " + secondary + kCrLf +
                               " Continue?";
        // No ends the whole program, not just this pair; Yes goes on with the unequal files.
        if (platform::msgBox(question, platform::kYesNo + platform::kExclamation) == platform::Answer::No)
            platform::endProgram();
    }
    return highest;
}

void PairMerge::mergePair(const std::string& primary, const std::string& secondary, const std::string& result,
                          const MergeSettings& settings, const MergeHooks& hooks) {
    float highest = qualifyFiles(primary, secondary, settings);
    if (hooks.showPrimary) hooks.showPrimary(primary);
    // After qualifyFiles the table holds the secondary, so the primary has to be loaded again.
    loadWhole(primary);
    // Copied now because the same reader goes on to read the secondary. Taken later, the trailer
    // would no longer be the primary's, and the result would get the wrong units and creator.
    kiv::music::TrailerInfo primaryTrailer = reader_.trailer();
    if (hooks.showSecondary) hooks.showSecondary(secondary);
    // With a highest primary staff of 4, the secondary's staff 1 becomes 5 and its staff 2 becomes
    // 6.
    kiv::tools::Appended appended = kiv::tools::appendShifted(
        reader_, secondary, table_,
        {.by = highest,
         .take = {},
         .adapt = {},
         .aboveTop = {"Adding secondary file on top of primary causes a staff to exceed 32 in file: \r\n{path}",
                      kiv::music::kCritical}});
    // The secondary page's message named it: nothing is written from half of it.
    if (appended.status != kiv::music::ReadStatus::End) platform::endProgram(1);
    // The distance passed the checks before the first pair.
    if (settings.normalize) kiv::tools::spaceStaves(table_, static_cast<float>(kiv::vbVal(settings.distance)));
    kiv::music::writeFile(result, table_, primaryTrailer, kivCombiMusic());
}

}  // namespace kivcombi
