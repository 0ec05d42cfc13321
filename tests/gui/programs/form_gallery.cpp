// Test program TESTGALLERY.EXE: every form of the programs, shown one after the
// other with each tab of each of its tab controls, so that the graphical back
// end's fit report (KIV_GUI_FIT) checks every control the user can see. It
// waits for the report to have checked each state, and ends after the last form.
// The forms named in the command text wait after their first state until the
// file "<fit report>.go" appears (a test's screenshot), which they then remove.
#include "control/bars/bar_form.h"
#include "control/companions/check_panel.h"
#include "control/companions/input_form.h"
#include "control/companions/object_panel.h"
#include "control/companions/split_form.h"
#include "control/companions/thema_panel.h"
#include "control/companions/whole_panel.h"
#include "control/editor/editor_form.h"
#include "control/maintenance/pmx_panel.h"
#include "control/maintenance/renum_panel.h"
#include "control/maintenance/resize_panel.h"
#include "control/maintenance/valid_panel.h"
#include "control/services/frm_notepad.h"
#include "control/services/options/options_form.h"
#include "control/shell/about/about_box.h"
#include "control/shell/accs/accs_form.h"
#include "control/shell/logo_panel.h"
#include "support/kivfoldr/folder_picker.h"
#include "support/kivmonit/kivmonit.h"
#include "support/kivnames/date_panel.h"
#include "support/kivnames/first_panel.h"
#include "support/kivnames/selection_panel.h"
#include "tools/kivad/stem_panel.h"
#include "tools/kivanli1/anli1_panel.h"
#include "tools/kivcbls/cbls_panel.h"
#include "tools/kivclean/clean_forms.h"
#include "tools/kivcmpps/compare_panel.h"
#include "tools/kivcombi/combi_panel.h"
#include "tools/kivcut/cut_panel.h"
#include "tools/kivdecom/decom_panel.h"
#include "tools/kivedit2/edit2_panel.h"
#include "tools/kiveps02/setpage_tool.h"
#include "tools/kivepsfx/epsfx_panel.h"
#include "tools/kivfind/find_form.h"
#include "tools/kivledger/ledger_panel.h"
#include "tools/kivlj/lj_panel.h"
#include "tools/kivproof/proof_panel.h"
#include "tools/kivrecov/recov_panel.h"
#include "tools/kivrip/rip_panel.h"
#include "tools/kivschlp/help_panel.h"
#include "tools/kivseps4id/seps4id_tool.h"
#include "tools/kivskore/skore_form.h"
#include "tools/kivspphy/spphy_panel.h"
#include "tools/kivstack/stack_panel.h"
#include "tools/kivsystem/system_form.h"
#include "tools/kivsystemrip/systemrip_panel.h"
#include "tools/kivversion/version_panel.h"
#include "tools/kivvert/vert_panel.h"
#include "tools/kivxlyr/xlyr_form.h"

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/run_program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace kiv;

namespace {

using FormMaker = forms::FormDef (*)();

// clang-format off
constexpr FormMaker kForms[] = {
    shell::logoPanelDefinition, shell::aboutForm, shell::colorForm, shell::accsForm,
    services::globalOptionsForm, services::notepadForm, editor::editForm, bars::barForm,
    kivfoldr::selectFolderForm, kivmonit::kivMonitForm,
    kivnames::selectMainForm, kivnames::selectMusicFilesForm, kivnames::selectDateForm,
    kivad::kivAdForm, kivclean::phase1Form, kivclean::phase2Form, kivclean::phase3Form, kivclean::phase4Form,
    kivcmpps::comparePanelForm, kivdecom::decomForm, kiveps02::eps02Form, kivepsfx::epsFxForm,
    kivfind::kivFindForm, kivledger::ledgerForm, kivproof::proofForm, kivrecov::recovForm,
    kivschlp::helpForm, kivseps4id::seps4idForm, kivskore::skoreForm, kivspphy::spPhyForm, kivstack::stackForm,
    kivsystem::kivSystemForm, kivxlyr::xlyrForm,
    companions::splitForm, companions::wholeForm, companions::inputForm, companions::objectForm,
    companions::themaForm, [] { return companions::checkForm(companions::clefCheck()); },
    [] { return companions::checkForm(companions::durationCheck()); },
    kivcbls::kivCBLSForm, kivcombi::combiForm, kivcut::cutForm, kivedit2::edit2Form, kivlj::kivLJForm,
    kivrip::ripForm, kivsystemrip::systemRipForm, kivvert::vertForm,
    maintenance::validForm, maintenance::pmxForm, maintenance::resizeForm, maintenance::renumForm,
    kivversion::versionForm, kivanli1::anli1Form,
};
// clang-format on

// The number of states the fit report has checked so far.
int checkedStates() {
    std::ifstream in(std::getenv("KIV_GUI_FIT"), std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind("checked ", 0) == 0;
    return count;
}

std::string tabState(const forms::Form& form) {
    std::string state;
    for (const auto& c : form.controls())
        if (c->kind() == forms::Kind::Tabs) state += std::to_string(c->tab()) + ",";
    return state;
}

// Shows the tab that holds `control`, and so on up to the form.
void bringForward(forms::Form& form, const forms::Control& control) {
    for (const forms::Control* at = &control; at && !at->properties().container.empty();) {
        forms::Control* holder = form.find(at->properties().container);
        if (holder && holder->kind() == forms::Kind::Tabs) holder->setTab(at->properties().page);
        at = holder;
    }
}

bool goGiven() {
    std::filesystem::path go = std::string(std::getenv("KIV_GUI_FIT")) + ".go";
    std::error_code ec;
    return std::filesystem::remove(go, ec);
}

class Gallery {
public:
    explicit Gallery(std::string held) : held_(" " + held + " ") {}

    void show(const forms::FormDef& def) {
        forms::Form form{def};
        form.show();
        awaitCheck(form);
        if (held_.find(" " + def.name + " ") != std::string::npos) forms::waitUntil(goGiven);
        for (const auto& c : form.controls()) {
            if (c->kind() != forms::Kind::Tabs) continue;
            bringForward(form, *c);
            for (int tab = 0; tab < c->tabCount(); ++tab) {
                c->setTab(tab);
                awaitCheck(form);
            }
        }
        form.unload();
    }

private:
    // Waits until the report has checked what the form shows now (once per state).
    void awaitCheck(const forms::Form& form) {
        std::string state = form.name() + " " + tabState(form);
        if (state == last_) return;
        last_ = state;
        ++expected_;
        forms::waitUntil([this] { return checkedStates() >= expected_; });
    }

    std::string held_, last_;
    int expected_ = checkedStates();
};

}  // namespace

int main(int argc, char** argv) {
    std::string held = argc > 1 ? argv[1] : "";
    return platform::runProgram(argc, argv, [held] {
        Gallery gallery(held);
        for (FormMaker make : kForms) gallery.show(make());
    });
}
