#pragma once
// The same game, run headless inside the test, tells where the first screen
// puts a button and how it is drawn (its quads), and what pressing it does.
// The window run is then checked against that, so the checks follow the
// layouts instead of hard-coded pixels.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"

class HeadlessGame;

namespace e2e {

struct ProbedButton {
  std::string Name;
  eng::Rect CanvasRect;                // axis-aligned, canvas units
  std::vector<eng::DrawQuad> Quads;    // its image as drawn (sprite or solid), in order
  std::vector<std::string> QuadPaths;  // sprite asset path per quad ("" = solid)
  std::string ScreenBefore, ScreenAfter;  // screens before and after a press
};

class LayoutProbe {
 public:
  LayoutProbe();
  ~LayoutProbe();
  // Starts the game on a screen of `width` x `height` pixels and lets it run
  // `seconds` of game time.
  bool Start(const std::string& assets_dir, float seconds, int width = 720, int height = 1280);
  // The first pressable button of `names`, with its quads; pressing it (to
  // learn the reaction) happens last, so the geometry is the untouched one.
  std::optional<ProbedButton> Probe(const std::vector<std::string>& names);

 private:
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace e2e
