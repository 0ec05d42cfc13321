/*
 * Finds out what the suite needs to know about its machine: computer name, system code, processor
 * type, decimal symbol and whether the current folder takes files. getOS stores its results in the
 * shared values, and checkUserAccountControl puts the system code in its message, so getOS belongs
 * before it.
 */
#include "control/shell/platform_query.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/platform_code/os_code.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/host_identity.h"
#include "platform/profile.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kiv::shell {
namespace {

constexpr std::size_t kComputerNameBuffer = 25;  // characters, the last one for the NUL
constexpr std::string_view kWriteTestFile = "KIVVERSION.TXT";

}  // namespace

std::string Get_ComputerName() {
    std::string name = platform::hostIdentity().computerName;
    name = name.substr(0, name.find('\0'));
    // At most 24 characters remain: a name of 24 stays whole, one of 25 loses its last.
    return name.size() < kComputerNameBuffer ? name : name.substr(0, kComputerNameBuffer - 1);
}

void getOS(SharedValues& values) {
    oscode::OsAnswer answer =
        oscode::probeOs(platform::hostIdentity(), oscode::registryProductType, oscode::kSwitchboardOsRules);
    values.osCode = answer.platform;
    // "00" stands for a processor type that the probe could not tell.
    values.processorBits = answer.bits.value_or("00");
}

void checkUserAccountControl(const SharedValues& values) {
    auto now = platform::now();
    std::string date = dateText(now);
    // Pads the date to 14 characters so that the time starts in column 15.
    date.resize(14, ' ');
    std::string folder = platform::currentFolder();
    std::string path = folder + (folder.ends_with('\\') ? "" : "\\") + std::string(kWriteTestFile);
    // An older KIVVERSION.TXT must not pass for a folder that takes no file now.
    bool written = platform::writeLines(path, {date + timeText(now)});
    if (written && FileExists(path)) return;
    platform::fatal("You are running on Windows " + values.osCode + values.lineBreak +
                    "User Account Control prohibits writing in the current folder: " + folder + values.lineBreak +
                    "KIV needs to terminate.");
}

bool decimalSymbolIsComma() {
    // With sDecimal set to "," this gives "12,34" and the answer is true; without the entry it
    // gives "12.34".
    std::string formatted = "12" + platform::getProfileString("intl", "sDecimal", ".") + "34";
    return formatted.find(',') != std::string::npos;
}

}  // namespace kiv::shell
