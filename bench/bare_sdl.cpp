// The floor for start-up figures: a bare SDL2 program that opens a 540x960
// window the way the game does, presents one frame and exits. With --picture
// that frame also draws one blended full-window texture, as any real first
// frame does: on a software GL this is where the shader compiler and the
// first texture copy come in, which the plain floor never pays.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const auto g_process_start = std::chrono::steady_clock::now();
}

int main(int argc, char** argv) {
  const bool picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (picture) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 540, 960);
    if (texture) {
      std::vector<unsigned char> pixels(540 * 960 * 4, 200);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), 540 * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
  }
  SDL_RenderPresent(renderer);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_process_start);
  std::fprintf(stderr, "first frame: %lld ms\n", static_cast<long long>(ms.count()));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
