// What one engine frame costs on a busy screen: about a thousand nodes of
// images and texts, some behaviours with an Update, and about a hundred
// tweens running (each restarted as it finishes); with and without building
// the draw list the window would render.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace {

// With one root and two nodes a row, these sizes give 1 + 40 + 40 * 12 * 2 = 1001 nodes.
constexpr int kPanels = 40;
constexpr int kRowsPerPanel = 12;  // each row: an image with a text child
constexpr int kTweens = 100;

// A behaviour that does a little work every frame, as the game's pages do.
class Spinner : public eng::Component {
 public:
  bool WantsUpdate() const override { return true; }
  void Update() override {
    angle_ += 1.5f;
    // One subtraction is enough to stay within 360, as a frame adds only 1.5.
    if (angle_ > 360) angle_ -= 360;
    GetNode()->SetLocalEuler({0, 0, angle_ * 0.01f});
  }

 private:
  float angle_ = 0;
};

// Starts one half-second hop and, from its completion callback, the next one to the mirrored x, so
// each mover keeps one tween going for as long as frames run. The callback holds a bare node
// pointer, which does not keep the node alive.
void Bounce(eng::Node* n, float to_x) {
  eng::Tweens::LocalMove(n, {to_x, n->LocalPosition().y, 0}, 0.5f)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([n, to_x] { Bounce(n, -to_x); });
}

// The movers are pointers to rows that belong to the node tree; the node count is kept by hand, so
// each Create in BuildScene needs its own increment.
struct Scene {
  std::vector<eng::Node*> movers;
  size_t nodes = 0;
};

Scene BuildScene(eng::Engine& engine) {
  Scene scene;
  eng::SpritePtr panel_bg = eng::Sprites::Get("Common", "panel_bg");
  eng::SpritePtr chip = eng::Sprites::Get("Common", "chip_icon");
  eng::Node* root = eng::Node::Create("Bench", engine.ScreenRoot());
  root->SetAnchors({0, 0}, {1, 1});
  ++scene.nodes;
  for (int p = 0; p < kPanels; ++p) {
    eng::Node* panel = eng::Node::Create("Panel" + std::to_string(p), root);
    // Five columns from x -280 to 280 and eight rows from y -520 to 530.
    panel->SetAnchoredPosition({static_cast<float>((p % 5) * 140 - 280), static_cast<float>((p / 5) * 150 - 520)});
    panel->SetSizeDelta({130, 140});
    auto* bg = panel->AddComponent<eng::Image>();
    bg->SetSprite(panel_bg);
    bg->ImageType = eng::Image::Type::Sliced;
    for (float& b : bg->Border) b = 24;
    // Panels 0, 4, 8 and so on up to 36: ten spinners.
    if (p % 4 == 0) panel->AddComponent<Spinner>();
    ++scene.nodes;
    for (int r = 0; r < kRowsPerPanel; ++r) {
      eng::Node* row = eng::Node::Create("Row", panel);
      row->SetAnchoredPosition({0, static_cast<float>(r * 10 - 60)});
      row->SetSizeDelta({110, 10});
      row->AddComponent<eng::Image>()->SetSprite(chip);
      eng::Node* label = eng::Node::Create("Label", row);
      label->SetAnchors({0, 0}, {1, 1});
      label->AddComponent<eng::Text>()->SetText("1,000,000");
      scene.nodes += 2;
      // Rows 0, 5 and 10 of a panel qualify, three a panel, so 40 panels offer 120 and the cap of
      // 100 is reached in the panel numbered 33.
      if (static_cast<int>(scene.movers.size()) < kTweens && r % 5 == 0) scene.movers.push_back(row);
    }
  }
  // Neighbours in the list start in opposite directions.
  for (size_t i = 0; i < scene.movers.size(); ++i) Bounce(scene.movers[i], i % 2 ? 20.0f : -20.0f);
  return scene;
}

void BM_EngineFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  eng::Log::SetEcho(false);
  eng::Assets::SetRoot(BJ_ASSETS_DIR);
  auto engine = std::make_unique<eng::Engine>();
  Scene scene = BuildScene(*engine);
  // One frame runs untimed, so work done only on the first frame stays out of the loop.
  engine->Frame(1.0f / 60);
  eng::DrawList list;
  size_t items = 0;
  for (auto _ : state) {
    engine->Frame(1.0f / 60);
    if (draw) {
      engine->BuildDrawList(list);
      // Without the draw list this stays 0, and so does the draw_items counter.
      items = list.size();
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["nodes"] = static_cast<double>(scene.nodes);
  state.counters["tweens"] = static_cast<double>(eng::Tweens::ActiveCount());
  // Read while the engine still exists; the reset comes after the counters.
  state.counters["updating"] = static_cast<double>(engine->UpdatingCount());
  state.counters["draw_items"] = static_cast<double>(items);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The engine and its images go before the sprite cache is emptied.
  engine.reset();
  eng::Sprites::Clear();
}
BENCHMARK(BM_EngineFrame)->ArgName("draw_list")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
