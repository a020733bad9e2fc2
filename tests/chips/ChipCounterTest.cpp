/*
 * Pins the rule by which a shown amount moves towards its target frame by frame. Both helpers feed
 * each result of ChipCounter::Next back in as the next shown value.
 */
#include "chips/ChipCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int64_t> Count(int64_t shown, int64_t target, int frames) {
  std::vector<int64_t> out;
  for (int i = 0; i < frames; ++i) out.push_back(shown = ChipCounter::Next(shown, target));
  return out;
}

// Ends only when the target is hit exactly, so a step that overshot for good would hang here.
int FramesToSettle(int64_t shown, int64_t target) {
  int frames = 0;
  while (shown != target) {
    shown = ChipCounter::Next(shown, target);
    ++frames;
  }
  return frames;
}

TEST(ChipCounterTest, SmallDifferencesMoveOnePerFrame) {
  EXPECT_EQ(Count(100, 105, 6), (std::vector<int64_t>{101, 102, 103, 104, 105, 105}));
  EXPECT_EQ(Count(105, 100, 5), (std::vector<int64_t>{104, 103, 102, 101, 100}));
}

TEST(ChipCounterTest, LargeDifferencesMoveAFifthRoundedTowardZero) {
  auto up = Count(0, 1000, 3);
  EXPECT_EQ(up, (std::vector<int64_t>{200, 360, 488}));  // +200, +160, +128
  auto down = Count(1000, 0, 3);
  EXPECT_EQ(down, (std::vector<int64_t>{800, 640, 512}));
  // 14 away: 14 / 5 = 2; -14: -2, not -3.
  EXPECT_EQ(ChipCounter::Next(0, 14), 2);
  EXPECT_EQ(ChipCounter::Next(0, -14), -2);
  EXPECT_EQ(ChipCounter::Next(0, 10), 2);
  // Below 10 the step is 1; for a gap under 5, a plain fifth would be 0 and the count would stall.
  EXPECT_EQ(ChipCounter::Next(0, 9), 1);
}

TEST(ChipCounterTest, FramesToSettleAChange) {
  struct Row {
    int64_t change;
    int frames;
  };
  // For 100, twelve steps of a fifth bring the gap down to 9, then nine single steps finish: 21
  // frames.
  for (Row r : {Row{100, 21}, Row{1000, 31}, Row{10000, 41}, Row{-100, 21}, Row{5, 5}, Row{0, 0}}) {
    EXPECT_EQ(FramesToSettle(50000, 50000 + r.change), r.frames) << "change " << r.change;
  }
}

}  // namespace
