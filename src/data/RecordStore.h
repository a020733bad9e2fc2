#pragma once
// Loading and saving one record under its key of the preference store: XML
// through the text cipher. Unreadable stored text is copied to "<key>.unreadable"
// before anything can overwrite it, so a player's progress is never silently lost.
#include <optional>
#include <string>
#include <vector>

#include "data/RecordRanges.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

class RecordStore {
 public:
  static std::string UnreadableKey(const std::string& key) { return key + ".unreadable"; }

  // The record stored under `key`, or none when nothing usable is stored
  // (nothing, or text that does not decipher or parse; the latter is logged and kept).
  template <class T>
  static std::optional<T> Load(const std::string& key) {
    eng::PrefStore* store = eng::Services::Prefs();
    if (!store) {
      eng::Log::Mine(eng::LogLevel::Warning, "no preference store: {0} starts fresh", key);
      return std::nullopt;
    }
    std::optional<std::string> stored = store->GetString(key);
    if (!stored) {
      // Another tool may have stored a number where a record belongs: kept too.
      if (std::optional<int64_t> number = store->GetInt(key)) {
        eng::Log::Mine(eng::LogLevel::Error, "{0} holds the number {1}, not a record", key, *number);
        store->SetInt(UnreadableKey(key), *number);
        NoteUnreadable(key);
      }
      return std::nullopt;
    }
    if (stored->empty()) return std::nullopt;
    std::string xml;
    try {
      xml = Security::Decrypt(*stored);
    } catch (const std::exception& e) {
      eng::Log::Mine(eng::LogLevel::Error, "{0}", e.what());
      KeepUnreadable(*store, key, *stored);
      return std::nullopt;
    }
    std::string error;
    std::optional<T> record = SerializerHelper::Deserialize<T>(xml, &error);
    if (!record) {
      eng::Log::Mine(eng::LogLevel::Error, "Deserialize {0} found error {1}", "", error);
      KeepUnreadable(*store, key, *stored);
    }
    return record;
  }

  // Serialise, encrypt, store under `key`. No flush: the save points flush.
  template <class T>
  static void Save(const T& record, const std::string& key) {
    eng::PrefStore* store = eng::Services::Prefs();
    if (!store) {
      eng::Log::Mine(eng::LogLevel::Error, "Serialize {0} found error {1}", key, "no preference store");
      return;
    }
    try {
      // A string that is not UTF-8 (a name cut inside a character, say) would
      // make the whole record undecipherable at the next start.
      size_t replaced = 0;
      std::string xml = RecordRanges::ValidUtf8(SerializerHelper::Serialize(record), &replaced);
      if (replaced > 0)
        eng::Log::Mine(eng::LogLevel::Warning, "{0}: {1} bytes that are not UTF-8 saved as U+FFFD", key, replaced);
      store->SetString(key, Security::Encrypt(xml));
    } catch (const std::exception& e) {
      eng::Log::Mine(eng::LogLevel::Error, "Serialize {0} found error {1}", key, e.what());
    }
  }

  // The keys whose stored value could not be read in this run, for telling the player.
  static std::vector<std::string>& Unreadable() {
    static std::vector<std::string> keys;
    [[maybe_unused]] static const bool registered =
        eng::Singletons::Add("RecordStore.Unreadable", [] { Unreadable().clear(); });
    return keys;
  }

 private:
  static void NoteUnreadable(const std::string& key) {
    eng::Log::Mine(eng::LogLevel::Error, "{0} could not be read and starts fresh; the stored value is kept under {1}",
                   key, UnreadableKey(key));
    Unreadable().push_back(key);
  }
  static void KeepUnreadable(eng::PrefStore& store, const std::string& key, const std::string& text) {
    store.SetString(UnreadableKey(key), text);
    NoteUnreadable(key);
  }
};
