/*
 * Builds two forms that stand in for the launcher: plain functions give the layouts, and the
 * classes attach behaviour to them by control name. Opening a form runs its load(), which sets
 * what is known only at run time, then sizes and places the panel. The OK and Return buttons
 * unload the form and show the launcher again. Launcher and shared values are held by reference,
 * so they must outlive the forms. The system-information button looks in two registry places for a
 * program to start.
 */
#include "control/shell/about/about_box.h"

#include "common/file_paths.h"
#include "common/launch/documents.h"
#include "common/placement/panel_placement.h"
#include "control/services/options/shell_values.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"

namespace kiv::shell {
namespace {

using forms::Event;
using forms::Kind;

constexpr int kAboutHeight = 3930;
constexpr int kColorHeight = 6660;
constexpr std::size_t kRegistryBuffer = 1024;  // bytes, the terminating NUL included

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

}  // namespace

std::optional<std::string> GetKeyValue(platform::RegistryRoot root, std::string_view key, std::string_view value) {
    auto text = platform::readRegistryValue(root, key, value);
    // A text of 1024 bytes or more is cut to 1023, which keeps one byte of the limit for the NUL;
    // a text of 1023 bytes passes unchanged.
    if (text && text->size() >= kRegistryBuffer) text->resize(kRegistryBuffer - 1);
    return text;
}

// lblTitle and lblVersion carry no caption here because AboutBox::load() fills them. The handlers
// and load() find controls by these names, so a control renamed here must be renamed there too.
forms::FormDef aboutForm() {
    // clang-format off
    return {
        .name = "frmAbout",
        .caption = "About KIV",
        .clientWidth = 5730,
        .clientHeight = 3300,
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Picture, .name = "picIcon", .left = 240, .top = 240, .width = 540, .height = 540},
            {.kind = Kind::Label, .name = "lblTitle", .left = 1050, .top = 240, .width = 4500, .height = 480,
             .fontSize = 12, .fontBold = true},
            {.kind = Kind::Label, .name = "lblVersion", .left = 1050, .top = 780, .width = 4500, .height = 225},
            {.kind = Kind::Label, .name = "lblDescription",
             .caption = "KIV is a collection of tools for the SCORE engraver.\r\nUse the Help function for "
                        "explanations, visit the web site " + std::string(kMakerWebsite) +
                        " or write to support@kiv.example.org.",
             .left = 1050, .top = 1125, .width = 4500, .height = 1000},
            {.kind = Kind::Label, .name = "Label2", .caption = "KIV is made by the KIV developers.", .left = 1050,
             .top = 2200, .width = 4500, .height = 255},
            {.kind = Kind::Label, .name = "Label1", .caption = "SCORE is a registered trademark of its publisher.",
             .left = 1050, .top = 2500, .width = 4500, .height = 255},
            {.kind = Kind::Button, .name = "cmdOK", .caption = "OK", .left = 4245, .top = 2850, .width = 1260,
             .height = 345},
            {.kind = Kind::Button, .name = "cmdSysInfo", .caption = "&System Info...", .left = 2880, .top = 2850,
             .width = 1260, .height = 345},
            {.kind = Kind::Button, .name = "cmdDisclaimer", .caption = "Disclaimer", .left = 240, .top = 2850,
             .width = 1260, .height = 345},
        },
    };
    // clang-format on
}

forms::FormDef colorForm() {
    // The sample fields share size and left edge, and each has the colour it explains. Their state
    // matches their text: txtColor is enabled but locked, so it takes a click and no typing, Text1
    // and Text2 are disabled, and Text3 is enabled and unlocked.
    auto field = [](const char* name, const char* text, int color, bool enabled, bool locked, int top) {
        // clang-format off
        return forms::ControlDef{.kind = Kind::TextBox, .name = name, .caption = text, .left = 240, .top = top,
                                 .width = 6000, .height = 495, .enabled = enabled, .locked = locked,
                                 .backColor = color};
        // clang-format on
    };
    // clang-format off
    return {
        .name = "frmColor",
        .caption = "KIV - color explanation",
        .clientWidth = 6480,
        .clientHeight = 6000,
        .border = forms::Border::Fixed,
        .controls = {
            field("txtColor", "White fields can be clicked to modify their contents", kWhiteField, true, true, 480),
            field("Text1", "Light yellow fields can be changed in another KIV panel", kLightYellowField, false, false,
                  1440),
            field("Text2", "Dark yellow fields cannot be changed. They contain system or progress information",
                  kYellowField, false, false, 2400),
            field("Text3", "Text is directly typed into these fields", kLightCyanField, true, false, 3360),
            {.kind = Kind::Button, .name = "cmdColorReturn", .caption = "Return", .left = 5040, .top = 5280,
             .width = 1200, .height = 375},
        },
    };
    // clang-format on
}

