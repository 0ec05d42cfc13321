// frmInput, the switchboard's front end of the note-input companions, in
// staff-notation mode (KIVINPUT.INI) or tablature mode (KIVINTAB.INI): the
// profile's settings as options, check boxes and fields, rewritten after every
// change; the object-staves dialog; the runs of the companions, PAGE, SCORE and
// the tablature-lines tool; the current work file.
#pragma once

#include "control/companions/check_panel.h"
#include "control/companions/input_profile.h"
#include "control/companions/object_panel.h"
#include "control/companions/thema_panel.h"
#include "control/services/options/shell_values.h"

#include "common/names/names_file.h"
#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiv::companions {

struct InputLinks {
    services::ShellValues shell;
    const settings::ControlSettings& control;  // SCORE folder, ScorePath, PagePath, ScoreEngine
    const std::string& projectOptionsPath;
    const std::string& inputPlatform;              // "D": the DOS input processor; else the Windows one
    const std::int16_t& inputMode;                 // kStaffNotation or kTablature, set by the launcher
    const std::string& profilePath;                // set by the launcher with the mode
    const settings::ProjectOptionValues& options;  // suffix and music folder of the check panels' selection
    const std::string& helpPath;
    names::NamesTable& names;
    services::LauncherLink launcher;
    std::function<void(const std::string&)> viewInViewer;
};

class InputPanel {
public:
    explicit InputPanel(InputLinks links);

    forms::Form& form() { return form_; }
    forms::Form& objectForm() { return object_.form(); }
    forms::Form& themaForm() { return thema_.form(); }
    forms::Form& clefForm() { return clef_.form(); }
    forms::Form& durationForm() { return duration_.form(); }
    const InputProfile& profile() const { return profile_; }

private:
    void wire();
    void load();
    void readProfile();
    void apply();
    ProfileChoices choices();
    void writeInputProfile();
    void writeWith(const ProfileChoices& choices);
    void selectOption(std::string_view option);
    void clickDelay();
    void timeSignature();
    void staffSize();
    void run();
    void page();
    void tabLines();
    void score();
    void refreshWorkFile();
    void stepWorkFile(bool up);
    void eraseWorkFile();
    void leave();
    bool tablature() const { return links_.inputMode == kTablature; }
    std::string scoreFolderFile(std::string_view name) const;
    std::string parameterFile() const;
    CheckLinks checkLinks();

    InputLinks links_;
    InputProfile profile_;
    ProfileChoices handOver_;
    std::string engineVersion_ = "4";
    bool applying_ = false;  // the load applies the profile: no rewrite until it is done
    forms::Form form_;
    ObjectPanel object_;
    ThemaPanel thema_;
    CheckPanel clef_, duration_;
};

}  // namespace kiv::companions
