/*
 * Builds the "Demo" layout under the given root and wires its button, so that a click recolours it
 * and changes its label; without the layout nothing is built.
 */
#include "app/DemoScreen.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/Res.h"

void CreateDemoScreen(eng::Node* root) {
  eng::Node* scene = Res::LayoutCreate("Demo", root);
  if (!scene) return;
  if (eng::Node* b = scene->FindDeep("DemoButton")) {
    if (auto* button = b->GetComponent<eng::Button>()) {
      // The click handler looks the node up through this reference and gives up when it gets null.
      eng::NodeRef ref(b);
      button->OnClick = [ref] {
        eng::Node* n = ref.Get();
        if (!n) return;
        if (auto* img = n->GetComponent<eng::Image>()) img->SetColor(eng::Color::FromHex("#2B9FFF"));
        if (eng::Node* label = n->FindDeep("DemoLabel"))
          if (auto* t = label->GetComponent<eng::Text>()) t->SetText("Clicked");
        eng::Log::Info("demo button clicked");
      };
    }
  }
}
