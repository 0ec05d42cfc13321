#include "kivgetos.h"

#include "common/program_version.h"
#include "os_probe.h"
#include "platform/dialogs.h"
#include "platform/files.h"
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
    // An answer for the program that started this one, which reads and removes it
    // as soon as this one ends: it need not wait for the disk.
    if (!platform::replaceFileUnsynced("KIVGETOS.TXT", platform::joinLines(lines)))
        platform::msgBox("Could not open KIVGETOS.TXT for output", kCritical);
}

}  // namespace kiv::getos
