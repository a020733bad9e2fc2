#pragma once
// A panel a screen holds at most one of, closed by its back key and
// destroyed on every close. From Awake it is the live instance, its buttons
// call T::OnClick(index) and it holds the back key T::BackKey; Close()
// withdraws the key at once, so the next Open can take it in the same frame.
#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "core/UiHelpers.h"
#include "platform/Node.h"

template <class T>
class BackKeyPanel : public eng::Component, public SinglePanel<T> {
 public:
  void Awake() override {
    SinglePanel<T>::Claim(Self());
    ui::BindClicks(GetNode(), [this](int index) { Self()->OnClick(index); });
    back_key_.Hold(T::BackKey, [this] { Close(); });
  }
  void OnDestroy() override {
    back_key_.LetGo();
    SinglePanel<T>::Release(Self());
  }
  void Close() {
    back_key_.LetGo();
    GetNode()->SetActive(false);
    GetNode()->Destroy();
    SinglePanel<T>::Release(Self());
  }

 private:
  T* Self() { return static_cast<T*>(this); }
  BackKeyHold back_key_;
};
