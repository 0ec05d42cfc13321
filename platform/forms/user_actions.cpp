/*
 * Carries out one action of a user on a form or control. Each action first asks reachable whether
 * a user could get at the target, then checks that its kind and the arguments suit, and then
 * raises the events and changes the state. Names of entries are looked up before the first event,
 * so an unknown name leaves the control as it was. The one refusal that can follow an event is
 * that of the second click in a double click. Handlers run inside raise and fire, and what they
 * leave in the key decides what typing does.
 */
#include "platform/forms/user_actions.h"

#include "platform/ascii_text.h"

#include "platform/forms/application.h"
#include "platform/forms/file_lists.h"
#include "platform/forms/form.h"
#include "platform/program_end.h"

#include <algorithm>
#include <cctype>

namespace kiv::forms::user {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes come first because this form of std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return platform::asciiUpperOf(static_cast<char>(x)) == platform::asciiUpperOf(static_cast<char>(y));
           });
}

std::string withoutAccessKey(const std::string& caption) {
    std::string s;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Skips the mark and keeps the letter: "&File" gives "File". In "A&&B" the first & is kept
        // and the second skipped, giving "A&B"; a single & at the end stays.
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
        s += caption[i];
    }
    return s;
}

const Control* containerOf(const Control& c) {
    if (c.properties().container.empty()) return nullptr;
    return c.form().find(c.properties().container);
}

void mouseEvent(Control& c, Event e, int button, int shift, double x = 0, double y = 0) {
    EventArgs args;
    args.button = button;
    args.shift = shift;
    args.x = x;
    args.y = y;
    c.raise(e, args);
}

void formEvent(Form& f, Event e, EventArgs args = {}) {
    args.event = e;
    // The empty name stands for the form itself, as in the handles call of the form's drop.
    f.fire({}, args);
}

// The entry of a list that a text names: exactly, else ignoring case.
std::optional<int> entryOf(const Control& c, const std::string& text, int lowest = 0) {
    // Holds the first match that differs in case while the search for an exact one goes on: in a
    // list of "B", "b" the text "b" gives 1, not 0.
    std::optional<int> loose;
    for (int i = lowest; i < c.listCount(); ++i) {
        std::string item = c.list(i);
        if (item == text) return i;
        if (!loose && sameIgnoringCase(item, text)) loose = i;
    }
    return loose;
}

