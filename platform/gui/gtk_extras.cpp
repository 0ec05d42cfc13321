/*
 * Calls GTK, GDK and GLib functions that are looked up by name at run time and cast to signatures
 * written out by hand, with the toolkit's objects passed as plain pointers. Nothing found is kept,
 * so a call repeats its lookups and a missing name turns it into a no-op or a zero or false
 * result. The functions that set a style or a font need the toolkit started, as they ask for its
 * default screen or settings. Those that work on a list take a tree view and touch its first
 * column only.
 */
#include "platform/gui/gtk_extras.h"

#include <dlfcn.h>

#include <initializer_list>

namespace kiv::gui::gtk {
namespace {

// The toolkit's libraries as loaded already: the back end may be loaded
// privately, so that its libraries are not among the program's global symbols.
void* loaded(const char* name) {
    // RTLD_NOLOAD gives a handle only for a library already in the process, so this cannot bring
    // in a second toolkit. The handle is one more reference, and closing it leaves the library
    // loaded by its other holders and the address found still good.
    for (const char* library : {"libgtk-3.so.0", "libgdk-3.so.0", "libgobject-2.0.so.0", "libglib-2.0.so.0"})
        if (void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
            void* found = ::dlsym(handle, name);
            ::dlclose(handle);
            if (found) return found;
        }
    return nullptr;
}

// The program's global symbols are searched first, then the loaded libraries; null when neither
// has the name. Nothing checks F against the real function, so it has to match the C signature
// exactly.
template <class F>
F lookUp(const char* name) {
    void* found = ::dlsym(RTLD_DEFAULT, name);
    return reinterpret_cast<F>(found ? found : loaded(name));
}

// GTK's priority between its settings and the application's own styles: the
// compact style wins over the theme, a control's own font and colours win over it.
constexpr unsigned kCompactPriority = 500;
// 16 + 32 + 64 = 112. Errors and criticals are the bits 4 and 8, so they still reach GLib's
// default handler.
constexpr int kWarningLevels = 1 << 4 | 1 << 5 | 1 << 6;  // warning, message, info

// The original desktop's dialog font was an 8-point sans serif whose widths
// Arial's match; fontconfig gives Arial's metric twin where Arial is missing.
constexpr const char* kDialogFont = "Arial 7.5";

// The face and size must stay those of kDialogFont, or texts would be measured in one font and
// drawn in another.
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
    "progressbar trough, progressbar progress { min-height: 12px; }"
    "treeview.view { padding-top: 0; padding-bottom: 0; -GtkTreeView-vertical-separator: 0; }"
    "scrollbar slider { min-width: 6px; min-height: 6px; }"
    "scrollbar button { min-width: 0; min-height: 0; padding: 0; }";

void dropMessage(const char*, int, const char*, void*) {}

}  // namespace

void useX11Only() {
    if (auto allow = lookUp<void (*)(const char*)>("gdk_set_allowed_backends")) allow("x11");
}

void quietenWarnings() {
    using Handler = void (*)(const char*, int, const char*, void*);
    // The handler covers the "Gtk" domain alone; messages of other domains are still printed.
    if (auto set = lookUp<unsigned (*)(const char*, int, Handler, void*)>("g_log_set_handler"))
        set("Gtk", kWarningLevels, dropMessage, nullptr);
}

void useCompactStyle() {
    auto create = lookUp<void* (*)()>("gtk_css_provider_new");
    auto load = lookUp<int (*)(void*, const char*, long, void**)>("gtk_css_provider_load_from_data");
    auto screen = lookUp<void* (*)()>("gdk_screen_get_default");
    auto add = lookUp<void (*)(void*, void*, unsigned)>("gtk_style_context_add_provider_for_screen");
    // Without an open display there is no default screen to attach the style to.
    if (!create || !load || !screen || !add || !screen()) return;
    void* provider = create();
    void* error = nullptr;
    // -1 says that the text ends at its zero byte. GTK reports a parse failure by its result only
    // when it is given an error pointer, so passing null here would let a broken style through.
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

namespace {

// Laid out as GLib's GList, whose nodes are read in place: the order of the fields must not
// change.
struct List {
    void* data;
    List* next;
    List* prev;
};

// Returns the first column's first renderer and leaves the list of all its renderers in `cells`,
// which the caller hands to freeList. An early return leaves `cells` untouched, so callers set it
// to null beforehand.
void* firstCell(void* treeView, List** cells) {
    auto column = lookUp<void* (*)(void*, int)>("gtk_tree_view_get_column");
    auto get = lookUp<List* (*)(void*)>("gtk_cell_layout_get_cells");
    if (!column || !get || !treeView) return nullptr;
    void* first = column(treeView, 0);
    *cells = first ? get(first) : nullptr;
    return *cells ? (*cells)->data : nullptr;
}

// Frees the list's nodes only; the renderers still belong to the column.
void freeList(List* cells) {
    if (auto free = lookUp<void (*)(List*)>("g_list_free"); free && cells) free(cells);
}

}  // namespace

void tightRows(void* treeView) {
    auto set = lookUp<void (*)(void*, const char*, ...)>("g_object_set");
    List* cells = nullptr;
    firstCell(treeView, &cells);
    for (List* at = cells; at && set; at = at->next) set(at->data, "ypad", 0, nullptr);
    freeList(cells);
}

void fixedRows(void* treeView) {
    constexpr int kFixedSizing = 2;  // GTK_TREE_VIEW_COLUMN_FIXED
    auto column = lookUp<void* (*)(void*, int)>("gtk_tree_view_get_column");
    auto sizing = lookUp<void (*)(void*, int)>("gtk_tree_view_column_set_sizing");
    auto fixed = lookUp<void (*)(void*, int)>("gtk_tree_view_set_fixed_height_mode");
    auto expand = lookUp<void (*)(void*, int)>("gtk_tree_view_column_set_expand");
    void* first = column && treeView ? column(treeView, 0) : nullptr;
    if (!first || !sizing || !fixed || !expand) return;
    // Fixed sizing has to come before fixed height mode, which GTK refuses while a column is sized
    // in another way.
    sizing(first, kFixedSizing);
    expand(first, 1);  // at least as wide as the list
    fixed(treeView, 1);
}

void setColumnWidth(void* treeView, int pixels) {
    auto column = lookUp<void* (*)(void*, int)>("gtk_tree_view_get_column");
    auto width = lookUp<void (*)(void*, int)>("gtk_tree_view_column_set_fixed_width");
    void* first = column && treeView ? column(treeView, 0) : nullptr;
    if (first && width && pixels > 0) width(first, pixels);
}

void besideScrollBars(void* scrolledWindow) {
    auto overlay = lookUp<void (*)(void*, int)>("gtk_scrolled_window_set_overlay_scrolling");
    if (overlay && scrolledWindow) overlay(scrolledWindow, 0);
}

int rowHeight(void* treeView) {
    auto preferred = lookUp<void (*)(void*, void*, int*, int*)>("gtk_cell_renderer_get_preferred_height");
    auto style = lookUp<void (*)(void*, const char*, ...)>("gtk_widget_style_get");
    List* cells = nullptr;
    void* cell = firstCell(treeView, &cells);
    int least = 0, natural = 0, separator = 0;
    if (cell && preferred) preferred(cell, treeView, &least, &natural);
    if (style && treeView) style(treeView, "vertical-separator", &separator, nullptr);
    freeList(cells);
    // A renderer 13 pixels high with a separator of 2 gives 15. Without a measured height the
    // result is 0, not the separator alone.
    return natural > 0 ? natural + separator : 0;
}

int visibleHeight(void* treeView) {
    struct Rectangle {
        int x, y, width, height;
    } shown{0, 0, 0, 0};
    if (auto get = lookUp<void (*)(void*, Rectangle*)>("gtk_tree_view_get_visible_rect"); get && treeView)
        get(treeView, &shown);
    return shown.height;
}

void ellipsizeCaption(void* button) {
    constexpr int kEllipsizeEnd = 3;
    auto child = lookUp<void* (*)(void*)>("gtk_bin_get_child");
    auto ellipsize = lookUp<void (*)(void*, int)>("gtk_label_set_ellipsize");
    auto isLabel = lookUp<unsigned long (*)()>("gtk_label_get_type");
    auto isA = lookUp<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    void* label = child && button ? child(button) : nullptr;
    // The child may be something other than a label, such as a box holding an image and a text, so
    // its type is checked before a label function gets it.
    if (label && ellipsize && isLabel && isA && isA(label, isLabel())) ellipsize(label, kEllipsizeEnd);
}

// The button takes over the new image widget, so nothing is released here. A null `pixbuf` removes
// the image and lets the desktop's setting apply again.
void showImage(void* button, void* pixbuf) {
    auto image = lookUp<void* (*)(void*)>("gtk_image_new_from_pixbuf");
    auto set = lookUp<void (*)(void*, void*)>("gtk_button_set_image");
    auto show = lookUp<void (*)(void*, int)>("gtk_button_set_always_show_image");
    if (!image || !set || !show || !button) return;
    set(button, pixbuf ? image(pixbuf) : nullptr);
    show(button, pixbuf ? 1 : 0);
}

bool hasImage(void* button) {
    auto get = lookUp<void* (*)(void*)>("gtk_button_get_image");
    return get && button && get(button);
}

void flushDisplay() {
    auto display = lookUp<void* (*)()>("gdk_display_get_default");
    auto flush = lookUp<void (*)(void*)>("gdk_display_flush");
    // Sends the requests waiting in the program's buffer without waiting for the display to carry
    // them out.
    if (display && flush && display()) flush(display());
}

}  // namespace kiv::gui::gtk
