// The client panel of the main window and the painting of the game's emblem on it.
#include "app/emblem_panel.h"

#include <algorithm>

#include <wx/dcbuffer.h>

namespace yorl {

// Every paint event reads the panel's current client size, derives the emblem's geometry from it
// and draws the whole picture again, back to front, so no size is kept between paints. The
// background style set in the constructor is the one wxAutoBufferedPaintDC needs: the toolkit then
// erases nothing first, and paintEmblem must cover the whole area itself.
EmblemPanel::EmblemPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &EmblemPanel::onPaint, this);
}

EmblemGeometry emblemGeometry(int width, int height) {
  EmblemGeometry emblem;
  emblem.cx = width / 2;
  emblem.cy = height / 2;
  const int m = std::min(width, height);
  // Everything scales from the shorter side in whole pixels. A 400 x 280 area gives r = 70, a
  // source at x = 165 with radius 10, and waves of 17, 35 and 52.
  const int r = m / 4;
  emblem.radius = r;
  emblem.sourceX = emblem.cx - r / 2;
  emblem.sourceRadius = m / 28;
  emblem.waveRadii[0] = r / 4;
  emblem.waveRadii[1] = r / 2;
  emblem.waveRadii[2] = 3 * r / 4;
  return emblem;
}

void paintEmblem(wxDC& dc, int width, int height) {
  dc.SetBackground(wxBrush(wxColour(19, 26, 39)));
  dc.Clear();
  const EmblemGeometry emblem = emblemGeometry(width, height);
  const int r = emblem.radius;
  dc.SetPen(wxPen(wxColour(8, 12, 20), 8, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(wxColour(38, 150, 140)));
  dc.DrawEllipse(emblem.cx - r, emblem.cy - r, 2 * r, 2 * r);
  const wxColour cream(242, 239, 224);
  // Without a brush the arcs stay open curves instead of filled pie slices.
  dc.SetPen(wxPen(cream, 6, wxPENSTYLE_SOLID));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (const int wave : emblem.waveRadii) {
    // Angles run counter-clockwise in degrees from three o'clock, so -45 to 45 is the quarter
    // facing right.
    dc.DrawEllipticArc(emblem.sourceX - wave, emblem.cy - wave, 2 * wave, 2 * wave, -45, 45);
  }
  dc.SetPen(wxPen(cream, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(cream));
  dc.DrawCircle(emblem.sourceX, emblem.cy, emblem.sourceRadius);
}

void EmblemPanel::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  paintEmblem(dc, size.GetWidth(), size.GetHeight());
}

}  // namespace yorl
