// KivXtract's whole run, done while its only form loads: KIVEXTRACT.TXT read,
// each system rebuilt into KIVXnnnn.MUS in the output folder, the files listed
// in KIVRESULT.TXT and the tables dumped into KIVDUMP.TXT; no window.
#pragma once

namespace kivxtract {

void runExtraction();

}  // namespace kivxtract
