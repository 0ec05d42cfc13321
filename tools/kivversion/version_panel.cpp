/*
 * Runs the version checker's panel. On load it fills the module table, scans the installation
 * against it and keeps the newer modules for the lists that appear under the mouse; Run turns the
 * same table into a report file shown in Notepad. The developer buttons work from the control file
 * instead, which they read anew each time, to generate table rows or to set the file times that
 * stand in for versions. Load must come first, because the other handlers use the platform code,
 * regional settings, table and newer list it stores.
 */
#include "version_panel.h"

#include "control_file.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/platform_code/os_code.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/tools/tool_panel.h"
#include "platform/clock.h"
#include "platform/desktop_services.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folder_names.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/regional.h"

#include <ctime>

namespace kivversion {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

constexpr int kPanelHeight = 6660;  // twips, outer
constexpr int kClientWidth = 8580;
using kiv::forms::kLightCyan;
using kiv::forms::kPaleYellow;
using kiv::forms::kWhite;
constexpr const char* kNewerHint = "To move the mouse pointer to the tables, keep the left button down.";
// These are shown and hidden together. The hint box txtMouseMove is left out because it also
// depends on how many modules there are.
const char* const kNewerControls[] = {"List1", "List2", "List3", "Label8", "Label6", "Label7"};

// Must not return: the callers use the lines they read straight after this call, without a further
// test.
[[noreturn]] void controlFileFailed() { platform::fatal("Failed to open control file for input"); }

// The form is built with the bare "KivVersion - "; load puts this text in its place, and both
// listings later take their caption from the form.
std::string caption() { return "KivVersion - " + kiv::versionText(kiv::thisProgramVersion()); }

// The last line gets its line end too, and no lines give an empty text.
std::string fileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

// ViewFile: Notepad with the quoted path, waited for.
void viewFile(std::string_view path, std::string_view osCode) {
    // The quotes keep a path with blanks in it one argument.
    std::string command{"notepad.exe \""};
    command += path;
    command += '"';
    // Since this waits for Notepad, a caller may remove the file afterwards, or read what the user
    // has just changed in it.
    kiv::launch::ShellAndWait(command, osCode, kiv::launch::kToolShell);
}

// Takes local time, as a clock on the wall shows it, and leaves the seconds at 0. The tm fields
// count years from 1900 and months from 0, so February 2003 is stored as 103 and 1.
std::time_t epochOf(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether summer time holds on that day; a fixed 0 or 1
    // could shift the result by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

// Each small helper takes a control by value and returns it changed, so they can be nested around
// c in one expression. What is wrapped in hidden stays out of sight until load, setVers,
// readOfiles or the mouse brings it up.
forms::FormDef versionForm() {
    auto c = [](Kind kind, const char* name, const char* text, int l, int t, int w, int h) {
        // clang-format off
        return forms::ControlDef{.kind = kind, .name = name, .caption = text, .left = l, .top = t, .width = w,
                                 .height = h};
        // clang-format on
    };
    auto hidden = [](forms::ControlDef d) {
        d.visible = false;
        return d;
    };
    // A control put in a frame is placed relative to that frame: cmdEditDB at 120, 240 belongs to
    // the corner of frmDeveloper, not to that of the form.
    auto in = [](forms::ControlDef d, const char* container) {
        d.container = container;
        return d;
    };
    auto tip = [](forms::ControlDef d, const char* text) {
        d.toolTip = text;
        return d;
    };
    auto colour = [](forms::ControlDef d, int rgb) {
        d.backColor = rgb;
        return d;
    };
    // clang-format off
    forms::FormDef def{
        .name = "frmKivVersion",
        .caption = "KivVersion - ",
        .border = forms::Border::FixedDialog,
        .controls = {
            c(Kind::Label, "Label1",
              "This KIV utility tells you which KIV modules in your installation have been superseded. Make sure "
              "you have the most recent version of KivVersion and you always know that your system is up to date.",
              120, 120, 8415, 615),
            c(Kind::Label, "Label2",
              "Press Run to write the report KIVVERSION.TXT, which lists the modules that are newer, missing or "
              "superseded, with suggestions for your installation.",
              120, 600, 8415, 615),
            c(Kind::Label, "Label3", "It also checks whether all KIV modules are present.", 120, 1080, 6015, 375),
            hidden(tip(c(Kind::Frame, "frmErrorText", "Error notification", 600, 1440, 7335, 975),
                       kNewerHint)),
            in(c(Kind::Label, "lblErrorText", "[...]", 240, 240, 6975, 195), "frmErrorText"),
            in(c(Kind::Label, "Label4", "This KivVersion must hence be out of date.", 240, 480, 5655, 195),
               "frmErrorText"),
            in(c(Kind::Label, "Label5", "Make sure to have downloaded the most recent KivVersion.", 240, 720, 5535,
                 195),
               "frmErrorText"),
            in(c(Kind::Label, "lblComment", "?", 6960, 600, 255, 255), "frmErrorText"),
            hidden(c(Kind::TextBox, "txtMouseMove", kNewerHint, 600, 2460, 7335, 285)),
            hidden(c(Kind::Label, "Label8", "Module", 600, 2760, 2295, 255)),
            hidden(c(Kind::Label, "Label6", "Installed is", 2880, 2760, 2535, 195)),
            hidden(c(Kind::Label, "Label7", "KivVersion has", 5400, 2760, 2535, 195)),
            hidden(c(Kind::ListBox, "List1", "", 600, 3000, 2295, 2010)),
            hidden(c(Kind::ListBox, "List2", "", 2880, 3000, 2530, 2010)),
            hidden(c(Kind::ListBox, "List3", "", 5400, 3000, 2530, 2010)),
            hidden(colour(tip(c(Kind::ListBox, "List4", "", 600, 5160, 735, 255), "Select a name to assign a level."),
                          kWhite)),
            hidden(colour(c(Kind::ListBox, "List5", "", 1440, 5160, 735, 255), kPaleYellow)),
            hidden(c(Kind::Label, "lblModel", "0.0.         .", 3600, 5200, 1575, 285)),
            hidden(colour(c(Kind::TextBox, "txtHH", "7", 3960, 5160, 495, 285), kLightCyan)),
            hidden(colour(c(Kind::TextBox, "txtMM", "1", 4560, 5160, 495, 285), kLightCyan)),
            c(Kind::Label, "lblHelp", "First set blue fields, then click name in white table.", 120, 6480, 3975, 255),
            hidden(c(Kind::Label, "Label9", "[Total ...]", 120, 5520, 3255, 255)),
            hidden(tip(c(Kind::Frame, "frmDeveloper", "Developer only", 5280, 5040, 1815, 1215),
                       "Click to make invisible.")),
            in(tip(c(Kind::Button, "cmdEditDB", "Edit control db", 120, 240, 1575, 375),
                   "After update, the code will be generated which is to be included  into 'formatDataBase'. It is "
                   "in the clipboard."),
               "frmDeveloper"),
            in(tip(c(Kind::Button, "cmdSetVers", "SetVers", 120, 720, 735, 375),
                   "Set the version of program files that carry no version resource."),
               "frmDeveloper"),
            in(c(Kind::Button, "cmdViewDB", "View db", 960, 720, 735, 375), "frmDeveloper"),
            c(Kind::CheckBox, "chkUpToDate", "List modules which are up to date", 120, 6000, 3015, 195),
            tip(c(Kind::CheckBox, "chkEraseReport", "Erase report", 3480, 6000, 1695, 195),
                "Report file is KIVVERSION.TXT  "),
            c(Kind::Button, "cmdRun", "Run", 7200, 5280, 1215, 375),
            c(Kind::Button, "cmdReturn", "Return", 7200, 5760, 1215, 375),
        },
    };
    // clang-format on
    def.clientWidth = kClientWidth;
    // The panel's height is given with its border and title, the width without, so just the height
    // is reduced here. The border style must already be set in def, which is handed over for the
    // reckoning.
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}

// Binds the events to the methods; the table and lists are filled when Load comes.
VersionPanel::VersionPanel() : form_(versionForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on("cmdRun", Event::Click, [this] { runReport(); });
    form_.on("cmdReturn", Event::Click, [] { platform::endProgram(); });
    // The question mark in the error frame calls up the lists, and a move over the bare form takes
    // them away again. That is why the hint tells the user to hold the left button down on the way
    // to the tables.
    form_.on("lblComment", Event::MouseMove, [this] { showNewerLists(true); });
    form_.on(Event::MouseMove, [this] { showNewerLists(false); });
    form_.on("frmDeveloper", Event::Click, [this] { form_["frmDeveloper"].setVisible(false); });
    form_.on("cmdViewDB", Event::Click, [this] { viewDb(); });
    form_.on("cmdEditDB", Event::Click, [this] { editControlDb(); });
    form_.on("cmdSetVers", Event::Click, [this] { setVers(); });
    form_.on("List4", Event::MouseUp, [this] { setFileTimeVersion(); });
    // The name is captured as a pointer by value. It points to a string literal, so it stays valid
    // after the loop, for as long as the handler lives.
    for (const char* list : {"List1", "List2", "List3"})
        form_.on(list, Event::Scroll, [this, list] { syncTop({"List1", "List2", "List3"}, list); });
    for (const char* list : {"List4", "List5"})
        form_.on(list, Event::Scroll, [this, list] { syncTop({"List4", "List5"}, list); });
}

void VersionPanel::run() {
    form_.show();
    forms::run();
}

// The steps build on each other: the settings and the folder reading feed the scan, the scan works
// on the rows that formatDataBase has put in, and the newer modules are taken from the finished
// table.
void VersionPanel::load() {
    // The program folder's files are looked at several times each (found, then read): found once.
    platform::KeepFoundNames keepFound;
    // WIN.INI's keys of the start ([KIV]'s, then [intl]'s for the clock and the file
    // times) are read back to back with no write between: one reading serves them.
    const platform::ProfileReading winIni;
    // The code is kept because each later start of Notepad needs it.
    osCode_ = kiv::tools::fitFormToPlatform(form_, kPanelHeight, winIni);
    forms::showPointer(forms::kPointerDefault);
    form_.setCaption(caption());
    // The marker is looked for in the reading of the folder that the scan starts from.
    FolderReading folder;
    folder.read();
    // With a folder path at hand the marker is looked up among the names already read; without one
    // it is looked for on disk.
    form_["frmDeveloper"].setVisible(folder.path.empty() ? kiv::FileExists(kiv::tools::kDeveloperMarker)
                                                         : folder.names->readable(kiv::tools::kDeveloperMarker));
    // Built on the same WIN.INI reading as the fitting above. The settings are kept in intl_ for
    // the developer buttons, while the format taken from this section serves the scan.
    const platform::IntlSection intl(winIni);
    intl_ = readIntlSettings(intl);
    table_.clear();
    formatDataBase(table_);
    scanInstallation(
        table_, intl_, [](const std::string& m) { platform::msgBox(m, platform::kOKOnly); }, folder, intl.format());
    sortFilenames(table_);
    for (const char* list : {"List1", "List2", "List3"}) form_[list].clear();
    form_["lblComment"].setToolTip("");
    // Kept in a member, as the report and the mouse handler need it after loading.
    newer_ = newerModules(table_);
    // Each module adds one row to all three lists, so equal row numbers mean the same module;
    // syncTop relies on this.
    for (const auto& n : newer_) {
        form_["List1"].addItem(n.name);
        form_["List2"].addItem(n.installedVersion);
        form_["List3"].addItem(n.currentVersion);
    }
    // Without newer modules the error frame stays hidden, and with it the question mark inside
    // that calls up the lists.
    if (!newer_.empty()) {
        form_["lblErrorText"].setCaption(newerNotification(newer_.size()));
        form_["frmErrorText"].setVisible(true);
    }
}

void VersionPanel::showNewerLists(bool on) {
    for (const char* name : kNewerControls) form_[name].setVisible(on);
    // 8 modules leave the hint hidden, 9 bring it up.
    form_["txtMouseMove"].setVisible(on && newer_.size() > 8);
}

// Keeps lists side by side on the same rows by giving the others the first visible row of the one
// that scrolled.
void VersionPanel::syncTop(std::initializer_list<const char*> lists, const char* from) {
    int top = form_[from].topIndex();
    // Compared as text and not as pointers, since equal literals in different places need not
    // share an address. The list that scrolled is skipped.
    for (const char* list : lists)
        if (std::string_view(list) != from) form_[list].setTopIndex(top);
}

// Gathers what the report needs, writes the lines to the report file and shows it. The lines are
// made before this returns, so the input may point at the panel's own table and list.
void VersionPanel::runReport() {
    // The report gets the first two characters of a platform code probed now, under its own rules;
    // osCode_ from loading is used just to start Notepad.
    std::string os = kiv::oscode::probeOs(kiv::platform::hostIdentity(), kiv::oscode::registryProductType,
                                          kiv::oscode::kProbeOsRules)
                         .platform.substr(0, 2);
    ReportInput input{.caption = form_.caption(),
                      .now = platform::now(),
                      .table = &table_,
                      .newer = &newer_,
                      .listUpToDate = form_["chkUpToDate"].value() == 1,
                      .osCode = os,
                      .exists = [](const std::string& name) { return kiv::FileExists(name); },
                      .foundACCS = []() -> std::optional<bool> {
                          // Three outcomes are kept apart: no value when the options cannot be
                          // had, otherwise true or false for whether the file they name exists.
                          auto accs = getGlobalOptions("KIVPROJ.PRO");
                          if (!accs) return std::nullopt;
                          return kiv::FileExists(*accs);
                      },
                      .fileDateTime = [](const std::string& name) { return platform::fileRegionalDateTimeText(name); }};
    ReportLines report = versionReportLines(input);
    // Written before the abort is looked at, so the lines gathered up to that point are on disk
    // when the program ends.
    if (!platform::replaceFile(kReportName, fileText(report.lines))) {
        platform::inform("Could not create output file.");
        return;
    }
    if (report.aborted) {
        platform::fatal("Project options [KIVPROJ.PRO] could not be opened for input. Hit Enter to abort");
    }
    viewFile(kReportName, osCode_);
    // Possible here because viewFile has waited for Notepad; the file stays unless the box is
    // ticked.
    if (form_["chkEraseReport"].value() == 1) platform::removeFile(kReportName);
}

// Uses the report's file name, so it replaces a report left from an earlier run, and removes the
// file once Notepad is closed, whatever the erase box says.
void VersionPanel::viewDb() {
    if (!platform::replaceFile(kReportName, fileText(tableListingLines(form_.caption(), table_)))) {
        platform::inform("Could not create output file.");
        return;
    }
    viewFile(kReportName, osCode_);
    platform::removeFile(kReportName);
}

// Lets the user edit the control file first, then reads the saved result and turns each accepted
// line into a push line for formatDataBase. The lines go to the clipboard and the program ends.
void VersionPanel::editControlDb() {
    viewFile(kControlFile, osCode_);
    auto lines = readControlFile(kControlFile);
    if (!lines) controlFileFailed();
    std::string generated;
    for (const auto& line : *lines) {
        // Only files of the program folder: a name with a folder in it is refused like a missing one.
        if (!isBareFileName(line.name) || !kiv::FileExists(line.name)) {
            platform::inform("Error in KIVVERSIONCONTROL.TXT: File does not exist\r\n" + line.name);
            continue;
        }
        // A wrong category gives up the whole run: nothing reaches the clipboard and the panel
        // stays open. A missing file, in contrast, just loses its own row.
        if (line.category != "V" && line.category != "O") {
            platform::inform("Error in KIVVERSIONCONTROL.TXT: the category of " + line.name + " is neither V nor O.");
            return;
        }
        std::string version =
            line.category == "O"
                ? fileTimeVersion(line.name, intl_)
                : readVersionResource(line.name, [](const std::string& m) { platform::msgBox(m, platform::kOKOnly); });
        generated += "    push(\"" + moduleRowText(line.name, line.category, version) + "\")\r\n";
    }
    platform::setClipboardText(generated);
    platform::endProgram();
}

// Turns the panel into the time setter: the lists are filled, moved to the height of the error
// frame, and the frame is hidden to make room.
void VersionPanel::setVers() {
    readOfiles();
    auto& list4 = form_["List4"];
    auto& list5 = form_["List5"];
    int top = form_["frmErrorText"].top();
    int listWidth = form_["List1"].width();
    list4.move(120, top, listWidth, 4000);
    // List5 begins where List4 ends: with the designed width of 2295 both meet at 2415.
    list5.move(listWidth + 120, top, 1200, 4000);
    auto& model = form_["lblModel"];
    model.setTop(1760);
    model.setLeft(4600);
    form_["txtHH"].setTop(1700);
    // The fields are placed from the label's left edge so that they fall into the gaps of its
    // "0.0. ." pattern: from 4600 the hour comes to 4960 and the minute to 5540. Moving the label
    // alone would break the picture.
    form_["txtHH"].setLeft(model.left() + 360);
    form_["txtMM"].setTop(1700);
    form_["txtMM"].setLeft(model.left() + 940);
    form_["lblHelp"].setTop(form_["txtMM"].top() + 300);
    form_["lblHelp"].setLeft(form_["txtHH"].left());
    for (const char* name : {"List4", "List5", "txtHH", "txtMM", "lblModel"}) form_[name].setVisible(true);
    form_["frmErrorText"].setVisible(false);
}

// Fills both lists from the control file. It runs again after each change of a file time, so that
// the versions shown are those now on disk.
void VersionPanel::readOfiles() {
    auto lines = readControlFile(kControlFile);
    if (!lines) controlFileFailed();
    form_["List4"].clear();
    form_["List5"].clear();
    int count = 0;
    for (const auto& line : *lines) {
        // Tested before the category, so a missing V file is reported here too, although it would
        // not be listed.
        if (!isBareFileName(line.name) || !kiv::FileExists(line.name)) {
            platform::inform("Error in KIVVERSIONCONTROL.TXT: File does not exist\r\n" + line.name);
            continue;
        }
        if (line.category != "O") continue;
        // Name and version are added as a pair, keeping both lists on the same rows for syncTop.
        form_["List4"].addItem(line.name);
        form_["List5"].addItem(fileTimeVersion(line.name, intl_));
        ++count;
    }
    form_["Label9"].setCaption("Total program and library files without version resource " + std::to_string(count));
    form_["Label9"].setVisible(true);
}

void VersionPanel::setFileTimeVersion() {
    auto& list = form_["List4"];
    // A negative index means that no row is selected.
    if (list.listIndex() < 0) return;
    std::string name = list.list(list.listIndex());
    std::string shortName = kiv::ShortPath(name);
    if (shortName.size() != name.size()) name = shortName;
    std::string hh = form_["txtHH"].text(), mm = form_["txtMM"].text();
    if (!kiv::IsDigits(hh) || !kiv::IsDigits(mm)) return;
    // At most six digits are converted, which keeps stoi within an int: 1234567890 becomes 123456
    // and is refused by the range test. An empty text counts as 0.
    int hour = hh.empty() ? 0 : std::stoi(hh.substr(0, 6));
    int minute = mm.empty() ? 0 : std::stoi(mm.substr(0, 6));
    // Hours from 1 to 23 and minutes from 0 to 59 pass the two tests; 0 is refused for the hour
    // alone.
    if (hour == 0) {
        platform::inform("Cannot set version 0.0 or 0.n");
        return;
    }
    if (hour > 23 || minute > 59) {
        platform::inform("Cannot set version higher than 23.59");
        return;
    }
    // The date is today's because the version does not show it; just the time of day counts.
    platform::LocalDateTime today = platform::now();
    platform::setModifiedTime(name, epochOf(today.year, today.month, today.day, hour, minute));
    readOfiles();
}

}  // namespace kivversion