std::optional<int> folderEntryOf(const Control& c, const std::string& text) {
    // A folder list also has entries at negative indexes. The loop goes down until the next one is
    // empty: with -2 and -3 filled and -4 empty, the search starts at -3.
    int lowest = -1;
    while (!c.list(lowest - 1).empty()) --lowest;
    if (auto i = entryOf(c, text, lowest)) return i;
    // Not found as written, the text is tried as a name inside the current folder: "OLD" in
    // C:\MUSIC becomes C:\MUSIC\OLD. A path that ends in a backslash, as a drive's root does, gets
    // no second one.
    std::string inside = c.path();
    if (!inside.empty() && inside.back() != '\\') inside += '\\';
    return entryOf(c, inside + text);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Passing has an effect: the user action is noted even if the caller then refuses for a reason of
// its own, such as a hidden control.
Refusal reachable(const Form& form) {
    if (!form.isLoaded()) return "form " + form.name() + " is not loaded";
    if (!form.isShown()) return "form " + form.name() + " is not shown";
    if (!form.state().enabled) return "form " + form.name() + " is disabled";
    Form* modal = app().modalForm();
    if (modal && modal != &form) return "form " + form.name() + " waits behind the modal form " + modal->name();
    // The user acts on the form: a box shown before is behind, not what the program ends through.
    platform::noteUserAction();
    return std::nullopt;
}

Refusal reachable(const Control& control) {
    if (auto no = reachable(control.form())) return no;
    if (control.kind() == Kind::Timer) return control.displayName() + " is a timer";
    const Control* c = &control;
    // Climbs from the control through its holders, since a visible, enabled control is still out
    // of reach inside a hidden or disabled one. The limit of 32 ends the climb should containers
    // name each other in a circle.
    for (int depth = 0; c && depth < 32; ++depth) {
        if (!c->visible())
            return c == &control ? control.displayName() + " is hidden"
                                 : control.displayName() + " is inside " + c->displayName() + ", which is hidden";
        if (!c->enabled())
            return c == &control ? control.displayName() + " is disabled"
                                 : control.displayName() + " is inside " + c->displayName() + ", which is disabled";
        const Control* holder = containerOf(*c);
        // Compares the page of c, not that of the control asked about. For a button in a frame on
        // tab 2, the frame is what the second round finds to be off the tab shown.
        if (holder && holder->kind() == Kind::Tabs && holder->tab() != c->properties().page)
            return control.displayName() + " is on tab " + std::to_string(c->properties().page) + " of " +
                   holder->displayName() + ", which shows tab " + std::to_string(holder->tab());
        c = holder;
    }
    return std::nullopt;
}

Refusal click(Control& c, int shift) {
    if (auto no = reachable(c)) return no;
    if (c.kind() == Kind::Tabs) return c.displayName() + " is a tab control: choose a tab";
    // A menu entry gets Click alone, without mouse events.
    if (c.kind() == Kind::Menu) {
        c.raise(Event::Click);
        return std::nullopt;
    }
    mouseEvent(c, Event::MouseDown, kLeftButton, shift);
    mouseEvent(c, Event::MouseUp, kLeftButton, shift);
    switch (c.kind()) {
        // A value of 0 or 2 becomes 1, and 1 becomes 0. The change of value takes the place of the
        // Click raised for other kinds.
        case Kind::CheckBox: c.setValue(c.value() == 1 ? 0 : 1); break;
        case Kind::Option:
            // An option that is on has no value left to change, so its Click is raised directly.
            if (c.value())
                c.raise(Event::Click);
            else
                c.setValue(1);
            break;
        default: c.raise(Event::Click);
    }
    return std::nullopt;
}

Refusal click(Form& f) {
    if (auto no = reachable(f)) return no;
    formEvent(f, Event::Click);
    return std::nullopt;
}

Refusal rightClick(Control& c, int shift) {
    if (auto no = reachable(c)) return no;
    mouseEvent(c, Event::MouseDown, kRightButton, shift);
    mouseEvent(c, Event::MouseUp, kRightButton, shift);
    return std::nullopt;
}

Refusal dblClick(Control& c) {
    if (auto no = reachable(c)) return no;
    switch (c.kind()) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::Option:
        case Kind::Menu:
            // These kinds take a double click as two full clicks, so a check box at 0 goes to 1
            // and back to 0. The second click asks reachable again and is refused if the first
            // one's handler disabled the control.
            if (auto no = click(c)) return no;
            return click(c);
        case Kind::FolderList: c.setPath(c.list(c.listIndex())); return std::nullopt;
        default:
            // No row is chosen here: the events concern the entry that is current already.
            c.raise(Event::Click);
            c.raise(Event::DblClick);
            return std::nullopt;
    }
}

Refusal dblClick(Form& f) {
    if (auto no = reachable(f)) return no;
    formEvent(f, Event::Click);
    formEvent(f, Event::DblClick);
    return std::nullopt;
}

Refusal type(Control& c, const std::string& text) {
    if (auto no = reachable(c)) return no;
    if (c.kind() != Kind::TextBox && c.kind() != Kind::ComboBox) return c.displayName() + " does not take typing";
    if (c.locked()) return c.displayName() + " is locked";
    std::string result;
    // Unsigned, so that characters above 127 reach KeyPress as 128 to 255 and not as negative
    // keys.
    for (unsigned char ch : text) {
        EventArgs args;
        args.key = ch;
        c.raise(Event::KeyPress, args);
        // Looks at the key as the handler left it. A backspace takes back the last character kept,
        // and a key set to 0 adds nothing.
        if (args.key == 8) {
            if (!result.empty()) result.pop_back();
        } else if (args.key >= 32 && args.key < 256) {
            result += static_cast<char>(args.key);
        }
    }
    // Set once, after the last key. If every key was swallowed, the box ends up empty, as its old
    // text is not kept.
    c.setText(result);
    return std::nullopt;
}

Refusal press(Control& c, int key) {
    if (auto no = reachable(c)) return no;
    EventArgs args;
    args.key = key;
    c.raise(Event::KeyPress, args);
    // A locked box still gets KeyPress; the lock just keeps the key out of its text. Keys act at
    // the end of the text, wherever the caret may be.
    bool editable = (c.kind() == Kind::TextBox || c.kind() == Kind::ComboBox) && !c.locked();
    if (editable && args.key == 8 && !c.text().empty()) {
        std::string t = c.text();
        t.pop_back();
        c.setText(t);
    } else if (editable && args.key >= 32 && args.key < 256) {
        c.setText(c.text() + static_cast<char>(args.key));
    } else if (c.kind() == Kind::FolderList && args.key == 13) {
        // Enter opens the highlighted folder, as a double click does.
        c.setPath(c.list(c.listIndex()));
    }
    return std::nullopt;
}

