/*
 * Runs the note-input panel: it loads the input profile into the controls, writes it back as
 * options are clicked, starts the input programs and looks after the current work file. profile_
 * holds the recorded values, while choices() reads the rest from the controls at each write. The
 * flag applying_ stops such writes while load() sets controls itself. tablature() selects between
 * two sets of programs, parameter files and visible frames. The object, theme and check panels are
 * members whose links hide and show this form.
 */
#include "control/companions/input_panel.h"

#include "control/companions/current_work_file.h"
#include "control/companions/extraction_results.h"
#include "control/companions/input_form.h"
#include "control/services/diagnostics_box.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <algorithm>
#include <tuple>

namespace kiv::companions {
namespace {

using forms::Event;
using platform::Icon;

constexpr int kQuestionArrow = 14;  // the mouse pointer of a frame that opens help

using kiv::platform::fatal;
using kiv::platform::inform;

// The clock is read once, so that date and time belong to the same moment even around midnight.
std::string stampText(const char* between) {
    platform::LocalDateTime now = platform::now();
    return dateText(now) + between + timeText(now);
}

// A text for a line of a batch file: no line break or other control character.
std::string oneLine(std::string text) {
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 32; });
    return text;
}

// The files a run of the companions takes from the start folder, its batch and its report.
struct CompanionRun {
    // Copied from the start folder into the SCORE folder before each batch run; a missing one ends
    // the run.
    std::array<const char*, 3> files;
    const char* batch;
    const char* titleLine;
    // Written as the last two lines of the batch, so the second program starts after the first.
    std::array<const char*, 2> commands;
    const char* report;
};
// This title ends in " on " because run() adds the date and time to it; the tablature title is
// used as it stands.
constexpr CompanionRun kStaffRun{{"KIVINPUT.EXE", "KIVINPUT.TXT", "KIVC.EXE"},
                                 "KIVINPUT.BAT",
                                 "rem --- dynamically created batch for KivInput on ",
                                 {"KIVINPUT", "KIVC"},
                                 "KIVC.PRN"};
constexpr CompanionRun kTabRun{{"KIVINTAB.EXE", "KIVINTAB.TXT", "KIVCVTAB.EXE"},
                               "KIVINTAB.BAT",
                               "rem --- dynamically created batch for KivInTab",
                               {"KIVINTAB", "KIVCVTAB"},
                               "KIVCVTAB.PRN"};

// The help topics of the frames; the last two only in staff-notation mode.
constexpr std::pair<const char*, const char*> kFrameTopics[] = {{"fraInputKey", "KivInputKey"},
                                                                {"fraInputLeftBar", "KivInputLeftBar"},
                                                                {"fraInputBarLineStack", "KivInputBarLineStack"},
                                                                {"fraInputCurrent", "KivInputCurrent"},
                                                                {"fraInputTime", "KivInputTime"}};

using Moment = std::tuple<int, int, int, int, int, int>;
// Tuples compare from left to right, year first and second last, so a greater Moment is a later
// one.
Moment moment(const platform::LocalDateTime& t) { return {t.year, t.month, t.day, t.hour, t.minute, t.second}; }

}  // namespace

// The links given to the child panels capture this, so the panel must stay at its address while
// they and the form's handlers live. links_ has to be filled before the children, since their
// links are made from it.
InputPanel::InputPanel(InputLinks links)
    : links_(std::move(links)),
      form_(inputForm()),
      object_(ObjectLinks{
          .shell = links_.shell,
          .profile = profile_,
          .opener = {[this] { form_.hide(); }, [this] { form_.show(); }},
          .selectStack =
              [this](const std::string& code) {
                  // All options are cleared first, so that setting the matching one is a change
                  // and records its value through Click. A code that matches none leaves all four
                  // off.
                  for (const auto& [option, value] : kStackOptions) form_[option].setValue(0);
                  for (const auto& [option, value] : kStackOptions)
                      if (value == upperCase(code)) form_[option].setValue(1);
              },
          .writeProfile = [this] { writeWith(handOver_); },
          .diagnostics =
              [this] {
                  services::DiagnosticsBox(links_.options.musicFolder,
                                           services::inStartFolder(links_.shell, "NAMES.KIV"));
              },
      }),
      thema_(ThemaLinks{links_.shell,
                        links_.control,
                        links_.helpPath,
                        links_.options.musicFolder,
                        {[this] { form_.hide(); }, [this] { form_.show(); }}}),
      clef_(clefCheck(), checkLinks()),
      duration_(durationCheck(), checkLinks()) {
    wire();
}

