// KivMultiStaffPart's whole run, done while its only form frmMultiStaffPart
// loads: the command text checked, the encoding found (with the user's say
// where it is unclear), the staff groups merged, and the input file replaced
// by the result, the old file kept under the input's name + "org".
#pragma once

namespace kivmsp {

void runMerger();

}  // namespace kivmsp