Refusal select(Control& c, const std::vector<std::string>& entries) {
    if (auto no = reachable(c)) return no;
    if (entries.empty()) return std::string("nothing to select");
    switch (c.kind()) {
        case Kind::ListBox:
        case Kind::FileList: {
            if (entries.size() > 1 && c.properties().multiSelect == 0)
                return c.displayName() + " takes one entry at a time";
            // All entries are found before the first is clicked, so one unknown name leaves the
            // selection untouched.
            std::vector<int> chosen;
            for (const std::string& e : entries) {
                auto i = entryOf(c, e);
                if (!i) return c.displayName() + " has no entry " + quoted(e);
                chosen.push_back(*i);
            }
            for (size_t k = 0; k < chosen.size(); ++k) {
                // The first entry is a plain click that selects it alone; the others are clicks
                // with Ctrl held that add to it. Each selection changes between its mouse down and
                // mouse up.
                int shift = k == 0 ? 0 : kCtrlKey;
                mouseEvent(c, Event::MouseDown, kLeftButton, shift);
                if (k == 0)
                    c.selectOnly(chosen[k]);
                else
                    c.setSelected(chosen[k], true);
                mouseEvent(c, Event::MouseUp, kLeftButton, shift);
            }
            return std::nullopt;
        }
        case Kind::ComboBox: {
            if (entries.size() > 1) return c.displayName() + " takes one entry";
            auto i = entryOf(c, entries[0]);
            if (!i) return c.displayName() + " has no entry " + quoted(entries[0]);
            c.setListIndex(*i);
            return std::nullopt;
        }
        case Kind::DriveList: {
            if (entries.size() > 1) return c.displayName() + " takes one drive";
            std::string d = entries[0];
            auto i =
                std::find_if(c.properties().items.begin(), c.properties().items.end(), [&](const std::string& item) {
                    // The first letter decides: "c:" finds an item that begins with "C". The test
                    // for an empty text keeps it from matching an empty item.
                    return !d.empty() && sameIgnoringCase(item.substr(0, 1), d.substr(0, 1));
                });
            if (i == c.properties().items.end()) return c.displayName() + " has no drive " + quoted(d);
            c.setDrive(d);
            return std::nullopt;
        }
        case Kind::FolderList: {
            if (entries.size() > 1) return c.displayName() + " takes one folder";
            auto i = folderEntryOf(c, entries[0]);
            if (!i) return c.displayName() + " shows no folder " + quoted(entries[0]);
            // Highlights the folder without opening it; dblClick, Enter or openFolder does that.
            c.setListIndex(*i);
            return std::nullopt;
        }
        default: return c.displayName() + " is not a list";
    }
}

Refusal drag(Control& c, const std::string& from, const std::string& to) {
    if (auto no = reachable(c)) return no;
    // Dragging needs the multiSelect value 2; select takes several entries with any value but 0.
    if ((c.kind() != Kind::ListBox && c.kind() != Kind::FileList) || c.properties().multiSelect != 2)
        return c.displayName() + " is not a list that selects by dragging";
    auto first = entryOf(c, from), last = entryOf(c, to);
    if (!first) return c.displayName() + " has no entry " + quoted(from);
    if (!last) return c.displayName() + " has no entry " + quoted(to);
    mouseEvent(c, Event::MouseDown, kLeftButton, 0);
    // The ends are passed in the order of the drag, not sorted, as the second one is where the
    // mouse is released.
    c.selectRange(*first, *last);
    mouseEvent(c, Event::MouseUp, kLeftButton, 0);
    return std::nullopt;
}

Refusal scroll(Control& c, const std::string& entry) {
    if (auto no = reachable(c)) return no;
    if (c.kind() != Kind::ListBox && c.kind() != Kind::FileList) return c.displayName() + " is not a list";
    auto row = entryOf(c, entry);
    // A text that is no entry may be a row number counted from 0, so an entry called "12" wins
    // over row 12. The test for empty is needed because all_of holds for an empty text, which stoi
    // would reject by throwing.
    if (!row && !entry.empty() &&
        std::all_of(entry.begin(), entry.end(), [](unsigned char ch) { return std::isdigit(ch); }) &&
        std::stoi(entry) < c.listCount())
        row = std::stoi(entry);
    if (!row) return c.displayName() + " has no entry " + quoted(entry);
    c.setTopIndex(*row);
    c.raise(Event::Scroll);
    return std::nullopt;
}

