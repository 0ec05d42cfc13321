/*
 * Puts the barline check behind a window: a names file supplies the selection, Run checks it and
 * the report is opened. The constructor only connects events; load prepares the panel and asks for
 * the names, and namesLoaded then sets the buttons and the file box. viewing_ carries one fact
 * between the handlers, namely that names arrived while View names was at work. runSelection
 * passes the selected names to runCheck and shows each path as it is reported.
 */
#include "cbls_panel.h"

#include "cbls_run.h"
#include "kivcbls_rows.h"

#include "platform/forms/application.h"

namespace kivcbls {
namespace forms = kiv::forms;
using forms::Kind;

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef kivCBLSForm() {
    forms::FormDef def{
        .name = "frmKivCBLS",
        .caption = "KivCBLS",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Frame, .name = "fraEditCurrent", .caption = "File being processed", .left = 120,
             .top = 120, .width = 5820, .height = 735},
            {.kind = Kind::TextBox, .name = "txtEditFile", .left = 120, .top = 300, .width = 5580, .height = 315,
             .container = "fraEditCurrent", .locked = true},
            {.kind = Kind::Button, .name = "cmdEditView", .caption = "View names", .left = 120, .top = 1080,
             .width = 1815, .height = 495},
            {.kind = Kind::Button, .name = "cmdEditSelect", .caption = "Select file", .left = 2040, .top = 1080,
             .width = 1815, .height = 495,
             .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 3480, .top = 5280, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdEnd", .caption = "Return", .left = 4725, .top = 5280, .width = 1215,
             .height = 495},
        },
    };
    // The panel constants give the outer size, so the frame is taken off. This comes after the
    // form is filled in because the frame sizes are computed from it.
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

CBLSPanel::CBLSPanel()
    : panel_(kivCBLSForm(), kSelection, {.select = "cmdEditSelect", .view = {}, .exit = "cmdEnd", .exitMenu = {}}) {
    panel_.onLoad([this] { load(); });
    // viewing_ is read when the names arrive, not when the handler is connected, so a load during
    // viewNames is told apart from others.
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { namesLoaded(viewing_); });
    panel_.form().on("cmdEditView", forms::Event::Click, [this] {
        viewing_ = true;
        panel_.viewNames();
        viewing_ = false;
    });
    panel_.form().on("cmdRun", forms::Event::Click, [this] { runSelection(); });
}

void CBLSPanel::run() { panel_.run(); }

void CBLSPanel::load() {
    panel_.setTitle("KivCBLS - Check Barline Structure");
    forms::showPointer(forms::kPointerDefault);
    panel_.fitToPlatform(kPanelHeight);
    panel_.takeStartFolder();
    panel_.context().suffix = "MUS";
    panel_.context().musicFolder = "*";
    panel_.loadNames();
}

// After View names only the View button follows the names file; Run keeps its state.
void CBLSPanel::namesLoaded(bool viewed) {
    const kiv::names::NamesTable& names = panel_.names();
    bool any = names.valid && names.count >= 1;
    panel_["cmdEditView"].setEnabled(any);
    if (!viewed) panel_["cmdRun"].setEnabled(any);
    if (!any) return;
    if (auto tip = kiv::tools::namesToolTip(names, kNamesFile)) panel_["cmdEditView"].setToolTip(*tip);
    // front() needs at least one name, which the return above ensures.
    panel_["txtEditFile"].setText(names.names.front());
}

void CBLSPanel::runSelection() {
    std::string report = panel_.inStartFolder(kReportFile);
    bool written = false;
    {
        // Both guards last until the closing brace, so the pointer and the controls are back to
        // normal before the report is opened.
        forms::BusyPointer busy;
        forms::ControlsLocked locked = panel_.lockForRun({"cmdRun", "cmdEditView"});
        written = runCheck(panel_.selectedNames(), report, {[this](const std::string& path) {
                               panel_["txtEditFile"].setText(path);
                               // Lets the form handle events between files, so the new path can be
                               // drawn during a long run.
                               forms::doEvents();
                           }});
    }
    if (written) kiv::tools::viewFile(kViewer, report, panel_.context().osCode);
}

}  // namespace kivcbls
