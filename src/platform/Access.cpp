#include "platform/Access.h"

#include "platform/Node.h"

namespace eng {
namespace {
bool g_reduced = false;
bool g_contrast = false;
float g_text_scale = 1;
uint64_t g_revision = 1;

void Changed() {
  ++g_revision;
  Node::MarkDirty();
}
}  // namespace

bool Access::ReducedMotion() { return g_reduced; }
void Access::SetReducedMotion(bool on) {
  if (on == g_reduced) return;
  g_reduced = on;
  Changed();
}
bool Access::HighContrast() { return g_contrast; }
void Access::SetHighContrast(bool on) {
  if (on == g_contrast) return;
  g_contrast = on;
  Changed();
}
float Access::TextScale() { return g_text_scale; }
void Access::SetTextScale(float scale) {
  if (!(scale > 0)) scale = 1;
  if (scale == g_text_scale) return;
  g_text_scale = scale;
  Changed();
}
uint64_t Access::Revision() { return g_revision; }
void Access::Reset() {
  g_reduced = g_contrast = false;
  g_text_scale = 1;
  Changed();
}

}  // namespace eng
