// The form's menu bar, made again from the model's menu entries whenever one changes.
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/user_actions.h"
#include "platform/gui/form_window.h"
#include "platform/gui/gtk_extras.h"
#include "platform/gui/wx_text.h"

#include <wx/app.h>
#include <wx/menu.h>

namespace kiv::gui {
namespace {

using forms::Kind;

bool isSeparator(const forms::Control& c) { return c.caption() == "-"; }

}  // namespace

bool FormWindow::isMenuHolder(const std::string& name) const {
    for (const auto& [id, w] : widgets_)
        if (w.control->kind() == Kind::Menu && w.control->visible() && w.control->properties().container == name)
            return true;
    return false;
}

void FormWindow::appendEntries(wxMenu& menu, const std::string& parent) {
    for (const auto& c : form_->controls()) {
        if (c->kind() != Kind::Menu || c->properties().container != parent || !c->visible()) continue;
        ControlWidget* w = widgetOf(*c);
        if (!w) continue;
        if (isSeparator(*c)) {
            menu.AppendSeparator();
            continue;
        }
        wxMenuItem* item = nullptr;
        if (isMenuHolder(c->name())) {
            // Menus belong to the menu bar, as the toolkit has it.
            auto* sub = new wxMenu;
            menuOf_[sub] = w->id;
            appendEntries(*sub, c->name());
            item = menu.AppendSubMenu(sub, toWx(c->caption()));
        } else {
            w->menuId = wxWindow::NewControlId();
            item = menu.Append(w->menuId, toWx(c->caption()), wxString(), c->checked() ? wxITEM_CHECK : wxITEM_NORMAL);
            if (c->checked()) item->Check(true);
        }
        item->Enable(c->enabled());
    }
}

void FormWindow::rebuildMenus() {
    menusDirty_ = false;
    menuOf_.clear();
    for (auto& [id, w] : widgets_) {
        if (w.menuId) wxWindow::UnreserveControlId(w.menuId);
        w.menuId = 0;
    }
    wxMenuBar* bar = nullptr;
    size_t position = 0;
    for (const auto& c : form_->controls()) {
        if (c->kind() != Kind::Menu || !c->properties().container.empty() || !c->visible()) continue;
        ControlWidget* w = widgetOf(*c);
        if (!w) continue;
        if (!bar) bar = new wxMenuBar;
        auto* menu = new wxMenu;
        menuOf_[menu] = w->id;
        appendEntries(*menu, c->name());
        bar->Append(menu, toWx(c->caption()));
        bar->EnableTop(position++, c->enabled());
    }
    wxMenuBar* old = GetMenuBar();
    SetMenuBar(bar);
    // A menu bar taken off its frame is the caller's to delete.
    if (old) old->Destroy();
}

// A top-level entry without entries of its own is a command: opening it is
// choosing it. A menu that opens tells its Click to a program that wants it.
void FormWindow::menuOpened(wxMenuEvent& event) {
    event.Skip();
    auto it = menuOf_.find(event.GetMenu());
    if (it == menuOf_.end()) return;
    int id = it->second;
    ControlWidget* w = widget(id);
    if (!w) return;
    bool command = event.GetMenu()->GetMenuItemCount() == 0;
    if (!command && !handles(*w->control, forms::Event::Click)) return;
    // Run once the toolkit is done opening it: the empty menu is closed first (and
    // the screen told so at once), so that the next click goes where it is aimed.
    act(id, [this, command](forms::Control& c, ControlWidget&) {
        if (command && GetMenuBar()) {
            gtk::closeMenuBar(GetMenuBar()->GetHandle());
            gtk::flushDisplay();
        }
        return forms::user::click(c);
    });
}

void FormWindow::menuChosen(int menuId) {
    for (const auto& [id, w] : widgets_) {
        if (w.menuId != menuId || !menuId) continue;
        act(id, [](forms::Control& c, ControlWidget&) { return forms::user::click(c); });
        return;
    }
}

}  // namespace kiv::gui
