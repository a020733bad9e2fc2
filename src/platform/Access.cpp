/*
 * Holds the display settings; a setter given the value already stored does nothing, so only a real
 * change raises the revision and marks the nodes dirty.
 */
#include "platform/Access.h"

#include "platform/Node.h"

namespace eng {
namespace {
bool g_contrast = false;
float g_text_scale = 1;
}  // namespace

void Access::Changed() {
  ++revision_;
  Node::MarkDirty();
}

void Access::SetReducedMotion(bool on) {
  if (on == reduced_) return;
  reduced_ = on;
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
  // Written as a negation so that NaN, which fails every comparison, also falls back to 1.
  if (!(scale > 0)) scale = 1;
  if (scale == g_text_scale) return;
  g_text_scale = scale;
  Changed();
}
void Access::Reset() {
  reduced_ = g_contrast = false;
  g_text_scale = 1;
  Changed();
}

}  // namespace eng
