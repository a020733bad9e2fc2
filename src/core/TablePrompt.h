#pragma once
// A table prompt a screen holds at most one of: built on first show, then
// reshown with its back key. Dismiss() destroys it at once, so the next show
// builds a fresh one even in the same frame; a prompt kept after its first
// show hides with Close(false) instead.
#include "core/SinglePanel.h"
#include "core/TablePanel.h"

template <class T>
class TablePrompt : public TablePanel, public SinglePanel<T> {
 public:
  void Awake() override {
    SinglePanel<T>::Claim(static_cast<T*>(this));
    BindButtons();
  }
  void OnDestroy() override {
    TablePanel::OnDestroy();
    SinglePanel<T>::Release(static_cast<T*>(this));
  }

 protected:
  TablePrompt() : TablePanel(T::Key) {}
  // The live prompt, or a new one under `parent`; null when the layout is missing.
  static T* LiveOrBuild(eng::Node* parent) {
    if (!SinglePanel<T>::Instance()) {
      eng::Node* node = Build(T::Key, parent);
      if (!node) return nullptr;
      node->AddComponent<T>();
    }
    return SinglePanel<T>::Instance();
  }
  void Present() {
    GetNode()->SetActive(true);
    RegisterBackKey();
  }
  void Dismiss() {
    Close(true);
    SinglePanel<T>::Release(static_cast<T*>(this));
  }
};
