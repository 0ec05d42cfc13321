/*
 * Keeps a control's properties, entries and selection consistent, and turns changes into a notice
 * to the back end and, where one is due, an event. Setters that check a value do so before storing
 * it, and the event comes last, so a handler already sees the new state. The entries, their
 * selected flags and their item data are parallel vectors that must grow, shrink and refill
 * together. Drive, folder and file lists take their entries from the disk through one shared
 * refill, which leaves the current index to its callers.
 */
#include "platform/forms/control.h"

#include "platform/ascii_text.h"

#include "platform/forms/application.h"
#include "platform/forms/file_lists.h"
#include "platform/forms/form.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cctype>

namespace kiv::forms {
namespace {

constexpr const char* kInvalidValue = "Invalid property value";

// The casts to unsigned char put bytes from 0x80 up after the ASCII ones, even where plain char is
// signed.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(platform::asciiUpperOf(static_cast<char>(x))) <
               static_cast<unsigned char>(platform::asciiUpperOf(static_cast<char>(y)));
    });
}

bool isList(Kind k) {
    return k == Kind::ListBox || k == Kind::ComboBox || k == Kind::DriveList || k == Kind::FolderList ||
           k == Kind::FileList;
}

}  // namespace

Control::Control(Form& form, const ControlDef& def) : form_(&form), p_(def) { setUp(); }

Control::Control(Form& form, ControlDef&& def) : form_(&form), p_(std::move(def)) { setUp(); }

// Runs at the end of both constructors. The file lists must be filled first, because the flags and
// item data are sized from the entries.
void Control::setUp() {
    if (p_.kind == Kind::DriveList || p_.kind == Kind::FolderList || p_.kind == Kind::FileList) fillFileControl();
    selected_.assign(p_.items.size(), false);
    itemData_.assign(p_.items.size(), 0);
    // The current folder's drive is matched by letter in either case. Writing the index directly
    // raises no Change while the control is still being built.
    if (p_.kind == Kind::DriveList) {
        std::string current = platform::currentFolder();
        for (size_t i = 0; i < p_.items.size(); ++i)
            if (!current.empty() && platform::asciiUpperOf(p_.items[i][0]) == platform::asciiUpperOf(current[0]))
                listIndex_ = static_cast<int>(i);
    }
    // The first tick is due one full interval from now: at clock 1000 with interval 250, at 1250.
    if (p_.kind == Kind::Timer) nextTick_ = app().now() + p_.interval;
}

// Does not touch listIndex_. Callers that refill a list in use must reset it, since the new list
// may be shorter and text() indexes the entries without a range check.
void Control::fillFileControl() {
    switch (p_.kind) {
        case Kind::DriveList: p_.items = driveEntries(); break;
        case Kind::FolderList: {
            // An empty chain means no path has been set yet, so the list starts at the current
            // folder. If that cannot be listed, the chain stays empty and the list has no entries.
            if (chain_.empty()) {
                if (auto start = folderAsListed(platform::currentFolder())) chain_ = folderChain(*start);
            }
            p_.items = chain_.empty() ? std::vector<std::string>{} : subfolders(chain_.back());
            break;
        }
        case Kind::FileList: {
            if (path_.empty()) path_ = folderAsListed(platform::currentFolder()).value_or("");
            p_.items = path_.empty() ? std::vector<std::string>{} : matchingFiles(path_, p_.pattern);
            break;
        }
        default: break;
    }
    selected_.assign(p_.items.size(), false);
    itemData_.assign(p_.items.size(), 0);
    topIndex_ = 0;
}

std::string Control::displayName() const {
    return p_.index < 0 ? p_.name : p_.name + "(" + std::to_string(p_.index) + ")";
}

// Until the form is loaded, changes are only stored; the back end hears about controls of loaded
// forms alone.
void Control::changed() {
    if (form_->isLoaded()) app().backend().controlChanged(*this);
}

