// Files dropped from the desktop's file manager onto a control or a form: the
// model's drop action with the files' Windows paths.
#pragma once

#include <wx/dnd.h>

namespace kiv::gui {

class FormWindow;

class FileDrop : public wxFileDropTarget {
public:
    FileDrop(FormWindow& window, int id) : window_(window), id_(id) {}  // id 0: the form itself
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override;

private:
    FormWindow& window_;
    int id_;
};

}  // namespace kiv::gui
