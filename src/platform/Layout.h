#pragma once
// Screen layouts: JSON files assets/layouts/<Name>.json describing a node
// tree. Loaded once by name and cached (a missing or malformed file is cached
// as missing and logged); instantiating builds the tree under a parent.
//
// A node object may hold: "name", "active", "anchorMin", "anchorMax", "pivot",
// "pos" (anchored position), "size" (size delta), "offsetMin"/"offsetMax",
// "stretch" (fill the parent), "scale" (number or [x, y]), "rot" (degrees),
// "alpha", "clip", "tag",
// "landscape": {rect fields, "scale", "active"} the node takes on a landscape
//          canvas instead (see ShapeRect); a file <Name>.landscape.json beside
//          the layout may give them apart: {"Path/To/Node": {...}, "": {root}},

// "image": {"atlas", "sprite"} or {"texture"}, "color", "native", "raycast",
//          "slice": [l, b, r, t], "type": "simple"|"sliced"|"filled", "fill",
//          "preserveAspect", "cover" (fill the rect at the sprite's shape),
//          "landscapeTexture" (drawn instead on a landscape canvas),
// "text": {"text", "file", "key", "size", "color", "align", "bold", "wrap", "outline"},
// "button": {"click", "disabledColor", "pressedColor", "transition", "default"}
//          ("default": Enter presses it, a dialog's confirming button),
// "scroll": {"horizontal", "vertical", "content", "inertia"},
// "input": {"text", "maxLength"},
// "components": [{"type": "...", ...}] for components the game registers,
// "include": "OtherLayout" (its root's children are built here),
// "children": [ ... ].
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Node.h"

namespace eng {

class Layout;
void BuildChildrenOf(const Layout& l, Node* parent, int include_depth);

class Layout {
 public:
  // Null when the file is missing or malformed (logged once, with its name).
  static std::shared_ptr<const Layout> Get(const std::string& name);
  // Parses a layout from text (tests); null and an error naming it when malformed.
  static std::shared_ptr<const Layout> Parse(const std::string& name, const std::string& text);
  // Builds the tree under `parent`; returns its root node.
  Node* Instantiate(Node* parent) const;
  const std::string& Name() const { return name_; }

  // Game components named in "components" (and "LanguageText" for texts with a key).
  using ComponentFactory = std::function<void(Node*, const nlohmann::json&)>;
  static void RegisterComponent(const std::string& type, ComponentFactory factory);
  static void ClearCache();
  // `base` with the landscape blocks of a <Name>.landscape.json text put in.
  static std::shared_ptr<const Layout> WithLandscape(const std::shared_ptr<const Layout>& base,
                                                     const std::string& text);

  // Looks a child up by name (any depth) and logs "layout <L> has no child <C>" when missing.
  static Node* Require(Node* root, const std::string& child, const std::string& layout_name);

  ~Layout();

 private:
  friend void BuildChildrenOf(const Layout& l, Node* parent, int include_depth);
  Layout();
  std::string name_;
  std::unique_ptr<nlohmann::json> root_;
};

}  // namespace eng
