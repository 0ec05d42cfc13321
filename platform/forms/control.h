// A control of a loaded form: its properties, its contents, and the events
// that setting a property raises (as the programs expect: setting a text box's
// Text raises Change, a check box's Value raises Click, and so on).
#pragma once

#include "platform/forms/drawing.h"
#include "platform/forms/events.h"
#include "platform/forms/form_def.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {

class Form;

// A property value the control cannot take (a negative size, a list index
// out of range, a folder that does not exist).
struct PropertyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Control {
public:
    // The control as its definition gives it: a copy of the form's (kept for the next
    // load), or one made for it.
    Control(Form& form, const ControlDef& def);
    Control(Form& form, ControlDef&& def);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return p_.kind; }
    const std::string& name() const { return p_.name; }
    int index() const { return p_.index; }
    std::string displayName() const;  // "cmdUp(3)" for an array element
    Form& form() const { return *form_; }
    // Every property as it stands now (for back ends and checks).
    const ControlDef& properties() const { return p_; }

    // Caption of labels, buttons, frames, menus; the Text of text and combo boxes.
    const std::string& caption() const { return p_.caption; }
    void setCaption(std::string caption);
    // Text: a text or combo box's text, a list's selected entry, a drive list's drive.
    std::string text() const;
    void setText(std::string text);  // text and combo boxes: Change when it differs

    int value() const { return p_.value; }
    void setValue(int value);  // check box, option, button: Click; progress bar: within min..max

    bool enabled() const { return p_.enabled; }
    void setEnabled(bool on);
    bool visible() const { return p_.visible; }
    void setVisible(bool on);
    bool locked() const { return p_.locked; }
    void setLocked(bool on);

    int left() const { return p_.left; }
    int top() const { return p_.top; }
    int width() const { return p_.width; }
    int height() const { return p_.height; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);   // negative: PropertyError
    void setHeight(int v);  // negative: PropertyError
    void move(int left, int top, int width, int height);

    const std::string& toolTip() const { return p_.toolTip; }
    void setToolTip(std::string tip);
    const std::string& tag() const { return p_.tag; }
    void setTag(std::string tag);
    int foreColor() const { return p_.foreColor; }
    void setForeColor(int rgb);
    int backColor() const { return p_.backColor; }
    void setBackColor(int rgb);
    void setFont(std::string name, double size, bool bold);
    int mousePointer() const { return p_.mousePointer; }
    void setMousePointer(int pointer);

    // Lists: list and combo boxes, drive, folder and file lists.
    int listCount() const;
    // An entry; a folder list also gives its path (-1) and the folders above it (-2, ...).
    std::string list(int i) const;
    void setList(int i, std::string item);
    void addItem(std::string item, int at = -1);  // sorted lists place it in order
    void removeItem(int i);
    void clear();
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);  // Click when it changes; -1 selects nothing
    bool selected(int i) const;
    void setSelected(int i, bool on);  // Click
    void selectOnly(int i);            // entry i alone, as a plain click selects it; Click
    // Extended multi-selection lists: the entries from `from` to `to` alone, as a
    // drag of the mouse over them selects them; `to` is the current entry; one Click.
    void selectRange(int from, int to);
    int selectedCount() const;
    int itemData(int i) const;
    void setItemData(int i, int data);
    // The entry shown in the top row (TopIndex); 0 when the list is filled anew.
    int topIndex() const { return topIndex_; }
    void setTopIndex(int i);  // no event: the user's scrolling raises Scroll

    // Tab controls.
    int tab() const { return tab_; }
    void setTab(int tab);  // Click with the previous tab
    int tabCount() const { return static_cast<int>(p_.items.size()); }
    std::string tabCaption(int tab) const;
    void setTabCaption(int tab, std::string caption);

    // Drive, folder and file lists over the drive map.
    std::string drive() const;               // drive list: "c:"
    void setDrive(std::string_view text);    // its first letter; Change
    std::string path() const;                // folder and file lists
    void setPath(std::string_view winPath);  // folder list: Change; file list: PathChange
    const std::string& pattern() const { return p_.pattern; }
    void setPattern(std::string pattern);  // file list: PatternChange
    std::string fileName() const;          // file list: the selected file's name
    void refresh();                        // reads the folder again

    // Timers.
    int interval() const { return p_.interval; }
    void setInterval(int ms);

    // Progress bars.
    int min() const { return p_.min; }
    int max() const { return p_.max; }
    void setMin(int v);
    void setMax(int v);

    // Menu entries.
    bool checked() const { return p_.checked; }
    void setChecked(bool on);

    // Lines.
    void setLine(int x1, int y1, int x2, int y2);

    // Picture boxes: what was drawn. Changes go through draw().
    const Drawing& drawing() const { return drawing_; }
    Drawing& draw();

    // Raises an event of this control (its index filled in); the handler may change `args`.
    void raise(Event e, EventArgs& args);
    void raise(Event e);

private:
    friend class Form;
    friend class Application;

    void changed();
    void fillFileControl();
    void setUp();  // what a new control takes from its definition and the moment
    void checkIndex(int i) const;
    void optionSet();

    Form* form_;
    ControlDef p_;
    std::vector<bool> selected_;
    std::vector<int> itemData_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int tab_ = 0;
    std::vector<std::string> chain_;  // folder list: the path's folders from the root down
    std::string path_;                // file list
    Drawing drawing_;
    std::int64_t nextTick_ = 0;  // timer: when it ticks next on the virtual clock
};

}  // namespace kiv::forms
