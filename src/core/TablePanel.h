#pragma once
// What the table's prompts share: built from their own layout, buttons bound to
// OnClick(index) by their click index, and a back-key handler under the
// panel's class name while shown (the back key acts as index 0).
#include <cstdint>
#include <string>

#include "platform/Node.h"

class TablePanel : public eng::Component {
 public:
  virtual void OnClick(int32_t index) = 0;
  void OnDestroy() override;

 protected:
  explicit TablePanel(const char* key) : key_(key) {}
  // Instantiates `layout` under `parent` (the screen root when null); null when the layout is missing.
  static eng::Node* Build(const char* layout, eng::Node* parent);
  void BindButtons();
  void RegisterBackKey();
  void RescindBackKey();
  // Hides (or destroys) the panel and withdraws its back key.
  void Close(bool destroy);
  const char* key_;
};
