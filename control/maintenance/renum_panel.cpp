/*
 * Runs the renumber dialog, which renames a selection of music files or rewrites the page, bar and
 * staff numbers inside them. The form's fields hold the working state: a click opens a prompt, the
 * checked answer goes back into the field, and a run reads the fields again. Load has to come
 * first, as it reads the project values that give the length, fonts and sizes. The visible tab
 * decides what a run does. Runs that change music pass through eachFile, which loads, changes and
 * rewrites one file after another, while setting bar numbers is left to a second panel that shares
 * links_.bars.
 */
#include "control/maintenance/renum_panel.h"

#include "common/date_time_text.h"
#include "common/launch/help_and_engine.h"
#include "common/placement/panel_placement.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/message.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cmath>

namespace kiv::maintenance {
namespace {

using forms::Event;
using platform::kCritical;
using platform::kExclamation;
using platform::kInformation;

// Must equal the constant of the same name in renum_form.cpp, from which the client height is
// worked out.
constexpr int kRenumHeight = 6660;

// Ties the shared selection row to this form's controls by name; the texts must match those in
// renum_form.cpp exactly.
services::PanelSelectionRow renumSelection() {
    return {.selectButton = "cmdRenumSelect",
            .viewButton = "cmdRenumView",
            .prompt = "Select Score music file(s)",
            .enabledBySelection = {"cmdRenumView", "cmdRenumRun"},
            .enabledByView = {"cmdRenumView", "cmdRenumRun"},
            .dropAnyTypeBox = "chkBypassValidation"};
}

using kiv::platform::inform;
// Any answer but OK counts as a refusal. RenumberPage also hands this function to updatePage as
// its way to ask.
bool okCancel(const std::string& text) {
    return platform::msgBox(text, platform::kOKCancel + kExclamation) == platform::Answer::OK;
}
// A cancelled box gives empty text, the same as an emptied one, so callers can't tell the two
// apart and must cope with an empty answer.
std::string ask(const std::string& prompt, const std::string& proposed) {
    return platform::inputBox(prompt, {}, proposed).value_or("");
}
// A field's number: the shortest form, no blank, no 0 before the point (".5").
std::string shortText(double v) { return trimBlanks(vbStr(v, Precision::Single)); }

}  // namespace

// Both file writers use the same three controls and differ just in the switch given to
// renumberMusic; writer() chooses between them. The bar panel gets callbacks to hide and show this
// form, and one to send back a new start number.
RenumPanel::RenumPanel(RenumLinks links)
    : links_(std::move(links)),
      form_(renumForm()),
      selection_(form_, renumSelection(), {links_.panel.shell, links_.panel.options, links_.panel.names}),
      file_(form_, {"chkRenumBackup", "lblRenumAct", "panFlood"}, renumberMusic(false)),
      fileDroppingCode13_(form_, {"chkRenumBackup", "lblRenumAct", "panFlood"}, renumberMusic(true)),
      bar_(bars::BarLinks{links_.panel.shell,
                          links_.panel.options.musicFolder,
                          links_.panel.names,
                          links_.bars,
                          links_.staffSpacing,
                          {[this] { form_.hide(); }, [this] { form_.show(); }},
                          [this](const std::string& start) {
                              // The field and the shared option hold the same start number, so
                              // both are set here, as barField does.
                              form_["txtRenumBarStart"].setText(start);
                              links_.bars.options.start = static_cast<std::int16_t>(vbVal(start));
                          }}) {
    wireFilePanel(form_, links_.panel, selection_);
    form_.on(Event::Load, [this] { load(); });
    form_.on("tabRenum", Event::Click, [this] { showBackupBox(); });
    form_.on("cmdRenumRun", Event::Click, [this] { run(); });
    form_.on("cmdRenumReturn", Event::Click, [this] { leave(); });
    form_.on("cmdBarNumberHelp", Event::Click, [this] { launch::Help("Bar Numbering", links_.panel.shell.osCode); });
    form_.on("txtRenumPrefixA", Event::Click, [this] { prefixField(); });
    form_.on("txtRenumPrefixN", Event::Click, [this] { numericField(); });
    form_.on("txtRenumSuffix", Event::Click, [this] { suffixField(); });
    form_.on("txtIncrement", Event::Click, [this] { incrementField(); });
    form_.on("cmdRenumberParts", Event::Click, [this] { RenumberParts(); });
    wirePageTab();
    wireBarTab();
}

// The project values must be read before the name scheme is built, because the length decides how
// it is cut. The backup box comes last, since it depends on the tab chosen here.
void RenumPanel::load() {
    services::openPanel(form_, links_.panel.shell, links_.panel.launcher.hide, kRenumHeight);
    form_["tabRenum"].setTab(kStaffNumbersTab);
    // Matches the 1 that the layout gives txtRenumBarStart. The option is shared with the bar
    // panel and may still hold a number from before.
    links_.bars.options.start = 1;
    readProjectValues();
    // The length has to stay within 1 to 7 for the cuts below: a higher one would make 7 - length
    // negative and substr would throw.
    int length = std::clamp(static_cast<int>(vbVal(pageNumberLength_)), 1, 7);
    NameScheme s;
    s.length = length;
    // Prefix and number fill eight characters together. With length 3 the prefix is NEWNA and the
    // number 001; with length 2 they are NEWNAM and 01.
    s.prefix = std::string("NEWNAME").substr(0, static_cast<std::size_t>(8 - length));
    s.numeric = std::string("0000001").substr(static_cast<std::size_t>(7 - length));
    showScheme(s);
    selection_.load();
    // Compared as text, so the box is enabled just for the exact values 1 and 201; a differently
    // written equal number leaves it disabled.
    form_["chkBarCM"].setEnabled(barNumberFont_ == "1" && barNumberSize_ == "201");
    showBackupBox();
}

// The five values of KIVPROJ.PRO the tabs show and use; a later line wins, a
// missing key keeps the value before.
void RenumPanel::readProjectValues() {
    const std::string& path = links_.panel.projectOptionsPath;
    // The panel can't work without this file: the lengths and styles of its runs come from it, so
    // a failed read is fatal.
    std::optional<std::vector<std::string>> lines = platform::readLines(path);
    if (!lines) {
        platform::fatal("Project options [" + path + "] could not be opened for input. Hit Enter to abort.");
    }
    // The general options serve as a fallback for the page font and size while these are still
    // empty. On a later load the values read before are kept unless the file has new ones.
    if (pageNumberFont_.empty()) pageNumberFont_ = links_.panel.options.pageNumberFont;
    if (pageNumberSize_.empty()) pageNumberSize_ = links_.panel.options.pageNumberSize;
    bool lengthRead = false;
    for (const auto& [key, value, line] : settings::parseKeyValueLines(*lines, settings::kProjectOptionsRules)) {
        if (key == "PAGENUMBERFONT") pageNumberFont_ = value;
        if (key == "PAGENUMBERSIZE") pageNumberSize_ = value;
        // The comma joins both assignments under the one if. The flag is needed because
        // pageNumberLength_ may still hold a value from an earlier load, which would hide that the
        // key is missing.
        if (key == "PAGENUMBERLENGTH") pageNumberLength_ = value, lengthRead = true;
        if (key == "BARNUMBERFONT") barNumberFont_ = value;
        if (key == "BARNUMBERSIZE") barNumberSize_ = value;
    }
    // A length missing, or one the options panel cannot have set (outside 1 .. 7),
    // would make no sound name: the default 2 is taken, with a message.
    double length = vbVal(pageNumberLength_);
    // The negated range test also catches a value that is not a number, and the floor test turns
    // down fractions: 2.5 lies within 1 to 7 but is refused.
    if (!lengthRead || !(length >= 1 && length <= 7) || length != std::floor(length)) {
        inform("The project options hold no page-number length of 1 to 7 (PageNumberLength=" +
               (lengthRead ? pageNumberLength_ : std::string()) + "). Assumed 2.");
        // Stored as text in the member, so that the fields below, the prompts and scheme() all
        // take the same 2.
        pageNumberLength_ = "2";
    }
    // Four texts by position, bar before page and size before font. The compiler would not notice
    // two of them swapped.
    links_.bars.styles = {barNumberSize_, barNumberFont_, pageNumberSize_, pageNumberFont_};
    form_["txtRenumPageGlobalFont"].setText(pageNumberFont_);
    form_["txtRenumPageGlobalSize"].setText(pageNumberSize_);
    form_["txtRenumPageGlobalLen"].setText(pageNumberLength_);
    form_["txtRenumFileCurrentLen"].setText(pageNumberLength_);
    form_["txtRenumBarCurrentFont"].setText(barNumberFont_);
    form_["txtRenumBarCurrentSize"].setText(barNumberSize_);
}

// The File tab just renames files and leaves their contents alone, so the backup choice has no
// place there.
void RenumPanel::showBackupBox() { form_["chkRenumBackup"].setVisible(form_["tabRenum"].tab() != kFileTab); }

void RenumPanel::leave() {
    form_.unload();
    services::call(links_.panel.launcher.show);
}

void RenumPanel::run() {
    // eachFile lets waiting events through between files, so a second click on Run could arrive in
    // the middle of a run. RenumberParts tests and sets the same flag.
    if (running_) return;
    running_ = true;
    forms::BusyPointer busy;
    // The run reads the selection to its end: nothing may change it meanwhile.
    forms::ControlsLocked locked(form_, {"cmdRenumSelect", "cmdRenumView", "tabRenum"});
    // Taken from the box anew at each run and shared as the text ON or OFF through links_.bars.
    links_.bars.backupSwitch = form_["chkRenumBackup"].value() == 1 ? "ON" : "OFF";
    // The visible tab chooses the work, which is why tabRenum is among the locked controls. Staff
    // is the default case.
    switch (form_["tabRenum"].tab()) {
        case kFileTab: RenumberFile(); break;
        case kPageTab: RenumberPage(); break;
        case kBarTab: RenumberBar(); break;
        default: RenumberStaff(); break;
    }
    busy.done();
    running_ = false;
}

// ---- File tab

NameScheme RenumPanel::scheme() {
    // Gathers the scheme from the fields each time, so no second copy can fall out of step. The
    // length is the exception: it comes from the project value, not from a field.
    NameScheme s;
    s.prefix = form_["txtRenumPrefixA"].text();
    s.numeric = form_["txtRenumPrefixN"].text();
    s.suffix = form_["txtRenumSuffix"].text();
    s.increment = static_cast<long>(vbVal(form_["txtIncrement"].text()));
    s.length = static_cast<int>(vbVal(pageNumberLength_));
    return s;
}

// Writes the parts and the output name built from them together, so the name shown fits the parts.
// The increment is not written back; incrementField sets it itself.
void RenumPanel::showScheme(const NameScheme& s) {
    form_["txtRenumPrefixA"].setText(s.prefix);
    form_["txtRenumPrefixN"].setText(s.numeric);
    form_["txtRenumSuffix"].setText(s.suffix);
    form_["txtRenumOutname"].setText(outputName(s));
}

// The checked value is taken even when a message was shown, so what prefixAnswer returns must be
// usable as a prefix. numericField differs: a discarded answer leaves the fields as they were.
void RenumPanel::prefixField() {
    NameScheme s = scheme();
    FieldAnswer a = prefixAnswer(ask(prefixPrompt(s.length), s.prefix), s.length);
    if (!a.message.empty()) inform(a.message);
    s.prefix = a.value;
    showScheme(s);
}

void RenumPanel::numericField() {
    NameScheme s = scheme();
    FieldAnswer a = numericAnswer(ask("Enter " + pageNumberLength_ +
                                          " digits for the prefix. This is the part of the filename which will be "
                                          "incremented. Specify the start value.",
                                      s.numeric),
                                  s);
    if (!a.message.empty()) inform(a.message);
    // Leaves before showScheme, so the old number and the output name stay as they are.
    if (a.discarded) return;
    s.numeric = a.value;
    showScheme(s);
}

void RenumPanel::suffixField() {
    NameScheme s = scheme();
    FieldAnswer a = suffixAnswer(ask("Enter from 1 to 3 alphanumeric characters for the suffix", s.suffix), s);
    if (!a.message.empty()) inform(a.message);
    showScheme(s);
}

void RenumPanel::incrementField() {
    // An increment applies to numbers of four or more digits, as the label on the tab says; with a
    // length of 2 or 3 the click is ignored.
    if (vbVal(form_["txtRenumFileCurrentLen"].text()) < 4) return;
    forms::Control& f = form_["txtIncrement"];
    std::string answer = platform::inputBox("Enter increment", {}, f.text()).value_or("");
    FieldAnswer a = incrementAnswer(answer);
    if (!a.message.empty()) inform(a.message);
    f.setText(a.value);
}

// Works in two steps: planRenames settles all the new names and may refuse, and only then does
// applyRenames touch the disk. With a single file the question names the old and new name,
// otherwise it gives the count.
void RenumPanel::RenumberFile() {
    const names::NamesTable& names = links_.panel.names;
    if (names.count < 1) return;
    const NameScheme s = scheme();
    std::string question{"Are you sure to rename"};
    if (names.count == 1)
        question += " " + names.names[0] + " to " + outputName(s) + "?";
    else
        question += " " + std::to_string(names.count) + " files?";
    if (!okCancel(question)) return;
    // Copies the first count entries, since count and not the size of the vector says how many
    // names are valid.
    std::vector<std::string> files(names.names.begin(), names.names.begin() + names.count);
    std::string folder = names.commonFolder;
    // Old and new names are joined to the folder, so it must end in a backslash. An empty folder
    // stays empty; a lone backslash would point to the root of the drive.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    // The plan gets the disk check as a function and answers with a refusal text when the renames
    // can't be done; nothing has been renamed at that point.
    RenamePlan plan = planRenames(files, folder, s, [](const std::string& p) { return platform::fileExists(p); });
    if (!plan.refusal.empty()) return inform(plan.refusal);
    // All or nothing: a rename the system refuses undoes those before it.
    if (std::optional<Rename> failed = applyRenames(
            plan.renames, [](const std::string& a, const std::string& b) { return platform::renameFile(a, b); })) {
        return inform("Renaming " + failed->from + " to " + failed->to +
                      " failed. The files renamed before it have their old names again; no file was renamed.");
    }
    // Lists the new names, each followed by a blank and 1, and loads the selection again so that
    // the panel takes them up. If the file can't be written the program ends, but the renames
    // stand.
    if (form_["chkRenumFileNamesFile"].value() == 1) {
        std::vector<std::string> lines;
        for (const Rename& r : plan.renames) lines.push_back(r.to + " 1");
        std::string path = selection_.namesFilePath();
        if (!platform::replaceFile(path, reportText(lines))) {
            platform::showAndEnd({path + " could not be opened for output. Hit Enter to abort"});
        }
        selection_.load();
    }
    inform("Number of files renamed/renumbered: " + std::to_string(plan.renames.size()));
}

// ---- The runs over the files

std::vector<std::string> RenumPanel::reportHead() {
    std::string path = services::runReport(links_.panel.shell, "KIVWORK.PRN", links_.panel.names.names);
    // Writes an empty report first, so that a path that can't be written stops the run before any
    // music file is changed.
    if (!platform::replaceFile(path, {})) {
        platform::fatal("Failed to open " + path + " for output");
    }
    platform::LocalDateTime now = platform::now();
    return {"KIV Renumber run " + dateText(now) + " " + timeText(now), " ", "File", "----"};
}

// Closes the report with the totals, shows it and removes the file again, so it doesn't stay in
// the start folder. The count is that of the selection and includes files that eachFile skipped.
void RenumPanel::finishReport(std::vector<std::string>& report, const std::vector<std::string>& totals) {
    report.push_back(" ");
    report.insert(report.end(), totals.begin(), totals.end());
    report.push_back(" ");
    report.push_back("Number of files processed: " + std::to_string(links_.panel.names.count));
    std::string path = services::inStartFolder(links_.panel.shell, "KIVWORK.PRN");
    platform::replaceFile(path, reportText(report));
    services::viewFile(links_.panel.shell, path);
    platform::removeFile(path);
}

// Looks just at None on the Page tab: when it is set, the writer built with renumberMusic(true) is
// used.
services::PanelMusicFile& RenumPanel::writer() {
    return form_["optRenumPageNone"].value() == 1 ? fileDroppingCode13_ : file_;
}

template <typename Change>
void RenumPanel::eachFile(Change change, std::vector<std::string>* report) {
    // The callback gets the loaded table, the path and the position counted from 1, and changes
    // the table in place. Returning false ends the loop at once, with the current file unwritten
    // and the status texts left standing; the callbacks in this panel all return true. The report
    // may be null, as in the staff runs.
    const names::NamesTable& names = links_.panel.names;
    services::PanelMusicFile& file = writer();
    for (int i = 1; i <= names.count; ++i) {
        const std::string path = names.names[static_cast<std::size_t>(i - 1)];
        if (report) report->push_back(path);
        form_["fraRenumCurrent"].setCaption(fileOfFiles(i, names.count));
        form_["txtRenumFile"].setText(path);
        // A file not read whole, or whose backup failed, is never rewritten.
        if (file.storeFile(path) != services::Loaded::Whole) {
            // The skipped file still uses up its position, so the files after it keep the
            // positions they have in the selection.
            if (report) report->push_back("    (not changed: the file could not be read whole)");
            continue;
        }
        form_["lblRenumAct"].setCaption("Updating");
        // Lets the form show the new caption before the work starts. Clicks get through here as
        // well, hence the running_ flag and the locked controls.
        forms::doEvents();
        if (!change(file.table(), path, i)) return;
        // The file on disk is replaced only after the callback has finished with the whole table.
        file.writeFile(path);
    }
    form_["fraRenumCurrent"].setCaption("File being processed");
    form_["txtRenumFile"].setText({});
    form_["lblRenumAct"].setCaption({});
}

// ---- Page tab

void RenumPanel::wirePageTab() {
    for (const char* o : {"optRenumFromFile", "optRenumBegin", "optRenumPageNone"})
        form_.on(o, Event::Click, [this] { pageSource(); });
    // Center needs one position and Sides needs two, so the fields trade places. Their texts are
    // kept while hidden and are there again when the option is changed back.
    for (const char* o : {"optRenumCenter", "optRenumSide"})
        form_.on(o, Event::Click, [this] {
            bool sides = form_["optRenumSide"].value() == 1;
            form_["txtRenumHorzLeft"].setVisible(sides);
            form_["txtRenumHorzRite"].setVisible(sides);
            form_["txtRenumHorzCenter"].setVisible(!sides);
        });
    for (const char* o : {"optRenumTop", "optRenumBottom"})
        form_.on(o, Event::Click, [this] { form_["chkStaff1"].setEnabled(form_["optRenumTop"].value() == 1); });
    // Each handler keeps its own copy of f. That is sound because f points to a string literal,
    // which lives as long as the program; capturing it by reference would leave the handler with a
    // dead loop variable.
    for (const char* f : {"txtRenumModified", "txtRenumBeginPage", "txtRenumHorzCenter", "txtRenumHorzLeft",
                          "txtRenumHorzRite", "txtRenumPageDisplacement"})
        form_.on(f, Event::Click, [this, f] { pageField(f); });
}

void RenumPanel::pageSource() {
    bool fromFile = form_["optRenumFromFile"].value() == 1;
    bool counter = form_["optRenumBegin"].value() == 1;
    form_["txtRenumModified"].setEnabled(fromFile);
    // RenumberPage passes the adjustment on whatever the source, so it is put back to 0 when the
    // pages are counted from a start value.
    if (counter) form_["txtRenumModified"].setText("0");
    form_["txtRenumBeginPage"].setEnabled(counter);
    bool none = form_["optRenumPageNone"].value() == 1;
    form_["fraRenumPageHorz"].setVisible(!none);
    form_["fraRenumPageVert"].setVisible(!none);
}

// One handler for six fields, told apart by name; the last else is the vertical displacement. The
// position fields share the lambda, which replaces a value outside 0 to 200 by the assumed one:
// 250 for the left position gives a message and then 4.
void RenumPanel::pageField(const char* name) {
    forms::Control& f = form_[name];
    const std::string field = name;
    auto position = [&](const char* prompt, double assumed) {
        std::string answer = ask(prompt, f.text());
        // HS has to be caught before the conversion, as it is a word and not a position. It is
        // stored in capitals, however it was typed.
        if (field == "txtRenumHorzRite" && upperCase(trimBlanks(answer)) == "HS") return f.setText("HS");
        double v = static_cast<float>(vbVal(answer));
        if (!(v >= 0 && v <= 200)) {
            inform("Value less than 0 or higher than 200. Assumed " + vbPlain(assumed) + ".");
            v = assumed;
        }
        f.setText(shortText(v));
        if (field != "txtRenumHorzCenter" &&
            vbVal(form_["txtRenumHorzRite"].text()) < vbVal(form_["txtRenumHorzLeft"].text()))
            inform("Warning. Left position higher than right position.");
    };
    if (field == "txtRenumModified") {
        // Makes the adjustment a whole number by rounding down, also below zero: 2.5 becomes 2 and
        // -2.5 becomes -3.
        f.setText(vbPlain(std::floor(vbVal(ask("Enter value to adjust page number (+nn/-nn)", f.text())))));
    } else if (field == "txtRenumBeginPage") {
        if (form_["optRenumFromFile"].value() == 1) return;
        // Halves go to the even neighbour, and the range is tested after rounding: 2.5 gives 2,
        // while 0.5 gives 0, which is refused and replaced by 1.
        double page = roundHalfEven(vbVal(ask("Enter the first page number", f.text())));
        if (!(page >= 1 && page <= 999)) {
            inform("Invalid first page number. Assumed 1.");
            page = 1;
        }
        f.setText(vbPlain(page));
    } else if (field == "txtRenumHorzCenter") {
        position("Enter center page number position", 100);
    } else if (field == "txtRenumHorzLeft") {
        position("Enter left page number position", 4);
    } else if (field == "txtRenumHorzRite") {
        position(
            "Enter right page number position. HS means house style which is 197 for 1-digit numbers, 196 for "
            "2-digit numbers and 195 for 3-digit numbers.",
            196);
    } else {
        // Has no range of its own here; RenumberPage compares the sign with Top or Bottom when the
        // run starts.
        float v = static_cast<float>(vbVal(ask("Enter p4 displacement +nn.nn or -nn.nn)", f.text())));
        f.setText(vbPlain(v, Precision::Single));
    }
}

void RenumPanel::RenumberPage() {
    float displacement = static_cast<float>(vbVal(form_["txtRenumPageDisplacement"].text()));
    bool top = form_["optRenumTop"].value() == 1;
    // Numbers at the top normally move up and those at the bottom down. With Top, -40 brings the
    // question and +40 does not; 0 passes with either. Cancel leaves before anything is read or
    // written.
    if ((top && displacement < 0) || (!top && displacement > 0)) {
        if (!okCancel("Warning. The top/bottom displacement may not be a realistic value.")) return;
    }
    // Comes before reportHead and eachFile, which both work from the names table.
    selection_.readNames();
    PageChoices c;
    c.source = form_["optRenumBegin"].value() == 1      ? PageSource::Counter
               : form_["optRenumPageNone"].value() == 1 ? PageSource::None
                                                        : PageSource::FromFileName;
    c.adjustment = vbVal(form_["txtRenumModified"].text());
    c.center = form_["optRenumCenter"].value() == 1;
    c.centerPosition = static_cast<float>(vbVal(form_["txtRenumHorzCenter"].text()));
    c.leftPosition = static_cast<float>(vbVal(form_["txtRenumHorzLeft"].text()));
    // Stays text, since it may be HS instead of a number.
    c.rightPosition = form_["txtRenumHorzRite"].text();
    c.top = top;
    c.attachLowest = form_["chkStaff1"].value() == 1;
    c.displacement = displacement;
    c.length = static_cast<int>(vbVal(pageNumberLength_));
    c.lengthText = pageNumberLength_;
    const NumberStyle style{static_cast<float>(vbVal(pageNumberFont_)), static_cast<float>(vbVal(pageNumberSize_))};
    // Set once before the loop and handed to updatePage for each file, so a new run starts again
    // from the field.
    pageCounter_ = static_cast<int>(vbVal(form_["txtRenumBeginPage"].text()));
    std::int32_t removed = 0, generated = 0;
    std::vector<std::string> report = reportHead();
    // Gives updatePage its messages and questions as functions, so it needs no dialogs of its own.
    PageHooks hooks{[](const std::string& text) { inform(text); }, okCancel};
    eachFile(
        [&](music::ItemTable& table, const std::string& path, int position) {
            PageOutcome out = updatePage(table, path, position, c, style, pageCounter_, hooks);
            // This comes before eachFile writes the current file, so that file keeps its old
            // contents; the files before it have already been written.
            if (out.endProgram) platform::endProgram();
            removed += out.removed;
            if (out.generated) {
                // Counted per file along with a report line, which lands under the path that
                // eachFile has just added.
                ++generated;
                report.push_back("     page number generated: " + vbPlain(out.pageNumber, Precision::Single));
            }
            return true;
        },
        &report);
    links_.bars.numbersRemoved = removed;
    finishReport(report, {"Total number of page numbers removed . . . " + std::to_string(removed),
                          "Total number of page numbers generated . . " + std::to_string(generated)});
}

// ---- Bar tab

void RenumPanel::wireBarTab() {
    for (const char* o : {"optRenumBarFirst", "optRenumBarEach", "optRenumBarEvery", "optRenumBarNone"})
        form_.on(o, Event::Click, [this] { barOptions(); });
    form_.on("chkRenumBarContour", Event::Click,
             [this] { form_["fraRenumBarContour"].setVisible(form_["chkRenumBarContour"].value() == 1); });
    // Hides the horizontal displacement while numbers are centred. barOptions applies the same
    // rule, and both must agree.
    form_.on("chkBarCM", Event::Click, [this] {
        bool shown = form_["chkBarCM"].value() != 1;
        form_["lblRenumBarHorizontalDispl"].setVisible(shown);
        form_["txtRenumBarHorzDispl"].setVisible(shown);
    });
    for (const char* f : {"txtRenumBarEvery", "txtRenumBarStart", "txtRenumBarHorzDispl", "txtRenumBarVertDispl",
                          "txtBarContourThickness"})
        form_.on(f, Event::Click, [this, f] { barField(f); });
}

// Sets the whole tab from the chosen option, whatever was chosen before. The contour frame needs
// both Every and its tick, and the tick survives a change of option, so the frame returns with
// Every. The horizontal displacement stays hidden after None if CM is ticked.
void RenumPanel::barOptions() {
    bool every = form_["optRenumBarEvery"].value() == 1;
    bool none = form_["optRenumBarNone"].value() == 1;
    bool centre = form_["chkBarCM"].value() == 1;
    form_["chkRenumBarContour"].setEnabled(every);
    form_["fraRenumBarContour"].setVisible(every && form_["chkRenumBarContour"].value() == 1);
    form_["txtRenumBarEvery"].setEnabled(every);
    for (const char* c : {"lblRenumBarStart", "txtRenumBarStart", "lblRenumBarVerticalDispl", "txtRenumBarVertDispl"})
        form_[c].setVisible(!none);
    for (const char* c : {"chkBarCountInvisible", "chkBarCountDashed", "chkBarCM", "chkBarMulti", "chkBarSystemPt1"})
        form_[c].setEnabled(!none);
    for (const char* c : {"lblRenumBarHorizontalDispl", "txtRenumBarHorzDispl"}) form_[c].setVisible(!none && !centre);
}

void RenumPanel::barField(const char* name) {
    forms::Control& f = form_[name];
    const std::string field = name;
    // Unlike the position fields of the Page tab, a value out of range brings a remark but is
    // kept: 25 for the vertical displacement shows the message, and 25 stays in the field.
    auto remarked = [&](const std::string& prompt, double low, double high, const char* remark) {
        std::string answer = ask(prompt, f.text());
        if (field == "txtRenumBarVertDispl" && upperCase(trimBlanks(answer)) == "B") return f.setText("B");
        float v = static_cast<float>(vbVal(answer));
        if (!(v >= low && v <= high)) inform(remark);
        f.setText(shortText(v));
    };
    if (field == "txtRenumBarEvery") {
        double step = roundHalfEven(vbVal(ask("Enter step number", f.text())));
        // The upper limit is the largest 16-bit integer. The test follows the rounding, so 0.5
        // becomes 0 and is replaced by 10.
        if (!(step >= 1 && step <= 32767)) {
            inform("Invalid step number. Assumed 10.");
            step = 10;
        }
        f.setText(vbPlain(step));
    } else if (field == "txtRenumBarStart") {
        std::string answer = ask("Enter starting bar number. Pickup bar is 0.", f.text());
        double start = roundHalfEven(vbVal(answer));
        // Each refusal returns before the field and the shared option are touched, so the old
        // start number stays in force. The limits apply to the rounded number: 999.5 becomes 1000
        // and is discarded.
        if (!isNumericText(answer)) return inform("Non-numeric input discarded.");
        if (start >= 1000) return inform("Input exceeding 999 discarded.");
        if (start < 0) return inform("Negative input discarded.");
        f.setText(vbPlain(start));
        // After the tests the number is between 0 and 999 and fits 16 bits. BarMaintenance does
        // not read the field again, so the option must be set here.
        links_.bars.options.start = static_cast<std::int16_t>(start);
    } else if (field == "txtRenumBarHorzDispl") {
        remarked("Enter horizontal displacement (p15) for bar number.", -10, 10,
                 "This does not seem to be a valid horizontal displacement...");
    } else if (field == "txtRenumBarVertDispl") {
        remarked("Enter vertical displacement (p4) for bar number.\r\nSet to 'B' for between piano staves", 10, 20,
                 "This does not seem to be a valid vertical displacement...");
    } else {
        remarked("Enter circle/box thickness.", -10, 10, "This does not seem to be a valid thicknesst...");
    }
}

// Fills the shared bar options from the tab, then splits: None removes the numbers here, file by
// file, and the other options go on to the bar panel.
void RenumPanel::RenumberBar() {
    bars::BarOptions& o = links_.bars.options;
    auto box = [this](const char* name) { return static_cast<std::int16_t>(form_[name].value() == 1 ? 1 : 0); };
    o.countInvisible = box("chkBarCountInvisible");
    o.countDashed = box("chkBarCountDashed");
    o.afterEnding = box("chkBarAfterEnding");
    o.afterRepeat = box("chkBarAfterRepeat");
    o.afterPageMark = box("chkBarAfterPageMark");
    o.numberGen1 = box("chkBarNumberGen1");
    // 0 means no contour, 1 a circle and 2 a box. The shape options count only when the Contour
    // box is ticked.
    o.contour = form_["chkRenumBarContour"].value() != 1 ? 0 : form_["optBarCircle"].value() == 1 ? 1 : 2;
    o.contourThickness = static_cast<float>(vbVal(form_["txtBarContourThickness"].text()));
    links_.bars.multibarAsPage = form_["chkBarMulti"].value();
    selection_.readNames();
    if (form_["optRenumBarNone"].value() != 1) return BarMaintenance();
    // Font and size of bar numbers from the project options; removeBarNumbers gets them with each
    // table.
    const NumberStyle style{static_cast<float>(vbVal(barNumberFont_)), static_cast<float>(vbVal(barNumberSize_))};
    std::int32_t removed = 0;
    std::vector<std::string> report = reportHead();
    eachFile(
        [&](music::ItemTable& table, const std::string&, int) {
            removed += removeBarNumbers(table, style);
            return true;
        },
        &report);
    links_.bars.numbersRemoved = removed;
    finishReport(report, {"Total number of bar numbers removed . . . " + std::to_string(removed)});
}

// The options the bar-number panel works with, then that panel.
void RenumPanel::BarMaintenance() {
    bars::BarOptions& o = links_.bars.options;
    // 2 stands for Every, 1 for Each and 0 for First. None never gets this far, as RenumberBar
    // deals with it.
    o.option = form_["optRenumBarEvery"].value() == 1 ? 2 : form_["optRenumBarEach"].value() == 1 ? 1 : 0;
    std::string vertical = form_["txtRenumBarVertDispl"].text();
    // The exact comparison works because barField stores the letter as a capital without blanks. B
    // becomes a marker value in place of a displacement.
    o.vertDispl = vertical == "B" ? bars::kBetweenPianoStaves : static_cast<float>(vbVal(vertical));
    o.horzDispl = static_cast<float>(vbVal(form_["txtRenumBarHorzDispl"].text()));
    o.center = static_cast<std::int16_t>(form_["chkBarCM"].value() == 1 ? 1 : 0);
    o.systemPt1 = static_cast<std::int16_t>(form_["chkBarSystemPt1"].value() == 1 ? 1 : 0);
    // If the text doesn't convert to a 16-bit integer, 10 is used, the same step that barField
    // assumes.
    o.every = vbCInt(vbVal(form_["txtRenumBarEvery"].text())).value_or(10);
    forms::showPointer(forms::kPointerHourglass);
    // Lets the hourglass appear before the bar panel is shown.
    forms::doEvents();
    bar_.form().show();
}

// ---- Staff tab

void RenumPanel::RenumberStaff() {
    // Asks no question and keeps no report, so a file that can't be read whole is passed over
    // without a line. run has already set the flag and locked the controls.
    eachFile([](music::ItemTable& table, const std::string&, int) {
        renumberStaves(table);
        return true;
    });
}

// Started from its own button and not through run, so it repeats the guard and the locks: the
// selection and the tab must not change while eachFile goes through the names.
void RenumPanel::RenumberParts() {
    if (running_) return;
    running_ = true;
    forms::ControlsLocked locked(form_, {"cmdRenumSelect", "cmdRenumView", "tabRenum"});
    eachFile([](music::ItemTable& table, const std::string&, int) {
        numberParts(table);
        return true;
    });
    running_ = false;
}

}  // namespace kiv::maintenance
