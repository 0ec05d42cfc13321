// The cleaner's common routines: file stamps, path parts, the stored spelling
// of a path, the work files, the project options and the platform probe.
#pragma once

#include "clean_state.h"

#include "platform/folder_walk.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivclean {

// The file's stamp; nullopt when it cannot be read.
std::optional<Stamp> fileStamp(std::string_view path);
// The stamp of a last-write time (whole seconds).
Stamp stampOf(std::int64_t modified);
// The stamp as the lists show it: date and time, or the time alone for the zero date.
std::string stampText(Stamp stamp);
std::string justName(std::string_view path);   // after the last "\"
std::string justDrive(std::string_view path);  // "C:"
// The path as the file system spells it, the drive kept as given; empty when a part is missing.
std::string ExactCasePath(std::string_view path);
// The entry of a listed file as it stands on the disk now.
ListedFile listedFile(std::string_view path);
// The entries of a list, each as listedFile gives it. `keptFolder`: a folder
// already open (the names reader's), used where the list's folder is that one.
std::vector<ListedFile> listedFiles(const std::vector<std::string>& paths,
                                    std::optional<kiv::platform::OpenFolder>* keptFolder = nullptr);

// The names of a names file that pass the cleaner's rules, in file order;
// nullopt when the file is missing, names nothing or breaks a rule (its message
// shown, and the file shown through `view` and deleted where the rule says so).
// `keptFolder` takes the folder the read opened last, for listedFiles.
std::optional<std::vector<std::string>> readNamesFile(const std::string& namesFile,
                                                      const kiv::names::ViewNamesFile& view,
                                                      std::optional<kiv::platform::OpenFolder>* keptFolder = nullptr);

std::string inStart(const CleanState& state, std::string_view name);
// A work file (the folder list, the control file), replaced as every file is but
// not waited for on the disk: it is read back by this run only.
bool writeWorkFile(std::string_view path, const std::vector<std::string>& lines);
bool writeWorkText(std::string_view path, std::string_view text);  // the same, of a whole text
void removeWorkFiles(const CleanState& state);
// MUSDIRECTORY and PREFEREDSUFFIX of KIVPROJ.PRO; a missing file ends the program.
void getMasterProfile(CleanState& state);
// The platform code and the processor bits from KIVGETOS.EXE.
void GetOs(CleanState& state);

}  // namespace kivclean
