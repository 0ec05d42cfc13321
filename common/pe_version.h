// The file version of a Windows program or library (PE file), read from its
// version resource (RT_VERSION) without running or loading it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kiv {

enum class PeVersionStatus {
    Found,        // `version` holds the file version
    NoResource,   // not a PE file, or one without a version resource
    Unreadable,   // the resource lies (partly) outside the file
    NoFixedInfo,  // the resource holds no fixed file information
};

struct PeVersion {
    PeVersionStatus status = PeVersionStatus::NoResource;
    // High and low 16 bits of the most significant word, then of the least significant one.
    std::array<std::uint16_t, 4> version{};
};

PeVersion readPeVersion(std::string_view fileBytes);

}  // namespace kiv
