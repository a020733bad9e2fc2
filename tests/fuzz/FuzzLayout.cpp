// Layouts: parsed and built into a tree under a fresh engine's screen root.
// Every fault must be a logged, named error, never an exception or a crash.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Layout.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<eng::Engine> engine = [] {
    eng::Log::SetEcho(false);
    return std::make_unique<eng::Engine>();
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto layout = eng::Layout::Parse("Fuzz", text)) {
    eng::Node* root = layout->Instantiate(engine->ScreenRoot());
    if (root) root->Destroy();
    engine->Frame(1.0f / 60);  // takes the destroy up, and runs the tree's first frame
  }
  return 0;
}
