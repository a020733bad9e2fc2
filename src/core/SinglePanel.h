#pragma once
// The live instance of a panel a screen holds at most one of: claimed when
// the panel wakes, released when it is destroyed with its screen.
template <class T>
class SinglePanel {
 public:
  static T* Instance() { return instance_; }
  // The live panel, or a new one from T::Create(parent).
  template <class Parent>
  static T* Existing(Parent* parent) {
    return instance_ ? instance_ : T::Create(parent);
  }

 protected:
  static void Claim(T* self) { instance_ = self; }
  static void Release(T* self) {
    if (instance_ == self) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};
