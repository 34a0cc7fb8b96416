// The main window's client panel, which holds the keyboard focus and paints the game's emblem.
#pragma once

#include <wx/panel.h>

class wxDC;

namespace yorl {

// Where the emblem lies in a client area of width x height: a circle around the middle, and a sound source
// left of the middle with three waves around it opening to the right.
struct EmblemGeometry {
  int cx = 0;
  int cy = 0;
  int radius = 0;
  int sourceX = 0;
  int sourceRadius = 0;
  int waveRadii[3] = {0, 0, 0};
};
EmblemGeometry emblemGeometry(int width, int height);

// Paints the whole emblem picture, background included, for a client area of width x height.
void paintEmblem(wxDC& dc, int width, int height);

// The client panel: takes the keyboard focus (its keys reach the window) and paints the emblem.
class EmblemPanel : public wxPanel {
 public:
  explicit EmblemPanel(wxWindow* parent);

 private:
  void onPaint(wxPaintEvent& event);
};

}  // namespace yorl
