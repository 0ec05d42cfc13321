// Reading a file already opened, and the test of whether a file would open
// (the platform's own readers: a path, or a name in a folder opened once).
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
// The whole of the regular file at a host path (links followed); nullopt otherwise.
std::optional<std::string> readHostFile(const char* hostPath);

// What opening a name of an open folder (AT_FDCWD: a host path) for reading
// would find now: a regular file, links followed, that opens; nothing of that
// name; or anything else (a folder, a device, a file it may not read).
enum class ReadableAt { Regular, Missing, Other };
ReadableAt readableAt(int folder, const char* name);
// The same, keeping what the look at the file saw in `seen`.
ReadableAt readableAt(int folder, const char* name, struct stat& seen);
// The same for a name a reading of the folder has just given, told whether it
// gave it as a regular file: such a name needs only the access test.
ReadableAt readableListedAt(int folder, const char* name, bool listedRegular);

}  // namespace kiv::platform
