// The widgets of the control kinds and what the user's doings on them mean to the model.
#include "platform/gui/control_widgets.h"

#include "platform/cp1252.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/user_actions.h"
#include "platform/gui/file_drop.h"
#include "platform/gui/form_window.h"
#include "platform/gui/gtk_extras.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/stock_pictures.h"
#include "platform/gui/surface.h"
#include "platform/gui/widget_text.h"
#include "platform/gui/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/generic/stattextg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kiv::gui {
namespace {

using forms::Control;
using forms::Event;
using forms::Kind;

// The 1252 code of a typed character; Backspace, Tab, Enter and Escape as their
// control codes; -1 for keys that type nothing.
int keyCode(const wxKeyEvent& e) {
    switch (e.GetKeyCode()) {
        case WXK_BACK: return 8;
        case WXK_TAB: return 9;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER: return 13;
        case WXK_ESCAPE: return 27;
        default: break;
    }
    wxChar ch = e.GetUnicodeKey();
    if (ch == WXK_NONE || ch < 32 || ch == 127) return -1;
    std::string byte = fromWx(wxString(ch));
    // A '?' counts only when '?' itself was typed. Coming from any other character it is taken to
    // mean that the character has no 1252 code, and the key types nothing.
    if (byte.size() != 1 || (byte[0] == '?' && ch != '?')) return -1;
    // The cast keeps codes from 128 up positive. The byte E9 gives 233; as a signed char it would
    // be -23, and the callers take anything below zero for no key.
    return static_cast<unsigned char>(byte[0]);
}

// Shift is left out on purpose: it is part of typing a capital, while Ctrl, Alt and Meta make a
// key a shortcut.
bool plainKey(const wxKeyEvent& e) { return !e.ControlDown() && !e.AltDown() && !e.MetaDown(); }

// A key typed into a text or combo box: KeyPress may change or swallow it;
// what stays is typed where the caret is, and the box's text changes with it.
forms::user::Refusal typed(GraphicalBackend& backend, FormWindow& window, int id, int key, bool multiLine) {
    const GraphicalBackend::Slot* s = backend.slot(id);
    if (!s || !s->control) return std::nullopt;
    if (auto no = forms::user::reachable(*s->control)) return no;
    Control& c = *s->control;
    // Kept so that a handler that sets the text itself can be told from one that leaves it alone.
    std::string before = c.text();
    forms::EventArgs args;
    args.key = key;
    c.raise(Event::KeyPress, args);
    s = backend.slot(id);  // the handler may have unloaded the form
    // The slot is tested before c is touched again, because c refers to nothing once the form is
    // gone. If the handler changed the text, its text stands and the key is dropped.
    if (!s || !s->control || c.text() != before) return std::nullopt;
    // Tested after the event, so a locked box still raises KeyPress and only the change of text is
    // refused.
    if (c.locked()) return c.displayName() + " is locked";
    ControlWidget* w = window.widget(id);
    auto* entry = w ? dynamic_cast<wxTextEntry*>(w->window) : nullptr;
    if (!entry) return std::nullopt;
    // Editing the entry sends wxEVT_TEXT, which bindTyping would otherwise carry to the model as a
    // second change.
    window.quietly([&] {
        // From here on the key is args.key, as the handler left it, not the one pressed. Backspace
        // removes the selection, or else the character before the caret: with the caret at 3 that
        // is the range 2 to 3, and at 0 nothing happens.
        if (args.key == 8) {
            long from = 0, to = 0;
            entry->GetSelection(&from, &to);
            if (from != to)
                entry->Remove(from, to);
            else if (long at = entry->GetInsertionPoint(); at > 0)
                entry->Remove(at - 1, at);
        } else if (args.key == 13 && multiLine) {
            entry->WriteText("\n");
        } else if (args.key >= 32 && args.key < 256) {
            // Whatever fits no branch types nothing: a key the handler set to 0, for one, or Enter
            // in a single-line box.
            entry->WriteText(toWx(std::string(1, static_cast<char>(args.key))));
        }
    });
    // The whole text is read back from the widget, so the model gets what the entry really holds
    // after the edit.
    c.setText(modelText(fromWx(entry->GetValue()), multiLine));
    return std::nullopt;
}

// Typed characters go through typed() and are not skipped, so the toolkit does not insert them a
// second time. Other edits are picked up afterwards from wxEVT_TEXT. The handlers keep the id and
// look the widget up anew each time, as it may be gone by then.
void bindTyping(FormWindow& window, wxWindow& widget, int id, bool multiLine) {
    widget.Bind(wxEVT_CHAR, [&window, id, multiLine](wxKeyEvent& e) {
        int key = keyCode(e);
        // Left to the toolkit: keys without a code, Tab, which moves the focus, and shortcuts such
        // as copy and paste.
        if (key < 0 || key == 9 || !plainKey(e)) {
            e.Skip();
            return;
        }
        GraphicalBackend& backend = window.backend();
        window.act(id, [&backend, &window, id, key, multiLine](Control&, ControlWidget&) {
            return typed(backend, window, id, key, multiLine);
        });
    });
    // What the toolkit edits itself (Delete, pasting): the text as it now stands.
    widget.Bind(wxEVT_TEXT, [&window, id, multiLine](wxCommandEvent& e) {
        e.Skip();
        if (window.applying()) return;
        ControlWidget* w = window.widget(id);
        auto* entry = w ? dynamic_cast<wxTextEntry*>(w->window) : nullptr;
        if (!entry) return;
        // A combo box whose list was used: the choice, not typing.
        auto* combo = dynamic_cast<wxComboBox*>(w->window);
        // The choice reaches the model through wxEVT_COMBOBOX instead. With "Red" picked and "Red"
        // in the box this returns; once the user edits it to "Redd" the two differ and the text
        // goes on to the model.
        if (combo && combo->GetSelection() != wxNOT_FOUND && combo->GetStringSelection() == combo->GetValue()) return;
        std::string text = modelText(fromWx(entry->GetValue()), multiLine);
        window.act(id, [text](Control& c, ControlWidget&) -> forms::user::Refusal {
            if (auto no = forms::user::reachable(c)) return no;
            if (c.locked()) return c.displayName() + " is locked";
            c.setText(text);
            return std::nullopt;
        });
    });
}

// Other controls take keys as the toolkit does, and tell KeyPress.
void bindKeys(FormWindow& window, wxWindow& widget, int id) {
    // Skipped first, so the toolkit acts on the key whatever KeyPress does with it; unlike
    // typed(), a handler here cannot change or swallow the key.
    widget.Bind(wxEVT_CHAR, [&window, id](wxKeyEvent& e) {
        e.Skip();
        int key = keyCode(e);
        if (key < 0 || key == 9 || !plainKey(e)) return;
        window.act(id, [key](Control& c, ControlWidget&) { return forms::user::press(c, key); });
    });
}

void clickWith(FormWindow& window, int id) {
    window.act(id, [](Control& c, ControlWidget&) { return forms::user::click(c); });
}

// The entries the user selected in a list box or file list, as the list showed
// them when the user chose.
forms::user::Refusal listChosen(GraphicalBackend& backend, int id, const std::vector<int>& chosen) {
    const GraphicalBackend::Slot* s = backend.slot(id);
    if (!s || !s->control) return std::nullopt;
    if (auto no = forms::user::reachable(*s->control)) return no;
    Control& c = *s->control;
    // As makeList reads it, 1 is a multiple and 2 an extended list; 0 is a single one.
    int mode = c.properties().multiSelect;
    // The rows come from the widget as it was at the user's choice, and the model's list may be
    // shorter by now.
    auto valid = [&c](int i) { return i >= 0 && i < c.listCount(); };
    // One row in an extended list replaces the whole selection, as in a single list. In a multiple
    // list one row may be what is left after another was switched off, so that case goes through
    // the comparison below. An empty choice leaves a single list as it was, but clears an extended
    // one.
    if (mode == 0 || (mode == 2 && chosen.size() == 1)) {
        if (!chosen.empty() && valid(chosen[0])) c.selectOnly(chosen[0]);
        return std::nullopt;
    }
    std::vector<bool> on(static_cast<size_t>(c.listCount()), false);
    for (int i : chosen)
        if (valid(i)) on[static_cast<size_t>(i)] = true;
    for (size_t i = 0; i < on.size(); ++i) {
        // Changing an entry can run the program's handlers, and these may unload the form, so the
        // slot is checked before each use of c.
        const GraphicalBackend::Slot* still = backend.slot(id);
        if (!still || !still->control) break;
        // Only entries that differ are set. With 1 and 3 selected in the model and 1 and 4 chosen,
        // 3 goes off, then 4 goes on, and 1 is not touched.
        if (c.selected(static_cast<int>(i)) != on[i]) c.setSelected(static_cast<int>(i), on[i]);
    }
    return std::nullopt;
}

std::vector<int> selectionOf(const wxListBox& list) {
    wxArrayInt rows;
    list.GetSelections(rows);
    return std::vector<int>(rows.begin(), rows.end());
}

// A file list's press, drag and release: the entries between the pressed one
// and the one under the pointer are selected (an extended list, no Shift or
// Ctrl held), and the selection reaches the program, with its Click, at the
// release, as the original desktop sends it.
struct FileListPress {
    // pending means that a change of the selection still has to be told to the model; dragged
    // means that it is a range from anchor to last.
    bool down = false, pending = false, dragged = false;
    // Without an anchor the press cannot become a drag.
    int anchor = wxNOT_FOUND, last = wxNOT_FOUND;
};

void bindFileListPress(FormWindow& window, wxListBox& list, int id, bool extended) {
    // The handlers share this one state, and it lives as long as any of them is bound.
    auto press = std::make_shared<FileListPress>();
    GraphicalBackend& backend = window.backend();
    list.Bind(wxEVT_LEFT_DOWN, [press, &list, extended](wxMouseEvent& e) {
        e.Skip();
        *press = FileListPress{.down = true};
        // A press below the last row also gives wxNOT_FOUND, and moving the mouse then selects
        // nothing.
        if (extended && !e.ShiftDown() && !e.ControlDown()) press->anchor = list.HitTest(e.GetPosition());
        press->last = press->anchor;
    });
    list.Bind(wxEVT_MOTION, [press, &list](wxMouseEvent& e) {
        e.Skip();
        // The button is asked about again because its release may have gone to another window,
        // leaving down set.
        if (!press->down || press->anchor == wxNOT_FOUND || !e.LeftIsDown()) return;
        int row = list.HitTest(e.GetPosition());
        // Off the rows the last range stays, and moving within one row does no work.
        if (row == wxNOT_FOUND || row == press->last) return;
        press->last = row;
        // Cleared first so that the range can shrink: with the anchor at 2, going back from 6 to 4
        // must leave 2 to 4 selected, without 5 and 6.
        list.DeselectAll();
        for (int i = std::min(row, press->anchor); i <= std::max(row, press->anchor); ++i) list.SetSelection(i);
        // Set by hand, since selecting rows from code sends no wxEVT_LISTBOX.
        press->pending = press->dragged = true;
    });
    list.Bind(wxEVT_LEFT_UP, [press, &window, &backend, &list, id](wxMouseEvent& e) {
        e.Skip();
        // The state is reset before the model is told, so that selection events coming while the
        // program's handlers run are not held back for a release that is already over.
        FileListPress done = std::exchange(*press, FileListPress{});
        // The press changed no selection, so there is nothing to report.
        if (!done.pending) return;
        if (!done.dragged) {
            std::vector<int> chosen = selectionOf(list);
            window.act(id,
                       [&backend, id, chosen](Control&, ControlWidget&) { return listChosen(backend, id, chosen); });
            return;
        }
        // The range as one selection, with one Click; the entry released on is the current one.
        window.act(id, [from = done.anchor, to = done.last](Control& c, ControlWidget&) -> forms::user::Refusal {
            if (auto no = forms::user::reachable(c)) return no;
            // Both rows came from hits on the list and are not negative, so only the upper end is
            // checked. Dragging upwards gives from above to, such as 5 and 2, and they are passed
            // in that order.
            if (from < c.listCount() && to < c.listCount()) c.selectRange(from, to);
            return std::nullopt;
        });
    });
    // A change of the selection while the button is down waits for the release.
    list.Bind(wxEVT_LISTBOX, [press, &window](wxCommandEvent& e) {
        // Handlers bound later run first, so skipping hands the event on to the one bound in
        // makeList. Without the skip it ends here. Changes made with the keyboard find the button
        // up and pass at once.
        if (window.applying() || !press->down)
            e.Skip();
        else
            press->pending = true;
    });
}

wxWindow* makeList(FormWindow& window, ControlWidget& w, wxWindow* parent) {
    Control& c = *w.control;
    long style = c.properties().multiSelect == 1   ? wxLB_MULTIPLE
                 : c.properties().multiSelect == 2 ? wxLB_EXTENDED
                                                   : wxLB_SINGLE;
    // A folder list takes one row at a time, whatever multiSelect says.
    if (c.kind() == Kind::FolderList) style = wxLB_SINGLE;
    auto* list = new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, style);
    gtk::tightRows(list->m_treeview);
    gtk::fixedRows(list->m_treeview);
    gtk::besideScrollBars(list->m_widget);
    int id = w.id;
    GraphicalBackend& backend = window.backend();
    bool folders = c.kind() == Kind::FolderList;
    list->Bind(wxEVT_LISTBOX, [&window, &backend, id, list, folders](wxCommandEvent&) {
        if (window.applying()) return;
        // Read now and passed by value, so what the model is told does not depend on later changes
        // in the widget.
        std::vector<int> chosen = selectionOf(*list);
        window.act(id, [&backend, id, chosen, folders](Control& c, ControlWidget&) -> forms::user::Refusal {
            if (!folders) return listChosen(backend, id, chosen);
            if (auto no = forms::user::reachable(c)) return no;
            // The rows of the folder chain come first and get negative indexes. With a chain of 3,
            // row 5 becomes index 2, row 2 becomes -1 and row 0 becomes -3.
            if (chosen.size() == 1) c.setListIndex(chosen[0] - folderChainLength(c));
            return std::nullopt;
        });
    });
    list->Bind(wxEVT_LISTBOX_DCLICK, [&window, id, folders](wxCommandEvent&) {
        window.act(id, [folders](Control& c, ControlWidget&) -> forms::user::Refusal {
            if (folders) return forms::user::dblClick(c);
            if (auto no = forms::user::reachable(c)) return no;
            c.raise(Event::DblClick);
            return std::nullopt;
        });
    });
    window.bindMouse(*list, id, false);
    bindKeys(window, *list, id);
    // Bound after the mouse events: its release runs first, so the Click comes before MouseUp.
    if (c.kind() == Kind::FileList) bindFileListPress(window, *list, id, c.properties().multiSelect == 2);
    return list;
}

