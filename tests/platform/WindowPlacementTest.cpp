// The first window: the last one's place when it still fits, else the
// largest window of the screen's shape in most of the usable area, centred.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/WindowPlacement.h"

namespace {

using eng::WindowPlacement;
using eng::WindowRect;

// Fresh sizes take 90% of the tighter side, keep the shape and round down. For 1366x768 the height
// is 691.2, so 691, the width 691.2 * 16 / 9 = 1228.8, so 1228, and the offsets are 69 and 38. The
// panel row also adds the area's own Y: 32 + (1048 - 943) / 2 gives 84.
TEST(WindowPlacementTest, TheFirstWindowFitsTheUsableAreaInItsShape) {
  struct Row {
    const char* what;
    WindowRect usable;
    std::optional<WindowRect> last;
    WindowRect want;
  };
  // The row that is moved in keeps its 800x600 and shifts only the corner: 1366 - 800 = 566 and
  // 768 - 600 = 168.
  const Row rows[] = {
      {"a laptop: landscape 16:9 in 90%", {0, 0, 1366, 768}, std::nullopt, {69, 38, 1228, 691}},
      {"a desktop with a panel on top", {0, 32, 1920, 1048}, std::nullopt, {122, 84, 1676, 943}},
      {"a portrait screen: 9:16", {0, 0, 1080, 1920}, std::nullopt, {54, 96, 972, 1728}},
      {"the last window, as it was", {0, 0, 1920, 1080}, WindowRect{100, 50, 800, 600}, {100, 50, 800, 600}},
      {"the last window over the edge: moved in", {0, 0, 1366, 768}, WindowRect{1000, 500, 800, 600},
       {566, 168, 800, 600}},
      {"the last window larger than the screen now", {0, 0, 1366, 768}, WindowRect{0, 0, 1920, 1080},
       {69, 38, 1228, 691}},
      {"a last window too small to use", {0, 0, 1366, 768}, WindowRect{10, 10, 50, 900}, {69, 38, 1228, 691}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    WindowRect got = WindowPlacement::First(r.usable, r.last);
    EXPECT_EQ(got, r.want) << got.X << "," << got.Y << " " << got.W << "x" << got.H;
    EXPECT_LE(got.W, r.usable.W);
    EXPECT_LE(got.H, r.usable.H);
  }
}

// The negative X must survive the round trip: only sizes have to be positive, not positions.
TEST(WindowPlacementTest, PlacesReadBackAsWrittenAndBadTextIsNone) {
  WindowRect r{-20, 35, 1228, 690};
  EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Format(r)), r);
  // Wrong field counts, non-numbers, a zero width, a negative height and trailing characters each
  // make the whole text invalid.
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "0,0,0,100", "0,0,100,-5", "1,2,3,4x"})
    EXPECT_EQ(WindowPlacement::Parse(bad), std::nullopt) << bad;
}

}  // namespace
