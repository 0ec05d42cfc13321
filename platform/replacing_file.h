// A file replaced atomically whose bytes are written as they are made: a report
// of any length costs a buffer, not its whole text. The bytes go to a temporary
// file beside the target, which replaces the target only at `commit`; until then,
// and for good when anything fails or the replace is dropped (the object goes
// out of scope uncommitted, as when the run is cancelled or the program ends on
// an error), the old file stays whole and the temporary file is removed.
// Checks, attributes and the file written are those of replaceFile.
#pragma once

#include <memory>
#include <string_view>

namespace kiv::platform {

class ReplacingFile {
public:
    enum class Sync {
        Durable,  // the bytes and the rename reach the disk before commit returns (replaceFile)
        Unsynced  // without waiting for the disk, a link giving way (replaceFileUnsynced)
    };
    // Refused (a read-only target or folder, no such folder, not a file) or not
    // created: every write is ignored and commit fails, leaving the target untouched.
    explicit ReplacingFile(std::string_view winPath, Sync sync = Sync::Durable);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view bytes);
    void writeLine(std::string_view line);  // the line and CR LF
    // Whether nothing has failed so far.
    bool good() const;
    // The target replaced by every byte written; false when anything failed, the
    // target then untouched. Once only.
    bool commit();

private:
    struct Pending;
    std::unique_ptr<Pending> pending_;
};

}  // namespace kiv::platform
