// KivMonit's one form frmKivMonit, never shown: its Load measures the monitors,
// writes KivMonit.TXT into the current folder and the program ends.
#pragma once

#include "monitor_report.h"
#include "monitor_set.h"

#include "platform/forms/form.h"

namespace kivmonit {

kiv::forms::FormDef kivMonitForm();

// The values KivMonit collects, in its order: the collection is refreshed for
// the count, again for the current monitor and the desktop, again for the list.
MonitorReport measureMonitors(kiv::forms::Form& ownWindow, std::int32_t workAreaHeight);

class KivMonit {
public:
    KivMonit();
    void run();  // loads the form, whose Load does the work

private:
    void load();

    kiv::forms::Form form_;
};

}  // namespace kivmonit
