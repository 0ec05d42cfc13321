// Test program TESTSHOWCASE.EXE: one panel with a control of every kind. The
// label lblState tells what the user did to them; OK writes it to SHOWCASE.KIV
// and ends, Ask asks a question, the timer counts its ticks in lblTicks.
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/program_end.h"
#include "platform/run_program.h"
#include "platform/text_lines.h"

#include <string>

using namespace kiv;
using namespace kiv::forms;

namespace {

// The names are the keys by which Showcase's handlers look controls up, so a renamed control must
// be renamed there too. A control with a container is placed relative to it: optHigh has left 120
// although fraVoice starts at 4000. lblFirst and cmdSecond share the position 240, 600 because
// they lie on different pages of tabMain. The status bar's top of 6900 and height of 300 fill the
// client height of 7200 exactly.
FormDef showcaseForm() {
    // clang-format off
    return {
        .name = "frmShowcase",
        .caption = "Showcase - every kind, caf\xE9",  // Windows-1252
        .left = 600,
        .top = 600,
        .clientWidth = 9000,
        .clientHeight = 7200,
        .controls = {
            {.kind = Kind::Label, .name = "lblState", .caption = "nothing yet", .left = 120, .top = 120, .width = 8700, .height = 255},
            {.kind = Kind::TextBox, .name = "txtName", .left = 120, .top = 480, .width = 2400, .height = 285, .toolTip = "Your name"},
            {.kind = Kind::CheckBox, .name = "chkLoud", .caption = "Loud", .left = 2700, .top = 480, .width = 1200, .height = 255},
            {.kind = Kind::Frame, .name = "fraVoice", .caption = "Voice", .left = 4000, .top = 360, .width = 2400, .height = 1000},
            {.kind = Kind::Option, .name = "optHigh", .caption = "High", .left = 120, .top = 300, .width = 1000, .height = 255, .value = 1, .container = "fraVoice"},
            {.kind = Kind::Option, .name = "optLow", .caption = "Low", .left = 120, .top = 600, .width = 1000, .height = 255, .container = "fraVoice"},
            {.kind = Kind::ListBox, .name = "lstNames", .left = 120, .top = 1500, .width = 2000, .height = 1200, .items = {"Alpha", "Beta", "Gamma"}},
            {.kind = Kind::ComboBox, .name = "cboSize", .caption = "Small", .left = 2300, .top = 1500, .width = 1600, .height = 315, .items = {"Small", "Large"}},
            {.kind = Kind::DriveList, .name = "drvA", .left = 2300, .top = 1950, .width = 1600, .height = 315},
            {.kind = Kind::FolderList, .name = "dirA", .left = 4000, .top = 1500, .width = 2400, .height = 1200},
            {.kind = Kind::FileList, .name = "filA", .left = 6500, .top = 1500, .width = 2300, .height = 1200},
            {.kind = Kind::Picture, .name = "picDraw", .left = 120, .top = 2900, .width = 3000, .height = 1500},
            {.kind = Kind::Image, .name = "imgLogo", .left = 3300, .top = 2900, .width = 600, .height = 600},
            {.kind = Kind::Shape, .name = "shpBox", .left = 3300, .top = 3600, .width = 600, .height = 600, .foreColor = 0x0000FF, .backColor = 0xFFFF00},
            {.kind = Kind::Line, .name = "linA", .foreColor = 0xFF0000, .x1 = 3300, .y1 = 4350, .x2 = 3900, .y2 = 4350},
            {.kind = Kind::ProgressBar, .name = "prgRun", .left = 4100, .top = 2900, .width = 4700, .height = 255, .value = 40},
            {.kind = Kind::Label, .name = "lblTicks", .caption = "0", .left = 4100, .top = 3250, .width = 1500, .height = 255},
            {.kind = Kind::Timer, .name = "tmrTick", .interval = 100},
            {.kind = Kind::Tabs, .name = "tabMain", .left = 4100, .top = 3600, .width = 4700, .height = 1800, .items = {"&First", "&Second"}},
            {.kind = Kind::Label, .name = "lblFirst", .caption = "On the first tab", .left = 240, .top = 600, .width = 2500, .height = 255, .container = "tabMain", .page = 0},
            {.kind = Kind::Button, .name = "cmdSecond", .caption = "On second", .left = 240, .top = 600, .width = 1500, .height = 375, .container = "tabMain", .page = 1},
            {.kind = Kind::Button, .name = "cmdAsk", .caption = "Ask", .left = 120, .top = 4700, .width = 1200, .height = 375},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 1440, .top = 4700, .width = 1200, .height = 375},
            {.kind = Kind::Button, .name = "cmdFault", .caption = "Fault", .left = 2760, .top = 4700, .width = 1200, .height = 375},
            {.kind = Kind::Button, .name = "cmdModal", .caption = "Modal", .left = 120, .top = 5200, .width = 1200, .height = 375},
            {.kind = Kind::Button, .name = "cmdOK", .caption = "OK", .left = 7600, .top = 6300, .width = 1200, .height = 375},
            {.kind = Kind::StatusBar, .name = "sbrInfo", .caption = "Ready", .left = 0, .top = 6900, .width = 9000, .height = 300},
            {.kind = Kind::Menu, .name = "mnuFile", .caption = "&File"},
            {.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"},
            {.kind = Kind::Menu, .name = "mnuHelp", .caption = "&Help"},
        },
    };
    // clang-format on
}

// Its top of 9000 lies below the showcase's client area, which starts near 600 and is 7200 high,
// so the two forms do not cover each other at their defined places.
FormDef modalForm() {
    // clang-format off
    return {.name = "frmModal", .caption = "Showcase - modal", .left = 3000, .top = 9000, .clientWidth = 3000,
            .clientHeight = 1200, .border = Border::FixedDialog,
            .controls = {{.kind = Kind::Button, .name = "cmdClose", .caption = "Close", .left = 1500, .top = 600,
                          .width = 1200, .height = 375}}};
    // clang-format on
}

// Holds both forms and what the user has done so far. The handlers capture this object's address,
// so it must stay where it was built, and outlive the event loop.
struct Showcase {
    Form form{showcaseForm()};
    Form modal{modalForm()};
    int modals = 0;
    // Empty means not yet happened, and state() then leaves the entry out.
    std::string asked, help, ran;
    int ticks = 0;
    bool second = false;