// The form is given the bare name, which array elements share, so the index is what tells a
// handler which element raised the event.
void Control::raise(Event e, EventArgs& args) {
    args.event = e;
    args.index = p_.index;
    form_->fire(p_.name, args);
}

void Control::raise(Event e) {
    EventArgs args;
    raise(e, args);
}

void Control::setCaption(std::string caption) {
    p_.caption = std::move(caption);
    changed();
}

std::string Control::text() const {
    switch (p_.kind) {
        case Kind::ListBox:
        case Kind::FileList: return listIndex_ >= 0 ? p_.items[static_cast<size_t>(listIndex_)] : std::string{};
        case Kind::DriveList: return drive();
        case Kind::FolderList: return path();
        default: return p_.caption;
    }
}

void Control::setText(std::string text) {
    if (p_.kind == Kind::ListBox || p_.kind == Kind::FileList) {
        // The first entry that matches exactly, case included, becomes current; a text found
        // nowhere leaves the selection as it was.
        auto it = std::find(p_.items.begin(), p_.items.end(), text);
        if (it != p_.items.end()) setListIndex(static_cast<int>(it - p_.items.begin()));
        return;
    }
    // Stopping on an equal text also keeps a Change handler that sets the same text again from
    // calling itself without end.
    if (p_.caption == text) return;
    p_.caption = std::move(text);
    changed();
    if (p_.kind == Kind::TextBox || p_.kind == Kind::ComboBox) raise(Event::Change);
}

void Control::setValue(int value) {
    switch (p_.kind) {
        case Kind::CheckBox:
            if (value < 0 || value > 2) throw PropertyError(kInvalidValue);
            if (p_.value == value) return;
            p_.value = value;
            changed();
            raise(Event::Click);
            return;
        case Kind::Option:
            // Any nonzero value counts as on: 5 is stored as 1.
            value = value ? 1 : 0;
            if (p_.value == value) return;
            p_.value = value;
            // The other options are cleared before the Click, so its handler finds this one alone
            // set in the container.
            if (value) optionSet();
            changed();
            if (value) raise(Event::Click);
            return;
        // A button stores no value: each nonzero setting is one Click, even when repeated.
        case Kind::Button:
            if (value) raise(Event::Click);
            return;
        case Kind::ProgressBar:
            if (value < p_.min || value > p_.max) throw PropertyError(kInvalidValue);
            // The bar already shows it: nothing changes on the screen.
            if (p_.value == value) return;
            p_.value = value;
            changed();
            return;
        default: p_.value = value; changed();
    }
}

// Setting one option clears the others of its container.
void Control::optionSet() {
    // Options that lose their mark are redrawn but raise no event; only the one being set raises
    // Click.
    for (const auto& other : form_->controls()) {
        if (other.get() == this || other->p_.kind != Kind::Option || other->p_.container != p_.container) continue;
        if (other->p_.value) {
            other->p_.value = 0;
            other->changed();
        }
    }
}

void Control::setEnabled(bool on) {
    if (p_.enabled == on) return;
    p_.enabled = on;
    // The old due time may have passed while the timer was off, so enabling it starts a whole
    // interval again.
    if (p_.kind == Kind::Timer && on) nextTick_ = app().now() + p_.interval;
    changed();
}

void Control::setVisible(bool on) {
    if (p_.visible == on) return;
    p_.visible = on;
    changed();
}

void Control::setLocked(bool on) {
    p_.locked = on;
    changed();
}

void Control::setLeft(int v) {
    p_.left = v;
    changed();
}

void Control::setTop(int v) {
    p_.top = v;
    changed();
}

void Control::setWidth(int v) {
    if (v < 0) throw PropertyError(kInvalidValue);
    p_.width = v;
    changed();
}

void Control::setHeight(int v) {
    if (v < 0) throw PropertyError(kInvalidValue);
    p_.height = v;
    changed();
}

