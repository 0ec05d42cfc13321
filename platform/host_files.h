// What the file operations of the platform layer share between their files:
// the status of a host path, the one atomic write, and the reading of a host file.
#pragma once

#include <sys/stat.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

std::optional<struct stat> statOf(const std::string& host);
std::optional<struct stat> statOf(const std::filesystem::path& host);
bool writable(const struct stat& st);

// Our temporary files are hidden and named so that listings can leave them out.
bool isTemporary(std::string_view name);

struct WriteAttributes {
    std::optional<mode_t> mode;         // else the umask's default
    std::optional<std::int64_t> mtime;  // else now
    bool durable = true;                // the bytes and the rename reach the disk before the return
    // A symbolic link at the target: true rewrites the file it names; false puts
    // the new file in the link's place, the file it names untouched.
    bool throughLinks = true;
};

// The one atomic write: temporary file beside the target, then rename.
// `noRoom`, when given, tells whether a failure was the disk (or the allowed file size) running out.
bool atomicWrite(const std::filesystem::path& host, std::string_view bytes, const WriteAttributes& attrs,
                 bool* noRoom = nullptr);

// readFileStart of a translated path.
std::optional<std::string> readHostStart(const std::filesystem::path& host, std::size_t maxBytes);

}  // namespace kiv::platform
