/*
 * Keeps one process-wide flag, set or cleared by message boxes and cleared by user actions, and
 * consults it when a status is settled.
 */
#include "platform/program_end.h"

namespace kiv::platform {
namespace {

bool& criticalBoxLast() {
    static bool last = false;
    return last;
}

}  // namespace

void noteMessageBox(bool critical) { criticalBoxLast() = critical; }

void noteUserAction() { criticalBoxLast() = false; }

int endStatus(int status) { return status == 0 && criticalBoxLast() ? 1 : status; }

void endProgram(int status) { throw ProgramEnd{endStatus(status)}; }

}  // namespace kiv::platform
