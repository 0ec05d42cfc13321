/*
 * Answers registry reads from a profile text file: root and key path form the section name, the
 * value name picks the line. ProductType has a second source, the host identity, which is asked
 * after the file has given no value.
 */
#include "platform/registry.h"

#include "platform/ascii_text.h"
#include "platform/host_identity.h"
#include "platform/profile.h"

namespace kiv::platform {
namespace {

constexpr std::string_view kProductOptionsKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";

// Removes whole runs of backslashes at both ends, so a path of nothing else becomes empty. The
// result is a view into the caller's text and must not outlive it.
std::string_view withoutOuterSeparators(std::string_view path) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return path;
}

}  // namespace

std::string_view registryRootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
        case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
        case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::Users: return "HKEY_USERS";
    }
    return {};
}

std::optional<std::string> readRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName) {
    std::string_view key = withoutOuterSeparators(keyPath);
    std::string section = std::string(registryRootName(root)) + "\\" + std::string(key);
    std::string name = valueName.empty() ? "@" : std::string(valueName);
    if (auto value = readProfileValue(section, name, kRegistryFile)) return value;
    // Compares the trimmed key, so outer backslashes don't hide this value. An empty identity
    // setting counts as missing.
    if (root == RegistryRoot::LocalMachine && asciiEqualsIgnoreCase(key, kProductOptionsKey) &&
        asciiEqualsIgnoreCase(valueName, "ProductType") && !hostIdentity().productOptions.empty())
        return hostIdentity().productOptions;
    return std::nullopt;
}

}  // namespace kiv::platform
