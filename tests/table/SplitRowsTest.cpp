// Where the two rows of a split pair go once the first hand is finished, row
// by row: full spacing while both fit, the finished hand moved left and the
// hand in play right no further than needed, the finished hand closed up only
// as a last resort.
#include "table/SplitRows.h"

#include <gtest/gtest.h>

namespace {
struct Case {
  const char* Name;
  split_rows::Room Room;
  split_rows::Want Want;
  split_rows::Rows Expected;
};

// A portrait table: the band is the canvas less its margins, the finished
// hand's place 250 left of the hand in play.
constexpr split_rows::Room Portrait{-350, 350, 100, 50, 20, 10};
// A landscape table between the chip column and the buttons.
constexpr split_rows::Room Landscape{-495, 365, 100, 50, 20, 10};

const Case Cases[] = {
    {"two and two stay where they stand", Portrait, {2, 2, -250, 0}, {-250, 50, 0}},
    {"three and one: the finished row fits at its place", Portrait, {3, 1, -250, 0}, {-250, 50, 0}},
    {"five and one: the finished row stops at the edge, the hand in play makes room", Portrait, {5, 1, -250, 0},
     {-200, 50, 10}},
    {"five and five both keep full spacing", Portrait, {5, 5, -250, 0}, {-200, 50, 110}},
    {"seven and five: the finished row closes up just enough", Portrait, {7, 5, -250, 0},
     {-350 + (6 * (290.0f / 6) + 100) / 2, 290.0f / 6, 200}},
    {"far too many: never closer than the closed spacing", Portrait, {14, 6, -250, 0}, {-170, 20, 175}},
    {"five and five in landscape: the finished row moves left, the hand in play stays at its stake", Landscape,
     {5, 5, -250, 0}, {-310, 50, 0}},
    {"five and five on a narrower band: the finished row stops at the edge", {-420, 365, 100, 50, 20, 10},
     {5, 5, -250, 0}, {-270, 50, 40}},
    {"one card each", Portrait, {1, 1, -250, 0}, {-250, 50, 0}},
};
}  // namespace

TEST(SplitRows, RowsFitSideBySideCaseByCase) {
  for (const Case& c : Cases) {
    const split_rows::Rows got = split_rows::Fit(c.Room, c.Want);
    EXPECT_NEAR(got.FinishedCentre, c.Expected.FinishedCentre, 0.01f) << c.Name;
    EXPECT_NEAR(got.FinishedSpacing, c.Expected.FinishedSpacing, 0.01f) << c.Name;
    EXPECT_NEAR(got.PlayingCentre, c.Expected.PlayingCentre, 0.01f) << c.Name;
    // The rows never overlap while the finished one can still close up.
    const float finished_right = got.FinishedCentre + split_rows::Width(c.Want.FinishedCards, got.FinishedSpacing, 100) / 2;
    const float playing_left = got.PlayingCentre - split_rows::Width(c.Want.PlayingCards, 50, 100) / 2;
    if (got.FinishedSpacing > c.Room.ClosedSpacing) {
      EXPECT_LE(finished_right + c.Room.Gap, playing_left + 0.01f) << c.Name;
    }
  }
}
