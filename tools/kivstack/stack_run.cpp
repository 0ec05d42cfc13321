/*
 * Stacks several music files into one and writes the result, either for the panel or from a
 * command text. The staff-use table must already be counted for the files in the order, because
 * stackFiles takes each item's new staff number and each file's shift from it. processCommand
 * shows the whole path: it reads the files once to count staves, again to stack them, then hands
 * the items to writeStack and ends the program. stackFiles reports trouble in its result, while
 * readStackFile and writeStack end the program themselves.
 */
#include "stack_run.h"

#include "kivstack_rows.h"

#include "common/file_paths.h"
#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/run_inputs.h"

#include <algorithm>

namespace kivstack {
namespace platform = kiv::platform;

namespace {

constexpr const char* kTooBig = "MUS file too big for operation. Hit OK to terminate.";

using kiv::platform::fatal;

}  // namespace

// The new staff is the item's rank within its own file plus the counted staves of the files
// already done. With two staves counted below, an item of rank 3 lands on staff 5.
Stacked stackFiles(const std::vector<int>& order, const std::function<std::vector<Item>(int position)>& read,
                   const StaffUse& use, Mode mode) {
    Stacked out;
    int offset = 0;
    for (int position : order) {
        for (Item item : read(position)) {
            int rank = use.rank(position, item.par[2]);
            int staff = rank + offset;
            // Rank 0 means no counted staff lies at or below the item. Without this test the
            // offset alone would put it on the top staff of the file below: 0 + 2 gives staff 2.
            // Command mode drops such items, the panel stops.
            if (mode == Mode::Command) {
                if (rank == 0 || staff < 1 || staff > use.maximum()) continue;
            } else if (rank == 0) {
                out.fatal = "Programming error #1 in cmdRun.";
                return out;
            } else if (staff < 1 || staff > kMostStaves) {
                out.fatal = "Programming error #2 in cmdRun (too many output staves)";
                return out;
            }
            // Tested before the append, so 4000 items fit and the next one stops the run. Items
            // dropped above do not count.
            if (static_cast<int>(out.items.size()) >= kItemLimit) {
                out.fatal = kTooBig;
                return out;
            }
            item.par[2] = static_cast<float>(staff);
            out.items.push_back(std::move(item));
        }
        offset += use.countedStaves(position);
    }
    return out;
}

std::optional<StackCommand> parseStackCommand(std::string_view text) {
    auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    StackCommand command;
    // The first field is taken off 32: "2" gives 30, while "40" would give -8 and is held to 0.
    // The clamp works on the double, so the cast to int gets a value in range.
    double n = kiv::roundHalfEven(kiv::vbVal(text.substr(0, comma + 1)));
    // The staff tables reach 255: a maximum beyond them, or below none, is held to them.
    command.maximum = static_cast<int>(std::clamp(32.0 - n, 0.0, static_cast<double>(kMostStaves)));
    std::string_view rest = text.substr(comma + 1);
    auto end = rest.find(',');
    command.folder = std::string(rest.substr(0, end));
    if (end == std::string_view::npos) return command;
    rest = rest.substr(end + 1);
    // Only a field closed by a comma is taken, so text after the last comma is ignored. Names of
    // files that do not exist are left out, and the later files move down a position.
    while ((end = rest.find(',')) != std::string_view::npos) {
        std::string name(rest.substr(0, end));
        if (kiv::FileExists(name)) command.files.push_back(name);
        rest = rest.substr(end + 1);
    }
    return command;
}

std::string combinedPath(const StackCommand& command) {
    if (command.folder.empty()) return std::string(kCombinedName);
    return kiv::inFolder(command.folder, kCombinedName);
}

std::vector<Item> readStackFile(const std::string& path) {
    kiv::music::MusicReader reader(kivStackMusic().reader);
    kiv::music::ItemTable table(kivStackMusic().reader.itemLimit);
    // A page not read whole has been named by its message; nothing is stacked from it.
    if (kiv::music::loadMusFile(reader, path, table) != kiv::music::ReadStatus::End) platform::endProgram(1);
    return table.rows();
}

void writeStack(const std::string& path, std::vector<Item> items, const std::vector<std::string>& inputs, Mode mode,
                bool oneSystem) {
    if (items.empty()) return;
    // Comes before the barline and the overwrite question, so nobody is asked about an output that
    // is refused anyway.
    if (auto refusal = platform::outputsOverInputs(inputs, {path})) fatal(*refusal);
    if (oneSystem) {
        SystemBarline barline = setOneBarline(items);
        for (const std::string& m : barline.messages) platform::msgBox(m, platform::Icon::Information);
        if (!barline.refusal.empty()) fatal(barline.refusal);
        // stackFiles lets 4000 items through, and the added barline can make them 4001. Old
        // barlines marked as deleted are still in the vector and count here.
        if (static_cast<int>(items.size()) > kItemLimit) fatal(kTooBig);
    }
    bool asked = !(mode == Mode::Command && kiv::upperCase(path).ends_with(kCombinedName));
    if (asked && platform::fileExists(path) &&
        platform::msgBox("File already exists: " + path + "\r\nOverwrite?", platform::Icon::Exclamation,
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        platform::endProgram();
    kiv::music::ItemTable table(kItemLimit + 1);
    for (Item& item : items) table.append(std::move(item));
    auto outcome = kiv::music::writeFile(path, table, {}, kivStackMusic());
    if (mode == Mode::Panel)
        platform::msgBox("Created file " + path + " with " + std::to_string(outcome.itemsWritten) + " items.",
                         platform::Icon::Information);
}

void processCommand(const StackCommand& command) {
    StaffUse use(command.maximum);
    std::vector<int> order;
    // Positions start at 1, as StaffUse expects, hence f - 1 for the vector. The first file named
    // becomes the bottom one. A file whose position exceeds the maximum counts no staves, so all
    // its items are dropped.
    for (int f = 1; f <= static_cast<int>(command.files.size()); ++f) {
        use.count(f, readStackFile(command.files[static_cast<std::size_t>(f - 1)]));
        order.push_back(f);
    }
    Stacked stacked = stackFiles(
        order, [&](int f) { return readStackFile(command.files[static_cast<std::size_t>(f - 1)]); }, use,
        Mode::Command);
    if (!stacked.fatal.empty()) fatal(stacked.fatal);
    writeStack(combinedPath(command), std::move(stacked.items), command.files, Mode::Command, false);
    platform::endProgram();
}

}  // namespace kivstack
