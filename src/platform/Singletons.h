#pragma once
// The one owner of the run's process-wide objects. Each registers here the
// first time it is made, with the way to drop it (and, for objects held by a
// pointer, the way to tell whether one is alive); the world drops them all in
// one place when it ends, newest first, so nothing of one world reaches the
// next. A new singleton needs no list to be added to: it registers itself.
#include <string>
#include <vector>

namespace eng {

class Singletons {
 public:
  using Reset = void (*)();
  using Alive = bool (*)();
  // Registers `name` once per process; true, so that an accessor can write
  //   static const bool registered = eng::Singletons::Add(...);
  static bool Add(const char* name, Reset reset, Alive alive = nullptr);
  // Runs every registered reset, newest first.
  static void ResetAll();
  // Every name registered so far.
  static std::vector<std::string> Names();
  // The registered objects that are alive now (those registered with `alive`).
  static std::vector<std::string> AliveNow();
};

}  // namespace eng
