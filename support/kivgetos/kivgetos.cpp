#include "kivgetos.h"

#include "common/program_version.h"
#include "os_probe.h"
#include "platform/dialogs.h"
#include "platform/host_identity.h"
#include "platform/text_lines.h"

namespace kiv::getos {
namespace {

using kiv::platform::kCritical;

}  // namespace

void Form1_Load() {
    platform::setApplicationTitle("KivGetos");  // the program's own title on its box
    OsAnswer answer = probeOs(platform::hostIdentity(), oscode::registryProductType);
    auto lines = answerLines(answer, versionText(thisProgramVersion()), platform::now());
    if (!platform::writeLines("KIVGETOS.TXT", lines))
        platform::msgBox("Could not open KIVGETOS.TXT for output", kCritical);
}

}  // namespace kiv::getos
