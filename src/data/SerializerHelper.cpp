/*
 * Writes records as indented XML and reads them back strictly. Saving goes through BeginDocument,
 * a Writer that adds one child element per value, and Save; loading goes through ParseRoot, which
 * refuses unsuitable text before a Reader looks at it. Writer and Reader have matching overloads
 * for each field type, so one VisitFields of a record can drive both directions, and a change to
 * one overload needs the same change in its counterpart.
 */
#include "data/SerializerHelper.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "data/TextParse.h"
#include "platform/Format.h"

namespace {

class StringWriter : public pugi::xml_writer {
 public:
  // pugixml hands the output over in pieces, so each call has to append.
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

// Used for booleans, date-times and states but not for string fields, where spaces are data. The
// casts matter because std::isspace is undefined for negative char values.
std::string Trimmed(const char* raw) {
  std::string_view text(raw);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Runs `parse` on the text of every child named `name`, naming the field in its error.
template <class F>
void EachValue(pugi::xml_node node, const char* name, F&& parse) {
  // Matching by name makes the order of elements irrelevant and passes over unknown ones. With no
  // match `parse` does not run and a plain field keeps its value; with several, a plain field ends
  // up with the last.
  for (pugi::xml_node child : node.children(name)) {
    // An element without text gives "", so `parse` does not have to deal with null.
    const char* text = child.child_value();
    try {
      parse(text);
    } catch (const std::invalid_argument& e) {
      // Only std::invalid_argument gets the field name added; a parse helper that throws another
      // type would pass through without it.
      throw std::runtime_error(std::string(name) + ": " + e.what());
    }
  }
}

// Letter case matters: "True" is refused. Surrounding white space is not an error.
bool ParseXmlBool(const char* raw) {
  std::string text = Trimmed(raw);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw std::invalid_argument("'" + text + "' is not true or false");
}

eng::DateTime ParseXmlDateTime(const char* raw) {
  auto value = eng::DateTime::ParseIsoRoundTrip(Trimmed(raw));
  if (!value) throw std::invalid_argument("'" + std::string(raw) + "' is not a date-time");
  return *value;
}

GameState ParseXmlGameState(const char* raw) {
  auto value = GameStateFromName(Trimmed(raw));
  if (!value) throw std::invalid_argument("'" + std::string(raw) + "' is not a GameState");
  return *value;
}

void SetText(pugi::xml_node node, const std::string& text) { node.text().set(text.c_str()); }

}  // namespace

// The declaration has to be appended before the root: nodes are saved in document order, and XML
// allows a declaration only at the very start.
pugi::xml_node SerializerHelper::BeginDocument(pugi::xml_document& doc, const char* root_name) {
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  return doc.append_child(root_name);
}

std::string SerializerHelper::Save(const pugi::xml_document& doc) {
  StringWriter writer;
  // pugixml writes a default declaration only when the document has none, so the one from
  // BeginDocument is not doubled.
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return writer.text;
}

// The checks build on each other: size before any parsing, then syntax, a single root of the
// expected name, and depth. load_buffer parses a copy, so `text` may go away afterwards, but the
// returned node is a handle into `doc`, which must outlive it.
pugi::xml_node SerializerHelper::ParseRoot(pugi::xml_document& doc, std::string_view text, const char* root_name) {
  if (text.size() > MaxTextBytes) {
    throw std::runtime_error("the text has " + std::to_string(text.size()) + " bytes, more than the 1 MB allowed");
  }
  // A value of white space alone (a name of spaces) is kept, and line ends
  // inside a value are not rewritten: string fields read back exactly.
  const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
  if (!result) {
    throw std::runtime_error(std::string("not XML: ") + result.description() + " at offset " +
                             std::to_string(result.offset));
  }
  pugi::xml_node root;
  for (pugi::xml_node child : doc.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      throw std::runtime_error("text outside the root element");
    }
    if (child.type() != pugi::node_element) continue;
    // pugixml accepts a second root element without complaint.
    if (root) throw std::runtime_error("more than one root element");
    root = child;
  }
  if (!root) throw std::runtime_error("no root element");
  if (std::string_view(root.name()) != root_name) {
    throw std::runtime_error(std::string("the root element is <") + root.name() + ">, expected <" + root_name + ">");
  }
  // Iterative walk: the depth cap must not depend on recursion itself.
  std::vector<std::pair<pugi::xml_node, int>> pending{{root, 1}};
  while (!pending.empty()) {
    // Copied out, because pop_back() destroys the entry. The root counts as depth 1, so an element
    // at depth MaxDepth passes and a child element of it is refused.
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (depth > MaxDepth) throw std::runtime_error("elements nested deeper than " + std::to_string(MaxDepth));
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) pending.emplace_back(child, depth + 1);
    }
  }
  return root;
}

