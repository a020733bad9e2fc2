#pragma once
// What a save needs of the round under way without knowing the table: the
// open table makes itself current while it is up.
#include <cstdint>

class RoundInPlay {
 public:
  virtual ~RoundInPlay() = default;
  // The chips staked on the round, every hand's.
  virtual int64_t Stake() const = 0;

  // Null while no table is open.
  static RoundInPlay* Current();
  static void SetCurrent(RoundInPlay* round);
};
