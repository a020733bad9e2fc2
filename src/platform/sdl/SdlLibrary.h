#pragma once
// A library the game loads when it first needs it, not with the game; it
// stays loaded for the process. The library's header gives the types.
#include <SDL.h>

#include <type_traits>

namespace eng {

// Null when the library cannot be loaded (SDL's error says why). `desktop` is
// its name on Linux, `android` the one it goes by in the Android package.
inline void* LoadLibraryNamed(const char* desktop, const char* android) {
#if defined(__ANDROID__)
  (void)desktop;
  return SDL_LoadObject(android);
#else
  (void)android;
  return SDL_LoadObject(desktop);
#endif
}

// Sets `fn` to the function `name` of `lib`; false when the library has none.
template <class Fn>
bool TakeFunction(void* lib, Fn& fn, const char* name) {
  static_assert(std::is_pointer_v<Fn>);
  fn = reinterpret_cast<Fn>(SDL_LoadFunction(lib, name));
  return fn != nullptr;
}

}  // namespace eng
