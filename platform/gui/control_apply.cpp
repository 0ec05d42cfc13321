// A control's present state put on its widget; only what changed is touched.
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/gui/control_widgets.h"
#include "platform/gui/form_window.h"
#include "platform/gui/gtk_extras.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/room.h"
#include "platform/gui/stock_pictures.h"
#include "platform/gui/surface.h"
#include "platform/gui/widget_text.h"
#include "platform/gui/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/gauge.h>
#include <wx/generic/stattextg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace kiv::gui {
namespace {

using forms::Control;
using forms::Kind;

wxColour colourOf(int rgb) {
    if (rgb == forms::kDefaultColor) return wxNullColour;
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::vector<std::string> entriesOf(const Control& c) {
    if (c.kind() == Kind::FolderList) return folderRows(c);
    return c.properties().items;
}

wxArrayString toWxList(const std::vector<std::string>& items) {
    wxArrayString list;
    for (const std::string& item : items) list.Add(toWx(item));
    return list;
}

// Entries first, so that a selection falls on the entries the program has.
bool putEntries(ControlWidget& w, wxItemContainer& list) {
    std::vector<std::string> items = entriesOf(*w.control);
    if (items == w.shownItems) return false;
    list.Set(toWxList(items));
    w.shownItems = std::move(items);
    return true;
}

// A list's rows: rows added at the end are appended (each measured once, for
// the column's width); any other change sets them all anew. The rows it shows
// already are never laid out again.
void putListEntries(ControlWidget& w, wxListBox& list) {
    std::vector<std::string> folders;
    if (w.control->kind() == Kind::FolderList) folders = folderRows(*w.control);
    const std::vector<std::string>& items =
        w.control->kind() == Kind::FolderList ? folders : w.control->properties().items;
    std::vector<std::string>& shown = w.shownItems;
    if (items == shown) return;
    constexpr int kCellPadding = 6;  // pixels beside a row's text: the cell's own padding and a little
    // The first rows are shaped for their width; the rows of a long list (a search
    // over a library of 30,000 pages) are added by the widths of their
    // characters, which a row's shaping can only narrow (kerning), and shaped
    // when they are shown.
    constexpr std::size_t kShapedRows = 256;
    auto rowWidth = [&](const std::string& row, std::size_t index) {
        if (index < kShapedRows) return list.GetTextExtent(toWx(row)).x;
        if (w.charWidths.empty())
            for (int c = 0; c < 256; ++c)
                w.charWidths.push_back(list.GetTextExtent(toWx(std::string(1, static_cast<char>(c)))).x);
        int width = 0;
        for (unsigned char c : row) width += w.charWidths[c];
        return width;
    };
    auto widen = [&](auto from, auto to) {
        auto index = static_cast<std::size_t>(from - items.begin());
        for (auto it = from; it != to; ++it) w.shownWidest = std::max(w.shownWidest, rowWidth(*it, index++));
    };
    int widest = w.shownWidest;
    if (items.size() > shown.size() && std::equal(shown.begin(), shown.end(), items.begin())) {
        auto added = items.begin() + static_cast<std::ptrdiff_t>(shown.size());
        list.Append(toWxList({added, items.end()}));
        widen(added, items.end());
        shown.insert(shown.end(), added, items.end());
    } else {
        list.Set(toWxList(items));
        w.shownWidest = 0;
        widen(items.begin(), items.end());
        shown = items;
    }
    if (w.shownWidest != widest) gtk::setColumnWidth(list.m_treeview, w.shownWidest + kCellPadding);
}

void putText(ControlWidget& w, wxTextEntry& entry, bool multiLine) {
    std::string text = widgetText(w.control->text(), multiLine);
    if (fromWx(entry.GetValue()) == text) return;
    long at = entry.GetInsertionPoint();
    entry.ChangeValue(toWx(text));
    entry.SetInsertionPoint(std::min(at, entry.GetLastPosition()));
}

void putListSelection(const Control& c, wxListBox& list) {
    int count = static_cast<int>(list.GetCount());
    if (c.properties().multiSelect == 0) {
        int i = c.listIndex();
        if (list.GetSelection() != i) list.SetSelection(i >= 0 && i < count ? i : wxNOT_FOUND);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (list.IsSelected(i) != c.selected(i)) c.selected(i) ? list.SetSelection(i) : list.Deselect(i);
}

constexpr int kOpaque = -3;
constexpr int kListFrame =
    2;  // pixels: the border of a list box, above and below its rows  // the colour of what holds the control

// A frame or label laid over a picture box's drawing: inside it, or over a visible one beside it.
bool overPicture(const Control& c) {
    if (c.kind() != Kind::Frame && c.kind() != Kind::Label) return false;
    const forms::ControlDef& p = c.properties();
    if (const Control* holder = p.container.empty() ? nullptr : c.form().find(p.container);
        holder && holder->kind() == Kind::Picture)
        return true;
    auto meets = [&c](const Control& o) {
        return c.left() < o.left() + o.width() && o.left() < c.left() + c.width() && c.top() < o.top() + o.height() &&
               o.top() < c.top() + c.height();
    };
    for (const auto& o : c.form().controls())
        if (o->kind() == Kind::Picture && o.get() != &c && o->visible() && o->properties().container == p.container &&
            o->properties().page == p.page && meets(*o))
            return true;
    return false;
}

// The colour a control's text is shown in. A disabled control on a colour of
// the form's own keeps a dark (or, on a dark colour, light) grey instead of the
// desktop's faint one, so that its text stays readable.
int shownForeColor(const Control& c) {
    const forms::ControlDef& p = c.properties();
    if (p.foreColor != forms::kDefaultColor || p.backColor == forms::kDefaultColor || c.enabled()) return p.foreColor;
    int r = (p.backColor >> 16) & 0xFF, g = (p.backColor >> 8) & 0xFF, b = p.backColor & 0xFF;
    bool light = 299 * r + 587 * g + 114 * b >= 128000;
    return light ? 0x404040 : 0xC0C0C0;
}

void putCommon(ControlWidget& w, wxWindow& window, const wxRect& place) {
    const Control& c = *w.control;
    const forms::ControlDef& p = c.properties();
    if (place != w.shownPlace) {
        window.SetSize(place);
        w.shownPlace = place;
    }
    if (window.IsShown() != c.visible()) window.Show(c.visible());
    if (window.IsEnabled() != c.enabled()) window.Enable(c.enabled());
    if (p.toolTip != w.shownTip) {
        if (p.toolTip.empty())
            window.UnsetToolTip();
        else
            window.SetToolTip(toWx(p.toolTip));
        w.shownTip = p.toolTip;
    }
    int fore = shownForeColor(c);
    if (fore != w.shownFore) {
        window.SetForegroundColour(colourOf(fore));
        w.shownFore = fore;
    }
    int back = p.backColor == forms::kDefaultColor && overPicture(c) ? kOpaque : p.backColor;
    if (back != w.shownBack) {
        // Over a picture a frame or label paints its holder's colour, so the drawing does not run through it.
        window.SetBackgroundColour(back == kOpaque ? window.GetParent()->GetBackgroundColour() : colourOf(back));
        w.shownBack = back;
        window.Refresh();
    }
    std::string font = p.fontName + "|" + std::to_string(p.fontSize) + "|" + (p.fontBold ? "b" : "");
    if (font != w.shownFont) {
        if (p.fontName.empty() && p.fontSize <= 0 && !p.fontBold) {
            window.SetFont(wxNullFont);
        } else {
            wxFontInfo info(p.fontSize > 0 ? p.fontSize : 8);
            if (!p.fontName.empty()) info.FaceName(toWx(p.fontName));
            window.SetFont(wxFont(info.Bold(p.fontBold)));
        }
        w.shownFont = font;
    }
    if (p.mousePointer != w.shownPointer) {
        window.SetCursor(cursorFor(p.mousePointer));
        w.shownPointer = p.mousePointer;
    }
}

void putCaption(ControlWidget& w, wxWindow& window, const std::string& caption) {
    if (caption == w.shownText) return;
    window.SetLabel(toWx(caption));
    w.shownText = caption;
}

// A button's or box's caption on as many lines as it needs to fit its width. A
// box first reaches into the free room to its right, then, for the lines it
// takes, down (`reach`: how wide and high it may be).
void putWrappedCaption(ControlWidget& w, wxWindow& window, const std::string& caption, bool resized,
                       wxSize reach = {0, 0}) {
    if (caption == w.shownText && !resized) return;
    window.SetLabel(toWx(caption));
    w.shownText = caption;
    int needs = window.GetBestSize().x;
    wxSize size(std::max(w.shownPlace.width, std::min(needs, reach.x)), w.shownPlace.height);
    if (caption.find(' ') != std::string::npos && needs > size.x) {
        auto widthOf = [&window](std::string_view text) {
            return window.GetTextExtent(toWx(withoutAccessKeys(text))).x;
        };
        int around = needs - widthOf(caption);  // the indicator, padding and border beside the text
        window.SetLabel(toWx(wrapWords(caption, size.x - around, widthOf)));
        // All its lines, where the room below holds them.
        if (int high = window.GetBestSize().y; high > size.y && high <= reach.y) size.y = high;
    }
    if (window.GetSize() != size) window.SetSize(size);
}

// A captionless button shows its stock picture: the icon where one fits, else
// the picture's caption (the model's caption stays empty).
std::string putButtonPicture(ControlWidget& w, wxButton& button) {
    const Control& c = *w.control;
    const StockPicture* stock = c.caption().empty() ? stockPictureOf(c.form().name(), c.name()) : nullptr;
    wxSize size = button.GetSize();
    wxBitmap icon = stock ? stockBitmap(*stock, std::min(size.x, size.y) - 4) : wxBitmap();
    if (icon.IsOk() != w.shownPicture) {
        gtk::showImage(button.GetHandle(), icon.IsOk() ? icon.GetPixbuf() : nullptr);
        w.shownPicture = icon.IsOk();
    }
    if (stock && !icon.IsOk() && stock->caption) return stock->caption;
    return c.caption();
}

// A list box shows whole rows, as many as its designed height holds (one at
// least), and scrolls to the others.
int wholeRows(wxListBox& list, int height) {
    int row = gtk::rowHeight(list.m_treeview);
    if (row <= 0) return height;
    int rows = std::max(1, (height - kListFrame) / row);
    return rows * row + kListFrame;
}

// The widest line of a label's text, and the height of all its lines.
wxSize labelLines(const wxGenericStaticText& label) {
    wxSize size(0, 0);
    for (const wxString& line : wxSplit(label.GetLabel(), '\n', '\0')) {
        wxSize extent = labelTextSize(label, line.empty() ? wxString("W") : line);
        size.x = std::max(size.x, line.empty() ? 0 : extent.x);
        size.y += extent.y;
    }
    return size;
}

// A one-line label whose text is wider than its design reaches into the free
// room to its right (up to `limit`), rather than wrapping onto lines it cannot show.
int labelWidth(const wxGenericStaticText& label, const wxRect& place, int limit) {
    wxSize needs = labelLines(label);
    int lines = static_cast<int>(wxSplit(label.GetLabel(), '\n', '\0').size());
    // The toolkit keeps a line on one only when it is narrower than the width.
    if (needs.x < place.width || place.height >= needs.y + needs.y / lines) return place.width;
    return std::max(place.width, std::min(needs.x + 1, limit - place.x));
}

void putTabs(FormWindow& form, ControlWidget& w, wxNotebook& book) {
    const Control& c = *w.control;
    while (static_cast<int>(w.pages.size()) < c.tabCount()) addTabPage(form, w, static_cast<int>(w.pages.size()));
    while (static_cast<int>(w.pages.size()) > c.tabCount() && w.pages.size() > 1) {
        book.DeletePage(w.pages.size() - 1);
        w.pages.pop_back();
    }
    for (int i = 0; i < c.tabCount() && i < static_cast<int>(book.GetPageCount()); ++i) {
        wxString text = toWx(withoutAccessKeys(c.tabCaption(i)));
        if (book.GetPageText(static_cast<size_t>(i)) != text) book.SetPageText(static_cast<size_t>(i), text);
    }
    if (c.tab() < static_cast<int>(book.GetPageCount()) && book.GetSelection() != c.tab())
        book.ChangeSelection(static_cast<size_t>(c.tab()));
}

}  // namespace

wxCursor cursorFor(int pointer) {
    switch (pointer) {
        case 1: return wxCursor(wxCURSOR_ARROW);
        case 2: return wxCursor(wxCURSOR_CROSS);
        case 3: return wxCursor(wxCURSOR_IBEAM);
        case 5:
        case 15: return wxCursor(wxCURSOR_SIZING);
        case 6: return wxCursor(wxCURSOR_SIZENESW);
        case 7: return wxCursor(wxCURSOR_SIZENS);
        case 8: return wxCursor(wxCURSOR_SIZENWSE);
        case 9: return wxCursor(wxCURSOR_SIZEWE);
        case 10: return wxCursor(wxCURSOR_POINT_LEFT);
        case 11: return wxCursor(wxCURSOR_WAIT);
        case 12: return wxCursor(wxCURSOR_NO_ENTRY);
        case 13: return wxCursor(wxCURSOR_ARROWWAIT);
        case 14: return wxCursor(wxCURSOR_QUESTION_ARROW);
        default: return wxNullCursor;
    }
}

void applyWidget(FormWindow& form, ControlWidget& w, const wxRect& designed) {
    Control& c = *w.control;
    wxWindow& window = *w.window;
    wxRect place = designed;
    if (c.kind() == Kind::ListBox || c.kind() == Kind::FileList || c.kind() == Kind::FolderList)
        place.height = wholeRows(static_cast<wxListBox&>(window), designed.height);
    bool resized = place.GetSize() != w.shownPlace.GetSize();
    bool hidden = !window.IsShown();
    putCommon(w, window, place);
    resized = resized || (hidden && window.IsShown());  // measured in its font only now
    auto reach = [&] {
        wxRect inner = form.innerOf(c);
        return wxSize(roomRight(c, place, inner) - place.x, roomBelow(c, place, inner) - place.y);
    };
    switch (c.kind()) {
        case Kind::Label:
        case Kind::StatusBar: {
            auto& label = static_cast<wxGenericStaticText&>(window);
            bool roomy = c.kind() == Kind::Label && c.properties().alignment == 0;
            std::string text = boxText(c.caption());
            if (roomy) text = clearOfFields(c, place, label, text);
            if (text != w.shownText || resized) {
                label.SetLabel(toWx(text));
                wxSize room = roomy ? reach() : place.GetSize();
                int width = labelWidth(label, place, place.x + room.x);
                label.SetSize(wxSize(width, place.height));
                label.Wrap(label.GetClientSize().x > 0 ? label.GetClientSize().x : width);
                // All its lines, where the room below holds them; not the text after
                // a blank run (it belongs beside the field laid in the run).
                int high = text.find("  ") == std::string::npos ? labelLines(label).y : 0;
                label.SetSize(wxSize(width, high > place.height && high <= room.y ? high : place.height));
                w.shownText = text;
            }
            break;
        }
        case Kind::TextBox: {
            auto& box = static_cast<wxTextCtrl&>(window);
            putText(w, box, isMultiLine(c));
            if (box.IsEditable() == c.locked()) box.SetEditable(!c.locked());
            break;
        }
        case Kind::Button: {
            std::string caption = putButtonPicture(w, static_cast<wxButton&>(window));
            putWrappedCaption(w, window, caption, resized);
            break;
        }
        case Kind::CheckBox: {
            putWrappedCaption(w, window, c.caption(), resized, reach());
            auto& box = static_cast<wxCheckBox&>(window);
            auto state = c.value() == 1 ? wxCHK_CHECKED : c.value() == 2 ? wxCHK_UNDETERMINED : wxCHK_UNCHECKED;
            if (box.Get3StateValue() != state) box.Set3StateValue(state);
            break;
        }
        case Kind::Option: {
            putWrappedCaption(w, window, c.caption(), resized, reach());
            auto& option = static_cast<wxRadioButton&>(window);
            bool on = c.value() != 0;
            if (option.GetValue() != on) {
                if (on)
                    option.SetValue(true);
                else
                    form.noOption(*window.GetParent()).SetValue(true);
            }
            break;
        }
        case Kind::Frame: {
            for (wxWindow* child : window.GetChildren()) {
                auto* box = dynamic_cast<wxStaticBox*>(child);
                if (!box) continue;
                box->SetSize(0, 0, place.width, place.height);
                putCaption(w, *box, c.caption());
                break;
            }
            break;
        }
        case Kind::Picture: window.Refresh(); break;
        case Kind::ListBox:
        case Kind::FileList: {
            auto& list = static_cast<wxListBox&>(window);
            putListEntries(w, list);
            putListSelection(c, list);
            break;
        }
        case Kind::FolderList: {
            auto& list = static_cast<wxListBox&>(window);
            putListEntries(w, list);
            int row = c.listIndex() + folderChainLength(c);
            if (list.GetSelection() != row)
                list.SetSelection(row >= 0 && row < static_cast<int>(list.GetCount()) ? row : wxNOT_FOUND);
            break;
        }
        case Kind::ComboBox: {
            auto& combo = static_cast<wxComboBox&>(window);
            putEntries(w, combo);
            int i = c.listIndex();
            if (i >= 0 && i < static_cast<int>(combo.GetCount()) && combo.GetSelection() != i) combo.SetSelection(i);
            putText(w, combo, false);
            break;
        }
        case Kind::DriveList: {
            auto& drives = static_cast<wxChoice&>(window);
            putEntries(w, drives);
            int i = c.listIndex();
            if (drives.GetSelection() != i)
                drives.SetSelection(i >= 0 && i < static_cast<int>(drives.GetCount()) ? i : wxNOT_FOUND);
            break;
        }
        case Kind::ProgressBar: {
            auto& bar = static_cast<wxGauge&>(window);
            int range = std::max(1, c.max() - c.min());
            if (bar.GetRange() != range) bar.SetRange(range);
            int value = std::clamp(c.value() - c.min(), 0, range);
            if (bar.GetValue() != value) bar.SetValue(value);
            break;
        }
        case Kind::Tabs: putTabs(form, w, static_cast<wxNotebook&>(window)); break;
        case Kind::Image:
        case Kind::Shape:
        case Kind::Line:
        case Kind::Timer:
        case Kind::Menu: break;
    }
}

}  // namespace kiv::gui