void InputPanel::wire() {
    form_.on(Event::Load, [this] { load(); });
    // Covers the user closing the window; leave() shows the launcher itself.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.launcher.show);
    });
    form_.on(Event::DblClick, [this] {
        services::DiagnosticsBox(links_.options.musicFolder, services::inStartFolder(links_.shell, "NAMES.KIV"));
    });
    form_.on("cmdInputThema", Event::Click, [this] { thema_.form().show(); });
    form_.on("cmdInputClef", Event::Click, [this] { clef_.form().show(); });
    form_.on("cmdInputDur", Event::Click, [this] { duration_.form().show(); });
    // Gives each option of a table a Click handler that stores the option's value in the named
    // profile field and writes the profile. For example, a click on optInput3f puts "3f" into
    // keysign. The value is captured by copy because the table is a parameter that is gone once
    // this lambda returns.
    auto records = [this](auto options, std::string InputProfile::*member, bool showsTime) {
        for (const auto& [option, value] : options)
            form_.on(option, Event::Click, [this, member, value = value, showsTime] {
                profile_.*member = std::string(value);
                // Only the time options have a text field beside them that must follow the choice.
                if (showsTime) form_["panInputTime"].setText(std::string(value));
                writeInputProfile();
            });
    };
    records(kKeyOptions, &InputProfile::keysign, false);
    records(kTimeOptions, &InputProfile::timesign, true);
    records(kLeftBarOptions, &InputProfile::leftBarType, false);
    records(kStackOptions, &InputProfile::barLineStack, false);
    for (const char* box : {"chkInputSignatures", "chkInputSTM"})
        form_.on(box, Event::Click, [this] { writeInputProfile(); });
    form_.on("panInputClick", Event::Click, [this] { clickDelay(); });
    form_.on("panInputTime", Event::Click, [this] { timeSignature(); });
    form_.on("txtStaffSize", Event::Click, [this] { staffSize(); });
    form_.on("cmdInputObject", Event::Click, [this] {
        // The controls are read once before the object panel opens. Profile writes it asks for use
        // this copy through writeWith, together with the current profile_.
        handOver_ = choices();
        forms::showPointer(forms::kPointerHourglass);
        object_.form().show();
    });
    form_.on("cmdInputHelp", Event::Click,
             [this] { launch::Help(tablature() ? "KivInTab" : "KivInput", links_.shell.osCode); });
    for (const auto& [frame, topic] : kFrameTopics) {
        // These two frames offer help in staff notation only. load() gives them the default
        // pointer in tablature mode, so the pointer and the handler must agree on the same two
        // names.
        bool staffOnly = std::string_view(frame) == "fraInputCurrent" || std::string_view(frame) == "fraInputTime";
        form_.on(frame, Event::Click, [this, topic = topic, staffOnly] {
            if (!(staffOnly && tablature())) launch::Help(topic, links_.shell.osCode);
        });
    }
    form_.on("cmdInputViewProfile", Event::Click, [this] {
        // The viewer link may be empty, in which case the click does nothing.
        if (links_.viewInViewer) links_.viewInViewer(links_.profilePath);
    });
    form_.on("cmdInputRun", Event::Click, [this] { run(); });
    form_.on("cmdInputPage", Event::Click, [this] { page(); });
    form_.on("cmdInputScore", Event::Click, [this] { score(); });
    form_.on("cmdInputViewZ", Event::Click, [this] {
        services::viewFile(links_.shell, scoreFolderFile("Z."));
        score();
    });
    form_.on("cmdTabLines", Event::Click, [this] { tabLines(); });
    form_.on("cmdInputUp", Event::Click, [this] { stepWorkFile(true); });
    form_.on("cmdInputDown", Event::Click, [this] { stepWorkFile(false); });
    form_.on("cmdInputErase", Event::Click, [this] { eraseWorkFile(); });
    form_.on("cmdInputEnd", Event::Click, [this] { leave(); });
}

