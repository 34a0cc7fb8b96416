// The client panel's emblem drawn by the toolkit into bitmaps of two sizes, its geometry, and the panel's settings
// in the real window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/emblem_panel.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// Checks the emblem at three levels: the numbers emblemGeometry derives from a panel size, the
// pixels paintEmblem leaves in an off-screen bitmap, and the panel inside an open window. The
// pixel test takes its probe points from emblemGeometry, so the fixed numbers in the geometry test
// anchor both. Colours are compared exactly, so a probe must land on a solid area and not on a
// blended edge.
const wxColour kBackground(19, 26, 39);
const wxColour kOutline(8, 12, 20);
const wxColour kTeal(38, 150, 140);
const wxColour kCream(242, 239, 224);

// Comparing text instead of wxColour objects makes a failed probe print its three channel values.
std::string describe(const wxColour& colour) {
  return "(" + std::to_string(colour.Red()) + ", " + std::to_string(colour.Green()) + ", " +
         std::to_string(colour.Blue()) + ")";
}

class EmblemPicture : public ::testing::Test {
 protected:
  // Without a display the tests of this fixture are skipped, but a display with an unusable
  // toolkit is a failure. The geometry test needs neither and stays outside the fixture.
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }

  static wxImage render(int width, int height) {
    wxBitmap bitmap(width, height, 24);
    {
      wxMemoryDC dc(bitmap);
      paintEmblem(dc, width, height);
    }
    return bitmap.ConvertToImage();
  }
};

TEST(EmblemGeometry, MeasuresByTheShorterSideWithTruncatingDivision) {
  // The shorter side is 600, so the radius is 600 / 4 = 150 and the source sits 150 / 2 = 75 left
  // of the centre, at 325. The outer wave is 3 * 150 / 4 = 112; dividing first would give 3 * 37 =
  // 111.
  const EmblemGeometry landscape = emblemGeometry(800, 600);
  EXPECT_EQ(landscape.cx, 400);
  EXPECT_EQ(landscape.cy, 300);
  EXPECT_EQ(landscape.radius, 150);
  EXPECT_EQ(landscape.sourceX, 325);
  EXPECT_EQ(landscape.sourceRadius, 21);
  EXPECT_EQ(landscape.waveRadii[0], 37);
  EXPECT_EQ(landscape.waveRadii[1], 75);
  EXPECT_EQ(landscape.waveRadii[2], 112);
  // A portrait panel measures by its width; odd sizes truncate.
  const EmblemGeometry portrait = emblemGeometry(101, 900);
  EXPECT_EQ(portrait.cx, 50);
  EXPECT_EQ(portrait.cy, 450);
  EXPECT_EQ(portrait.radius, 25);
  EXPECT_EQ(portrait.sourceX, 38);
  EXPECT_EQ(portrait.sourceRadius, 3);
  EXPECT_EQ(portrait.waveRadii[0], 6);
  EXPECT_EQ(portrait.waveRadii[1], 12);
  EXPECT_EQ(portrait.waveRadii[2], 18);
}

TEST_F(EmblemPicture, PixelsOfTheCircleWavesAndSourceAtTwoSizes) {
  const wxSize sizes[] = {{800, 600}, {300, 420}};
  for (const wxSize& size : sizes) {
    const wxImage image = render(size.GetWidth(), size.GetHeight());
    ASSERT_TRUE(image.IsOk());
    const EmblemGeometry e = emblemGeometry(size.GetWidth(), size.GetHeight());
    const int r = e.radius;
    const int sx = e.sourceX;
    const int cy = e.cy;
    const int outer = e.waveRadii[2];
    // Image y grows downwards, so the upward point subtracts the sine. At 800 x 600 the outer
    // radius 112 gives (325 + 97, 300 - 56) = (422, 244), and 2 * cy - at30y mirrors it to y 356.
    const int at30x = sx + static_cast<int>(std::lround(outer * std::cos(M_PI / 6)));
    const int at30y = cy - static_cast<int>(std::lround(outer * std::sin(M_PI / 6)));
    struct Probe {
      const char* what;
      int x;
      int y;
      wxColour colour;
    };
    // The probes above and below the source lie r / 2 away, which is also the middle wave's
    // radius, so teal there shows that the arcs stop short of the vertical.
    const std::vector<Probe> probes = {
        {"corner of the panel", 2, 2, kBackground},
        {"right of the circle", e.cx + r + 8, cy, kBackground},
        {"top edge of the circle", e.cx, cy - r, kOutline},
        {"left edge of the circle", e.cx - r, cy, kOutline},
        {"inside, below the source", sx, cy + r / 2, kTeal},
        {"inside, above the source", sx, cy - r / 2, kTeal},
        {"inside, between the first two waves", sx + (e.waveRadii[0] + e.waveRadii[1]) / 2, cy, kTeal},
        {"inside, left of the source where no wave opens", sx - e.waveRadii[0], cy, kTeal},
        {"middle wave at angle 0", sx + e.waveRadii[1], cy, kCream},
        {"inner wave at angle 0", sx + e.waveRadii[0], cy, kCream},
        {"outer wave at angle 30 upwards", at30x, at30y, kCream},
        {"outer wave at angle 30 downwards", at30x, 2 * cy - at30y, kCream},
        {"the source", sx, cy, kCream},
    };
    for (const Probe& probe : probes) {
      const wxColour actual(image.GetRed(probe.x, probe.y), image.GetGreen(probe.x, probe.y),
                            image.GetBlue(probe.x, probe.y));
      EXPECT_EQ(describe(actual), describe(probe.colour)) << probe.what << " at (" << probe.x << ", " << probe.y
                                                          << ") of " << size.GetWidth() << " x " << size.GetHeight();
    }
  }
}

TEST_F(EmblemPicture, TheWindowsClientPanelTakesKeysAndPaintsItself) {
  test::WindowFixture fixture;
  WindowFace& frame = fixture.open();
  EmblemPanel* panel = frame.panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetParent(), &frame.window());
  // With wxWANTS_CHARS the panel itself receives keys such as Enter and Tab, which could otherwise
  // be used up by keyboard navigation.
  EXPECT_TRUE(panel->HasFlag(wxWANTS_CHARS));
  EXPECT_EQ(panel->GetBackgroundStyle(), wxBG_STYLE_PAINT);
  EXPECT_EQ(panel->GetName(), frame.window().GetTitle());
  fixture.close();
}

}  // namespace
}  // namespace yorl
