#pragma once
// Reads an XML text into a record; errors reach the caller as exceptions.
#include <string_view>

#include "data/SerializerHelper.h"

class XmlHelper {
 public:
  // Throws std::runtime_error with the reader's message.
  template <class T>
  static T DeserializeStringToObject(std::string_view text) {
    return SerializerHelper::DeserializeOrThrow<T>(text);
  }
};
