#pragma once
// The live instance of a component there is at most one of at a time: set
// when it wakes, cleared when it goes unless a newer one has taken over.
template <class T>
class LiveInstance {
 public:
  static T* Instance() { return instance_; }

 protected:
  static void Claim(T* self) { instance_ = self; }
  static void Release(T* self) {
    if (instance_ == self) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};
