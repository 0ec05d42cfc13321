/*
 * Paints a panel in layers: first the program's drawing, or the stock picture while that drawing
 * is missing or empty, then the controls without a window of their own on top. After that the form
 * window is told that its client area or page has been painted. The constructor only ties this to
 * the paint event. Drawing and stock picture are borrowed pointers read at each paint, so they
 * must stay valid as long as they are set.
 */
#include "platform/gui/surface.h"

#include "platform/forms/drawing.h"
#include "platform/gui/form_window.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/stock_pictures.h"
#include "platform/gui/wx_text.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace kiv::gui {
namespace {

// Red is in the high byte: 0xFF8000 gives 255, 128, 0.
wxColour colourOf(int rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Fractions are cut off before the conversion to pixels.
wxPoint at(double x, double y) { return {pixels(static_cast<int>(x)), pixels(static_cast<int>(y))}; }

void paintOp(wxDC& dc, const forms::DrawOp& op) {
    using K = forms::DrawOp::Kind;
    wxColour colour = colourOf(op.color);
    dc.SetPen(wxPen(colour));
    // The transparent brush lets boxes and circles keep what was painted inside them earlier.
    dc.SetBrush(op.kind == K::FilledBox ? wxBrush(colour) : *wxTRANSPARENT_BRUSH);
    wxPoint a = at(op.x1, op.y1), b = at(op.x2, op.y2);
    switch (op.kind) {
        case K::Line: dc.DrawLine(a, b); break;
        case K::Box:
        // wxRect takes the two corners in either order and includes both.
        case K::FilledBox: dc.DrawRectangle(wxRect(a, b)); break;
        // For a circle, x2 holds the radius, not a second point.
        case K::Circle: dc.DrawCircle(a, pixels(static_cast<int>(op.x2))); break;
        case K::Point: dc.DrawPoint(a); break;
        case K::Text:
            dc.SetTextForeground(colour);
            dc.DrawText(toWx(op.text), a);
            break;
    }
}

}  // namespace

Surface::Surface(wxWindow* parent, FormWindow& window, std::string container, int page, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE),
      window_(window),
      container_(std::move(container)),
      page_(page) {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
}

void Surface::paint() {
    // A paint handler must create its wxPaintDC even when there is nothing to draw.
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (drawing_)
        for (const forms::DrawOp& op : drawing_->ops()) paintOp(dc, op);
    if (stock_ && (!drawing_ || drawing_->ops().empty())) paintStock(dc);
    window_.paintWindowless(dc, container_, page_, offset_);
    if (container_.empty())
        window_.drawn();
    else
        window_.pageDrawn(container_, page_);
}

// The stock icon, else its caption, in the middle of the picture.
void Surface::paintStock(wxDC& dc) {
    wxSize room = GetClientSize();
    // Leaves 2 pixels on each side: a room of 36 by 30 asks for 26 and gets a 24-pixel icon. Under
    // 12 pixels no icon comes back, and the caption is tried.
    if (wxBitmap icon = stockBitmap(*stock_, std::min(room.x, room.y) - 4); icon.IsOk()) {
        dc.DrawBitmap(icon, (room.x - icon.GetWidth()) / 2, (room.y - icon.GetHeight()) / 2, true);
        return;
    }
    if (!stock_->caption) return;
    dc.SetTextForeground(GetForegroundColour());
    wxString text = stock_->caption;
    wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (room.x - extent.x) / 2, (room.y - extent.y) / 2);
}

}  // namespace kiv::gui
