/*
 * On creation the widget's position and scale are reset, its anchors are spread over the parent,
 * and the resulting rect is logged.
 */
#include "presentation/AnchorsHelper.h"

#include "platform/Log.h"

void AnchorsHelper::Awake() {
  eng::Node* n = GetNode();
  n->SetLocalPosition({0, 0, 0});
  n->SetLocalScale({1, 1, 1});
  n->SetAnchors({0, 0}, {1, 1});
  // Zero offsets from the corner anchors leave no margin.
  n->SetOffsetMin({0, 0});
  n->SetOffsetMax({0, 0});
  eng::Rect r = n->LocalRect();
  eng::Log::Info("AnchorsHelper " + n->Path() + " rect x:" + std::to_string(r.x) + " y:" + std::to_string(r.y) +
                 " w:" + std::to_string(r.w) + " h:" + std::to_string(r.h));
}
