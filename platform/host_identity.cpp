#include "platform/host_identity.h"

#include "platform/platform_settings.h"

#include <unistd.h>

namespace kiv::platform {

HostIdentity defaultHostIdentity() {
    HostIdentity id;
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0) id.computerName = name;
    Monitor m;
    m.area = {0, 0, 1920, 1080};
    m.workArea = {0, 0, 1920, 1040};
    m.primary = true;
    id.monitors.push_back(m);
    id.productOptions = "WinNT";
    return id;
}

const HostIdentity& hostIdentity() {
    static const HostIdentity id = [] {
        HostIdentity h = defaultHostIdentity();
        (void)platformSettings();  // the settings file refines the defaults
        return h;
    }();
    return id;
}

}  // namespace kiv::platform
