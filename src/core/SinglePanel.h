#pragma once
// The live instance of a panel a screen holds at most one of: claimed when
// the panel wakes, released when it is closed or destroyed with its screen.
#include <string>

#include "core/LiveInstance.h"
#include "core/Res.h"
#include "platform/Log.h"
#include "platform/Node.h"

template <class T>
class SinglePanel : public LiveInstance<T> {
 public:
  // The live panel, or a new one from T::Create(parent). A panel closed in
  // this frame is on its way out: a new one replaces it.
  template <class Parent>
  static T* Existing(Parent* parent) {
    T* live = LiveInstance<T>::Instance();
    return live && !live->GetNode()->PendingDestroy() ? live : T::Create(parent);
  }
  // A T on a new copy of the layout T::LayoutName under `parent`; null when
  // the layout is missing. A panel with more to build declares its own.
  static T* Create(eng::Node* parent) { return FromLayout(parent); }
  // Existing(parent), shown with T::Show().
  template <class Parent>
  static T* OpenExisting(Parent* parent) {
    T* panel = Existing(parent);
    if (panel) panel->Show();
    return panel;
  }

 protected:
  // A T on a new copy of the layout T::LayoutName under `parent`; null when the layout is missing.
  static T* FromLayout(eng::Node* parent) {
    eng::Node* n = Res::LayoutCreate(T::LayoutName, parent);
    return n ? n->AddComponent<T>() : nullptr;
  }
  // A T on a new copy of the layout, above the other children of `parent`;
  // null, and an error logged, when the layout is missing.
  static T* OnTopFromLayout(eng::Node* parent) {
    eng::Node* n = Res::LayoutCreate(T::LayoutName, parent);
    if (!n) {
      eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(T::LayoutName));
      return nullptr;
    }
    n->SetAsLastSibling();
    return n->AddComponent<T>();
  }
};
