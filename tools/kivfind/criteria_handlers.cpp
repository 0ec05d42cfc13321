// The handlers of the criteria tabs, the Named field and the date panel: each
// field is filled by the input box that a click on it opens, by a paste, or by
// the program.
#include "find_panel.h"

#include "common/strings.h"
#include "platform/desktop_services.h"
#include "platform/dialogs.h"

namespace kivfind {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;

namespace {

using kiv::kCrLf;

// An input box that returns no value reads as an empty answer, so the callers and their checks
// handle both in the same way.
std::string ask(const std::string& prompt, const std::string& defaultText = {}) {
    return platform::inputBox(prompt, {}, defaultText).value_or("");
}

}  // namespace

// Connects each criteria field to the prompt and check that fill it. The handlers capture this, so
// the panel must outlive the form's use of them.
void FindPanel::wireCriteria() {
    form_.on("txtName", Event::Click, [this] { namedPrompt(); });
    form_.on("txtContainingText", Event::Click, [this] {
        prompt("txtContainingText", std::string("Search string.") + kCrLf + "May contain '?' wildcards inside string",
               searchStringAnswer);
    });
    form_.on("mnuPasteLatin", Event::Click, [this] { paste(false); });
    form_.on("mnuPasteCyrillic", Event::Click, [this] { paste(true); });
    // The Cyrillic field has no prompt of its own here: a double click pastes into it, just as the
    // menu entry does.
    form_.on("txtContainingTextCyrillic", Event::DblClick, [this] { paste(true); });
    form_.on("chkWildcardText", Event::Click, [this] { wildcardChanged(); });
    form_.on("txtContainingFont", Event::Click, [this] {
        prompt("txtContainingFont",
               std::string("Search font.") + kCrLf +
                   "Wildcards may be specified, ie '2?' or '?3' or '?"
                   "?'",
               fontAnswer);
    });
    form_.on("txtContainingNumber", Event::Click, [this] { numberPrompt("txtContainingNumber"); });
    form_.on("txtContainingNumberUpper", Event::Click, [this] { numberPrompt("txtContainingNumberUpper"); });
    form_.on("optBarPage", Event::Click, [this] { frameSwitch(true); });
    form_.on("optCircleBox", Event::Click, [this] { frameSwitch(false); });
    form_.on("txtSymbol", Event::Click,
             [this] { prompt("txtSymbol", "Search symbol - 0 through 9998", symbolAnswer); });
    form_.on("txtLibrary", Event::Click, [this] {
        prompt("txtLibrary", "Search library member name - must be 5 characters (such as LIBRA)", libraryAnswer);
    });
    form_.on("txtPar1", Event::Click, [this] { prompt("txtPar1", "Parameter 1 value (1-18)", par1Answer); });
    form_.on("txtParNumber", Event::Click,
             [this] { prompt("txtParNumber", "Parameter value (2-20)", parNumberAnswer); });
    // The check is wrapped in a lambda because it also needs the decimal symbol, which is read
    // from the panel at the time of the answer and not when the handler is connected.
    form_.on("txtParValue", Event::Click, [this] {
        prompt("txtParValue", "Parameter value (2-20)",
               [this](std::string_view a) { return parValueAnswer(a, decimalSymbol_); });
    });
    form_.on("txtMargin", Event::Click, [this] {
        prompt("txtMargin", "Margin value (eg. .001)",
               [this](std::string_view a) { return marginAnswer(a, decimalSymbol_); });
    });
}

// The common path of the simple fields: ask, show the raw answer, check it, show the messages,
// then store what the check returned. The check alone decides the final text, so a new field needs
// only a function that returns a Checked.
void FindPanel::prompt(std::string_view fieldName, const std::string& text,
                       const std::function<Checked(std::string_view)>& check) {
    std::string answer = ask(text);
    // The raw answer stands in the field while the messages are shown; the checked text replaces
    // it afterwards.
    form_[fieldName].setText(answer);
    Checked checked = check(answer);
    showMessages(checked.messages);
    form_[fieldName].setText(checked.field);
}

// Follows the same steps as prompt() but cannot use it, because the check also yields the file
// masks, which have to be kept beside the text.
void FindPanel::namedPrompt() {
    std::string answer = ask(std::string("Enter fully or partially qualified (Score) filename,") + kCrLf +
                                 "or names separated by comma." + kCrLf + kCrLf + "Example: *.mus,opus???.pag",
                             "*.MUS");
    form_["txtName"].setText(answer);
    NamedAnswer named = namedAnswer(answer);
    showMessages(named.messages);
    // The masks are replaced together with the field text. Code that sets txtName by another way
    // must renew them too, or the two will disagree.
    nameMasks_ = named.masks;
    form_["txtName"].setText(named.field);
}

// Fills the field of the chosen script and selects the matching option, so that the search uses
// the text just pasted and not the other field.
void FindPanel::paste(bool cyrillic) {
    std::string text = pastedText(platform::clipboardText());
    form_[cyrillic ? "txtContainingTextCyrillic" : "txtContainingText"].setText(text);
    form_[cyrillic ? "optCyrillic" : "optLatin"].setValue(1);
}

// The whole-word option holds only at value 1, so both values set here switch it off. Clearing the
// wildcard box gives 0 and does not bring back an earlier tick.
void FindPanel::wildcardChanged() { form_["chkWholeWord"].setValue(form_["chkWildcardText"].value() == 0 ? 0 : 2); }

void FindPanel::numberPrompt(std::string_view fieldName) {
    bool upper = fieldName == "txtContainingNumberUpper";
    // The upper limit is refused while the lower one is empty, because an upper limit alone
    // describes no range. The field is cleared and no input box opens.
    if (upper && form_["txtContainingNumber"].text().empty()) {
        showMessages({"Lower limit must be input first"});
        form_[fieldName].setText("");
        return;
    }
    prompt(fieldName, "Search number - truncated to 3 decimal places",
           [this](std::string_view a) { return numberAnswer(a, decimalSymbol_); });
}

// The two pairs of frames are shown in turn, so both must be switched on every call; otherwise
// options of the unused kind would stay on screen.
void FindPanel::frameSwitch(bool barPage) {
    form_["fraBar"].setVisible(barPage);
    form_["fraPage"].setVisible(barPage);
    form_["fraBox"].setVisible(!barPage);
    form_["fraCircle"].setVisible(!barPage);
}

void FindPanel::wireDates() {
    // One handler serves all four options, since it reads the state of the options anew instead of
    // relying on which was clicked.
    for (const char* option : {"optDateAll", "optBetween", "optPreviousDays", "optPreviousMonths"})
        form_.on(option, Event::Click, [this] { dateModeChosen(); });
    form_.on("optDDMM", Event::Click, [this] { dayMonthSwitched(); });
    form_.on("optMMDD", Event::Click, [this] { dayMonthSwitched(); });
    form_.on("txtDateLo", Event::Click, [this] { datePrompt(true); });
    form_.on("txtDateHi", Event::Click, [this] { datePrompt(false); });
    form_.on("txtPreviousDays", Event::Click, [this] { countPrompt(true); });
    form_.on("txtPreviousMonths", Event::Click, [this] { countPrompt(false); });
}

// Enables only the fields that belong to the chosen mode. With optDateAll chosen the three tests
// fail and all four fields are disabled.
void FindPanel::dateModeChosen() {
    bool between = form_["optBetween"].value() == 1;
    form_["txtDateLo"].setEnabled(between);
    form_["txtDateHi"].setEnabled(between);
    form_["txtPreviousDays"].setEnabled(form_["optPreviousDays"].value() == 1);
    form_["txtPreviousMonths"].setEnabled(form_["optPreviousMonths"].value() == 1);
}

// The limits are kept as text and their first pair is read by the chosen order, so both must be
// rewritten when it changes. Left alone, 05/03/1999 would turn from 5 March into 3 May.
void FindPanel::dayMonthSwitched() {
    for (const char* name : {"txtDateLo", "txtDateHi"})
        form_[name].setText(swappedDayMonth(form_[name].text(), dates_.dateSeparator));
}

// Unlike prompt(), this offers the present field text as the default, so an existing limit can be
// edited. The format shown follows the option chosen on the panel, not the system's order.
void FindPanel::datePrompt(bool lower) {
    const std::string& sep = dates_.dateSeparator;
    bool dayFirst = form_["optDDMM"].value() == 1;
    std::string format = dayFirst ? "dd" + sep + "mm" + sep + "yyyy" : "mm" + sep + "dd" + sep + "yyyy";
    const char* name = lower ? "txtDateLo" : "txtDateHi";
    std::string answer =
        ask(std::string(lower ? "Enter lower date limit. Format " : "Enter upper date limit. Format ") + format,
            form_[name].text());
    form_[name].setText(answer);
    // The check receives both orders: the one chosen on the panel and the one of the regional
    // settings.
    Checked checked = dateAnswer(answer, lower, {sep, dayFirst, dates_.dayFirst()});
    showMessages(checked.messages);
    form_[name].setText(checked.field);
}

void FindPanel::countPrompt(bool days) {
    const char* name = days ? "txtPreviousDays" : "txtPreviousMonths";
    std::string answer = ask(days ? "Number of days (1-30)" : "Number of months (1-12)");
    form_[name].setText(answer);
    // The limits are those named in the prompt. The 12 for months also matters to withinDateRange,
    // which steps back over at most one turn of the year.
    Checked checked = countAnswer(answer, days ? 30 : 12, decimalSymbol_);
    showMessages(checked.messages);
    form_[name].setText(checked.field);
}

}  // namespace kivfind
