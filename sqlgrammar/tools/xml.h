// A small XML reader for the reports bison writes with --xml: elements,
// attributes and character data, with the five predefined entities and
// numeric character references. Declarations, processing instructions and
// comments are passed over; anything malformed throws std::runtime_error.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sqlgram_gen {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside, entities resolved

  // The attribute's value; throws when the element has none of that name.
  const std::string &Attribute(std::string_view key) const;
  // The first child of that name, or null.
  const XmlElement *Child(std::string_view child) const;
  // The first child of that name; throws when there is none.
  const XmlElement &Need(std::string_view child) const;
  // Every child of that name, in document order.
  std::vector<const XmlElement *> Children(std::string_view child) const;
};

// The document's root element.
XmlElement ParseXml(std::string_view document);

}  // namespace sqlgram_gen
