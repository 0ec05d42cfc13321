/*
 * Turns the state of controls and forms into text, in two shapes. propertyValues gives the values
 * of one named property, which a session's checks compare with the words of the script; describe
 * gives whole lines for the transcript. Property names are matched in lower case. A name that does
 * not fit the target gives nullopt, whereas a list without entries gives an empty vector, and the
 * caller relies on that difference. A form that is not loaded answers only whether it is loaded or
 * shown, because its state is not read before then.
 */
#include "platform/forms/properties.h"

#include "platform/forms/form.h"
#include "platform/forms/transcript.h"

#include <cctype>
#include <cstdio>

namespace kiv::forms {
namespace {

using Values = std::vector<std::string>;

std::string lower(std::string_view s) {
    std::string l(s);
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

// The check of a session recognises exactly these two spellings as booleans and then ignores case.
std::string boolText(bool b) { return b ? "True" : "False"; }

std::string colorText(int rgb) {
    // Tested before the mask below, which would turn the marker into an ordinary colour.
    if (rgb == kDefaultColor) return "default";
    char buf[16];
    // Keeps the low 24 bits, so there are six digits: 0x0000FF gives "#0000FF".
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

Values one(std::string s) { return Values{std::move(s)}; }
// A bool passed here would print as 1 or 0, which is why flags go through boolText first.
Values one(int v) { return Values{std::to_string(v)}; }

Values entries(const Control& c) {
    Values v;
    for (int i = 0; i < c.listCount(); ++i) v.push_back(c.list(i));
    return v;
}

// Asks each entry for its own flag, so several selected entries come back in list order.
Values selectedEntries(const Control& c) {
    Values v;
    for (int i = 0; i < c.listCount(); ++i)
        if (c.selected(i)) v.push_back(c.list(i));
    return v;
}

// Tabs also have entries but are left out; callers add them by hand, since describe treats their
// index differently.
bool isList(Kind k) {
    return k == Kind::ListBox || k == Kind::ComboBox || k == Kind::DriveList || k == Kind::FolderList ||
           k == Kind::FileList;
}

}  // namespace

// Goes from general to particular: the names up to mousepointer answer for every kind of control,
// even where the value means little, and the later ones are bound to a kind. ListCount of a label
// therefore gives nullopt.
std::optional<Values> propertyValues(const Control& c, std::string_view property) {
    const ControlDef& p = c.properties();
    std::string name = lower(property);
    if (name == "caption") return one(p.caption);
    if (name == "text") return one(c.text());
    if (name == "value") return one(p.value);
    if (name == "enabled") return one(boolText(p.enabled));
    if (name == "visible") return one(boolText(p.visible));
    if (name == "locked") return one(boolText(p.locked));
    if (name == "left") return one(p.left);
    if (name == "top") return one(p.top);
    if (name == "width") return one(p.width);
    if (name == "height") return one(p.height);
    if (name == "tooltip" || name == "tooltiptext") return one(p.toolTip);
    if (name == "tag") return one(p.tag);
    if (name == "forecolor") return one(colorText(p.foreColor));
    if (name == "backcolor") return one(colorText(p.backColor));
    if (name == "mousepointer") return one(p.mousePointer);
    if (isList(p.kind) || p.kind == Kind::Tabs) {
        if (name == "listcount") return one(c.listCount());
        if (name == "listindex") return one(c.listIndex());
        if (name == "items" || name == "list") return entries(c);
        if (name == "selected") return selectedEntries(c);
        if (name == "topindex") return one(c.topIndex());
    }
    if (p.kind == Kind::Tabs && name == "tab") return one(c.tab());
    if (p.kind == Kind::DriveList && name == "drive") return one(c.drive());
    if ((p.kind == Kind::FolderList || p.kind == Kind::FileList) && name == "path") return one(c.path());
    if (p.kind == Kind::FileList && name == "pattern") return one(c.pattern());
    if (p.kind == Kind::FileList && name == "filename") return one(c.fileName());
    if (p.kind == Kind::Timer && name == "interval") return one(p.interval);
    if (p.kind == Kind::ProgressBar && name == "min") return one(p.min);
    if (p.kind == Kind::ProgressBar && name == "max") return one(p.max);
    if (p.kind == Kind::Menu && name == "checked") return one(boolText(p.checked));
    // One value per drawing operation, in drawing order, so an expectation needs one argument for
    // each.
    if (p.kind == Kind::Picture && name == "drawing") {
        Values v;
        for (const DrawOp& op : c.drawing().ops()) v.push_back(describe(op));
        return v;
    }
    return std::nullopt;
}

// The order matters: loaded and shown are answered first, then an unloaded form leaves with
// nullopt before state() is read.
std::optional<Values> propertyValues(const Form& f, std::string_view property) {
    std::string name = lower(property);
    if (name == "loaded") return one(boolText(f.isLoaded()));
    if (name == "visible" || name == "shown") return one(boolText(f.isShown()));
    if (!f.isLoaded()) return std::nullopt;
    const FormState& s = f.state();
    if (name == "caption") return one(s.caption);
    if (name == "left") return one(s.left);
    if (name == "top") return one(s.top);
    if (name == "width") return one(s.width);
    if (name == "height") return one(s.height);
    // The inner size is the outer size less the frame: a width of 4800 with a frame of 120 gives
    // 4680.
    if (name == "scalewidth") return one(s.width - frameWidth(f.definition()));
    if (name == "scaleheight") return one(s.height - frameHeight(f.definition()));
    if (name == "enabled") return one(boolText(s.enabled));
    if (name == "mousepointer") return one(s.mousePointer);
    if (name == "windowstate") return one(s.windowState);
    if (name == "tag") return one(s.tag);
    return std::nullopt;
}

// Builds one line from the parts that apply to the kind, adding disabled and hidden only when they
// hold. A picture adds an indented line per drawing operation.
std::vector<std::string> describe(const Control& c) {
    const ControlDef& p = c.properties();
    std::string line = c.form().name() + "." + c.displayName() + " " + kindName(p.kind);
    // Text and combo boxes show their text even when it is empty; other kinds mention a caption
    // only if there is one.
    if (p.kind == Kind::TextBox || p.kind == Kind::ComboBox)
        line += " text " + quote(p.caption);
    else if (!p.caption.empty())
        line += " caption " + quote(p.caption);
    if (p.kind == Kind::CheckBox || p.kind == Kind::Option || p.kind == Kind::ProgressBar)
        line += " value " + std::to_string(p.value);
    if (!p.enabled) line += " disabled";
    if (!p.visible) line += " hidden";
    if (p.kind == Kind::FolderList || p.kind == Kind::FileList) line += " path " + word(c.path());
    if (p.kind == Kind::FileList) line += " pattern " + word(c.pattern());
    if (p.kind == Kind::DriveList) line += " drive " + word(c.drive());
    if (p.kind == Kind::Tabs) line += " tab " + std::to_string(c.tab());
    if (isList(p.kind) || p.kind == Kind::Tabs) {
        line += " items";
        for (int i = 0; i < c.listCount(); ++i) {
            line += ' ';
            line += word(c.list(i));
        }
        // Tabs have already written their number as "tab", so the index is skipped for them.
        if (p.kind != Kind::Tabs) line += " index " + std::to_string(c.listIndex());
        Values sel = selectedEntries(c);
        // Written for multiple selection alone; a single choice can be read from the index.
        if (p.multiSelect && !sel.empty()) line += " selected " + words(sel);
    }
    std::vector<std::string> lines{line};
    if (p.kind == Kind::Picture)
        for (const DrawOp& op : c.drawing().ops()) lines.push_back("  " + describe(op));
    return lines;
}

// A loaded form reads, for example, frmX caption "Run" at 0,0 size 4800x3600 shown. An unloaded
// one gets a short line instead, before its state is touched.
std::vector<std::string> describe(const Form& f) {
    if (!f.isLoaded()) return {f.name() + " not loaded"};
    const FormState& s = f.state();
    return {f.name() + " caption " + quote(s.caption) + " at " + std::to_string(s.left) + "," + std::to_string(s.top) +
            " size " + std::to_string(s.width) + "x" + std::to_string(s.height) + (f.isShown() ? " shown" : " hidden") +
            (s.enabled ? "" : " disabled")};
}

}  // namespace kiv::forms
