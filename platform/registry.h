// The registry keys that programs read, kept in one text file of drive C:,
// C:\WINDOWS\REGISTRY.INI, in profile form (profile.h): one section per key,
// named by its root and path, and one line per string value; "@" names the
// key's default value. Key paths and value names compare ignoring case.
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   PATH=C:\Program Files\Common Files\Microsoft Shared\MSInfo\MSINFO32.EXE
//
// The value ProductType of HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\ProductOptions
// belongs to the host identity: when the file does not hold it, it is the
// identity's ProductOptions (host_identity.h), and missing when that is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

inline constexpr std::string_view kRegistryFile = "C:\\WINDOWS\\REGISTRY.INI";

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

std::string_view registryRootName(RegistryRoot root);  // "HKEY_LOCAL_MACHINE", ...

// A string value (RegOpenKeyEx + RegQueryValueEx); nullopt when the key or the value is missing.
std::optional<std::string> readRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName);

}  // namespace kiv::platform
