/*
 * Keeps listeners under increasing ids and calls them in the order they were added.
 */
#include "core/SettingEvents.h"

#include "platform/Singletons.h"

#include <utility>
#include <vector>

namespace {
struct Entry {
  int id;
  SettingEvents::Listener listener;
};
std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("SettingEvents", &SettingEvents::Reset, [] { return !Listeners().empty(); });
  return listeners;
}
// Reset does not rewind this, so an id from before it cannot remove a listener added afterwards.
int g_next_id = 1;
}  // namespace

int SettingEvents::Listen(Listener listener) {
  int id = g_next_id++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void SettingEvents::Unlisten(int id) {
  std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

void SettingEvents::Raise(SettingChange change) {
  // A listener may stop listening while told.
  std::vector<Entry> now = Listeners();
  // A listener removed during this loop is still called, and one added waits for the next Raise.
  for (const Entry& e : now) e.listener(change);
}

void SettingEvents::Reset() { Listeners().clear(); }
