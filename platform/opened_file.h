// Reading a file already opened (the platform's own readers: a path, or a name
// in a folder opened once).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kiv::platform {

// At most `maxBytes` bytes from `offset` on of the file open as `fd`, whose
// fstat is `st`; nullopt for anything but a regular file or a failed read.
std::optional<std::string> readOpenedFile(int fd, const struct stat& st, std::uint64_t offset, std::size_t maxBytes);

}  // namespace kiv::platform
