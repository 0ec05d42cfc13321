// The panel's field editors and Return: an answer is checked before it goes
// into its field; Return writes KIVPROJ.PRO from what the panel shows and
// reads it back into the shared option values.
#include "option_checks.h"
#include "options_panel.h"

#include "common/date_time_text.h"
#include "common/score_files/library_check.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/message.h"

#include <array>

namespace kiv::services {
namespace {

using forms::Event;

// Picks both the rule in checked() and the message in refused(), so a new kind needs a case in
// each. The three size kinds go to different validators but share one message.
enum class Check { None, FontNumber, TextPrefix, Size, SizeWithMark, LyricsSize, PageLength, Suffix };

// One row per editable field: the control's name, which is also its lookup key on the form, the
// text of the input box, and the rule for the answer. The views point at string literals or
// constants, so they stay valid for the whole run.
struct FieldEditor {
    std::string_view field;
    std::string_view prompt;
    Check check;
};

constexpr std::string_view kBarSizePrompt =
    "Bar number size (Code10, Par6. Value between 0 and 10)\r\nThe 200 mark will be added.";

// The handlers refer to rows by index, and the row order has no bearing on the order of the
// written file. The size is fixed at 17: an extra row fails to compile, while a missing one leaves
// an empty row that wireEditors would still wire under an empty field name. The lyrics font and
// the initial folder have no row because they are chosen from a list and a folder picker instead.
constexpr std::array<FieldEditor, 17> kEditors{{
    {"txtProjectName", "Project name", Check::None},
    {"txtPlateText", "Plate number", Check::None},
    {"txtPageFont", "Page number font (Code10, Par7)", Check::FontNumber},
    {"txtBarFont", "Bar number font (Code10, Par7)", Check::FontNumber},
    {"txtFingerFontLH", "Finger font Left Hand (Code10, Par7)", Check::FontNumber},
    {"txtRehearsalFont", "Rehearsal font (Text prefix)", Check::TextPrefix},
    {"txtPlateFont", "Plate number font (Text prefix)", Check::TextPrefix},
    {"txtFingerFontRH", "Finger font Right Hand (Text prefix)", Check::TextPrefix},
    {"txtRehearsalSize", "Rehearsal size (Code10, Par6. Value between 0 and 10)", Check::Size},
    {"txtPlateSize", "Plate number size (Code10, Par6. Value between 0 and 10)", Check::Size},
    {"txtFingerSizeLH", "Finger size Left Hand (Code10, Par6. Value between 0 and 10)", Check::Size},
    {"txtFingerSizeRH", "Finger size Right Hand (Code10, Par6. Value between 0 and 10)", Check::Size},
    {"txtPageSize", "Page number size (Code10, Par6. Value between 0 and 10). 200 will be added to this value.",
     Check::SizeWithMark},
    {"txtBarSize", kBarSizePrompt, Check::SizeWithMark},
    {"txtLyricsSize", "Lyrics size (Code16, Par6 or -PointSize)", Check::LyricsSize},
    {"txtPageLength", "Number of digits in filename (1-7).", Check::PageLength},
    {"txtPreferredSuffix", "Preferred suffix such as MUS or PAG", Check::Suffix},
}};

// Gives back the text to show and whether the answer passed. A refused answer can still carry
// usable text: "200" as a font number comes back not accepted with "0", and editField puts that in
// the field.
Checked checked(Check check, const std::string& answer) {
    switch (check) {
        case Check::None: return {true, answer};
        case Check::FontNumber: return ValidateFontNumber(answer);
        case Check::TextPrefix: return ValidateTextPrefix(answer);
        case Check::Size: return ValidateSizeValue(answer);
        case Check::SizeWithMark: return sizeWithMark(answer);
        case Check::LyricsSize: return lyricsSize(answer);
        case Check::PageLength: return pageNumberLength(answer);
        case Check::Suffix: return preferredSuffix(answer);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {true, answer};
}

// Only tells the user. The value a message calls assumed is already in the text that checked()
// returned, so the wording here and the fallback there have to agree.
void refused(Check check) {
    switch (check) {
        case Check::FontNumber: platform::msgBox("Value not 00-99, 100-199, 1000-1099, 1100-1199. Assumed 0."); return;
        case Check::TextPrefix: platform::msgBox("Value not 00-99. Assumed _00."); return;
        case Check::Size:
        case Check::SizeWithMark:
        case Check::LyricsSize: platform::msgBox("Value not numeric or out of range. Assumed 1."); return;
        case Check::PageLength:
            platform::msgBox("Invalid number of digits specified. Assumed 2.", platform::Icon::Information);
            return;
        case Check::Suffix:
            platform::msgBox("Invalid character in suffix. Only letters and digits are allowed.");
            return;
        // checked() accepts each answer of this kind, so there is nothing to say; the case keeps
        // the switch complete.
        case Check::None: return;
    }
}

std::string trueFalse(bool on) { return on ? "True" : "False"; }

}  // namespace

// The lambdas keep this and a copy of the row index, so the panel must outlive the handlers on its
// form.
void GlobalOptionsPanel::wireEditors() {
    for (std::size_t i = 0; i < kEditors.size(); ++i)
        form_.on(kEditors[i].field, Event::Click, [this, i] { editField(i); });
    form_.on("cmdGlobalOptionsReturn", Event::Click, [this] { saveAndReturn(); });
}

// A cancelled box leaves the field (and the shared value) as it was.
void GlobalOptionsPanel::editField(std::size_t editor) {
    const FieldEditor& e = kEditors[editor];
    forms::Control& field = form_[e.field];
    // The page-length box opens empty; the others propose what the field holds, so confirming
    // without typing sends the present text through the check again.
    std::string proposed = e.check == Check::PageLength ? std::string() : field.text();
    auto answer = platform::inputBox(std::string(e.prompt), {}, proposed);
    if (!answer) return;
    Checked result = checked(e.check, *answer);
    // The message comes before the field changes, so the old text is still shown while it is up.
    if (!result.accepted) refused(e.check);
    // A refused suffix has no fallback: the field keeps its old text, and the shared value is set
    // from the field either way. With PAG shown, "m-s" is refused and PAG stays in both.
    if (e.check == Check::Suffix) {
        if (result.accepted) field.setText(result.text);
        links_.options.preferredSuffix = field.text();
        return;
    }
    // Also done for a refused answer, whose text is then the fallback named in the message.
    field.setText(result.text);
    // The lyrics size and the suffix reach the shared options at once; the other fields edited
    // here get there when Return reads the file back.
    if (e.check == Check::LyricsSize) links_.options.lyricsSize = static_cast<float>(vbVal(field.text()));
}

// The entries in the order of the file, each from what the panel shows.
settings::ProjectEntries GlobalOptionsPanel::entriesShown() {
    // The index is the entry's position in the file: 0 is Project, 33 is ScoreEnginePreference.
    // The keys are added later by projectOptionsLines, so a shifted index would put a value under
    // the wrong key. An entry that is never assigned gets no line, while one set to empty text
    // still does, as in "PlateNumber=".
    settings::ProjectEntries e;
    e[0] = text("txtProjectName");
    e[1] = text("txtInitialMusFolder");
    e[2] = text("txtCode9TextPath");
    // A fixed name; nothing on the panel changes it.
    e[3] = "NAMES.KIV";
    e[4] = text("txtPreferredSuffix");
    // Two independent choices joined into one word, such as "SideTop". Center and Top are the ones
    // tested, so Side and Bottom also stand for no choice.
    e[5] = std::string(on("optPageNumberCenter") ? "Center" : "Side") + (on("optPageNumberTop") ? "Top" : "Bottom");
    e[6] = text("txtPageFont");
    e[7] = text("txtPageSize");
    std::string length = text("txtPageLength");
    // Drops leading blanks, so " 3" becomes "3". For a text of blanks only, the search gives npos;
    // min turns that into the length, and substr then returns an empty string instead of throwing.
    e[8] = length.substr(std::min(length.find_first_not_of(' '), length.size()));
    // With none of the three on, e[9] stays unset and the BarNumberPlace line is left out.
    if (on("optBarNumberFirst"))
        e[9] = "First";
    else if (on("optBarNumberEach"))
        e[9] = "Each";
    else if (on("optBarNumberNone"))
        e[9] = "None";
    // Entries 10 to 22: the fonts and sizes as their fields show them.
    constexpr std::string_view kFontFields[] = {
        "txtBarFont",      "txtBarSize",    "txtRehearsalFont", "txtRehearsalSize", "txtPlateText",
        "txtPlateFont",    "txtPlateSize",  "txtFingerFontLH",  "txtFingerSizeLH",  "txtFingerFontRH",
        "txtFingerSizeRH", "txtLyricsFont", "txtLyricsSize",
    };
    // The 13 names fill e[10] to e[22], so their order in the array is their order in the file.
    for (size_t i = 0; i < std::size(kFontFields); ++i) e[10 + i] = text(kFontFields[i]);
    e[23] = on("opt32") ? "32" : "200";
    // The shared value stands only if none of the three buttons is on.
    int preference = links_.options.panelPreference;
    for (int i = 0; i < 3; ++i)
        if (form_("optPanelPreference", i).value()) preference = i;
    e[24] = std::to_string(preference);
    // The check boxes are written as numbers, the option buttons below as True or False.
    e[25] = std::to_string(form_["chkBypassDecimalTest"].value());
    e[26] = std::to_string(form_["chkBypassPlatformTest"].value());
    e[27] = trueFalse(on("optKivSplitDOS"));
    e[28] = trueFalse(on("optKivSplitWindows"));
    e[29] = trueFalse(on("optKivInputDOS"));
    e[30] = trueFalse(on("optKivInputWindows"));
    e[31] = std::to_string(form_["chkWarnOnPathLength"].value());
    e[32] = on("optFontPreferencePSC") ? "PSC" : "FMT";
    // Any state other than engine 3 is written as 4.
    e[33] = std::string(1, on("optScoreEngine3") ? '3' : '4');
    return e;
}

// The order matters: the file is written first, then read back while the form's controls are still
// there to be set, and only then is the form unloaded and the launcher shown.
void GlobalOptionsPanel::saveAndReturn() {
    std::string path = projectPath();
    // Taken once, so that date and time in the header belong to the same moment even around
    // midnight.
    platform::LocalDateTime moment = platform::now();
    std::string header = settings::panelHeaderLine({dateText(moment), timeText(moment)}, links_.shell.versionText);
    // Written through the atomic replace: a file that cannot be written leaves the old one whole.
    if (!settings::writeProjectOptions(path, settings::projectOptionsLines(header, entriesShown()))) {
        // Ends the program with status 1 once the message is answered, so the steps below do not
        // run on a file that was not written.
        platform::showAndEnd({path + " could not be opened for output. Hit Enter to abort"});
    }
    readBack(path);
    if (links_.libraryToolTip) links_.libraryToolTip(score_files::SetAnlibToolTip(links_.control.preferenceFilePath));
    // Takes its values from the form, so it comes before the unload.
    savePanelCoordinates(form_);
    form_.unload();
    call(links_.launcher.show);
    forms::showPointer(forms::kPointerDefault);
    links_.open = false;
}

// The shared values from the file just written, as ReadProjectOptions takes
// them, and the panel's own three.
void GlobalOptionsPanel::readBack(const std::string& path) {
    // The file is read twice: here for the shared options, below for the three keys that belong to
    // the panel's own values.
    settings::readProjectOptionValues(path, links_.options,
                                      {settings::kProjectOptionsRules, settings::kProjectOptionsOpenFailure});
    auto entries =
        settings::readKeyValueFile(path, settings::kProjectOptionsRules, settings::kProjectOptionsOpenFailure);
    if (!entries) return;
    OptionsPanelValues& v = links_.values;
    // Lines are taken in file order, so a repeated key ends with its last value. The comparison is
    // exact and in capitals, although the file has "FontPreference", so it relies on the reader
    // handing out keys in capitals.
    for (const settings::KeyValueLine& e : *entries) {
        if (e.key == "WARNONPATHLENGTH") {
            // Any non-zero number counts as on; the box below gets the number itself.
            v.warnOnPathLength = vbVal(e.value, ValRule::SettingsValue) != 0;
            form_["chkWarnOnPathLength"].setValue(settings::projectInteger(e.value, 0));
        } else if (e.key == "FONTPREFERENCE") {
            v.fontPreference = e.value;
            // Any text other than PSC turns on FMT, while the stored value keeps the text as read.
            form_[e.value == "PSC" ? "optFontPreferencePSC" : "optFontPreferenceFMT"].setValue(1);
        } else if (e.key == "SCOREENGINEPREFERENCE") {
            v.scoreEnginePreference = e.value;
            form_[e.value == "3" ? "optScoreEngine3" : "optScoreEngine4"].setValue(1);
        }
    }
}

}  // namespace kiv::services
