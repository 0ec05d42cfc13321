#include "control/services/frm_notepad.h"

#include "common/launch/help_and_engine.h"
#include "control/services/diagnostics_box.h"
#include "platform/forms/application.h"

#include <algorithm>

namespace kiv::services {
namespace {

using forms::Event;
using forms::Kind;

constexpr int kListWidthLess = 120;    // twips of the form's width the list leaves
constexpr int kListHeightLess = 1500;  // and of its height

}  // namespace

forms::FormDef notepadForm() {
    // clang-format off
    return {
        .name = "frmNotepad",
        .caption = std::string(kViewerCaption),
        .clientWidth = 9600,
        .clientHeight = 6600,
        .controls = {
            {.kind = Kind::ListBox, .name = "lstKivboard", .width = 9600, .height = 5100, .fontName = "Courier New"},
            {.kind = Kind::Menu, .name = "mnuNotepad", .caption = "&Editor"},
            {.kind = Kind::Menu, .name = "mnuReturn", .caption = "&Return"},
        },
    };
    // clang-format on
}

TextViewer::TextViewer(ViewerLinks links) : links_(std::move(links)), form_(notepadForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick, [this] { DiagnosticsBox(links_.edited.project.musicFolder, links_.namesFilePath); });
    form_.on("mnuNotepad", Event::Click, [this] { editShownFile(); });
    form_.on("mnuReturn", Event::Click, [this] { closeViewer(); });
}

void TextViewer::ViewInViewer(std::string_view path) {
    // The file is read before the form is touched, so that one that cannot be
    // read leaves no trace in the caption of the next display.
    const std::string& current = form_.isLoaded() ? form_.state().caption : form_.definition().caption;
    auto page = viewerPage(path, current);
    if (!page) return;
    form_.setCaption(page->caption);
    path_ = page->path;
    forms::Control& list = form_["lstKivboard"];
    list.clear();
    for (std::string& line : page->lines) list.addItem(std::move(line));
    form_.show();
}

// The form covers the client area of a full-screen window.
void TextViewer::load() {
    const forms::Application& app = forms::app();
    int twips = app.screen().twipsPerPixel;
    form_.move(0, 0, app.fullScreenClientWidth() * twips, app.fullScreenClientHeight() * twips);
    forms::Control& list = form_["lstKivboard"];
    list.setWidth(std::max(0, form_.width() - kListWidthLess));
    list.setHeight(std::max(0, form_.height() - kListHeightLess));
}

void TextViewer::editShownFile() {
    launch::ViewFile(path_, links_.viewerProgram, links_.osCode);
    std::string toolTip = reloadEditedSettings(links_.edited);
    if (links_.setLibraryToolTip) links_.setLibraryToolTip(toolTip);
    form_.unload();
}

void TextViewer::closeViewer() { form_.unload(); }

}  // namespace kiv::services
