// KivProof's panel frmKivProof: the primary selection (NAMES.KIV) and the
// secondary one (NAMES2.KIV), each with Select, drop and View names; the staff
// dump switch, the sync value, Verify, Help and Return.
#pragma once

#include "common/tools/tool_panel.h"

namespace kivproof {

inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef proofForm();

class ProofPanel {
public:
    ProofPanel();
    void run() { panel_.run(); }

private:
    void load();
    void namesLoaded(const kiv::names::NamesTable& table, std::string_view view, std::string_view file);
    void setVerifyButton();
    void askSyncValue();
    void verify();

    kiv::tools::ToolPanel panel_;
    kiv::names::NamesTable names2_;
};

}  // namespace kivproof
