// The new names of the renumbering panel's file renaming: every file of the
// selection gets a name built from a prefix, a numeric part of fixed width
// that grows by the increment from file to file, and a suffix (NEWNAM01.MUS,
// NEWNAM02.MUS, ...). All names are built and checked before the first file is
// renamed, and a rename that fails part-way is undone, so that the selection
// is renamed whole or not at all.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::maintenance {

struct NameScheme {
    std::string prefix = "NEWNAM";
    std::string numeric = "01";  // the start value; its length is the width of the numeric part
    std::string suffix = "MUS";
    long increment = 1;
    int length = 2;  // the project's page-number length, 1 .. 7
};

// The first output name: prefix, numeric part, "." and suffix.
std::string outputName(const NameScheme& scheme);

// An input box's answer as the field takes it, with the message it gives (empty: none).
struct FieldAnswer {
    std::string value;
    std::string message;
    bool discarded = false;  // the field keeps its old value
};
std::string prefixPrompt(int length);
FieldAnswer prefixAnswer(std::string_view answer, int length);
FieldAnswer numericAnswer(std::string_view answer, const NameScheme& scheme);
// The suffix; a too long output name afterwards resets the whole scheme to NEWNAM, 01, MUS.
FieldAnswer suffixAnswer(std::string_view answer, NameScheme& scheme);
FieldAnswer incrementAnswer(std::string_view answer);

struct Rename {
    std::string from, to;
};

// The renames of the selection (full paths, in list order) into `folder`, or
// the message that refuses them: a numeric part of another width than the
// project's, an overflow of the numeric part, or a new name that is taken
// (`exists` ignores case, as the file system does; a name of the selection
// counts too, as does a new name given twice).
struct RenamePlan {
    std::vector<Rename> renames;
    std::string refusal;
};
RenamePlan planRenames(const std::vector<std::string>& files, std::string_view folder, const NameScheme& scheme,
                       const std::function<bool(const std::string&)>& exists);

// Renames in order; when one fails, those done are renamed back (last first).
// Gives the rename that failed, or nothing when all were done.
std::optional<Rename> applyRenames(const std::vector<Rename>& renames,
                                   const std::function<bool(const std::string&, const std::string&)>& rename);

}  // namespace kiv::maintenance