// Called while the constructor is still setting up members, so it may read only links_; form_ is
// used later, when the lambdas run. CheckLinks holds the options, help path and names table by
// reference, so they must outlive both check panels.
CheckLinks InputPanel::checkLinks() {
    return {links_.shell,
            links_.options,
            links_.helpPath,
            links_.names,
            {[this] { form_.hide(); }, [this] { form_.show(); }},
            links_.viewInViewer};
}

// Joins the two without adding a separator, so scoreFolder must already end with one.
std::string InputPanel::scoreFolderFile(std::string_view name) const {
    return links_.control.scoreFolder + std::string(name);
}

std::string InputPanel::parameterFile() const { return scoreFolderFile(tablature() ? "KIVINTAB.PAR" : "KIVINPUT.PAR"); }

// Sets the controls in a fixed order: fixed states first, then the defaults, the stored profile
// and last the options that follow from it. applying_ is switched between these steps, so moving
// one can change whether the profile file is written.
void InputPanel::load() {
    refreshWorkFile();
    services::openPanel(form_, links_.shell, links_.launcher.hide, kInputHeight);
    for (const char* f : {"fraInputKey", "fraInputTime", "fraInputLeftBar", "fraInputBarLineStack", "fraInputCurrent"})
        form_[f].setMousePointer(kQuestionArrow);

    // The engine box starts off and locked, and becomes available and selected only when a program
    // path is set and the file exists. Version "4" holds unless the project options name another.
    forms::Control& engine = form_["chkScoreEngine"];
    engine.setValue(0);
    engine.setEnabled(false);
    engineVersion_ = "4";
    const std::string& enginePath = links_.control.scoreEngineProgramPath;
    if (!enginePath.empty() && FileExists(enginePath)) {
        engine.setEnabled(true);
        engine.setValue(1);
        auto lines = platform::readLines(links_.projectOptionsPath);
        // The lines are dereferenced right after this, so the code relies on fatal not returning.
        if (!lines)
            fatal("Project options [" + links_.projectOptionsPath +
                  "] could not be opened for input. Hit Enter to abort.");
        const auto entries = settings::parseKeyValueLines(*lines, settings::kProjectOptionsRules);
        if (auto version = settings::lastValue(entries, settings::kProjectOptionsRules, "ScoreEnginePreference"))
            engineVersion_ = *version;
    }
    // Setting a box can raise Click, whose handler writes the profile. Without the flag, the
    // stored profile would be overwritten with defaults before it was read.
    applying_ = true;
    form_["chkInputSignatures"].setValue(1);
    form_["chkInputSTM"].setValue(1);
    form_["cmdInputScore"].setEnabled(FileExists(links_.control.scorePath));
    form_["cmdInputPage"].setEnabled(FileExists(links_.control.pagePath));
    // The defaults must be in place before readProfile, which writes a missing profile file from
    // them.
    profile_.setDefaults();
    if (!tablature()) {
        form_.setCaption("KivInput - Input processor [Staff notation]");
        form_["frmStrings"].setVisible(false);
    } else {
        form_.setCaption("KivInTab - Input processor [Tablature]");
        // The strings frame takes the place of the key frame, which is hidden just below.
        form_["frmStrings"].setTop(form_["fraInputKey"].top());
        form_["frmStrings"].setLeft(form_["fraInputKey"].left());
        for (const char* c : {"fraInputKey", "fraInputLeftBar", "fraInputBarLineStack", "cmdInputObject", "chkInputSTM",
                              "chkInputSignatures"})
            form_[c].setVisible(false);
        form_["fraInputCurrent"].setMousePointer(forms::kPointerDefault);
        form_["fraInputTime"].setMousePointer(forms::kPointerDefault);
        for (const char* c : {"frmStrings", "frmParts", "fraStaffSize", "cmdTabLines"}) form_[c].setVisible(true);
        form_["cmdTabLines"].setEnabled(FileExists(services::inStartFolder(links_.shell, "KIVLITAB.EXE")));
    }
    // The flag is off for readProfile because writeInputProfile does nothing while it is set, and
    // a missing file could not be created. It is on again for apply(), so that selecting options
    // does not rewrite the file once for each control.
    applying_ = false;
    readProfile();
    applying_ = true;
    apply();
    applying_ = false;
}