AboutBox::AboutBox(LauncherPanel& launcher, const SharedValues& values, ProgramVersion version)
    : launcher_(launcher), values_(values), version_(std::move(version)), form_(aboutForm()) {
    // The handlers capture this, so the object must stay at its address for as long as form_ can
    // raise events.
    form_.on(Event::Load, [this] { load(); });
    form_.on("cmdOK", Event::Click, [this] {
        form_.unload();
        launcher_.show();
    });
    form_.on("cmdDisclaimer", Event::Click, [] {
        platform::msgBox(
            "KIV and its components are supplied as is.\r\n"
            "The author disclaims all warranties, expressed or implied, including, without limitation,\r\n"
            "the warranties of merchantability and of fitness for any purpose. The author assumes no liability\r\n"
            "for damages, direct or consequential, which may result from the use of KIV or any of its components.",
            platform::Icon::Information, platform::Buttons::OK, "KIV - Disclaimer");
    });
    form_.on("cmdSysInfo", Event::Click, [this] { StartSysInfo(); });
}

void AboutBox::load() {
    const std::string& title = platform::applicationTitle();
    form_.setCaption("About " + title);
    form_["lblTitle"].setCaption(title);
    form_["lblVersion"].setCaption("Version " + std::to_string(version_.major) + "." + std::to_string(version_.minor) +
                                   "." + std::to_string(version_.revision));
    // The design height is adapted to the platform code, for example 3930 becomes 4130 for "W7".
    // It is set before positionPanel, so the form is placed with its final height.
    form_.setHeight(placement::heightForPlatform(kAboutHeight, values_.osCode));
    services::positionPanel(form_);
}

void AboutBox::StartSysInfo() {
    using platform::RegistryRoot;
    // Stays empty when no program is found, which leads to the message at the end.
    std::string program;
    // The first place holds the full program path, the second only a folder. A PATH that can be
    // read settles the search even if its program does not exist; the second place is asked only
    // when PATH cannot be read.
    if (auto path = GetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH")) {
        program = *path;
    } else if (auto folder =
                   GetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO")) {
        // MSINFO=C:\INFO gives C:\INFO\MSINFO32.EXE, which is taken only if that file exists.
        if (FileExists(*folder + "\\MSINFO32.EXE")) program = *folder + "\\MSINFO32.EXE";
    }
    // OpenDocument is not called with an empty path, and the same message serves for a program not
    // found and for one that does not start.
    if (program.empty() || !launch::OpenDocument(program, "")) platform::msgBox(kUnavailable, platform::Icon::None);
}

ColorLegend::ColorLegend(LauncherPanel& launcher, const SharedValues& values)
    : launcher_(launcher), values_(values), form_(colorForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on("txtColor", Event::Click, [] {
        // A demonstration only: whatever is typed is discarded.
        platform::inputBox(
            "An input box will request some value to be typed. This example is for demonstration "
            "only...",
            platform::applicationTitle(), "");
    });
    form_.on("cmdColorReturn", Event::Click, [this] {
        form_.unload();
        launcher_.show();
    });
}

// The legend hides the launcher itself, whereas AboutBox::load() leaves that to the code that
// opens the box.
void ColorLegend::load() {
    launcher_.hide();
    form_.setHeight(placement::heightForPlatform(kColorHeight, values_.osCode));
    services::positionPanel(form_);
    // Ends the busy state an opener may have set on the launcher; it comes last, when the legend
    // has its size and place.
    launcher_.setBusy(false);
}

}  // namespace kiv::shell
