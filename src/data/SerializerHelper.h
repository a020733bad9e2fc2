#pragma once
// XML form of the saved records and of the configuration. A record type lists
// its fields once, in saved order, through
//   template <class Self, class V> static void VisitFields(Self& self, V& v);
// calling v("Name", self.Name) for child elements and v.Attribute("Name", self.Name)
// for attributes; the Writer and the Reader below are the two visitors. Element
// names are the field names, so they bind the stored format.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameState.h"
#include "platform/DateTime.h"

class SerializerHelper {
 public:
  static constexpr size_t MaxTextBytes = 1024 * 1024;  // larger texts are refused unread
  static constexpr int MaxDepth = 32;                  // element nesting refused beyond this

  // The record's XML text: declaration, root named T::XmlName, two-space indent.
  template <class T>
  static std::string Serialize(const T& record) {
    pugi::xml_document doc;
    pugi::xml_node root = BeginDocument(doc, T::XmlName);
    Writer writer(root);
    T::VisitFields(record, writer);
    return Save(doc);
  }

  // The record read from `text`; throws std::runtime_error with the reader's
  // message when the text is not XML, has another or a second root, exceeds the
  // caps, or holds a value of the wrong form.
  template <class T>
  static T DeserializeOrThrow(std::string_view text) {
    pugi::xml_document doc;
    pugi::xml_node root = ParseRoot(doc, text, T::XmlName);
    T record{};
    Reader reader(root);
    T::VisitFields(record, reader);
    return record;
  }

  // As above, but none on failure, the message in `error`.
  template <class T>
  static std::optional<T> Deserialize(std::string_view text, std::string* error = nullptr) {
    try {
      return DeserializeOrThrow<T>(text);
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

  class Writer {
   public:
    explicit Writer(pugi::xml_node node) : node_(node) {}
    void operator()(const char* name, int32_t value);
    void operator()(const char* name, int64_t value);
    void operator()(const char* name, bool value);
    void operator()(const char* name, const std::string& value);
    void operator()(const char* name, const std::optional<std::string>& value);  // none: left out
    void operator()(const char* name, const eng::DateTime& value);
    void operator()(const char* name, GameState value);
    void operator()(const char* name, const std::vector<int32_t>& list);
    void operator()(const char* name, const std::vector<int64_t>& list);
    void operator()(const char* name, const std::vector<bool>& list);
    // A list of records: one element per entry, holding the entry's fields.
    template <class R>
    void operator()(const char* name, const std::vector<R>& list) {
      for (const R& item : list) {
        Writer child(node_.append_child(name));
        R::VisitFields(item, child);
      }
    }
    void Attribute(const char* name, int32_t value);
    void Attribute(const char* name, const std::string& value);

   private:
    pugi::xml_node node_;
  };

  class Reader {
   public:
    explicit Reader(pugi::xml_node node) : node_(node) {}
    void operator()(const char* name, int32_t& value);
    void operator()(const char* name, int64_t& value);
    void operator()(const char* name, bool& value);
    void operator()(const char* name, std::string& value);
    void operator()(const char* name, std::optional<std::string>& value);
    void operator()(const char* name, eng::DateTime& value);
    void operator()(const char* name, GameState& value);
    void operator()(const char* name, std::vector<int32_t>& list);
    void operator()(const char* name, std::vector<int64_t>& list);
    void operator()(const char* name, std::vector<bool>& list);
    template <class R>
    void operator()(const char* name, std::vector<R>& list) {
      list.clear();
      for (pugi::xml_node child : node_.children(name)) {
        R item{};
        Reader reader(child);
        R::VisitFields(item, reader);
        list.push_back(std::move(item));
      }
    }
    void Attribute(const char* name, int32_t& value);
    void Attribute(const char* name, std::string& value);

   private:
    pugi::xml_node node_;
  };

  // Building blocks, also used by XmlHelper.
  static pugi::xml_node BeginDocument(pugi::xml_document& doc, const char* root_name);
  static std::string Save(const pugi::xml_document& doc);
  // Parses with the caps and returns the single root, which must be named `root_name`.
  static pugi::xml_node ParseRoot(pugi::xml_document& doc, std::string_view text, const char* root_name);
};