void InputPanel::readProfile() {
    const std::string& path = links_.profilePath;
    // A missing profile is created first and then read like any other, so both cases follow the
    // same path.
    if (!platform::fileExists(path)) writeInputProfile();
    auto lines = platform::readLines(path);
    if (!lines) fatal("File " + path + " could not be created.");
    ProfileRead read = readInputProfile(*lines, path, profile_);
    for (const std::string& message : read.messages) inform(message);
    // Strings and staff size go straight into their controls, from which choices() takes them
    // again at the next write.
    if (read.strings) form_["optStrings" + std::to_string(*read.strings)].setValue(1);
    if (read.tablatureSize) form_["txtStaffSize"].setText(*read.tablatureSize);
}

// The record into the controls; an option selected here records its value as a click does.
void InputPanel::apply() {
    // Any text other than YES or NO leaves the box as load() set it, which is selected.
    auto box = [this](const char* name, const std::string& read) {
        if (read == "YES")
            form_[name].setValue(1);
        else if (read == "NO")
            form_[name].setValue(0);
    };
    box("chkInputSignatures", profile_.generateSignatures);
    box("chkInputSTM", profile_.stm);

    // A copy is needed, as selecting an option records its value in profile_.keysign. The option
    // values are upper-cased for the comparison, so "3F" finds optInput3f; an empty key finds
    // optInputNone.
    const std::string key = profile_.keysign;
    auto keyOption = std::find_if(kKeyOptions.begin(), kKeyOptions.end(),
                                  [&](const OptionValue& o) { return upperCase(o.second) == key; });
    if (keyOption != kKeyOptions.end())
        selectOption(keyOption->first);
    else
        inform("Key signature unsupported: " + key + "\r\nAssumed none.");

    const std::string time = profile_.timesign;
    auto timeOption =
        std::find_if(kTimeOptions.begin(), kTimeOptions.end(), [&](const OptionValue& o) { return o.second == time; });
    // A signature without an option, such as 5/4, is only shown in the text field and stays in the
    // profile as read.
    if (timeOption != kTimeOptions.end())
        selectOption(timeOption->first);
    else
        form_["panInputTime"].setText(time);

    for (const auto& [option, value] : kLeftBarOptions) form_[option].setValue(0);
    // The first two letters decide: "bracket" gives "BR" and selects the bracket, whose click then
    // records "BRACKET". Other text leaves all three options off.
    const std::string left = upperCase(profile_.leftBarType.substr(0, 2));
    if (left.empty())
        selectOption("optInputLeftBarNone");
    else if (left == "BR")
        selectOption("optInputLeftBarBracket");
    else if (left == "AC")
        selectOption("optInputLeftBarAccolade");

    for (const auto& [option, value] : kStackOptions) form_[option].setValue(0);
    // Taken as a copy before the loop, since a selected option writes to the same profile field.
    const std::string stack = upperCase(profile_.barLineStack);
    for (const auto& [option, value] : kStackOptions)
        if (value == stack) selectOption(option);

    form_["panInputClick"].setText(std::to_string(profile_.clickDelay));
    if (tablature()) {
        int parts = partsOf(profile_);
        // The range is tested because options exist only for one to four parts; any other number
        // leaves them as they are.
        if (parts >= 1 && parts <= 4) form_["optParts" + std::to_string(parts)].setValue(1);
    }
}

// Selects an option and records its value, also when it was selected already.
void InputPanel::selectOption(std::string_view option) {
    // Setting an option that is already selected is no change and would raise no Click, so its
    // value would not be recorded. Raising the event directly closes that gap.
    forms::Control& o = form_[option];
    if (o.value() == 1)
        o.raise(Event::Click);
    else
        o.setValue(1);
}