wxWindow* makeTabs(FormWindow& window, ControlWidget& w, wxWindow* parent) {
    auto* book = new wxNotebook(parent, wxID_ANY);
    int id = w.id;
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [&window, id, book](wxBookCtrlEvent& e) {
        e.Skip();
        // Page events travel up to parent windows, so a notebook nested on one of the pages would
        // otherwise switch this control's tab too.
        if (window.applying() || e.GetEventObject() != book) return;
        int tab = e.GetSelection();
        window.act(id, [tab](Control& c, ControlWidget&) -> forms::user::Refusal {
            if (auto no = forms::user::reachable(c)) return no;
            if (tab >= 0 && tab < c.tabCount()) c.setTab(tab);
            return std::nullopt;
        });
    });
    window.bindMouse(*book, id, false);
    return book;
}

}  // namespace

// A tab control's page: a surface that holds the controls of its tab; what the
// mouse does on it is done on the tab control.
Surface* addTabPage(FormWindow& window, ControlWidget& w, int tab) {
    // The cast is unchecked: w.window must already hold the notebook that makeTabs made.
    auto* book = static_cast<wxNotebook*>(w.window);
    auto* page = new Surface(book, window, w.control->name(), tab, 0);
    page->setOffset(w.pageOrigin);
    int id = w.id;
    // Bound with the tab control's id, and with the page passed along as the surface the mouse is
    // on.
    window.bindMouse(*page, id, false, page);
    page->Bind(wxEVT_SIZE, [&window, id](wxSizeEvent& e) {
        e.Skip();
        window.pageResized(id);
    });
    book->AddPage(page, wxString());
    // Appended in the order of creation, so adding the tabs from 0 upwards keeps a page's place
    // equal to its tab number. The notebook, as parent, owns the page; this is only a pointer to
    // it.
    w.pages.push_back(page);
    return page;
}