void SerializerHelper::Writer::operator()(const char* name, int32_t value) { SetText(node_.append_child(name), eng::ToText(value)); }
void SerializerHelper::Writer::operator()(const char* name, int64_t value) { SetText(node_.append_child(name), eng::ToText(value)); }
void SerializerHelper::Writer::operator()(const char* name, bool value) { SetText(node_.append_child(name), value ? "true" : "false"); }
void SerializerHelper::Writer::operator()(const char* name, const std::string& value) { SetText(node_.append_child(name), value); }
// An empty optional writes no element, and the Reader then leaves the field alone; an empty string
// still writes an element. That keeps "not set" and "set to nothing" apart after a reload.
void SerializerHelper::Writer::operator()(const char* name, const std::optional<std::string>& value) {
  if (value) SetText(node_.append_child(name), *value);
}
void SerializerHelper::Writer::operator()(const char* name, const eng::DateTime& value) {
  SetText(node_.append_child(name), value.ToIsoRoundTrip());
}
// The name written here must be one that GameStateFromName accepts, or the record fails to load.
void SerializerHelper::Writer::operator()(const char* name, GameState value) {
  SetText(node_.append_child(name), std::string(GameStateName(value)));
}
// A list gets no wrapper element: {5, 0} becomes two sibling elements, both called `name`, in list
// order. An empty list writes nothing.
void SerializerHelper::Writer::operator()(const char* name, const std::vector<int32_t>& list) {
  for (int32_t value : list) (*this)(name, value);
}
void SerializerHelper::Writer::operator()(const char* name, const std::vector<int64_t>& list) {
  for (int64_t value : list) (*this)(name, value);
}
void SerializerHelper::Writer::operator()(const char* name, const std::vector<bool>& list) {
  for (bool value : list) (*this)(name, value);
}
void SerializerHelper::Writer::Attribute(const char* name, int32_t value) {
  node_.append_attribute(name) = eng::ToText(value).c_str();
}
void SerializerHelper::Writer::Attribute(const char* name, const std::string& value) {
  node_.append_attribute(name) = value.c_str();
}

void SerializerHelper::Reader::operator()(const char* name, int32_t& value) {
  EachValue(node_, name, [&](const char* text) { value = TextParse::ParseInt32(text); });
}
void SerializerHelper::Reader::operator()(const char* name, int64_t& value) {
  EachValue(node_, name, [&](const char* text) { value = TextParse::ParseInt64(text); });
}
void SerializerHelper::Reader::operator()(const char* name, bool& value) {
  EachValue(node_, name, [&](const char* text) { value = ParseXmlBool(text); });
}
// Taken untrimmed, so leading and trailing spaces of a stored string survive.
void SerializerHelper::Reader::operator()(const char* name, std::string& value) {
  EachValue(node_, name, [&](const char* text) { value = text; });
}
void SerializerHelper::Reader::operator()(const char* name, std::optional<std::string>& value) {
  EachValue(node_, name, [&](const char* text) { value = std::string(text); });
}
void SerializerHelper::Reader::operator()(const char* name, eng::DateTime& value) {
  EachValue(node_, name, [&](const char* text) { value = ParseXmlDateTime(text); });
}
void SerializerHelper::Reader::operator()(const char* name, GameState& value) {
  EachValue(node_, name, [&](const char* text) { value = ParseXmlGameState(text); });
}
// Cleared first because the stored values are appended; otherwise values already in the list would
// stay in front of them. No matching element therefore means an empty list, which mirrors what the
// Writer does with one.
void SerializerHelper::Reader::operator()(const char* name, std::vector<int32_t>& list) {
  list.clear();
  EachValue(node_, name, [&](const char* text) { list.push_back(TextParse::ParseInt32(text)); });
}
void SerializerHelper::Reader::operator()(const char* name, std::vector<int64_t>& list) {
  list.clear();
  EachValue(node_, name, [&](const char* text) { list.push_back(TextParse::ParseInt64(text)); });
}
void SerializerHelper::Reader::operator()(const char* name, std::vector<bool>& list) {
  list.clear();
  EachValue(node_, name, [&](const char* text) { list.push_back(ParseXmlBool(text)); });
}
// Attributes do not pass through EachValue, so the error is converted here and names element and
// attribute, as in "RoomItem.MinBet: ...". A missing attribute leaves the value as it was.
void SerializerHelper::Reader::Attribute(const char* name, int32_t& value) {
  pugi::xml_attribute attribute = node_.attribute(name);
  if (!attribute) return;
  try {
    value = TextParse::ParseInt32(attribute.value());
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(std::string(node_.name()) + "." + name + ": " + e.what());
  }
}
// An attribute that is present but empty sets an empty string; only a missing one keeps the old
// value.
void SerializerHelper::Reader::Attribute(const char* name, std::string& value) {
  pugi::xml_attribute attribute = node_.attribute(name);
  if (attribute) value = attribute.value();
}
