// KivLedger's panel frmLedger: the EPS selection, the recognition and length
// settings, the output options and PCSEND, Analyze, Run, Cancel, Defaults and
// Return, the help menu, the developer switches and the double-click areas.
#pragma once

#include "ledger_selection.h"
#include "ledger_settings.h"

#include "common/eps/eps_frame.h"

#include <string>

namespace kivledger {

inline constexpr std::string_view kProfile = "KIVLEDGER.PRO";

kiv::forms::FormDef ledgerForm();

// readFontNames: the valid font-metric files FM00.PSC .. FM99.PSC of the
// library, counted up to the first one present that is not valid.
int fontMetricFiles(std::string_view libPath);

// The 15 lines of the memo box, joined by CR LF.
std::string memoText();

class LedgerPanel {
public:
    LedgerPanel();
    void run() { frame_.run(); }

private:
    void load();
    void wire();
    LedgerSettings settings();           // as the controls hold them
    void show(const LedgerSettings& s);  // into the controls
    void saveProfile();
    void loadProfile();
    void endSaved();
    void defaults();
    void enterText(std::size_t setting);
    void chooseAction(bool between);
    void outputChosen();
    void pcsendButtons();

    // The run (Analyze with analyzeOnly).
    void runSelection(bool analyzeOnly);
    // PCSEND.
    void definePcsend();
    void pcsendChosen();
    void sendNumbered();
    void sendSelected();
    void present(const std::vector<std::string>& paths, const std::vector<std::string>& shown, bool shortName);

    kiv::eps::EpsFrame frame_;
    std::string profilePath_;
    std::string pcsendPath_;
    std::string generatedEps_;
};

}  // namespace kivledger
