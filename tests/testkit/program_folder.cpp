/*
 * Builds a throwaway drive C: in the temporary folder and points the whole process at it through
 * the environment, the platform's drive map and settings, and the current folder. The constructor
 * saves the old environment values and folder before changing them, and the destructor puts them
 * back before it removes the tree. Since this state belongs to the process, nested objects must go
 * in the reverse order of their creation.
 */
#include "tests/testkit/program_folder.h"

#include "tests/testkit/fixtures.h"

#include "platform/drive_map.h"
#include "platform/host_identity.h"
#include "platform/platform_settings.h"

#include <unistd.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kiv::testkit {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

// The settings go first, because the host identity is worked out from the settings just stored.
void reloadPlatform() {
    platform::setPlatformSettings(platform::PlatformSettings::fromEnvironment());
    platform::setHostIdentity(platform::hostIdentityFrom(platform::platformSettings()));
}

}  // namespace

ProgramFolder::ProgramFolder()
    : previousDrives_(environment("KIV_DRIVES")), previousPlatform_(environment("KIV_PLATFORM")) {
    std::string templ = (fs::temp_directory_path() / "kivtest-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary folder");
    root_ = templ;
    driveC_ = root_ / "c";
    fs::create_directories(programFolder());
    fs::create_directories(driveC_ / "WINDOWS");
    previous_ = fs::current_path();
    // With the root /tmp/kivtest-a1b2c3 this gives "C=/tmp/kivtest-a1b2c3/c;Z=/". addDrive relies
    // on the Z entry being last.
    drives_ = "C=" + driveC_.string() + ";Z=/";
    ::setenv("KIV_DRIVES", drives_.c_str(), 1);
    ::unsetenv("KIV_PLATFORM");
    platform::setDriveMap(platform::DriveMap::parse(drives_));
    reloadPlatform();
    fs::current_path(programFolder());
}

ProgramFolder::~ProgramFolder() {
    std::error_code ec;
    // The process leaves the tree before it is removed. The error code keeps a failure here from
    // throwing out of the destructor.
    fs::current_path(previous_, ec);
    restore("KIV_DRIVES", previousDrives_);
    restore("KIV_PLATFORM", previousPlatform_);
    // The variables must be back by now, as the map and the settings are read from the environment
    // again.
    platform::setDriveMap(platform::DriveMap::fromEnvironment());
    reloadPlatform();
    // A test may have taken rights away from folders, which would stop the removal, so the owner's
    // rights are added first. Links are passed over because the change would follow them to files
    // outside the tree.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& entry : fs::recursive_directory_iterator(root_, ec))
        if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

void ProgramFolder::write(const std::string& relative, const std::string& bytes) const {
    fs::path p = driveC_ / relative;
    fs::create_directories(p.parent_path());
    // An installed program is a link to the build's own file: a test's bytes replace the link, never that file.
    std::error_code ec;
    if (fs::is_symlink(p, ec)) fs::remove(p, ec);
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string ProgramFolder::read(const std::string& relative) const { return hostBytes(driveC_ / relative); }

fs::path ProgramFolder::addDrive(char letter, bool create) {
    fs::path folder = root_ / std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    if (create) fs::create_directories(folder);
    std::string entry = ";";
    entry += letter;
    entry += '=';
    entry += folder.string();
    // The new entry goes in front of Z: after addDrive('D') the map reads
    // "C=<root>/c;D=<root>/d;Z=/". The entry keeps the letter as given, while the host folder
    // takes it in lower case.
    drives_.insert(drives_.rfind(";Z=/"), entry);
    ::setenv("KIV_DRIVES", drives_.c_str(), 1);
    platform::setDriveMap(platform::DriveMap::parse(drives_));
    return folder;
}

bool ProgramFolder::exists(const std::string& relative) const { return fs::exists(driveC_ / relative); }

void ProgramFolder::usePlatform(const std::string& settingsText) {
    fs::path file = root_ / "platform.ini";
    std::ofstream(file, std::ios::binary) << settingsText;
    usePlatformFile(file);
}

void ProgramFolder::usePlatformFile(const fs::path& file) {
    ::setenv("KIV_PLATFORM", file.c_str(), 1);
    reloadPlatform();
}

}  // namespace kiv::testkit