    // Builds the text anew from the controls and the fields at each call. With Ann typed, Loud at
    // 1, Low chosen, Beta selected and tab 0 it is "text=Ann check=1 option=Low list=Beta tab=0".
    // The optional entries follow in fixed order, not in the order of the clicks: Run first and
    // then Yes to the question still gives " asked=Yes run=100".
    std::string state() {
        // Only optLow is asked, so the state says High whenever Low is not set.
        std::string s = "text=" + form["txtName"].text() + " check=" + std::to_string(form["chkLoud"].value()) +
                        " option=" + (form["optLow"].value() ? "Low" : "High") + " list=" + form["lstNames"].text() +
                        " tab=" + std::to_string(form["tabMain"].tab());
        if (second) s += " second=1";
        if (!asked.empty()) s += " asked=" + asked;
        if (!help.empty()) s += " help=" + help;
        if (!ran.empty()) s += " run=" + ran;
        if (modals) s += " modal=" + std::to_string(modals);
        return s;
    }
    // Call this after changing a field, or the label keeps the old state. Until the first call it
    // reads "nothing yet".
    void tell() { form["lblState"].setCaption(state()); }

    Showcase() {
        // The shapes use the picture's own coordinates and stay inside its 3000 by 1500: the
        // circle, centred at 2000, 700 with radius 400, reaches from 1600 to 2400 across and from
        // 300 to 1100 down.
        form.on(Event::Load, [this] {
            Drawing& d = form["picDraw"].draw();
            d.line(0, 0, 2900, 1400, 0xFF0000);
            d.box(300, 300, 1200, 900, 0x0000FF, true);
            d.circle(2000, 700, 400, 0x008000);
            // The text is printed at the current position, so this must be set before print.
            d.currentX = 150;
            d.currentY = 1000;
            d.print("Drawn", 0x000000, 240);
        });
        // Both events lead to the same report. If one action raises both, the second call merely
        // writes the same text again, since state() counts nothing.
        for (const char* name : {"txtName", "chkLoud", "optHigh", "optLow", "lstNames", "tabMain"}) {
            form.on(name, Event::Change, [this] { tell(); });
            form.on(name, Event::Click, [this] { tell(); });
        }
        form.on("cmdSecond", Event::Click, [this] {
            // Nothing sets this back, so " second=1" stays in the state from the first click on.
            second = true;
            tell();
        });
        // Ticks go to their own label and not through tell(), so lblState changes only with what
        // the user does. Counting before converting makes the first tick show 1.
        form.on("tmrTick", Event::Timer, [this] { form["lblTicks"].setCaption(std::to_string(++ticks)); });
        form.on("cmdAsk", Event::Click, [this] {
            platform::Answer a =
                platform::msgBox("Shall we?", platform::Icon::Question, platform::Buttons::YesNoCancel);
            // Whatever is neither Yes nor No is recorded as Cancel.
            asked = a == platform::Answer::Yes ? "Yes" : a == platform::Answer::No ? "No" : "Cancel";
            tell();
        });
        // A long task: the bar moves, the pointer is the hourglass, and what the
        // user does meanwhile waits until the task is done.
        form.on("cmdRun", Event::Click, [this] {
            app().setMousePointer(kPointerHourglass);
            // Eleven steps, 0 to 100 inclusive, so the bar ends full; doEvents lets each step be
            // handled before the next one.
            for (int step = 0; step <= 100; step += 10) {
                form["prgRun"].setValue(step);
                doEvents();
            }
            app().setMousePointer(kPointerDefault);
            // Read back from the bar rather than from the loop, so the state shows the value the
            // control really holds, 100 after a full run.
            ran = std::to_string(form["prgRun"].value());
            tell();
        });
        form.on("cmdFault", Event::Click, [this] { form["prgRun"].setValue(1000); });  // out of range: the program ends
        // The panel waits behind its modal form until that is closed.
        form.on("cmdModal", Event::Click, [this] {
            // The call returns only once the modal form is closed, so modals counts finished
            // showings, and " modal=1" appears after Close, not while the form is open.
            modal.show(true);
            ++modals;
            tell();
        });
        // Unloading lets show(true) above return. The form object itself remains a member and
        // serves the next click on Modal.
        modal.on("cmdClose", Event::Click, [this] { modal.unload(); });
        form.on("mnuHelp", Event::Click, [this] {
            // A fixed mark and not a count: choosing Help again leaves the state as it is.
            help = '1';
            tell();
        });
        // Leaves without writing SHOWCASE.KIV, unlike OK.
        form.on("mnuExit", Event::Click, [this] { form.unload(); });
        form.on("cmdOK", Event::Click, [this] {
            // The file must be written before the program is ended. It gets a freshly built state
            // as its single line, not a copy of the label.
            platform::writeLines("SHOWCASE.KIV", {state()});
            platform::endProgram();
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, [] {
        // Built inside the callback, so the forms are created once runProgram has taken over, and
        // living on its stack until run() returns, which the handlers rely on.
        Showcase showcase;
        showcase.form.show();
        run();
    });
}
