#pragma once
// SDL2_image, and the codec libraries under it (PNG, JPEG, TIFF, WebP), are
// loaded the first time a picture is read or written through them: the
// game's own pictures come from packs, so a session that takes no screenshot
// needs them only for the window's icon, after the first frame.
#include <SDL_image.h>

namespace eng {

struct ImageLibrary {
  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;
  decltype(&IMG_Quit) Quit = nullptr;
};

// Null (with SDL's error set) when the library cannot be loaded.
const ImageLibrary* Images();
// IMG_Quit, if the library was ever loaded.
void QuitImages();

}  // namespace eng
