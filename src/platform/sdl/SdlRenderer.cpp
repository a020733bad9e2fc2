/*
 * Turns a draw list, given in canvas units, into SDL geometry calls on a letterboxed output.
 * Render walks the list in order and keeps a stack of clip rectangles, while quads, meshes and
 * labels are mapped to pixels through the shared letterbox box_. Labels take a longer path:
 * LabelPixels picks the raster size, PlaceWords fetches the words from the text cache and aligns
 * them, and DrawLabel adds a ring or shadow and then the words. PrepareLabels runs the same size
 * calculation ahead of drawing, so what it prepares matches what PlaceWords later requests.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128, and 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), texts_(renderer) {
  textures_.SetOutputScale(box_.Scale());
}

void SdlRenderer::Render(const DrawList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  clips_.clear();
  // Everything stays inside the canvas area, off-screen slides included.
  PushClip(box_.CanvasRect());
  for (const DrawItem& item : list) {
    // The continue statements here belong to the for loop, so clip items never reach the drawing
    // code below.
    switch (item.Type) {
      case DrawItem::Kind::PushClip: PushClip(item.Clip); continue;
      case DrawItem::Kind::PopClip: PopClip(); continue;
      default: break;
    }
    const SDL_Rect& clip = clips_.back();
    // ApplyClip leaves SDL's previous rectangle in force when the clip is empty, so without this
    // test the item would show through that older clip.
    if (clip.w <= 0 || clip.h <= 0) continue;
    if (item.Type == DrawItem::Kind::Quad)
      DrawQuadItem(item.Quad);
    else if (item.Type == DrawItem::Kind::Mesh)
      DrawMeshItem(item.Geometry);
    else
      DrawLabel(item.Label);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  textures_.DropWaitingPixels();
}

void SdlRenderer::PushClip(const Rect& r) {
  // Canvas y grows upwards and pixel y downwards, so the top-left pixel comes from the rectangle's
  // y + h edge.
  Vec2 tl = box_.CanvasToPixel({r.x, r.y + r.h});
  Vec2 br = box_.CanvasToPixel({r.x + r.w, r.y});
  // Rounding outwards keeps partly covered edge pixels: 10.2 to 20.7 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
  int x1 = static_cast<int>(std::ceil(br.x)), y1 = static_cast<int>(std::ceil(br.y));
  if (!clips_.empty()) {
    const SDL_Rect& p = clips_.back();
    x0 = std::max(x0, p.x);
    y0 = std::max(y0, p.y);
    x1 = std::min(x1, p.x + p.w);
    y1 = std::min(y1, p.y + p.h);
  }
  // Disjoint clips give a negative extent, held at zero: a parent of 0 to 100 and a child of 120
  // to 150 give x0 = 120, x1 = 100 and width 0. Anything nested inside an empty clip stays empty
  // too.
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  ApplyClip();
}

void SdlRenderer::PopClip() {
  // The canvas clip at the bottom stays.
  if (clips_.size() > 1) clips_.pop_back();
  // SDL holds a single clip rectangle, so the parent's has to be set again after a pop.
  ApplyClip();
}

// Needs a non-empty stack, which Render ensures by pushing the canvas clip before the first item.
void SdlRenderer::ApplyClip() {
  const SDL_Rect& c = clips_.back();
  // An empty rect would switch clipping off in SDL; drawing is skipped instead.
  if (c.w > 0 && c.h > 0) SDL_RenderSetClipRect(renderer_, &c);
}

// The corners must run around the quad's edge, because the two triangles share the diagonal from
// corner 0 to corner 2.
void SdlRenderer::Geometry(SDL_Texture* tex, const Vec2 pixels[4], const Vec2 uv[4], Color tint) {
  SDL_Color col{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
  if (col.a == 0) return;
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {pixels[i].x, pixels[i].y};
    v[i].color = col;
    v[i].tex_coord = {uv[i].x, uv[i].y};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

// With no index list, three consecutive vertices form a triangle, so the mesh size must be a
// multiple of three. Colours blend between vertices, so the mesh is skipped only when all its
// alphas round to zero.
void SdlRenderer::MeshGeometry(SDL_Texture* tex, const Mesh& canvas_mesh) {
  if (canvas_mesh.empty()) return;
  std::vector<SDL_Vertex> v(canvas_mesh.size());
  bool visible = false;
  for (size_t i = 0; i < canvas_mesh.size(); ++i) {
    const MeshVertex& src = canvas_mesh[i];
    Vec2 px = box_.CanvasToPixel(src.Pos);
    v[i].position = {px.x, px.y};
    v[i].color = {Channel(src.Col.r), Channel(src.Col.g), Channel(src.Col.b), Channel(src.Col.a)};
    v[i].tex_coord = {src.Uv.x, src.Uv.y};
    visible = visible || v[i].color.a > 0;
  }
  if (visible) SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::DrawMeshItem(const DrawMesh& m) {
  // A copy, since the texture coordinates are rewritten and the draw list is const.
  Mesh mesh = m.Vertices;
  SDL_Texture* tex = textures_.White();
  if (!m.Tex) {
    for (MeshVertex& v : mesh) v.Uv = {0.5f, 0.5f};
  } else {
    const auto& e = textures_.Get(*m.Tex);
    if (!e.Texture) return;
    tex = e.Texture;
    for (MeshVertex& v : mesh)
      v.Uv = {(e.Source.x + v.Uv.x * e.Source.w) / e.TextureWidth, (e.Source.y + v.Uv.y * e.Source.h) / e.TextureHeight};
  }
  MeshGeometry(tex, mesh);
}

void SdlRenderer::DrawQuadItem(const DrawQuad& q) {
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = box_.CanvasToPixel(q.Corners[i]);
  if (!q.Tex) {
    // The white texel's centre, so linear filtering never samples outside it.
    Vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    Geometry(textures_.White(), px, uv, q.Tint);
    return;
  }
  const auto& e = textures_.Get(*q.Tex);
  if (!e.Texture) return;
  Vec2 uv[4];
  for (int i = 0; i < 4; ++i) {
    // Maps coordinates within the sprite to the whole texture: with Source.x 64, Source.w 32 and a
    // texture 256 wide, u = 0.5 becomes (64 + 16) / 256 = 0.3125.
    uv[i] = {(e.Source.x + q.Uv[i].x * e.Source.w) / e.TextureWidth,
             (e.Source.y + q.Uv[i].y * e.Source.h) / e.TextureHeight};
  }
  Geometry(e.Texture, px, uv, q.Tint);
}

namespace {
// The high-contrast ring: the glyphs drawn again around their place, canvas units.
constexpr Vec2 kRing[] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}, {1.5f, -1.5f}};
}  // namespace

// Returns false for a missing source, a box with a side near zero, or a size that rounds below one
// pixel. A font size of 30 at letterbox scale 1.5, other scales 1, gives 45 pixels. A wrap width
// of 0 means no wrapping.
bool SdlRenderer::LabelPixels(const DrawText& t, const SdlLetterbox& box, SdlTextCache& texts, int* pixel_size,
                              int* wrap_px) {
  const Text* src = t.Source;
  if (!src) return false;
  float box_w = Length(t.Corners[1] - t.Corners[0]), box_h = Length(t.Corners[3] - t.Corners[0]);
  if (box_w < 1e-4f || box_h < 1e-4f) return false;
  float label_scale = t.Scale > 0 ? t.Scale : 1.0f;
  float px_per_unit = box.Scale() * label_scale;  // output pixels per label unit
  *pixel_size = static_cast<int>(std::lround(src->FontSize * t.SizeScale * px_per_unit));
  // box_w is in canvas units; the texture is rasterised at output resolution.
  *wrap_px = src->Wrap ? std::max(1, static_cast<int>(std::floor(box_w * box.Scale()))) : 0;
  if (src->BestFit && *pixel_size >= 1) {
    // The lower bound cannot come from a MinSize above the font size: MinSize 40 with FontSize 30
    // counts as 30.
    const int least = static_cast<int>(std::lround(std::min(src->MinSize, src->FontSize) * px_per_unit));
    *pixel_size = texts.FitSize(src->GetText(), src->Font, src->Bold, *pixel_size, least, *wrap_px,
                                static_cast<int>(std::floor(box_w * box.Scale())),
                                static_cast<int>(std::floor(box_h * box.Scale())), src->Align);
  }
  return *pixel_size >= 1;
}

void SdlRenderer::PrepareLabels(const DrawList& list, const SdlLetterbox& box, SdlTextCache& texts) {
  int pixel_size = 0, wrap_px = 0;
  for (const DrawItem& item : list)
    if (item.Type == DrawItem::Kind::Text && LabelPixels(item.Label, box, texts, &pixel_size, &wrap_px)) {
      const Text* src = item.Label.Source;
      texts.Prepare(src->GetText(), src->Font, src->Bold, pixel_size, wrap_px, src->Align);
    }
}

// On success, X and Y are the text's bottom-left corner measured from the box's bottom-left, in
// canvas units along its edges. On failure, out is left untouched.
bool SdlRenderer::PlaceWords(const DrawText& t, const SdlLetterbox& box, SdlTextCache& texts, PlacedWords* out) {
  int pixel_size = 0, wrap_px = 0;
  if (!LabelPixels(t, box, texts, &pixel_size, &wrap_px)) return false;
  const Text* src = t.Source;
  const float box_w = Length(t.Corners[1] - t.Corners[0]), box_h = Length(t.Corners[3] - t.Corners[0]);
  const auto* r = texts.Get(src->GetText(), src->Font, src->Bold, pixel_size, wrap_px, src->Align);
  if (!r) return false;
  // The rendered size in canvas units, fitted to the box.
  const Vec2 fitted = FitLabel(*src, t.SizeScale, {box_w, box_h}, {r->Width / box.Scale(), r->Height / box.Scale()});
  const float text_w = fitted.x, text_h = fitted.y;
  float x = 0, y = 0;
  // For a box 200 wide and text 60 wide, x is 0, 70 or 140.
  switch (src->Align) {
    case TextAlign::UpperLeft: case TextAlign::Left: case TextAlign::LowerLeft: x = 0; break;
    case TextAlign::Upper: case TextAlign::Center: case TextAlign::Lower: x = (box_w - text_w) / 2; break;
    default: x = box_w - text_w; break;
  }
  // y points up here, so upper alignment has the largest offset: box height 50 and text height 20
  // give 30, 15 or 0.
  switch (src->Align) {
    case TextAlign::UpperLeft: case TextAlign::Upper: case TextAlign::UpperRight: y = box_h - text_h; break;
    case TextAlign::Left: case TextAlign::Center: case TextAlign::Right: y = (box_h - text_h) / 2; break;
    default: y = 0; break;
  }
  *out = {r, pixel_size, x, y, text_w, text_h};
  return true;
}

void SdlRenderer::DrawLabel(const DrawText& t) {
  PlacedWords words;
  if (!PlaceWords(t, box_, texts_, &words)) return;
  const Text* src = t.Source;
  const auto* r = words.Rendered;
  const float x = words.X, y = words.Y, text_w = words.W, text_h = words.H;
  // The label box: origin at its bottom-left corner, axes along its edges.
  Vec2 ex = t.Corners[1] - t.Corners[0];
  Vec2 ey = t.Corners[3] - t.Corners[0];
  const float box_w = Length(ex), box_h = Length(ey);
  // PlaceWords has already refused boxes with a side below 1e-4, so neither division meets zero.
  ex = ex * (1.0f / box_w);
  ey = ey * (1.0f / box_h);
  // The shift is added after the label's axes are applied, so a rotated label still has its shadow
  // offset along the canvas axes.
  auto corners = [&](Vec2 shift, Vec2 out[4]) {
    Vec2 local[4] = {{x, y}, {x + text_w, y}, {x + text_w, y + text_h}, {x, y + text_h}};
    for (int i = 0; i < 4; ++i) {
      Vec2 c = t.Corners[0] + ex * local[i].x + ey * local[i].y + shift;
      out[i] = box_.CanvasToPixel(c);
    }
  };
  if (!t.Effects.empty() && t.LocalBox.w > 0 && t.LocalBox.h > 0) {
    // The placed text in node-local units, where the effects work.
    float kx = t.LocalBox.w / box_w, ky = t.LocalBox.h / box_h;
    Rect placed{t.LocalBox.x + x * kx, t.LocalBox.y + y * ky, text_w * kx, text_h * ky};
    // High contrast inks the mesh with the label's contrast colour.
    const Color ink = t.Ring.a > 0 ? Color{t.Tint.r, t.Tint.g, t.Tint.b, 1} : src->GetColor();
    // Effects work in local space, so the canvas transform and the label's alpha are applied only
    // to the finished mesh.
    Mesh mesh = BuildTextMesh(t.Effects, t.LocalBox, placed, ink);
    for (MeshVertex& v : mesh) {
      v.Pos = t.ToCanvas.Apply(v.Pos);
      v.Col.a *= t.Alpha;
    }
    if (t.Ring.a > 0) {
      for (Vec2 d : kRing) {
        // Starts from the unshifted mesh each time, so the offsets do not add up.
        Mesh ring = mesh;
        for (MeshVertex& v : ring) {
          v.Pos = v.Pos + d;
          v.Col = t.Ring;
        }
        MeshGeometry(r->Texture, ring);
      }
    } else if (src->Outline.a > 0) {
      Mesh shadow = mesh;
      for (MeshVertex& v : shadow) {
        v.Pos = v.Pos + Vec2{2, -2};
        v.Col = Color{src->Outline.r, src->Outline.g, src->Outline.b, src->Outline.a * t.Alpha};
      }
      MeshGeometry(r->Texture, shadow);
    }
    // Drawn last, so the words cover their ring or shadow.
    MeshGeometry(r->Texture, mesh);
    return;
  }
  // Corners start at the bottom left while texture v = 0 is the top row, hence v = 1 first.
  static const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Vec2 px[4];
  // The ring takes precedence: a label with both a ring and an outline gets no shadow.
  if (t.Ring.a > 0) {
    for (Vec2 d : kRing) {
      corners(d, px);
      Geometry(r->Texture, px, uv, t.Ring);
    }
  } else if (src->Outline.a > 0) {
    Color shadow = src->Outline;
    shadow.a *= t.Tint.a;
    corners({2, -2}, px);
    Geometry(r->Texture, px, uv, shadow);
  }
  corners({0, 0}, px);
  Geometry(r->Texture, px, uv, t.Tint);
}

}  // namespace eng
