/*
 * Reads a session script into steps. parseScript walks the text line by line, tokenize splits a
 * line into words, and the table in verbs() settles whether a verb exists, how many arguments it
 * takes and what kind of step it is. The first bad line throws a ScriptError, so a script is
 * either accepted whole or yields no steps. stepKind later consults the same table, which keeps
 * the parser and the running session in agreement.
 */
#include "platform/forms/script.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kiv::forms {
namespace {

struct VerbRule {
    StepKind kind;
    // Both bounds are inclusive and count neither the verb nor a leading during. Code that runs
    // the steps indexes args by these minimums without testing again, so lowering one can cause a
    // read past the end.
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
};

// The bound for open-ended verbs. It includes the target, so select takes at most 999 entries.
constexpr size_t kMany = 1000;

// The script language: every verb, what it is and what it takes.
const std::map<std::string, VerbRule>& verbs() {
    // Built once, on the first call. A new user action also needs its branch in
    // HeadlessBackend::perform, which does nothing for a verb it does not know.
    static const std::map<std::string, VerbRule> table = {
        {"click", {StepKind::UserAction, 1, 4, "click CONTROL [shift] [ctrl] [alt]"}},
        {"rightclick", {StepKind::UserAction, 1, 4, "rightclick CONTROL [shift] [ctrl] [alt]"}},
        {"dblclick", {StepKind::UserAction, 1, 1, "dblclick CONTROL"}},
        {"type", {StepKind::UserAction, 2, 2, "type CONTROL \"text\""}},
        {"press", {StepKind::UserAction, 2, 2, "press CONTROL Enter|Escape|Tab|Backspace|Space|character"}},
        {"select", {StepKind::UserAction, 2, kMany, "select CONTROL ENTRY [ENTRY ...]"}},
        {"open", {StepKind::UserAction, 2, 2, "open FOLDERLIST FOLDER"}},
        {"drag", {StepKind::UserAction, 3, 3, "drag LIST FROMENTRY TOENTRY"}},
        {"scroll", {StepKind::UserAction, 2, 2, "scroll LIST ENTRY|ROW"}},
        {"check", {StepKind::UserAction, 1, 1, "check CONTROL"}},
        {"uncheck", {StepKind::UserAction, 1, 1, "uncheck CONTROL"}},
        {"tab", {StepKind::UserAction, 2, 2, "tab TABCONTROL CAPTION|NUMBER"}},
        {"menu", {StepKind::UserAction, 1, 1, "menu MENUENTRY"}},
        {"drop", {StepKind::UserAction, 2, kMany, "drop CONTROL PATH [PATH ...]"}},
        {"mousemove", {StepKind::UserAction, 1, 3, "mousemove CONTROL [X Y]"}},
        {"mousedown", {StepKind::UserAction, 1, 7, "mousedown CONTROL [left|right|middle] [shift] [ctrl] [alt] [X Y]"}},
        {"mouseup", {StepKind::UserAction, 1, 7, "mouseup CONTROL [left|right|middle] [shift] [ctrl] [alt] [X Y]"}},
        {"close", {StepKind::UserAction, 1, 1, "close FORM"}},
        {"resize", {StepKind::UserAction, 3, 3, "resize FORM WIDTH HEIGHT"}},
        {"wait", {StepKind::UserAction, 1, 1, "wait MILLISECONDS"}},
        {"expect",
         {StepKind::Check, 2, kMany, "expect msgbox|inputbox|dialog \"text\", or expect TARGET PROPERTY VALUE"}},
        {"look", {StepKind::Check, 1, 1, "look TARGET"}},
        {"answer", {StepKind::Answer, 1, 1, "answer OK|Cancel|Yes|No|Abort|Retry|Ignore|\"text\""}},
        {"choose", {StepKind::Answer, 2, kMany, "choose file PATH, choose files PATH [PATH ...], choose folder PATH"}},
        {"start", {StepKind::Start, 1, 2, "start PROGRAM [\"command text\"]"}},
        {"end", {StepKind::End, 1, 1, "end PROGRAM"}},
    };
    return table;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// The words of one line, and the line as written up to its comment.
std::vector<Token> tokenize(std::string_view line, int number, std::string& source) {
    std::vector<Token> tokens;
    // end stays just past the last word, so trailing blanks and the comment are left out of
    // source.
    size_t i = 0, end = 0;
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        // A # opens a comment only where a word could start: a#b is one word, and a # inside
        // quotes is text.
        if (i >= line.size() || line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            // Kept with the word because quotes change the meaning of a step: answer "OK" is text,
            // answer OK is a button.
            t.quoted = true;
            ++i;
            while (true) {
                if (i >= line.size()) throw ScriptError(number, "a quoted text is not closed");
                if (line[i] == '"') {
                    // A doubled quote stands for one: "say ""hi""" reads say "hi".
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        t.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += line[i++];
            }
            // Refuses "abc"def, which would otherwise split into two words without a blank.
            if (i < line.size() && !blank(line[i])) throw ScriptError(number, "a blank must follow a quoted text");
        } else {
            while (i < line.size() && !blank(line[i])) t.text += line[i++];
        }
        end = i;
        tokens.push_back(std::move(t));
    }
    source = std::string(line.substr(0, end));
    return tokens;
}

}  // namespace

// what() carries the line number in front, while the fields keep number and reason apart.
ScriptError::ScriptError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), line(line), reason(reason) {}

std::vector<Step> parseScript(std::string_view text) {
    std::vector<Step> steps;
    int number = 0;
    size_t start = 0;
    // Equality is allowed: after a final line break start equals the size, and the empty line read
    // there adds no step.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Accepts scripts with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines count too, so the number matches the file.
        ++number;
        Step step;
        step.line = number;
        std::vector<Token> tokens = tokenize(line, number, step.source);
        if (!tokens.empty()) {
            if (tokens[0].quoted) throw ScriptError(number, "a step begins with its verb");
            // "during click cmdStop" becomes the step click with duringRun set. during on its own
            // is left in place and fails below as an unknown verb.
            if (lower(tokens[0].text) == "during" && tokens.size() > 1 && !tokens[1].quoted) {
                step.duringRun = true;
                tokens.erase(tokens.begin());
            }
            step.verb = lower(tokens[0].text);
            auto rule = verbs().find(step.verb);
            if (rule == verbs().end()) throw ScriptError(number, "there is no step \"" + tokens[0].text + "\"");
            step.args.assign(tokens.begin() + 1, tokens.end());
            if (step.args.size() < rule->second.minArgs || step.args.size() > rule->second.maxArgs)
                throw ScriptError(number, std::string("the step reads ") + rule->second.usage);
            StepKind kind = rule->second.kind;
            // Answers, start and end are refused with during, because doEvents handles checks and
            // user actions only.
            if (step.duringRun && kind != StepKind::UserAction && kind != StepKind::Check)
                throw ScriptError(number, "only a user action or a check is taken during a run");
            steps.push_back(std::move(step));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return steps;
}

// at() throws for an unknown verb, which cannot happen for a step from parseScript.
StepKind stepKind(const Step& step) { return verbs().at(step.verb).kind; }

}  // namespace kiv::forms
