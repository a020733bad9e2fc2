/*
 * Binds the SDL2_image functions on the first request and hands out one shared table; the static
 * initialiser runs once, so a failed load is not retried and later calls return null too.
 */
#include "platform/sdl/SdlImageLibrary.h"

#include "platform/sdl/SdlLibrary.h"

namespace eng {
namespace {
bool g_loaded = false;  // QuitImages must not load the library only to quit it
}  // namespace

const ImageLibrary* Images() {
  static ImageLibrary api;
  static const bool ok = [] {
    void* lib = LoadLibraryNamed("libSDL2_image-2.0.so.0", "libSDL2_image.so");
    decltype(&IMG_Init) init = nullptr;
    auto take = [lib](auto& fn, const char* name) { return TakeFunction(lib, fn, name); };
    bool all = lib && take(init, "IMG_Init") && take(api.Load, "IMG_Load") && take(api.SavePNG, "IMG_SavePNG") &&
               take(api.Quit, "IMG_Quit");
    // IMG_Init returns the formats it has ready, so the PNG bit is tested.
    g_loaded = all && (init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    return g_loaded;
  }();
  return ok ? &api : nullptr;
}

void QuitImages() {
  if (g_loaded) Images()->Quit();
}

}  // namespace eng