void Control::move(int left, int top, int width, int height) {
    // Both sizes are checked before anything is stored, so a refused move leaves the old place
    // whole. The back end gets one notice instead of four.
    if (width < 0 || height < 0) throw PropertyError(kInvalidValue);
    p_.left = left;
    p_.top = top;
    p_.width = width;
    p_.height = height;
    changed();
}

void Control::setToolTip(std::string tip) {
    p_.toolTip = std::move(tip);
    changed();
}

void Control::setTag(std::string tag) { p_.tag = std::move(tag); }

void Control::setForeColor(int rgb) {
    p_.foreColor = rgb;
    changed();
}

void Control::setBackColor(int rgb) {
    p_.backColor = rgb;
    changed();
}

void Control::setFont(std::string name, double size, bool bold) {
    p_.fontName = std::move(name);
    p_.fontSize = size;
    p_.fontBold = bold;
    changed();
}

void Control::setMousePointer(int pointer) {
    p_.mousePointer = pointer;
    changed();
}

// Lists.

int Control::listCount() const { return static_cast<int>(p_.items.size()); }

std::string Control::list(int i) const {
    // The chain runs from the root down, so negative indexes count from its end. With three
    // folders in it, -1 gives chain_[2], the path itself, -3 gives chain_[0], the root, and -4
    // gives an empty string.
    if (p_.kind == Kind::FolderList && i < 0) {
        int up = -i;
        return up <= static_cast<int>(chain_.size()) ? chain_[chain_.size() - static_cast<size_t>(up)] : std::string{};
    }
    if (i < 0 || i >= listCount()) return {};
    return p_.items[static_cast<size_t>(i)];
}

// Guards the calls that change an entry; list(), selected() and itemData() answer an index out of
// range with an empty value instead.
void Control::checkIndex(int i) const {
    if (i < 0 || i >= listCount()) throw PropertyError(kInvalidValue);
}

void Control::setList(int i, std::string item) {
    checkIndex(i);
    p_.items[static_cast<size_t>(i)] = std::move(item);
    changed();
}

void Control::addItem(std::string item, int at) {
    size_t pos = p_.items.size();
    if (p_.sorted) {
        // A sorted list ignores `at`. The upper bound puts an entry equal to existing ones after
        // them, and relies on the entries being in order already.
        pos = static_cast<size_t>(std::upper_bound(p_.items.begin(), p_.items.end(), item, lessIgnoringCase) -
                                  p_.items.begin());
    } else if (at >= 0) {
        // An index equal to the count is allowed and appends, as a negative one does.
        if (at > listCount()) throw PropertyError(kInvalidValue);
        pos = static_cast<size_t>(at);
    }
    p_.items.insert(p_.items.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
    selected_.insert(selected_.begin() + static_cast<std::ptrdiff_t>(pos), false);
    itemData_.insert(itemData_.begin() + static_cast<std::ptrdiff_t>(pos), 0);
    // Keeps the same entry current. With index 2, inserting at 2 moves it to 3, while inserting at
    // 3 leaves it. No selection, -1, is never shifted.
    if (listIndex_ >= static_cast<int>(pos)) ++listIndex_;
    changed();
}

void Control::removeItem(int i) {
    checkIndex(i);
    auto at = static_cast<std::ptrdiff_t>(i);
    p_.items.erase(p_.items.begin() + at);
    selected_.erase(selected_.begin() + at);
    itemData_.erase(itemData_.begin() + at);
    // Removing the current entry leaves none current and raises no Click; removing one above it
    // moves the index up with its entry.
    if (listIndex_ == i)
        listIndex_ = -1;
    else if (listIndex_ > i)
        --listIndex_;
    // Keeps the top row on an entry: with top row 4 of five entries, one removal brings it to 3.
    // An emptied list gets 0.
    if (topIndex_ >= listCount()) topIndex_ = std::max(0, listCount() - 1);
    changed();
}

void Control::clear() {
    p_.items.clear();
    selected_.clear();
    itemData_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    if (p_.kind == Kind::ComboBox) p_.caption.clear();
    changed();
}

void Control::setListIndex(int i) {
    // A folder list can also select its path and the folders above it: a chain of three allows
    // indexes down to -3.
    int lowest = p_.kind == Kind::FolderList ? -static_cast<int>(chain_.size()) : -1;
    if (i < lowest || i >= listCount()) throw PropertyError(kInvalidValue);
    if (i == listIndex_) return;
    listIndex_ = i;
    // With single selection the flags mirror the index, so at most one is set. Multi-selection
    // lists keep their flags when only the current entry moves.
    if (p_.multiSelect == 0 && isList(p_.kind)) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (i >= 0) selected_[static_cast<size_t>(i)] = true;
    }
    // The text is written directly rather than through setText, so picking an entry raises Click
    // without a Change.
    if (p_.kind == Kind::ComboBox && i >= 0) p_.caption = p_.items[static_cast<size_t>(i)];
    changed();
    if (p_.kind == Kind::DriveList)
        raise(Event::Change);
    else
        raise(Event::Click);
}

