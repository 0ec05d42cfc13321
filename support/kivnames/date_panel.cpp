/*
 * Shows the music files of the current folder in four parallel lists, where one row index stands
 * for the same file in every list. Loading the form takes the current folder, drops files by name
 * and then by content, sorts the rest by time and fills the lists row by row. From then on a
 * scroll in one list is copied to the other three, and a click on a name passes the file's path in
 * the remembered folder to the shared Selector and finishes the selection. Leaving the panel
 * unloads it, so the next open() lists the folder again.
 */
#include "date_panel.h"

#include "validity_walks.h"

#include "common/file_paths.h"
#include "common/score_files/intl_format.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/file_lists.h"
#include "platform/host_identity.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cstdio>

namespace kivnames {

namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

// Upper case and exactly four characters, dot included, because skippedByName compares the last
// four characters of the upper-cased name with them. A longer entry could not match.
constexpr std::string_view kSkippedSuffixes[] = {".EXE", ".BAT", ".EPS", ".PDF", ".DOC", ".PIF", ".XLS",
                                                 ".SCO", ".KIV", ".ZIP", ".ASM", ".DRW", ".INI", ".PMX"};
constexpr const char* kLists[] = {"List1", "List4", "List2", "List3"};  // left to right

}  // namespace

// The lists stand 60 units apart: List1 ends at 120 + 2400 = 2520 and List4 starts at 2580. The
// heights given here are replaced when the form loads.
forms::FormDef selectDateForm() {
    // clang-format off
    return {
        .name = "frmSelectDate",
        .caption = "KivNames - Select file sorted by date",
        .clientWidth = 12120,
        .clientHeight = 7000,
        .border = forms::Border::Fixed,
        .controls = {
            {.kind = Kind::Label, .name = "Label7", .caption = "All files with a valid Score3/4 format are shown.",
             .left = 120, .top = 60, .width = 6000, .height = 255},
            {.kind = Kind::Label, .name = "Label5", .caption = "Files are presented most recent on top.", .left = 120,
             .top = 300, .width = 6000, .height = 255},
            {.kind = Kind::Label, .name = "Label1",
             .caption = "Use the previous panel to select drive and path. Suffix filters are not considered.",
             .left = 120, .top = 540, .width = 8400, .height = 255},
            {.kind = Kind::Label, .name = "Label4", .caption = "Total number of files in list", .left = 8640,
             .top = 60, .width = 2280, .height = 255},
            {.kind = Kind::TextBox, .name = "txtInList", .left = 11040, .top = 30, .width = 960, .height = 285,
             .locked = true},
            {.kind = Kind::Label, .name = "lblDate", .caption = "date/time stamp", .left = 120, .top = 840,
             .width = 2400, .height = 255},
            {.kind = Kind::Label, .name = "lblSize", .caption = "size", .left = 2580, .top = 840, .width = 1200,
             .height = 255},
            {.kind = Kind::Label, .name = "lblFile", .caption = "file", .left = 3840, .top = 840, .width = 2400,
             .height = 255},
            {.kind = Kind::Label, .name = "lblPath", .caption = " path", .left = 6300, .top = 840, .width = 5700,
             .height = 255},
            {.kind = Kind::ListBox, .name = "List1", .left = 120, .top = 1080, .width = 2400, .height = 5700},
            {.kind = Kind::ListBox, .name = "List4", .left = 2580, .top = 1080, .width = 1200, .height = 5700,
             .alignment = 1},
            {.kind = Kind::ListBox, .name = "List2", .left = 3840, .top = 1080, .width = 2400, .height = 5700,
             .toolTip = "Click a name in the File list to select it. "},
            {.kind = Kind::ListBox, .name = "List3", .left = 6300, .top = 1080, .width = 5700, .height = 5700},
            {.kind = Kind::Menu, .name = "mnuReturn", .caption = "Return"},
        },
    };
    // clang-format on
}

bool skippedByName(std::string_view name) {
    std::string upper = kiv::upperCase(name);
    if (upper == "SCORE.SAV") return true;
    // A name of four characters or fewer is compared whole, so the start position cannot go below
    // zero: ".KIV" is skipped but "KIV" is not.
    std::string last = upper.size() > 4 ? upper.substr(upper.size() - 4) : upper;
    return std::find(std::begin(kSkippedSuffixes), std::end(kSkippedSuffixes), last) != std::end(kSkippedSuffixes);
}