// Makes the widget with empty text and, for most kinds, the bindings that carry the user's doings
// to the model. The parent window owns the result. Handlers for changes of state return while
// window.applying(), so that what the program sets is not taken for the user's doing.
wxWindow* createWidget(FormWindow& window, ControlWidget& w, wxWindow* parent) {
    Control& c = *w.control;
    const forms::ControlDef& p = c.properties();
    int id = w.id;
    wxWindow* widget = nullptr;
    switch (c.kind()) {
        case Kind::Label:
        case Kind::StatusBar: {
            long align = p.alignment == 1 ? wxALIGN_RIGHT : p.alignment == 2 ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
            long border = c.kind() == Kind::StatusBar ? wxBORDER_SUNKEN : 0;
            // Without wxST_NO_AUTORESIZE the label would take the size of its text whenever that
            // is set.
            widget = new wxGenericStaticText(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                             align | border | wxST_NO_AUTORESIZE);
            window.bindMouse(*widget, id, true);
            break;
        }
        case Kind::TextBox: {
            bool multi = isMultiLine(c);
            long align = p.alignment == 1 ? wxTE_RIGHT : p.alignment == 2 ? wxTE_CENTRE : wxTE_LEFT;
            // wxTE_PROCESS_ENTER keeps Enter in a single-line box from pressing the default
            // button; typed() raises KeyPress for it but writes no line break.
            widget = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    align | (multi ? wxTE_MULTILINE : wxTE_PROCESS_ENTER));
            bindTyping(window, *widget, id, multi);
            window.bindMouse(*widget, id, true);
            break;
        }
        case Kind::Button: {
            widget = new wxButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            widget->Bind(wxEVT_BUTTON, [&window, id](wxCommandEvent&) { clickWith(window, id); });
            bindKeys(window, *widget, id);
            break;
        }
        case Kind::CheckBox: {
            // The third state can be set from code only; the user's clicks switch between on and
            // off, as wxCHK_ALLOW_3RD_STATE_FOR_USER is not given.
            widget = new wxCheckBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
            gtk::ellipsizeCaption(widget->GetHandle());
            widget->Bind(wxEVT_CHECKBOX, [&window, id](wxCommandEvent&) {
                if (!window.applying()) clickWith(window, id);
            });
            bindKeys(window, *widget, id);
            break;
        }
        case Kind::Option: {
            window.noOption(*parent);
            widget = new wxRadioButton(parent, wxID_ANY, wxString());
            gtk::ellipsizeCaption(widget->GetHandle());
            widget->Bind(wxEVT_RADIOBUTTON, [&window, id](wxCommandEvent&) {
                if (!window.applying()) clickWith(window, id);
            });
            bindKeys(window, *widget, id);
            break;
        }
        case Kind::Frame: {
            auto* frame = new Surface(parent, window, c.name(), 0, 0);
            // The box is a child of the surface and is deleted with it, so no pointer is kept. The
            // surface is what counts as the frame's widget.
            new wxStaticBox(frame, wxID_ANY, wxString());
            window.bindMouse(*frame, id, true);
            widget = frame;
            break;
        }
        case Kind::Picture:
        case Kind::Image: {
            auto* picture = new Surface(parent, window, c.name(), 0, c.kind() == Kind::Picture ? wxBORDER_SUNKEN : 0);
            if (c.kind() == Kind::Picture) picture->setDrawing(&c.drawing());
            picture->setStock(stockPictureOf(c.form().name(), c.name()));
            window.bindMouse(*picture, id, true);
            widget = picture;
            break;
        }
        case Kind::ListBox:
        case Kind::FileList:
        case Kind::FolderList: widget = makeList(window, w, parent); break;
        case Kind::ComboBox: {
            auto* combo = new wxComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                         wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
            // Picks from the list come here as an index, while typed text goes through bindTyping,
            // which leaves out text that matches the pick.
            combo->Bind(wxEVT_COMBOBOX, [&window, id, combo](wxCommandEvent&) {
                if (window.applying()) return;
                int i = combo->GetSelection();
                window.act(id, [i](Control& c, ControlWidget&) -> forms::user::Refusal {
                    if (auto no = forms::user::reachable(c)) return no;
                    if (i >= 0 && i < c.listCount()) c.setListIndex(i);
                    return std::nullopt;
                });
            });
            bindTyping(window, *combo, id, false);
            window.bindMouse(*combo, id, false);
            widget = combo;
            break;
        }
        case Kind::DriveList: {
            auto* drives = new wxChoice(parent, wxID_ANY);
            drives->Bind(wxEVT_CHOICE, [&window, id, drives](wxCommandEvent&) {
                if (window.applying()) return;
                // The drive is passed on by its text, not by its row.
                std::string drive = fromWx(drives->GetStringSelection());
                window.act(id, [drive](Control& c, ControlWidget&) { return forms::user::select(c, {drive}); });
            });
            window.bindMouse(*drives, id, false);
            bindKeys(window, *drives, id);
            widget = drives;
            break;
        }
        case Kind::ProgressBar: {
            widget =
                new wxGauge(parent, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
            window.bindMouse(*widget, id, true);
            break;
        }
        case Kind::Tabs: {
            // w.window is set here already, before the function returns, because addTabPage reads
            // the notebook from it. At least one page is made even when the control has no tabs.
            widget = w.window = makeTabs(window, w, parent);
            // The pages first: the controls of each tab are made on its page.
            for (int tab = 0; tab < std::max(1, c.tabCount()); ++tab) addTabPage(window, w, tab);
            break;
        }
        case Kind::Shape:
        case Kind::Line:
        case Kind::Timer:
        // These kinds get no widget, so a caller must be ready for null.
        case Kind::Menu: return nullptr;
    }
    // Only a control whose OLEDragDrop the program handles accepts files. The widget takes
    // ownership of the drop target.
    if (widget && window.handles(c, Event::OLEDragDrop)) widget->SetDropTarget(new FileDrop(window, id));
    return widget;
}

}  // namespace kiv::gui
