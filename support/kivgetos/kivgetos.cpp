#include "kivgetos.h"

#include "common/program_version.h"
#include "os_probe.h"
#include "platform/dialogs.h"
#include "platform/host_identity.h"
#include "platform/registry.h"
#include "platform/text_lines.h"

namespace kiv::getos {
namespace {

constexpr int kCritical = 16;

std::optional<std::string> registryProductType() {
    return platform::readRegistryValue(platform::RegistryRoot::LocalMachine,
                                       "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", "ProductType");
}

}  // namespace

void Form1_Load() {
    OsAnswer answer = probeOs(platform::hostIdentity(), registryProductType);
    auto lines = answerLines(answer, versionText(thisProgramVersion()), platform::now());
    if (!platform::writeLines("KIVGETOS.TXT", lines)) platform::msgBox("Could not open KIVGETOS.TXT for output", kCritical);
}

}  // namespace kiv::getos