std::vector<DatedFile> datedMusicFiles(const std::string& folder) {
    std::vector<DatedFile> files;
    for (const std::string& name : forms::matchingFiles(folder, "*.*")) {
        // The name test comes first because it needs no file access; IsValidMus gets just the
        // names that are left.
        if (skippedByName(name)) continue;
        std::string path = inFolder(folder, name);
        if (IsValidMus(path) != kValidMusic) continue;
        // A file whose time or size cannot be read stays in the list with 0, which sorts it below
        // files with later times.
        files.push_back({name, platform::modifiedTime(path).value_or(0), platform::fileSize(path).value_or(0)});
    }
    // The comparison is strictly "newer than", so equal times count as equal and the stable sort
    // leaves them in listing order.
    std::stable_sort(files.begin(), files.end(),
                     [](const DatedFile& a, const DatedFile& b) { return a.modified > b.modified; });
    return files;
}

std::string generalDateText(std::int64_t seconds) {
    // Read once, at the first call; a change of the user's separators during the run has no effect
    // on later rows.
    static const kiv::score_files::IntlFormat intl = kiv::score_files::ReadIntlFormat();
    platform::LocalDateTime t = platform::localDateTime(seconds);
    char date[32], time[32];
    // The order is fixed as month, day, year, and just the separators vary: with "-" and ":" the
    // seventh of March 2024 at five past nine gives "03-07-2024 09:05:00".
    std::snprintf(date, sizeof date, "%02d%s%02d%s%04d", t.month, intl.dateSeparator.c_str(), t.day,
                  intl.dateSeparator.c_str(), t.year);
    std::snprintf(time, sizeof time, "%02d%s%02d%s%02d", t.hour, intl.timeSeparator.c_str(), t.minute,
                  intl.timeSeparator.c_str(), t.second);
    return std::string(date) + " " + time;
}

DatePanel::DatePanel(Selector& selector, std::function<void()> back)
    : selector_(selector), back_(std::move(back)), form_(selectDateForm()) {
    form_.on(Event::Load, [this] { load(); });
    // The close box returns as the menu does, so that a panel stays in view.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        // Just a close by the user is cancelled and turned into a return. The unload that
        // backToSelection makes must get through, or the panel would stay loaded.
        if (e.unloadMode != forms::kUnloadByUser) return;
        e.cancel = true;
        backToSelection();
    });
    form_.on("List2", Event::Click, [this] { fileClicked(); });
    form_.on("mnuReturn", Event::Click, [this] { backToSelection(); });
    for (const char* list : kLists) form_.on(list, Event::Scroll, [this, list] { alignRows(list); });
}

void DatePanel::open() { form_.show(); }

// Needs selector_.workAreaHeight to be filled in before the panel is opened, since the form and
// list heights are derived from it.
void DatePanel::load() {
    int workArea = selector_.workAreaHeight;
    form_.setHeight(workArea * platform::kTwipsPerPixel);
    // With a work area of 1040 pixels the lists become 1040 * 13 + 300 = 13820 high; from their
    // top at 1080 they end at 14900, inside a form of 15600. The lower bound of 0 keeps the height
    // from turning negative.
    for (const char* list : kLists) form_[list].setHeight(std::max(0, workArea * 13 + 300));
    form_.setLeft(0);
    form_.setTop(0);
    forms::BusyPointer busy;

    folder_ = platform::currentFolder();
    std::vector<DatedFile> files = datedMusicFiles(folder_);
    for (const char* list : kLists) form_[list].clear();
    // Each file adds one item to each list in the same pass; fileClicked and alignRows depend on
    // the equal row numbers.
    for (const DatedFile& f : files) {
        form_["List1"].addItem(generalDateText(f.modified));
        form_["List4"].addItem(std::to_string(f.size));
        form_["List2"].addItem(f.name);
        form_["List3"].addItem(inFolder(folder_, f.name));
    }
    busy.done();
    form_["txtInList"].setText(std::to_string(files.size()));
    forms::doEvents();
}

void DatePanel::fileClicked() {
    forms::Control& names = form_["List2"];
    // A negative index means that no row is selected, for instance after a click in an empty list.
    if (names.listIndex() < 0) return;
    std::string name = names.list(names.listIndex());
    // Names collected earlier in the shared Selector must go, or they would be returned together
    // with the clicked file.
    selector_.selection.clear();
    addFile(selector_, inFolder(folder_, name), name);
    finishSelection(selector_, [this] { form_.unload(); });
}

void DatePanel::backToSelection() {
    form_.unload();
    back_();
}

void DatePanel::alignRows(const std::string& scrolled) {
    int top = form_[scrolled].topIndex();
    // The names are compared by content, since scrolled is a string; the list that was scrolled
    // already has the wanted top row.
    for (const char* list : kLists)
        if (scrolled != list) form_[list].setTopIndex(top);
}

}  // namespace kivnames