bool Control::selected(int i) const {
    if (i < 0 || i >= listCount()) return false;
    return selected_[static_cast<size_t>(i)];
}

void Control::setSelected(int i, bool on) {
    checkIndex(i);
    // Single selection goes through the index, so switching off an entry that is not current does
    // nothing.
    if (p_.multiSelect == 0) {
        if (on)
            setListIndex(i);
        else if (listIndex_ == i)
            setListIndex(-1);
        return;
    }
    selected_[static_cast<size_t>(i)] = on;
    // The entry becomes current even when it is being switched off, and Click is raised even if
    // its flag was already so.
    listIndex_ = i;
    changed();
    raise(Event::Click);
}

void Control::selectOnly(int i) {
    checkIndex(i);
    if (p_.multiSelect == 0) {
        setListIndex(i);
        return;
    }
    std::fill(selected_.begin(), selected_.end(), false);
    selected_[static_cast<size_t>(i)] = true;
    listIndex_ = i;
    changed();
    raise(Event::Click);
}

void Control::selectRange(int from, int to) {
    checkIndex(from);
    checkIndex(to);
    if (p_.multiSelect != 2) throw PropertyError(kInvalidValue);
    std::fill(selected_.begin(), selected_.end(), false);
    // The ends may come in either order: from 5 to 2 marks entries 2, 3, 4 and 5 and leaves 2
    // current.
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) selected_[static_cast<size_t>(i)] = true;
    listIndex_ = to;
    changed();
    raise(Event::Click);
}

void Control::setTopIndex(int i) {
    // Row 0 is accepted even for an empty list, where no other index would be valid.
    if (i < 0 || (i > 0 && i >= listCount())) throw PropertyError(kInvalidValue);
    if (i == topIndex_) return;
    topIndex_ = i;
    changed();
}

int Control::selectedCount() const { return static_cast<int>(std::count(selected_.begin(), selected_.end(), true)); }

int Control::itemData(int i) const {
    if (i < 0 || i >= listCount()) return 0;
    return itemData_[static_cast<size_t>(i)];
}

void Control::setItemData(int i, int data) {
    checkIndex(i);
    itemData_[static_cast<size_t>(i)] = data;
}

// Tabs.

std::string Control::tabCaption(int tab) const {
    if (tab < 0 || tab >= tabCount()) return {};
    return p_.items[static_cast<size_t>(tab)];
}

void Control::setTab(int tab) {
    if (tab < 0 || tab >= tabCount()) throw PropertyError(kInvalidValue);
    if (tab == tab_) return;
    EventArgs args;
    // The old tab must be noted before tab_ is overwritten: going from tab 0 to 2, the handler
    // reads tab() as 2 and previousTab as 0.
    args.previousTab = tab_;
    tab_ = tab;
    changed();
    raise(Event::Click, args);
}

