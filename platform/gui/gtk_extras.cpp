#include "platform/gui/gtk_extras.h"

#include <dlfcn.h>

namespace kiv::gui::gtk {
namespace {

template <class F>
F lookUp(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
}

// GTK's priority between its settings and the application's own styles: the
// compact style wins over the theme, a control's own font and colours win over it.
constexpr unsigned kCompactPriority = 500;
constexpr int kWarningLevels = 1 << 4 | 1 << 5 | 1 << 6;  // warning, message, info

// The original desktop's dialog font was an 8-point sans serif whose widths
// Arial's match; fontconfig gives Arial's metric twin where Arial is missing.
constexpr const char* kDialogFont = "Arial 7.5";

constexpr const char* kCompactStyle =
    "* { font-family: Arial; font-size: 7.5pt; }"
    "button { padding: 0 3px; min-height: 0; min-width: 0; }"
    "entry { min-height: 0; padding: 0 3px; }"
    "combobox button, combobox entry { min-height: 0; padding-top: 0; padding-bottom: 0; }"
    "notebook tab { padding: 2px 6px; min-height: 0; }"
    "menubar > menuitem { padding: 2px 6px; min-height: 0; }"
    "check, radio { min-width: 11px; min-height: 11px; margin: 0 3px 0 0; }"
    "checkbutton, radiobutton { padding: 0; min-height: 0; }"
    "frame > label { margin: 0 2px; padding: 0; }"
    "progressbar trough, progressbar progress { min-height: 12px; }";

void dropMessage(const char*, int, const char*, void*) {}

}  // namespace

void useX11Only() {
    if (auto allow = lookUp<void (*)(const char*)>("gdk_set_allowed_backends")) allow("x11");
}

void quietenWarnings() {
    using Handler = void (*)(const char*, int, const char*, void*);
    if (auto set = lookUp<unsigned (*)(const char*, int, Handler, void*)>("g_log_set_handler"))
        set("Gtk", kWarningLevels, dropMessage, nullptr);
}

void useCompactStyle() {
    auto create = lookUp<void* (*)()>("gtk_css_provider_new");
    auto load = lookUp<int (*)(void*, const char*, long, void**)>("gtk_css_provider_load_from_data");
    auto screen = lookUp<void* (*)()>("gdk_screen_get_default");
    auto add = lookUp<void (*)(void*, void*, unsigned)>("gtk_style_context_add_provider_for_screen");
    if (!create || !load || !screen || !add || !screen()) return;
    void* provider = create();
    void* error = nullptr;
    if (load(provider, kCompactStyle, -1, &error)) add(screen(), provider, kCompactPriority);
}

void useDialogFont() {
    auto settings = lookUp<void* (*)()>("gtk_settings_get_default");
    auto set = lookUp<void (*)(void*, const char*, ...)>("g_object_set");
    if (settings && set && settings()) set(settings(), "gtk-font-name", kDialogFont, nullptr);
}

void closeMenuBar(void* gtkMenuBar) {
    if (auto deactivate = lookUp<void (*)(void*)>("gtk_menu_shell_deactivate"); deactivate && gtkMenuBar)
        deactivate(gtkMenuBar);
}

void flushDisplay() {
    auto display = lookUp<void* (*)()>("gdk_display_get_default");
    auto flush = lookUp<void (*)(void*)>("gdk_display_flush");
    if (display && flush && display()) flush(display());
}

}  // namespace kiv::gui::gtk
