#pragma once
// Settings changed in a panel, told to whoever shows them: the open table
// listens while it is up. The panels sit below the table and cannot call it.
#include <functional>

enum class SettingChange {
  Surrender,     // the surrender rule
  DealerSoft17,  // whether the dealer hits soft 17
  CardFace,      // the card back and face style
};

class SettingEvents {
 public:
  using Listener = std::function<void(SettingChange)>;
  // Returns the id to stop listening with.
  static int Listen(Listener listener);
  static void Unlisten(int id);
  static void Raise(SettingChange change);
  static void Reset();
};
