// Finding a suite program's version stamp without reading the program whole:
// the build places the stamp among the program's constant data (the ELF
// section ".rodata"), so only the section table and that section are read.
#pragma once

#include "common/program_version.h"
#include "platform/files.h"

#include <optional>
#include <string_view>

namespace kivversion {

// The first stamp in the constant data of an ELF program; nullopt when the file
// is no such program, cannot be read or holds no whole stamp there, and the
// caller then searches the file whole.
std::optional<kiv::ProgramVersion> stampInConstantData(std::string_view path);
// The same for a file opened for its reads.
std::optional<kiv::ProgramVersion> stampInConstantData(const kiv::platform::FileRanges& file);

}  // namespace kivversion