ProfileChoices InputPanel::choices() {
    ProfileChoices c;
    c.generateSignatures = form_["chkInputSignatures"].value() == 1;
    c.shortenStems = form_["chkInputSTM"].value() == 1;
    // Zero stands for no option selected, here and for the strings below.
    c.parts = 0;
    for (int p = 1; p <= 4; ++p)
        if (form_["optParts" + std::to_string(p)].value() == 1) c.parts = p;
    c.strings = 0;
    for (int s = 4; s <= 6; ++s)
        if (form_["optStrings" + std::to_string(s)].value() == 1) c.strings = s;
    c.tablatureSize = form_["txtStaffSize"].text();
    return c;
}

// The guarded way to write, used by the controls' handlers. The object panel's link calls
// writeWith directly and so does not depend on applying_.
void InputPanel::writeInputProfile() {
    if (!applying_) writeWith(choices());
}

void InputPanel::writeWith(const ProfileChoices& c) {
    const std::string& path = links_.profilePath;
    // The whole file is replaced at each write, with a new date and time, from the recorded
    // profile, the input mode and the choices passed in.
    if (!platform::writeLines(path, inputProfileLines(profile_, links_.inputMode, c, stampText(" "))))
        fatal("Profile [" + path + "] could not be created");
}

void InputPanel::clickDelay() {
    forms::Control& f = form_["panInputClick"];
    // A cancelled box counts as an empty answer.
    std::string answer = platform::inputBox("Click delay", {}, f.text()).value_or("");
    if (!isNumericText(answer)) {
        inform("Invalid input (Non-numeric). Assumed 20000.");
        answer = "20000";
    }
    // Halves round to the even neighbour, so 150.5 becomes 150. The range is tested before the
    // cast, because converting a double outside the int32 range is undefined.
    double v = roundHalfEven(vbVal(answer));
    profile_.clickDelay = v >= INT32_MIN && v <= INT32_MAX ? static_cast<std::int32_t>(v) : 20000;
    f.setText(answer);
    writeInputProfile();
}

void InputPanel::timeSignature() {
    // Cancelling or clearing the box gives 2/2 without a message.
    std::string answer = platform::inputBox("Time signature", {}, "2/2").value_or("");
    std::string time = answer.empty() ? "2/2" : answer;
    auto slash = time.find('/');
    // Stays null while the answer is acceptable; the first test that fails supplies the message.
    // "4" lacks the slash, and "3/x" fails on its lower value.
    const char* refusal = nullptr;
    if (slash == std::string::npos)
        refusal = "Invalid input (missing slash). Assumed 2/2.";
    else if (!isNumericText(time.substr(0, slash)))
        refusal = "Invalid input (non-numeric upper value). Assumed 2/2.";
    else if (!isNumericText(time.substr(slash + 1)))
        refusal = "Invalid input (non-numeric lower value). Assumed 2/2.";
    if (refusal) {
        inform(refusal);
        time = "2/2";
    }
    profile_.timesign = time;
    form_["panInputTime"].setText(time);
    // Clears all options before looking for a match: "3/4" selects optInput3t4, while 2/2 has no
    // option and leaves them all off.
    for (const auto& [option, value] : kTimeOptions) form_[option].setValue(0);
    for (const auto& [option, value] : kTimeOptions)
        if (value == time) selectOption(option);
    // Needed for signatures without an option, where no Click handler has written the profile.
    writeInputProfile();
}

// Changes only the text field; the size reaches the profile file at the next write, through
// choices(). Text that is not numeric and sizes below 0.1, such as 0.05, are replaced by 1.0.
void InputPanel::staffSize() {
    forms::Control& f = form_["txtStaffSize"];
    std::string answer = platform::inputBox("Tablature staff size", {}, f.text()).value_or("");
    f.setText(answer);
    if (!isNumericText(answer)) {
        inform("Not numeric. Assumed 1.0");
        f.setText("1.0");
    } else if (vbVal(answer) < 0.1) {
        inform("Size less than 0.1 not allowed. Assumed 1.0");
        f.setText("1.0");
    }
}

