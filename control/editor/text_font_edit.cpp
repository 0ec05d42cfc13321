/*
 * Applies the font edit to one item at a time. textFontOptions reads the panel once, then texts go
 * through textFontEdit, which branches to deleting or modifying, and numbers go through
 * numberFontEdit. The returned ItemOutcome says whether to go on, stop or end the program; a No to
 * a Verify question only skips that change. The RunCounters passed in collect the changes and also
 * remember that a filtered deletion was confirmed, so the same object must serve the whole run.
 */
#include "text_font_edit.h"

#include "common/music/font_prefix.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <optional>

namespace kiv::editor {
namespace {

using platform::Answer;
constexpr int kVerify = platform::kYesNoCancel + platform::kQuestion;

// The counter is one of c's own fields. Each change adds to both, so a text with two replaced
// prefixes adds 2 to the file's changes.
void counted(RunCounters& c, std::int32_t& counter) {
    ++counter;
    ++c.fileChangeCount;
}

// A Verify question: Go for Yes, Stop for Cancel, nullopt for No.
std::optional<ItemOutcome> verified(const PassDialogs& d, const std::string& prompt) {
    Answer a = d.ask(prompt, kVerify);
    if (a == Answer::Cancel) return ItemOutcome::Stop;
    if (a == Answer::No) return std::nullopt;
    return ItemOutcome::Go;
}

ItemOutcome modifyPrefixes(music::Item& item, int index, const TextFontOptions& o, RunCounters& c,
                           const PassDialogs& d) {
    // The typed size is narrowed to float because Par6 is one; 1.2 as a double would not equal a
    // stored 1.2f.
    if (!o.size.empty() && item.par[6] != static_cast<float>(vbVal(o.size))) return ItemOutcome::Go;
    std::string from{"_"}, to{"_"};
    from += o.in;
    to += o.out;
    // Resumes behind the prefix just handled. A refused prefix is therefore not asked about again,
    // and changing 05 to 05 still comes to an end.
    for (std::size_t at = item.text.find(from); at != std::string::npos; at = item.text.find(from, at + from.size())) {
        if (o.verify) {
            std::string prompt{"Found text item with font: "};
            prompt += o.in + kCrLf + "text item: " + item.text + kCrLf + "in file: " + d.currentFile + kCrLf +
                      "replace by font: " + o.out + kCrLf + "Item number:" + std::to_string(index) + kCrLf + kCrLf +
                      "Replace? (Cancel will stop any further modifying)";
            auto answer = verified(d, prompt);
            if (!answer) continue;
            // Prefixes of this text replaced before the Cancel stay replaced and counted.
            if (*answer == ItemOutcome::Stop) return ItemOutcome::Stop;
        }
        item.text.replace(at, from.size(), to);
        counted(c, c.editCount);
    }
    return ItemOutcome::Go;
}

ItemOutcome deleteText(music::Item& item, int index, const TextFontOptions& o, RunCounters& c, const PassDialogs& d) {
    // This comes before the font is looked at, so the question appears with the first text item
    // handed in, whether or not it matches.
    if (!trimBlanks(o.filter).empty() && !c.deletionConfirmed) {
        std::string question{"Delete all the items with text '"};
        question += o.filter + "'?" + kCrLf + "Answering NO will terminate the session.";
        if (d.ask(question, platform::kYesNo + platform::kExclamation) != Answer::Yes) {
            // A message only; its answer is ignored.
            d.ask("KIV needs to close after selecting NO to this prompt.", platform::kCritical);
            return ItemOutcome::EndProgram;
        }
        c.deletionConfirmed = true;
    }
    if (!music::beginsWithFont(item.text, o.in)) return ItemOutcome::Go;
    // Trimming only decides whether there is a filter. The ending is compared as typed, blanks
    // included.
    if (!trimBlanks(o.filter).empty() && !item.text.ends_with(o.filter)) return ItemOutcome::Go;
    if (o.verify) {
        std::string prompt{"Found text item with leading font: "};
        prompt += o.in + kCrLf + "text item: " + item.text + kCrLf + "in file: " + d.currentFile + kCrLf +
                  "Item number:" + std::to_string(index) + kCrLf + kCrLf +
                  "Delete? (Cancel will stop any further deletion)";
        auto answer = verified(d, prompt);
        if (!answer) return ItemOutcome::Go;
        if (*answer == ItemOutcome::Stop) return ItemOutcome::Stop;
    }
    // Marks the row instead of taking it out, so the numbers of the other rows do not shift.
    item.par[1] = music::kDeletedCode;
    counted(c, c.textDeleteCount);
    return ItemOutcome::Go;
}

}  // namespace

TextFontOptions textFontOptions(forms::Form& f) {
    TextFontOptions o;
    o.active = f["optEditDeleteModify"].value() == 1;
    o.modify = f["optEditModifyText"].value() == 1;
    o.verify = f["chkEditVerify"].value() == 1;
    o.includeNumbers = f["chkEditModifyInclude"].value() == 1;
    // Kept as text because it is used in two ways: "05" makes the prefix "_05" in texts and the
    // number 5 for Par7.
    o.in = f["txtEditFontInput"].text();
    o.out = f["txtEditFontOutput"].text();
    o.filter = f["txtDelModFilter"].text();
    o.size = f["txtModifySize"].text();
    return o;
}

ItemOutcome numberFontEdit(music::Item& number, int index, const TextFontOptions& o, RunCounters& c,
                           const PassDialogs& d) {
    if (!o.active || !o.modify || !o.includeNumbers) return ItemOutcome::Go;
    float& par7 = number.par[7];
    float font = par7;
    bool thousands = font >= 1000, hundreds = false;
    // Each indicator is taken off once, the thousand first: 1105 gives 105, then 5. A 205 would
    // leave 105, which matches no two-digit font.
    if (thousands) font -= 1000;
    if (font >= 100) {
        hundreds = true;
        font -= 100;
    }
    if (font != static_cast<float>(vbVal(o.in))) return ItemOutcome::Go;
    if (o.verify) {
        std::string prompt{"Found number with font in Par7:"};
        prompt += vbPlain(par7, Precision::Single) + kCrLf + "in file: " + d.currentFile + kCrLf +
                  "replace by font: " + o.out + kCrLf + "Item number:" + std::to_string(index) + kCrLf + kCrLf +
                  "Replace? (Cancel will stop any further modifying)";
        auto answer = verified(d, prompt);
        if (!answer) return ItemOutcome::Go;
        if (*answer == ItemOutcome::Stop) return ItemOutcome::Stop;
    }
    // Puts back just the indicators that were found: 1105 with output "10" becomes 1110, and 5
    // becomes 10.
    par7 = static_cast<float>(vbVal(o.out)) + (thousands ? 1000.0f : 0.0f) + (hundreds ? 100.0f : 0.0f);
    counted(c, c.editCount);
    return ItemOutcome::Go;
}

ItemOutcome textFontEdit(music::Item& item, int index, const TextFontOptions& o, RunCounters& c, const PassDialogs& d) {
    if (!o.active) return ItemOutcome::Go;
    if (!o.modify) return deleteText(item, index, o, c, d);
    std::string filter = trimBlanks(o.filter);
    if (filter.empty()) return modifyPrefixes(item, index, o, c, d);
    std::string whole{"_"};
    whole += o.in + filter;
    // The whole text must match, so with "05" and "Allegro" neither "__05Allegro" nor "_05Allegro
    // molto" is changed.
    if (item.text == whole) {
        // The three characters are the underscore and the two digits of the input font.
        item.text.replace(0, 3, std::string("_") + o.out);
        counted(c, c.editCount);
    }
    return ItemOutcome::Go;
}

}  // namespace kiv::editor
