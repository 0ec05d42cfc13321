// Forms defined once, as data: each control's kind, name, place and initial
// state. Both back ends show a form from this definition alone.
#pragma once

#include <string>
#include <vector>

namespace kiv::forms {

enum class Kind {
    Label,
    TextBox,
    Button,
    CheckBox,
    Option,  // option button; one of a container's options is set
    Frame,   // holds other controls
    ListBox,
    ComboBox,
    DriveList,   // the drives of the drive map
    FolderList,  // the folders above and inside its path
    FileList,    // the files of its path that match its pattern
    Picture,     // picture box: holds controls, records drawing
    Image,
    Shape,  // rectangle
    Line,   // from (x1, y1) to (x2, y2)
    ProgressBar,
    Timer,
    Tabs,  // tab control; `items` are the tab captions
    StatusBar,
    Menu,  // menu entry; `container` is the entry it opens from
};

const char* kindName(Kind k);

inline constexpr int kDefaultColor = -1;  // the system's colour for the control

// A control as designed. The same fields hold its state at run time.
// Positions and sizes are twips inside the form's client area (or the container's).
struct ControlDef {
    Kind kind = Kind::Label;
    std::string name{};
    int index = -1;         // element of the control array `name`; -1: a single control
    std::string caption{};  // Caption; the Text of text and combo boxes
    int left = 0, top = 0, width = 0, height = 0;
    std::string toolTip{};
    bool visible = true;
    bool enabled = true;
    int value = 0;                     // check box 0/1/2, option 0/1, progress bar, button (1 clicks)
    std::vector<std::string> items{};  // list and combo entries, tab captions
    std::string container{};           // the frame, picture, tab control or menu that holds it
    int page = 0;                      // the tab of a tab-control container it sits on
    int interval = 0;                  // timer: milliseconds; 0 stops it
    bool locked = false;               // text box: the user cannot type
    bool sorted = false;               // list and combo boxes
    int multiSelect = 0;               // list boxes: 0 one entry, 1 simple, 2 extended
    std::string pattern = "*.*";       // file list: patterns separated by ";"
    int min = 0, max = 100;            // progress bar
    int foreColor = kDefaultColor, backColor = kDefaultColor;  // 0xRRGGBB
    std::string fontName{};
    double fontSize = 0;  // 0: the form's font
    bool fontBold = false;
    int alignment = 0;  // 0 left, 1 right, 2 centre
    std::string tag{};
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line
    bool checked = false;                // menu entry
    int mousePointer = 0;
};

enum class Border { None, Fixed, Sizable, FixedDialog, ToolWindow };

struct FormDef {
    std::string name{};
    std::string caption{};
    int left = 0, top = 0;
    int clientWidth = 0, clientHeight = 0;  // twips, without border, caption and menu bar
    Border border = Border::Sizable;
    bool controlBox = true;              // a close box: the user can close the form
    std::vector<ControlDef> controls{};  // containers before what they hold; menus in menu order
};

// The outer size a form of this definition has (its Width and Height).
int frameWidth(const FormDef& def);   // twips the border adds to the width
int frameHeight(const FormDef& def);  // twips border, caption and menu bar add to the height

}  // namespace kiv::forms