void Control::setTabCaption(int tab, std::string caption) {
    if (tab < 0 || tab >= tabCount()) throw PropertyError(kInvalidValue);
    p_.items[static_cast<size_t>(tab)] = std::move(caption);
    changed();
}

// Drive, folder and file lists.

std::string Control::drive() const {
    return listIndex_ >= 0 ? p_.items[static_cast<size_t>(listIndex_)] : std::string{};
}

void Control::setDrive(std::string_view text) {
    if (text.empty()) throw PropertyError("Device unavailable");
    // Only the first letter counts, in either case, and it is compared with entries that begin in
    // lower case: "D:\DATA" selects the entry starting with d.
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    for (size_t i = 0; i < p_.items.size(); ++i) {
        if (p_.items[i][0] == letter) {
            setListIndex(static_cast<int>(i));
            return;
        }
    }
    throw PropertyError("Device unavailable");
}

std::string Control::path() const {
    if (p_.kind == Kind::FolderList) return chain_.empty() ? std::string{} : chain_.back();
    return path_;
}

void Control::setPath(std::string_view winPath) {
    auto listed = folderAsListed(winPath);
    // Refused before anything changes, so the control keeps its present path. DriveFollower relies
    // on this to go back to the old drive.
    if (!listed) throw PropertyError("Path not found");
    if (p_.kind == Kind::FolderList) {
        // Has to be compared before chain_ is replaced. Setting the same path still reads the
        // folder again and drops the selection, but raises no Change.
        bool same = !chain_.empty() && chain_.back() == *listed;
        chain_ = folderChain(*listed);
        fillFileControl();
        listIndex_ = -1;
        changed();
        if (!same) raise(Event::Change);
    } else if (p_.kind == Kind::FileList) {
        bool same = path_ == *listed;
        path_ = *listed;
        fillFileControl();
        listIndex_ = -1;
        changed();
        if (!same) raise(Event::PathChange);
    }
}

void Control::setPattern(std::string pattern) {
    p_.pattern = std::move(pattern);
    if (p_.kind != Kind::FileList) return;
    fillFileControl();
    listIndex_ = -1;
    changed();
    // Raised on each setting for a file list, even when the pattern is the one it had.
    raise(Event::PatternChange);
}

std::string Control::fileName() const { return text(); }

void Control::refresh() {
    if (p_.kind != Kind::DriveList && p_.kind != Kind::FolderList && p_.kind != Kind::FileList) return;
    // The drive is remembered by its text, since its position can shift when drives come or go.
    // Folder and file lists lose their selection, and no event is raised.
    std::string keep = p_.kind == Kind::DriveList ? drive() : std::string{};
    fillFileControl();
    listIndex_ = -1;
    for (size_t i = 0; i < p_.items.size(); ++i)
        if (!keep.empty() && p_.items[i] == keep) listIndex_ = static_cast<int>(i);
    changed();
}

// Timers, progress bars, menus, lines, pictures.

void Control::setInterval(int ms) {
    if (ms < 0) throw PropertyError(kInvalidValue);
    p_.interval = ms;
    // A new interval counts from now, dropping whatever part of the old one had passed. Zero is
    // accepted.
    nextTick_ = app().now() + ms;
    changed();
}

void Control::setMin(int v) {
    p_.min = v;
    changed();
}

void Control::setMax(int v) {
    p_.max = v;
    changed();
}

void Control::setChecked(bool on) {
    p_.checked = on;
    changed();
}

void Control::setLine(int x1, int y1, int x2, int y2) {
    p_.x1 = x1;
    p_.y1 = y1;
    p_.x2 = x2;
    p_.y2 = y2;
    changed();
}

Drawing& Control::draw() {
    // The notice goes out before the caller has added anything through the returned reference, so
    // a back end finds the new drawing only when it reads it later.
    changed();
    return drawing_;
}

}  // namespace kiv::forms
