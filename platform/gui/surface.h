// A panel that holds controls and paints what has no window of its own: the
// lines and shapes it holds and, for a picture box, the program's drawing. The
// form's client area, frames, pictures and the pages of tab controls are surfaces.
#pragma once

#include <wx/panel.h>

#include <string>

namespace kiv::forms {
class Drawing;
}

namespace kiv::gui {

class FormWindow;
struct StockPicture;

class Surface : public wxPanel {
public:
    // `container`: the name of the control it is (empty: the form's client area);
    // `page`: the tab it shows; `offset`: where its own origin lies in the container's twips.
    Surface(wxWindow* parent, FormWindow& window, std::string container, int page, long style);

    void setOffset(wxPoint offset) { offset_ = offset; }
    wxPoint offset() const { return offset_; }
    void setDrawing(const forms::Drawing* drawing) { drawing_ = drawing; }  // picture boxes
    // What an empty picture box shows until the program draws on it.
    void setStock(const StockPicture* stock) { stock_ = stock; }

private:
    void paint();
    void paintStock(wxDC& dc);

    FormWindow& window_;
    std::string container_;
    int page_;
    wxPoint offset_;
    const forms::Drawing* drawing_ = nullptr;
    const StockPicture* stock_ = nullptr;
};

}  // namespace kiv::gui
