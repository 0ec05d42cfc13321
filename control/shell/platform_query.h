// What the switchboard asks of the machine it runs on: the computer name, the
// OS code with the processor bits, and whether the start folder can be written.
#pragma once

#include "control/shell/shared_values.h"

#include <string>

namespace kiv::shell {

// Get_ComputerName: the machine's name, at most 24 characters, up to its first NUL.
std::string Get_ComputerName();

// getOS: the OS code and the processor bits of this machine ("00" each when the
// version cannot be read).
void getOS(SharedValues& values);

// checkUserAccountControl: writes KIVVERSION.TXT in the current folder; when it
// cannot be written the critical message names the platform and the folder, and
// the program ends.
void checkUserAccountControl(const SharedValues& values);

// The decimal test of the start-up: 12.34 formatted with "#0.00" under the
// user's regional settings (WIN.INI [intl] sDecimal) holds a ",".
bool decimalSymbolIsComma();

}  // namespace kiv::shell
