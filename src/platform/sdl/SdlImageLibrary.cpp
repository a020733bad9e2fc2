#include "platform/sdl/SdlImageLibrary.h"

#include <type_traits>

namespace eng {
namespace {

#if defined(__ANDROID__)
constexpr const char* LibraryName = "libSDL2_image.so";
#else
constexpr const char* LibraryName = "libSDL2_image-2.0.so.0";
#endif

bool g_loaded = false;

}  // namespace

const ImageLibrary* Images() {
  static ImageLibrary api;
  static const bool ok = [] {
    void* lib = SDL_LoadObject(LibraryName);
    if (!lib) return false;
    auto take = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
      return fn != nullptr;
    };
    auto init = reinterpret_cast<decltype(&IMG_Init)>(SDL_LoadFunction(lib, "IMG_Init"));
    bool all = init && take(api.Load, "IMG_Load") && take(api.SavePNG, "IMG_SavePNG") && take(api.Quit, "IMG_Quit");
    if (!all) return false;
    if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return false;
    g_loaded = true;
    return true;
  }();
  return ok ? &api : nullptr;
}

void QuitImages() {
  if (g_loaded) Images()->Quit();
}

}  // namespace eng
