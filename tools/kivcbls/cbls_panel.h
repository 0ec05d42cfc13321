// KivCBLS's panel frmKivCBLS: its selection KIVNAMES.TXT (Select file, files
// dropped on it, View names), the file being processed, Run (the check over the
// selection, the report shown in Notepad) and Return.
#pragma once

#include "common/tools/tool_panel.h"
#include "platform/forms/form_def.h"

namespace kivcbls {

inline constexpr int kPanelWidth = 6180;   // twips, outer
inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef kivCBLSForm();

class CBLSPanel {
public:
    CBLSPanel();
    void run();  // shows the panel; returns when the program ends by closing it

private:
    void load();
    void namesLoaded(bool viewed);
    void runSelection();

    kiv::tools::ToolPanel panel_;
    bool viewing_ = false;
};

}  // namespace kivcbls
