#include "systemrip_rows.h"

#include "common/vb_numbers.h"

namespace kivsystemrip {

MasterProfile getMasterProfile(const std::string& path) {
    // As the tools' reading, but a long music folder is not cut to 99 characters.
    kiv::settings::ProjectOptionsReading reading = kiv::settings::kMasterProfileReading;
    reading.rules.valueMaxLength = std::string::npos;
    kiv::settings::ProjectOptionValues values;
    kiv::settings::readProjectOptionValues(path, values, reading);
    return {values.musicFolder, values.preferredSuffix,
            static_cast<float>(kiv::vbVal(values.pageNumberSize, kiv::ValRule::SettingsValue))};
}

}  // namespace kivsystemrip
