// The probe's one form: its Load writes the answer file and the program ends.
#pragma once

namespace kiv::getos {

// Writes KIVGETOS.TXT in the current folder, replacing an earlier one; when it
// cannot be written, the critical box "Could not open KIVGETOS.TXT for output".
void Form1_Load();

}  // namespace kiv::getos
