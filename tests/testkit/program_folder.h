// A temporary program folder for a test, with its own drive map: C: is a fresh
// folder, the program folder is C:\KIV, and the process works inside it. The
// environment (KIV_DRIVES, KIV_PLATFORM) reaches the programs a test runs; the
// previous values come back when the folder goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kiv::testkit {

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }      // the whole temporary tree
    const std::filesystem::path& driveC() const { return driveC_; }  // host folder of C:
    std::filesystem::path programFolder() const { return driveC_ / "KIV"; }
    std::string windowsProgramFolder() const { return "C:\\KIV"; }

    // Writes a host file below C: (relative path with "/"), creating folders.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // A further drive beside C: (its host folder below the tree, created unless
    // `create` is false, so that a drive that cannot be read is one call away),
    // for this process and the programs it runs. Gives its host folder.
    std::filesystem::path addDrive(char letter, bool create = true);

    // Platform settings (identity, program map) for this process and the programs
    // it runs: a text written to a file of the tree, or a prepared file.
    void usePlatform(const std::string& settingsText);
    void usePlatformFile(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
    std::filesystem::path driveC_;
    std::filesystem::path previous_;
    std::string drives_;  // the drive map this folder set
    std::optional<std::string> previousDrives_;
    std::optional<std::string> previousPlatform_;
};

}  // namespace kiv::testkit
