/*
 * Answers the clicks of the tabs' controls and runs three barline tools over the selected music
 * files. The constructor registers lambdas that hold the object's address; the box handlers ask
 * for an answer, normalise it and write it back as the box text, so the panel itself keeps those
 * settings. Each tool rereads the selection before it opens its report, gathers the lines in
 * memory and hands them over at the end. verify loads through a reader and table of its own, while
 * discover and removeOverlaps work on the table of links_.file after storeFile.
 */
#include "structure_tabs.h"

#include "barline_checks.h"
#include "barline_update.h"
#include "run_report.h"
#include "vocal_brackets.h"

#include "common/date_time_text.h"
#include "common/launch/help_and_engine.h"
#include "common/music/item_table.h"
#include "common/music/load_mus_table.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <array>

namespace kiv::editor {
namespace {

using forms::Event;
using kiv::platform::kInformation;

// KIVEDIT.PRN, opened for output when a tool starts (the program ends when it
// cannot be), shown and deleted when it ends.
class ToolReport {
public:
    ToolReport(const services::ShellValues& shell, const std::vector<std::string>& selection)
        : shell_(shell), path_(services::runReport(shell, kReportName, selection)) {
        // Creating the empty file up front stops the program on an unwritable path before
        // removeOverlaps has rewritten a music file.
        if (!platform::replaceFile(path_, {})) failed();
    }
    // No destructor does this, so each way out of a tool after the report is opened has to pass
    // through here; the loops leave with break, which still reaches it.
    void finish(const std::vector<std::string>& lines) {
        if (!platform::writeLines(path_, lines)) failed();
        services::viewFile(shell_, path_);
        platform::removeFile(path_);
    }

private:
    [[noreturn]] void failed() { platform::fatal("Failed to open " + path_ + " for output"); }
    const services::ShellValues& shell_;
    std::string path_;
};

std::string position(int i, int n) { return "File being processed: " + std::to_string(i) + " of " + std::to_string(n); }

}  // namespace

// The handlers capture this, so the object must neither move nor end while the form can still
// raise events. The references inside links are bound to the caller's objects, which have to
// outlive it as well. The body uses links_ because links has been moved from.
StructureTabs::StructureTabs(StructureLinks links) : links_(std::move(links)) {
    forms::Form& f = links_.panel;
    f.on("cmdEditBarVerify", Event::Click, [this] { verify(); });
    f.on("cmdDiscover", Event::Click, [this] { discover(); });
    f.on("cmdRemoveOverlaps", Event::Click, [this] { removeOverlaps(); });
    f.on("txtEditBarInstr1", Event::Click, [this] { barlineBox("txtEditBarInstr1", -1, false); });
    // Element 2 of the instrument boxes only shows the controlling instrument.
    f.on("txtEditBarInstr", Event::Click, [this](forms::EventArgs& e) {
        if (e.index > 2) barlineBox("txtEditBarInstr", e.index, false);
    });
    f.on("txtEditBarUp", Event::Click, [this](forms::EventArgs& e) { barlineBox("txtEditBarUp", e.index, true); });
    f.on("cmdDuoB", Event::Click, [this] {
        forms::Form& p = links_.panel;
        p["txtEditBarInstr1"].setText("2");
        p("txtEditBarInstr", 2).setText("2");
        p("txtEditBarUp", 2).setText("2");
    });
    f.on("cmdBarlineEditHelp", Event::Click, [this] { launch::Help("Barline editing", links_.shell.osCode); });
    f.on("cmdEditOffsetHelp", Event::Click, [this] { launch::Help("Offset", links_.shell.osCode); });
    // The overlap box follows this one on each click: the value 1 enables it, any other value
    // disables it.
    f.on("chkAutOff", Event::Click,
         [this] { links_.panel["chkOverlap"].setEnabled(links_.panel["chkAutOff"].value() == 1); });
    f.on("txtGeneralMargin", Event::Click, [this] { margin(); });
    // k is captured by value because the handlers run after the loop has ended. Each list writes
    // the element of logical that has its own number.
    for (int k = 2; k <= 3; ++k)
        f.on("lstl" + std::to_string(k), Event::Click, [this, k] {
            forms::Control& list = links_.panel["lstl" + std::to_string(k)];
            // A negative index means that nothing is chosen; it is stored as an empty string, and
            // list() is not asked for such a row.
            links_.relations.logical[static_cast<std::size_t>(k)] =
                list.listIndex() < 0 ? "" : list.list(list.listIndex());
        });
    // The lambda keeps the bare pointer, which stays valid because the names are string literals;
    // a name built at run time would need a std::string copy.
    for (const char* field :
         {"txtRVBheightLine", "txtRVBheight", "txtRVBdotCorr", "txtRVBwidth", "txtRVBhalfOffsetLeft",
          "txtRVBhalfOffsetRite", "txtRVBwholeOffsetLeft", "txtRVBwholeOffsetRite"})
        f.on(field, Event::Click, [this, field] { bracketField(field); });
}

// The instrument boxes (1 .. 9999) and the span boxes (1 .. 32); Cancel, an
// empty answer or 0 empties the box.
void StructureTabs::barlineBox(const std::string& name, int index, bool span) {
    // A negative index marks a single control such as txtEditBarInstr1; other values pick an
    // element of a control array.
    forms::Control& box = index < 0 ? links_.panel[name] : links_.panel(name, index);
    const char* prompt =
        span ? "Number of staves up (1-32), Cancel to reset." : "Enter instrument number (1-9999), Cancel to reset.";
    std::string answer = platform::inputBox(prompt, {}, box.text()).value_or("");
    // Halves round to the even number: "2.5" as an instrument gives 2 and "3.5" as a span gives 4.
    // Out of range the two differ: instrument 40000 becomes 9999, span 40 becomes 1, each with a
    // message.
    FieldAnswer a = span ? validUp(answer) : validInstrument(answer);
    if (a.message) platform::msgBox(*a.message, kInformation);
    box.setText(a.text);
}

void StructureTabs::margin() {
    forms::Control& box = links_.panel["txtGeneralMargin"];
    std::string answer = platform::inputBox("Enter a +/- margin to recognize values", {}, box.text()).value_or("");
    // Cancel arrives as an empty string, which is not numeric, so it also gives the message and
    // .001 instead of keeping the old margin. An accepted answer is stored as typed, blanks
    // included.
    if (!isNumericText(answer)) {
        platform::msgBox("Margin should be numeric. Assumed .001", kInformation);
        answer = ".001";
    }
    box.setText(answer);
}

void StructureTabs::bracketField(const char* field) {
    std::string answer = platform::inputBox(std::string(bracketFieldPrompt(field))).value_or("");
    // The field name selects both the prompt and the rule for the answer. For txtRVBheight, "0" is
    // refused with a message and the box gets -1.0.
    FieldAnswer a = bracketFieldAnswer(field, answer);
    if (a.message) platform::msgBox(*a.message, kInformation);
    links_.panel[field].setText(a.text);
}

std::vector<std::string> StructureTabs::header(const std::string& title) const {
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> lines = reportHeader(dateText(now), timeText(now), links_.names.longestName);
    // Replaces the first line of the common header, so reportHeader must return at least one line.
    // The title needs its own trailing blank, as the date follows it directly.
    lines[0] = title + dateText(now) + " " + timeText(now);
    return lines;
}

void StructureTabs::verify() {
    if (links_.names.count == 0) return;
    forms::Form& f = links_.panel;
    constexpr std::array<std::string_view, 6> kBusy{"cmdEditSelect",    "cmdEditView", "cmdDiscover",
                                                    "cmdEditBarVerify", "cmdEditRun",  "cmdEditReturn"};
    // doEvents lets clicks through during the loop, so the buttons are disabled to keep a second
    // tool or run from starting inside this one.
    for (std::string_view b : kBusy) f[b].setEnabled(false);
    forms::BusyPointer busy;
    // VerifyBarlines adds to this member file after file, so it has to start from zero on each
    // run.
    barErrorCount_ = 0;
    links_.selection.readNames();
    ToolReport out(links_.shell, links_.names.names);
    std::vector<std::string> report = header("Barline verification report ");
    const settings::ProjectOptionValues& o = links_.options;
    const music::NumberStyles styles{{}, {}, o.pageNumberSize, o.pageNumberFont};
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ItemTable table(music::switchboardMusic().reader.itemLimit);
    std::vector<music::BarText> texts;
    forms::Control& progress = f["panFlood"];
    music::LoadHooks hooks{[&progress](int percent) { progress.setValue(percent); }, [] { forms::doEvents(); }};
    const int n = links_.names.count;
    for (int i = 1; i <= n; ++i) {
        const std::string& file = links_.names.names[static_cast<std::size_t>(i - 1)];
        f["lblEditAct"].setCaption("Reading");
        report.push_back(file);
        f["fraEditCurrent"].setCaption(position(i, n));
        f["txtEditFile"].setText(file);
        music::LoadMusTable(reader, file, "EDIT", styles, table, texts, hooks);
        f["lblEditAct"].setCaption("Checking");
        forms::doEvents();
        // Keep the order: the table is sorted, then its staff barlines are marked, then it is
        // checked. All this changes the table in memory; verify writes no music file.
        music::sort_item_table(table);
        music::MarkStaffBarlines(table);
        VerifyBarlines(table, report, barErrorCount_);
        // The name box doubles as a stop flag. It was filled before the load, so finding it empty
        // means that something cleared it meanwhile, such as a handler run by doEvents. The errors
        // of the current file are already in the report.
        if (f["txtEditFile"].text().empty()) break;
    }
    for (std::string_view b : kBusy) f[b].setEnabled(b != "cmdEditRun" || links_.names.valid);
    f["fraEditCurrent"].setCaption("File being processed");
    f["txtEditFile"].setText({});
    f["lblEditAct"].setCaption({});
    report.push_back(" ");
    // vbStr puts a blank before a number that is not negative, so 3 errors print with two blanks
    // after the colon.
    report.push_back(" Number of errors: " + vbStr(barErrorCount_) + " ");
    out.finish(report);
}

void StructureTabs::discover() {
    if (links_.names.count == 0) return;
    forms::Form& f = links_.panel;
    forms::BusyPointer busy;
    links_.selection.readNames();
    // Tested again because readNames may have emptied the list, and names[0] below needs an entry.
    if (links_.names.count == 0) return;
    ToolReport out(links_.shell, links_.names.names);
    platform::LocalDateTime now = platform::now();
    const std::string& first = links_.names.names[0];
    std::vector<std::string> report{
        "Barline discovery report " + dateText(now) + " " + timeText(now) + "  File: " + first,
        " ",
        "System barlines are not shown. Other barlines are represented as hhh/t(u) where:",
        "       hhh = horizontal position (integer part)",
        "       t   = type of barline (Par5)",
        "       u   = staves up (Par4, if zero, 1 is given)",
        "Use KivRenum (bar) for graphical representation.",
        " "};
    f["txtEditFile"].setText(first);
    // Discover only reads: no backup generation is taken.
    forms::Control& backup = f["chkEditBackup"];
    // The box is cleared just around storeFile and then gets its old value back, so the user's
    // setting survives the tool.
    int backupValue = backup.value();
    backup.setValue(0);
    links_.file.storeFile(first);
    backup.setValue(backupValue);
    f["txtEditFile"].setText({});
    f["lblEditAct"].setCaption({});
    for (std::string& line : discoveryLines(links_.file.table())) report.push_back(std::move(line));
    report.push_back(" end of report ");
    out.finish(report);
}

void StructureTabs::removeOverlaps() {
    forms::Form& f = links_.panel;
    links_.selection.readNames();
    ToolReport out(links_.shell, links_.names.names);
    std::vector<std::string> report = header("KIV Edit run (Removing smaller overlapping barlines) ");
    RunCounters counters;
    const int n = links_.names.count;
    int processed = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string& file = links_.names.names[static_cast<std::size_t>(i - 1)];
        // Starts again for each file, since the decision to write below depends on the changes in
        // this file alone.
        counters.fileChangeCount = 0;
        report.push_back(file);
        f["fraEditCurrent"].setCaption(position(i, n));
        f["txtEditFile"].setText(file);
        // A file not read whole is never rewritten from the part that was read.
        services::Loaded loaded = links_.file.storeFile(file);
        if (loaded != services::Loaded::Whole) {
            report.push_back(loaded == services::Loaded::BackupFailed
                                 ? "  Not rewritten: no backup generation of this file could be made."
                                 : "  Not rewritten: this file could not be read whole.");
            continue;
        }
        updateFileRemoveOverlapBarlines(links_.file.table(), report, counters);
        // Tested before the write: once the name is cleared, the current file is neither written
        // nor counted, though its lines stay in the report.
        if (f["txtEditFile"].text().empty()) break;
        // With the backup box checked the file is written even if nothing was removed; otherwise
        // it takes at least one removal. Files left unwritten for lack of changes still count as
        // processed.
        if (f["chkEditBackup"].value() == 1 || counters.fileChangeCount > 0) links_.file.writeFile(file);
        ++processed;
    }
    f["fraEditCurrent"].setCaption("File being processed");
    f["txtEditFile"].setText({});
    report.push_back(" ");
    report.push_back("Number of files processed: " + std::to_string(processed));
    out.finish(report);
}

}  // namespace kiv::editor
