// The version checker's panel frmKivVersion: the modules newer than the
// release, Run for the report, Return, and the developer frame.
#pragma once

#include "module_table.h"
#include "version_reading.h"
#include "version_report.h"

#include "platform/forms/form.h"

namespace kivversion {

kiv::forms::FormDef versionForm();

class VersionPanel {
public:
    VersionPanel();
    void run();  // shows the panel; the program ends from it

private:
    void load();
    void showNewerLists(bool on);
    void runReport();
    void viewDb();
    void editControlDb();
    void setVers();
    void readOfiles();
    void setFileTimeVersion();
    void syncTop(std::initializer_list<const char*> lists, const char* from);

    kiv::forms::Form form_;
    std::string osCode_;
    IntlSettings intl_;
    ModuleTable table_;
    std::vector<NewerModule> newer_;
};

}  // namespace kivversion
