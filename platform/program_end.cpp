#include "platform/program_end.h"

namespace kiv::platform {

void endProgram(int status) { throw ProgramEnd{status}; }

}  // namespace kiv::platform
