#include "kivmonit.h"

#include "common/program_version.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kivmonit {
namespace forms = kiv::forms;
namespace platform = kiv::platform;

namespace {

MonitorEdges edgesOf(const clsMonitor& m) { return {m.Left, m.Top, m.Right, m.Bottom, m.Width, m.Height}; }

}  // namespace

forms::FormDef kivMonitForm() {
    // At the system's default place, on the primary monitor; never shown.
    return {.name = "frmKivMonit", .caption = "KivMonit", .clientWidth = 4680, .clientHeight = 3195};
}

MonitorReport measureMonitors(forms::Form& ownWindow, std::int32_t workAreaHeight) {
    MonitorReport r;
    r.workAreaHeight = workAreaHeight;
    clsMonitor current;
    clsMonitors monitors;
    r.numberOfMonitors = static_cast<std::int32_t>(monitors.Monitors().size());

    monitors.Refresh();
    // The monitor of KivMonit's own window; when it has none, or the scan missed
    // it, the collection's first monitor.
    std::int32_t handle = monitors.GetMonitorFromWindow(ownWindow, 0);
    const clsMonitor* mine = handle > 0 ? monitors.find(handle) : nullptr;
    if (!mine && !monitors.Monitors().empty()) mine = &monitors.Monitors().front();
    if (mine) current = *mine;
    r.current = edgesOf(current);
    r.virtualLeft = monitors.DesktopLeft();
    r.virtualTop = monitors.DesktopTop();
    r.virtualWidth = monitors.DesktopWidth();
    r.virtualHeight = monitors.DesktopHeight();

    monitors.Refresh();
    for (const clsMonitor& m : monitors.Monitors()) r.handles.push_back(m.Handle);
    std::size_t k = 0;
    for (const clsMonitor& m : monitors.Monitors()) {
        if (k < r.handles.size() && m.Handle == r.handles[k]) r.monitors.push_back(edgesOf(m));
        ++k;
    }
    return r;
}

KivMonit::KivMonit() : form_(kivMonitForm()) {
    platform::setApplicationTitle("KivMonit");
    form_.on(forms::Event::Load, [this] { load(); });
}

void KivMonit::run() { form_.load(); }

void KivMonit::load() {
    std::string version = kiv::versionText(kiv::thisProgramVersion());
    auto workArea = forms::app().workArea();
    if (!workArea) {
        platform::fatal("Call to SystemParametersInfo failed.", platform::kCritical, "KivMonit " + version);
    }
    MonitorReport report = measureMonitors(form_, workArea->bottom - workArea->top);
    // An answer for the program that started this one, read and removed as soon as
    // this one ends: it need not wait for the disk.
    if (!platform::replaceFileUnsynced(kReportFile,
                                       platform::joinLines(reportLines(report, version, platform::now())))) {
        platform::fatal("Failed to write file 'KivMonit.TXT'.", platform::kInformation);
    }
    form_.unload();
}

}  // namespace kivmonit