void InputPanel::run() {
    const std::string& start = links_.shell.startFolder;
    const std::string& os = links_.shell.osCode;
    // Staff notation on any input platform but "D" uses a single program and needs neither copies
    // nor a batch. The panel is hidden meanwhile, and the work file is read again afterwards as it
    // may have changed.
    if (!tablature() && links_.inputPlatform != "D") {
        form_.hide();
        launch::ShellAndWait("KIVINPUTW.EXE", os);
        form_.show();
        refreshWorkFile();
        return;
    }
    const CompanionRun& r = tablature() ? kTabRun : kStaffRun;
    // The batch names its programs without a path and runs with the SCORE folder current, so they
    // must stand there. All files are checked and copied before the batch is written.
    for (const char* name : r.files) {
        std::string from = services::inStartFolder(links_.shell, name);
        if (!FileExists(from)) fatal("Installation problem with " + std::string(name) + ".");
        if (!platform::copyFile(from, scoreFolderFile(name))) fatal("Copy of " + std::string(name) + " failed.");
    }
    std::string title = r.titleLine;
    if (!tablature()) title += stampText(" - ");
    // The batch has two remark lines and then two commands. The current folder goes through
    // oneLine because a line break in it would begin a new batch line, to be run as a command.
    std::vector<std::string> batch{title,
                                   "rem --- " + stampText(" ") + " Current dir=" + oneLine(platform::currentFolder()),
                                   r.commands[0], r.commands[1]};
    if (!platform::writeLines(scoreFolderFile(r.batch), batch)) fatal(std::string(r.batch) + " could not be created.");
    // Written before the batch starts, so that the file agrees with the controls while the
    // programs run.
    writeInputProfile();
    // The batch runs by its full path: a program is never looked up in a data folder.
    platform::setCurrentFolder(links_.control.scoreFolder);
    launch::ShellAndWait(scoreFolderFile(r.batch), os);
    // The start folder is made current again before KIVSCORE.EXE, named without a path, is
    // started.
    platform::setCurrentFolder(start);
    if (form_["chkInputCallScore"].value() == 1) {
        if (!tablature()) {
            form_.hide();
            // The engine is an option in staff notation only. Version 3 is told to resume
            // C:\SCORE\Z, any other version C:\SCOR4\Z.
            if (form_["chkScoreEngine"].value() == 1)
                launch::RunScoreEngine(engineVersion_,
                                       vbVal(engineVersion_) == 3 ? "RES C:\\SCORE\\Z" : "RES C:\\SCOR4\\Z",
                                       links_.control.scoreEngineProgramPath);
            else
                launch::ShellAndWait("KIVSCORE.EXE .,,FORCEDOSVERSION=YES", os);
            form_.show();
        } else {
            launch::ShellAndWait("KIVSCORE.EXE .,,", os);
        }
    }
    // The second program may leave no report, in which case nothing is shown.
    if (FileExists(scoreFolderFile(r.report))) services::viewFile(links_.shell, scoreFolderFile(r.report));
    refreshWorkFile();
}

// PAGE in the SCORE folder; then SCORE on the first file (by name) that PAGE changed.
void InputPanel::page() {
    // Taken before PAGE starts, as the mark against which the files' times are compared
    // afterwards.
    const Moment started = moment(platform::now());
    platform::setCurrentFolder(links_.control.scoreFolder);
    launch::ShellAndWait(links_.control.pagePath, links_.shell.osCode);
    platform::setCurrentFolder(links_.shell.startFolder);
    // Without the wish to call SCORE, there is no need to look for changed files.
    if (form_["chkInputCallScore"].value() != 1) return;
    std::vector<std::string> changed;
    for (const platform::FolderEntry& e : platform::listFolder(links_.control.scoreFolder)) {
        // Folders, BARS.TMP and names containing KIVCOORD.TXT are passed over, so that they are
        // never handed to KIVSCORE.
        if (e.isFolder || e.name == "BARS.TMP" || e.name.find("KIVCOORD.TXT") != std::string::npos) continue;
        if (moment(platform::localDateTime(e.modified)) > started) changed.push_back(e.name);
    }
    if (changed.empty()) return;
    // Sorting makes the choice independent of the listing order: if B02.MUS and A01.MUS both
    // changed, A01.MUS is opened.
    std::sort(changed.begin(), changed.end());
    // KIVSCORE takes its arguments separated by commas, so a name with a comma would be read as
    // two.
    if (!fitsCommandText(changed.front())) return refusePathInCommand(changed.front());
    launch::ShellAndWait("KIVSCORE.EXE " + changed.front() + ",,", links_.shell.osCode);
}

