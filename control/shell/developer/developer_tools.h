// The developer tools of the launcher's developer frame (shown only in
// developer mode): one-off conversions of text files by fixed paths, the
// lines-of-code counter over project and source files, and the analysis of
// the work file BARS.TMP that SCORE's page program leaves behind. They touch
// no music file and no shared setting, except that the counter's selection
// replaces NAMES.KIV.
#pragma once

#include "control/services/options/shell_values.h"

#include "common/names/names_file.h"
#include "common/settings/project_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::shell {

// The launcher's buttons. A conversion whose input or output cannot be opened
// shows "?" and ends the program.
void cmdParens();                                     // e:\in.TXT to e:\OUT.TXT
void cmdM2(const services::ShellValues& shell);       // E:\NAMESOUT.TXT to E:\NAMESINV.TXT, shown
void cmdCatconv(const services::ShellValues& shell);  // the guitar lines of a fixed CSV, shown; the program ends
void cmdCatconvOLD();                                 // e:\XLS.TXT to e:\XLSOUT.TXT
void cmdXlsconv(const services::ShellValues& shell);  // d:\XLS.TXT to d:\XLSOUT.TXT, shown

struct CounterLinks {
    services::ShellValues shell;
    const settings::ProjectOptionValues& options;  // the initial music folder for the selector
    names::NamesTable& names;
    services::LauncherLink launcher;  // hidden while the selector runs
};
// cmdCount: KIVSOURCE.TXT kept with the selector, then KIVSOURCE.PRN written and shown.
void cmdCount(const CounterLinks& links);

// cmdBars: BARS.TMP of the current folder as the report KivBARScontents.txt, shown.
void cmdBars(const services::ShellValues& shell);

// The conversions of single lines (nullopt: the line is dropped).
std::string parensLine(std::string_view line);
std::optional<std::string> m2Line(std::string_view line);
bool catconvKeeps(std::string_view line);
std::string catconvOldLine(std::string_view line);
std::string xlsconvLine(std::string_view line);
// A name field of Xlsconv in surname-first form ("GIVEN FAMILY (editor)" gives "Family, Given").
std::string surnameFirst(std::string_view field);

// The report of a BARS.TMP's lines.
std::vector<std::string> barTableReport(const std::vector<std::string>& barsTmp);

}  // namespace kiv::shell
