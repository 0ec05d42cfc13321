/*
 * Lets the user choose files through helper programs and keeps the names table in step with the
 * names file. Selecting and dropping both refuse values with commas, build one argument text and
 * pass it to runHelper; viewing opens the names file in the row's viewer instead. Each run or view
 * is followed by a reload, because the result comes back through that file. The row holds what is
 * fixed for a tool, the context the values of the running program.
 */
#include "common/tools/selection_handlers.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/message.h"

namespace kiv::tools {
namespace {

using kiv::platform::kInformation;

std::string helperPath(const SelectionContext& context, const HelperStart& helper) {
    return helper.inStartFolder ? inFolder(context.startFolder, helper.program) : std::string(helper.program);
}

// Shows the message about a missing file, and ends the program when it says so.
void tell(const platform::Message& message, std::string_view path, std::string_view fileName) {
    platform::show(message, {{"path", std::string(path)}, {"name", std::string(fileName)}});
}

// A "," inside a value would split it into other pairs or names of the list the
// helper reads: such a value is refused before anything runs.
bool refusesComma(const HelperStart& helper, const std::vector<std::string_view>& values) {
    // Stops at the first refused value, so the rest are not checked.
    for (std::string_view value : values)
        if (refusedForComma(helper.program, value)) return true;
    return false;
}

void call(const std::function<void()>& hook) {
    // Calling an empty std::function throws, so a panel may leave a hook unset.
    if (hook) hook();
}

// Runs the helper (or shows that it is missing), then reloads the table.
void runHelper(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
               const HelperStart& helper, const std::string& arguments, const PanelHooks& panel) {
    // The same path serves the check, the command and the {path} field of the message.
    std::string path = helperPath(context, helper);
    if (FileExists(path)) {
        if (helper.hidePanel) call(panel.hide);
        launch::runWith(path + " " + arguments, context.osCode, helper.run);
        // The panel is back before the reload, so namesLoaded finds it visible.
        if (helper.hidePanel) call(panel.show);
    } else {
        // If the message lets the program go on, the table is still reloaded below from whatever
        // names file is there.
        tell(helper.missing, path, helper.program);
    }
    loadNames(table, row, context);
    if (panel.namesLoaded) panel.namesLoaded(table);
}

}  // namespace

std::string namesFilePath(const SelectionContext& context, const SelectionRow& row) {
    return inFolder(context.startFolder, row.namesFile);
}

std::string selectArguments(const SelectionContext& context, const SelectionRow& row) {
    std::string text = "STARTDIR=" + context.startFolder + ",SUFFIX=" + context.suffix +
                       ",MUSFOLDER=" + context.musicFolder + ",NAMESFILE=" + std::string(row.namesFile) + ",DEBUG=NO";
    // A row without a prompt gets no MSG pair at all, rather than an empty one.
    if (!row.prompt.empty()) text += ",MSG=" + std::string(row.prompt);
    return text;
}

std::string dropArguments(const SelectionContext& context, const SelectionRow& row,
                          const std::vector<std::string>& paths) {
    std::string text = "STARTDIR=" + context.startFolder;
    if (row.dropCarriesSuffixAndFolder) text += ",SUFFIX=" + context.suffix + ",MUSFOLDER=" + context.musicFolder;
    // LIST stands last because its paths are divided by the same comma as the pairs, so a pair
    // after it would look like another path.
    text += ",NAMESFILE=" + std::string(row.namesFile) + ",DEBUG=NO,TYPE=" + std::string(row.dropType) + ",LIST=";
    for (const std::string& p : paths) text += p + ",";
    return text;
}

void loadNames(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context) {
    // The callback shows a faulty names file in the row's viewer.
    names::LoadNamesTable(table, namesFilePath(context, row), row.reader, [&](const std::string& path) {
        viewFile(row.viewer, path, context.osCode, context.notepadPath);
    });
}

void selectFiles(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
                 const PanelHooks& panel) {
    // These are the context values that selectArguments puts into the text.
    if (refusesComma(row.selector, {context.startFolder, context.suffix, context.musicFolder})) return;
    runHelper(table, row, context, row.selector, selectArguments(context, row), panel);
}

void dropFiles(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
               const std::vector<std::string>& paths, const PanelHooks& panel) {
    // Without files neither the drop handler nor the reload runs, and the table stays as it was.
    if (paths.empty()) {
        // The number text brings its own leading blank, which gives "Drop error 461".
        std::string text = "Drop error" + kiv::vbStrWhole(kDropFormatError);
        if (!row.dropErrorLine.empty()) text += kCrLf + std::string(row.dropErrorLine);
        platform::msgBox(text, kInformation);
        return;
    }
    std::vector<std::string_view> values{context.startFolder};
    // Only values that go into the list are checked: a comma in the music folder does not stop a
    // drop whose row leaves that folder out.
    if (row.dropCarriesSuffixAndFolder) values.insert(values.end(), {context.suffix, context.musicFolder});
    values.insert(values.end(), paths.begin(), paths.end());
    if (refusesComma(row.dropHandler, values)) return;
    runHelper(table, row, context, row.dropHandler, dropArguments(context, row, paths), panel);
}

void viewNames(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
               const PanelHooks& panel) {
    std::string path = namesFilePath(context, row);
    if (!FileExists(path)) {
        tell(row.viewMissing, path, row.namesFile);
        // Reached when the message does not end the program; the table is then left unchanged.
        return;
    }
    viewFile(row.viewer, path, context.osCode, context.notepadPath);
    // The user may have changed the file in the viewer, so the table is read again.
    loadNames(table, row, context);
    if (panel.namesLoaded) panel.namesLoaded(table);
}

std::optional<std::string> namesToolTip(const names::NamesTable& table, std::string_view namesFile) {
    // Also guards the access to the first name below.
    if (table.count < 1) return std::nullopt;
    std::string head = "Names file " + std::string(namesFile) + " has";
    if (table.count == 1) return head + " one filename: " + table.names[0];
    return head + " " + std::to_string(table.count) + " filenames, the first: " + table.names[0];
}

}  // namespace kiv::tools
