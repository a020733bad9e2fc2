#pragma once
// Draws a DrawList into the letterboxed canvas area: black bars, then the
// items in order. Quads go through SDL_RenderGeometry (rotation, scale and
// tint as vertex colour); meshes with a colour per vertex the same way;
// texts through the text cache; clips nest.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextureCache.h"

namespace eng {

class SdlRenderer : public IRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  // Also picks the density textures load at: the canvas-to-output scale.
  void SetLetterbox(const SdlLetterbox& box) {
    box_ = box;
    textures_.SetOutputScale(box.Scale());
  }
  const SdlLetterbox& Letterbox() const { return box_; }
  void Render(const DrawList& list) override;

  // Rasterises the list's labels into `texts` without drawing anything (no
  // renderer needed), as Render would at `box`.
  static void PrepareLabels(const DrawList& list, const SdlLetterbox& box, SdlTextCache& texts);

  // Where a label's words are drawn: the rendered string, and the corner
  // nearest the box's origin and the size of the words in canvas units along
  // the box's edges. False when it shows nothing.
  struct PlacedWords {
    const SdlTextCache::Rendered* Rendered = nullptr;
    int PixelSize = 0;  // the type size it was rendered at
    float X = 0, Y = 0, W = 0, H = 0;
  };
  static bool PlaceWords(const DrawText& t, const SdlLetterbox& box, SdlTextCache& texts, PlacedWords* out);

  SdlTextureCache& Textures() { return textures_; }
  SdlTextCache& Texts() { return texts_; }

 private:
  void DrawQuadItem(const DrawQuad& q);
  void DrawLabel(const DrawText& t);
  // The pixel size and wrap width a label is rasterised at (a best-fit
  // label's size measured with `texts`); false when it shows nothing.
  static bool LabelPixels(const DrawText& t, const SdlLetterbox& box, SdlTextCache& texts, int* pixel_size,
                          int* wrap_px);
  void Geometry(SDL_Texture* tex, const Vec2 pixels[4], const Vec2 uv[4], Color tint);
  // Per-vertex colour: canvas-space triangles with uv already in texture space.
  void MeshGeometry(SDL_Texture* tex, const Mesh& canvas_mesh);
  void DrawMeshItem(const DrawMesh& m);
  void PushClip(const Rect& canvas_rect);
  void PopClip();
  void ApplyClip();

  SDL_Renderer* renderer_;
  SdlLetterbox box_;
  SdlTextureCache textures_;
  SdlTextCache texts_;
  std::vector<SDL_Rect> clips_;  // pixel rects, already intersected; w or h 0 = nothing visible
};

}  // namespace eng