Refusal openFolder(Control& c, const std::string& folder) {
    if (auto no = reachable(c)) return no;
    if (c.kind() != Kind::FolderList) return c.displayName() + " is not a folder list";
    std::string target = folder;
    // A colon in second place marks a path with its drive; other texts are taken as lying inside
    // the current folder.
    if (target.size() < 2 || target[1] != ':') {
        std::string inside = c.path();
        if (!inside.empty() && inside.back() != '\\') inside += '\\';
        target = inside + target;
    }
    if (!folderAsListed(target)) return "there is no folder " + quoted(target);
    c.setPath(target);
    return std::nullopt;
}

Refusal check(Control& c, bool on) {
    if (auto no = reachable(c)) return no;
    if (c.kind() == Kind::CheckBox) {
        // The third state, 2, counts as not checked: checking such a box sets it to 1, unchecking
        // it is refused.
        if ((c.value() == 1) == on) return c.displayName() + (on ? " is checked already" : " is not checked");
        return click(c);
    }
    if (c.kind() == Kind::Option) {
        if (!on) return c.displayName() + " is an option: another option clears it";
        // Unlike a checked box, an option that is on already is not refused: click raises its
        // Click again.
        return click(c);
    }
    return c.displayName() + " is neither a check box nor an option";
}

Refusal chooseTab(Control& c, const std::string& tab) {
    if (auto no = reachable(c)) return no;
    if (c.kind() != Kind::Tabs) return c.displayName() + " is not a tab control";
    for (int i = 0; i < c.tabCount(); ++i) {
        // Captions are tried before numbers, without access keys or case: "options" finds
        // "&Options". Numbers count from 0, so "0" is the first tab.
        if (sameIgnoringCase(withoutAccessKey(c.tabCaption(i)), withoutAccessKey(tab))) {
            c.setTab(i);
            return std::nullopt;
        }
    }
    if (!tab.empty() && std::all_of(tab.begin(), tab.end(), [](unsigned char ch) { return std::isdigit(ch); })) {
        int i = std::stoi(tab);
        if (i < c.tabCount()) {
            c.setTab(i);
            return std::nullopt;
        }
    }
    return c.displayName() + " has no tab " + quoted(tab);
}

Refusal drop(Control& c, const std::vector<std::string>& files) {
    if (auto no = reachable(c)) return no;
    // Without a handler for the drop the files would go nowhere, so the user is told instead.
    if (!c.form().handles(c.name(), Event::OLEDragDrop)) return c.displayName() + " does not take dropped files";
    EventArgs args;
    args.button = kLeftButton;
    args.files = files;
    c.raise(Event::OLEDragDrop, args);
    return std::nullopt;
}

Refusal drop(Form& f, const std::vector<std::string>& files) {
    if (auto no = reachable(f)) return no;
    if (!f.handles({}, Event::OLEDragDrop)) return "form " + f.name() + " does not take dropped files";
    EventArgs args;
    args.button = kLeftButton;
    args.files = files;
    formEvent(f, Event::OLEDragDrop, args);
    return std::nullopt;
}

Refusal mouse(Control& c, Event e, int button, int shift, double x, double y) {
    if (auto no = reachable(c)) return no;
    // Raises this one event alone: a press, a release and the Click after them are separate calls
    // for the caller to put in order.
    mouseEvent(c, e, button, shift, x, y);
    return std::nullopt;
}

Refusal mouse(Form& f, Event e, int button, int shift, double x, double y) {
    if (auto no = reachable(f)) return no;
    EventArgs args;
    args.button = button;
    args.shift = shift;
    args.x = x;
    args.y = y;
    formEvent(f, e, args);
    return std::nullopt;
}

Refusal close(Form& f) {
    if (auto no = reachable(f)) return no;
    // A form without a border has no close box, even where its definition asks for one.
    if (!f.definition().controlBox || f.definition().border == Border::None)
        return "form " + f.name() + " has no close box";
    // The result says that the close box was used, not that the form is gone; whether it unloaded
    // is not looked at.
    f.unload(kUnloadByUser);
    return std::nullopt;
}

Refusal resize(Form& f, int width, int height) {
    if (auto no = reachable(f)) return no;
    if (f.definition().border != Border::Sizable) return "form " + f.name() + " has a fixed size";
    // The position is passed on as it stands, so the top left corner stays and the right and
    // bottom edges move.
    f.move(f.state().left, f.state().top, width, height);
    return std::nullopt;
}

}  // namespace kiv::forms::user
