// A program folder in which the switchboard starts at once in real windows: its
// settings as a first use left them, SCORE's library and the support files the
// launcher's buttons look for.
#pragma once

#include "tests/testkit/session_runner.h"

namespace kiv::guitest {

void prepareSwitchboardFolder(testkit::SessionRunner& runner);

}  // namespace kiv::guitest