void InputPanel::score() { launch::ShellAndWait("KIVSCORE.EXE .,,", links_.shell.osCode); }

void InputPanel::tabLines() {
    int strings = choices().strings;
    const std::string shown = form_["panInputCurrent"].text();
    // The shown name comes from the parameter file, so it is checked before it becomes part of a
    // path and a command line.
    if (!plainWorkFileName(shown))
        return inform("The work file name " + shown + " is not a plain file name of the SCORE folder.");
    const std::string file = scoreFolderFile(shown) + ".mus";
    // A plain name may still hold a comma, and so may the folder, so the whole path is tested as
    // well.
    if (!fitsCommandText(file)) return refusePathInCommand(file);
    // The panel is hidden only while KIVLITAB runs and is back before KIVSCORE opens the same
    // file.
    form_.hide();
    launch::ShellAndWait(
        services::inStartFolder(links_.shell, "KIVLITAB.EXE") + " STRINGS=" + std::to_string(strings) + ",FILE=" + file,
        links_.shell.osCode);
    form_.show();
    launch::ShellAndWait("KIVSCORE.EXE " + file + ",,", links_.shell.osCode);
}

void InputPanel::refreshWorkFile() {
    forms::Control& field = form_["panInputCurrent"];
    // Cleared first, so that a missing or empty parameter file leaves no old name behind. An empty
    // name is not plain, which also disables Erase.
    field.setText("");
    auto lines = platform::readLines(parameterFile());
    if (lines && !lines->empty()) field.setText(shownWorkFile(lines->front()));
    const std::string shown = field.text();
    form_["cmdInputErase"].setEnabled(plainWorkFileName(shown) && FileExists(scoreFolderFile(shown) + ".KIV"));
    form_["cmdInputViewZ"].setEnabled(FileExists(scoreFolderFile("Z.")));
}

void InputPanel::stepWorkFile(bool up) {
    auto lines = platform::readLines(parameterFile());
    // With no first line there is no name to step, and the file is left alone.
    if (!lines || lines->empty()) return;
    // Steps the lines as read from the file and not the shown text, which is trimmed and
    // upper-cased and lacks the other lines.
    platform::writeLines(parameterFile(), steppedParameterLines(*lines, up));
    refreshWorkFile();
}

void InputPanel::eraseWorkFile() {
    // The name is read again from the file, so the question concerns the present work file even if
    // the panel shows an older one.
    auto lines = platform::readLines(parameterFile());
    if (lines && !lines->empty()) {
        const std::string shown = shownWorkFile(lines->front());
        const std::string path = scoreFolderFile(shown) + ".KIV";
        // Tested before the path is used, so that a name leading out of the SCORE folder cannot
        // select a file to erase.
        if (!plainWorkFileName(shown)) {
            inform("The work file name " + shown + " is not a plain file name of the SCORE folder.");
        } else if (platform::fileReadable(path)) {
            if (platform::msgBox("Erase file " + path + " ?", Icon::Exclamation, platform::Buttons::OKCancel) ==
                platform::Answer::OK)
                platform::removeFile(path);
        } else {
            inform("File " + path + " does not exist...");
        }
    }
    // Runs after every outcome, including a refusal, so the name and the buttons match the files
    // again.
    refreshWorkFile();
}

void InputPanel::leave() {
    // The strings and parts options and the staff size have no handler that writes the profile, so
    // this last write saves changes made to them. It must come before the unload, since choices()
    // reads the controls.
    writeInputProfile();
    form_.unload();
    services::call(links_.launcher.show);
}

}  // namespace kiv::companions
