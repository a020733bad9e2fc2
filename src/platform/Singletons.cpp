/*
 * Keeps a process-wide list of named reset functions behind one mutex. Add fills it, and the other
 * calls walk it or a copy of it. Entries stay listed after ResetAll, so the next world is reset
 * through the same registrations.
 */
#include "platform/Singletons.h"

#include <mutex>

namespace eng {

namespace {
struct Entry {
  std::string name;
  Singletons::Reset reset;
  Singletons::Alive alive;
};
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool Singletons::Add(const char* name, Reset reset, Alive alive) {
  std::lock_guard<std::mutex> hold(Lock());
  // The first registration of a name wins; the functions passed with a later one are dropped.
  for (const Entry& e : Entries())
    if (e.name == name) return true;
  Entries().push_back({name, reset, alive});
  return true;
}

void Singletons::ResetAll() {
  std::vector<Entry> entries;
  {
    std::lock_guard<std::mutex> hold(Lock());
    entries = Entries();
  }
  // Outside the lock: a reset may reach an accessor that registers.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

std::vector<std::string> Singletons::Names() {
  std::lock_guard<std::mutex> hold(Lock());
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.push_back(e.name);
  return names;
}

std::vector<std::string> Singletons::AliveNow() {
  // The callbacks run on a copy: the mutex is not recursive, so one that called Add under it would
  // deadlock.
  std::vector<Entry> entries;
  {
    std::lock_guard<std::mutex> hold(Lock());
    entries = Entries();
  }
  std::vector<std::string> alive;
  for (const Entry& e : entries)
    if (e.alive && e.alive()) alive.push_back(e.name);
  return alive;
}

}  // namespace eng
