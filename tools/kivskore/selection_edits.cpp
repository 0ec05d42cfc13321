/*
 * Edits the names file in place, starting from the table that loadNames filled. Pop and Push write
 * a changed copy of the selection and leave state.names as it was, so a caller has to load again
 * to see the result; a step changes the first name in the table as well as the file. Names that
 * follow the first one keep their order.
 */
#include "selection_edits.h"

#include "kivskore_rows.h"
#include "numbered_files.h"

#include "common/file_paths.h"
#include "common/names/names_writer.h"
#include "platform/dialogs.h"

namespace kivskore {
namespace platform = kiv::platform;

void loadNames(SkoreState& state) {
    // The callback lets the loader show a names file in the viewer; the loader itself decides
    // when.
    kiv::names::LoadNamesTable(state.names, state.namesFilePath, kNames, [&](const std::string& path) {
        kiv::tools::viewFile(kViewer, path, state.osCode, state.settings.notepadPath);
    });
}

bool writeNames(const SkoreState& state, const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    for (const std::string& n : names) lines.push_back(kiv::names::selectedLine(n));
    return kiv::names::writeNamesLines(state.namesFilePath, lines);
}

namespace {

void cannotRewrite(const SkoreState& state) {
    platform::msgBox("Names file " + state.namesFilePath + " could not be rewritten. It is unchanged.",
                     platform::Icon::Information);
}

}  // namespace

void popName(SkoreState& state) {
    // The last name stays, so Pop cannot leave an empty names file.
    if (state.names.count <= 1) return;
    std::vector<std::string> rest = state.selection();
    rest.erase(rest.begin());
    if (!writeNames(state, rest)) cannotRewrite(state);
}

void pushName(SkoreState& state) {
    if (state.names.count < 1) return;
    PushCandidate push = pushCandidate(state.names.names[0]);
    if (!push.hasNumber) {
        platform::msgBox("No numeric part found in file prefix.", platform::Icon::Information);
        return;
    }
    // Number 0 and a missing file both end quietly; only a name without a number gets a message.
    if (!push.name || !kiv::FileExists(*push.name)) return;
    std::vector<std::string> names = state.selection();
    names.insert(names.begin(), *push.name);
    if (!writeNames(state, names)) cannotRewrite(state);
}

void stepName(SkoreState& state, int step, const std::function<bool()>& waiting) {
    if (state.names.count < 1) return;
    // A copy, so the search and its messages keep the starting name.
    const std::string first = state.names.names[0];
    StepResult r = stepToExisting(
        first, step, [](const std::string& n) { return kiv::FileExists(n); }, waiting);
    switch (r.outcome) {
        case StepOutcome::NoNumericPart:
            platform::msgBox("No numeric part found in file prefix.", platform::Icon::Information);
            return;
        case StepOutcome::NoneBelow: platform::msgBox("No files below " + first, platform::Icon::Information); return;
        case StepOutcome::NoneAbove: platform::msgBox("No files above " + first, platform::Icon::Information); return;
        case StepOutcome::Cancelled: return;
        case StepOutcome::Found: break;
    }
    // Set before the write, because the lines are built from state.selection().
    state.names.names[0] = r.name;
    // A names file that cannot be rewritten stays as it was; the table follows it at the next load.
    writeNames(state, state.selection());
}

}  // namespace kivskore
