/*
 * Turns layout JSON into node trees. Get reads a file, runs it through Parse, merges the optional
 * landscape file with WithLandscape and caches the result; Instantiate hands the root object to
 * Build. Build creates one node and ApplyNode fills it, calling Build again for each child and
 * BuildChildrenOf for an include, which leads back into Build. Component factories must be
 * registered before a layout that names them is instantiated, because they are looked up while the
 * tree is built.
 */
#include "platform/Layout.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/ScrollArea.h"
#include "platform/ShapeRect.h"
#include "platform/Singletons.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace eng {
using nlohmann::json;

void BuildChildrenOf(const Layout& l, Node* parent, int include_depth);

namespace {
// Counts JSON levels, not nodes: a "children" array and the child object inside it take one level
// each, so a field of the root's direct child already lies at depth 3.
constexpr int kMaxDepth = 48;
constexpr int kMaxIncludeDepth = 8;

std::map<std::string, std::shared_ptr<const Layout>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Layout>> c;
  // Runs once, on the first use of the cache, and hands ClearCache to the singleton registry.
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("LayoutCache", &Layout::ClearCache);
  return c;
}
// A function-local static exists from the first call on, so a component can be registered even
// from another file's static initialiser.
std::map<std::string, Layout::ComponentFactory>& Factories() {
  static std::map<std::string, Layout::ComponentFactory> f;
  return f;
}

int Depth(const json& j, int d = 0) {
  // Stops one level past the limit. The caller only needs to know that the limit was exceeded, and
  // the recursion stays bounded however deep the text is nested.
  if (d > kMaxDepth) return d;
  int best = d;
  if (j.is_object() || j.is_array())
    for (auto& v : j) best = std::max(best, Depth(v, d + 1));
  return best;
}

// Every number a layout gives is a position, size, scale, colour or index:
// anything beyond this is a mistake, and converting it to float or int would
// be undefined behaviour.
constexpr double kMaxMagnitude = 1e9;

// Holds the numbers of `j` within +-kMaxMagnitude; the count of those moved.
int HoldNumbers(json& j) {
  int moved = 0;
  if (j.is_number_float()) {
    const double v = j.get<double>();
    // The negated test also catches NaN, for which both comparisons are false; it ends at the
    // positive limit.
    if (!(v >= -kMaxMagnitude && v <= kMaxMagnitude)) {
      j = v < 0 ? -kMaxMagnitude : kMaxMagnitude;
      ++moved;
    }
  } else if (j.is_number_integer() && !j.is_number_unsigned()) {
    const int64_t v = j.get<int64_t>();
    if (v < -static_cast<int64_t>(kMaxMagnitude) || v > static_cast<int64_t>(kMaxMagnitude)) {
      j = v < 0 ? -static_cast<int64_t>(kMaxMagnitude) : static_cast<int64_t>(kMaxMagnitude);
      ++moved;
    }
  } else if (j.is_number_unsigned()) {
    // The parser stores non-negative integers as unsigned. They are compared as uint64_t because
    // one above the int64_t range could come out negative. 5000000000, for example, becomes
    // 1000000000 and counts as one moved.
    if (j.get<uint64_t>() > static_cast<uint64_t>(kMaxMagnitude)) {
      j = static_cast<int64_t>(kMaxMagnitude);
      ++moved;
    }
  } else if (j.is_object() || j.is_array()) {
    // The elements are changed in place: [2e9, 5, -3e9] becomes [1e9, 5, -1e9] and adds 2.
    for (auto& v : j) moved += HoldNumbers(v);
  }
  return moved;
}

Vec2 V2(const json& j, Vec2 fallback) {
  // A null value, a short array or a non-number gives the fallback, which lets callers pass the
  // json() of a missing key. Elements after the second are ignored.
  if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  return fallback;
}

Color Col(const json& j, Color fallback) {
  if (j.is_string()) return Color::FromHex(j.get<std::string>().c_str());
  if (j.is_array() && j.size() >= 3) {
    // Elements are not checked for type here: a non-number throws a json exception, which Build
    // catches. Three elements give an opaque colour.
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
  }
  return fallback;
}

TextAlign Align(const std::string& s) {
  static const std::map<std::string, TextAlign> m = {
      {"upperleft", TextAlign::UpperLeft}, {"upper", TextAlign::Upper},   {"upperright", TextAlign::UpperRight},
      {"left", TextAlign::Left},           {"center", TextAlign::Center}, {"right", TextAlign::Right},
      {"lowerleft", TextAlign::LowerLeft}, {"lower", TextAlign::Lower},   {"lowerright", TextAlign::LowerRight}};
  auto it = m.find(s);
  return it == m.end() ? TextAlign::Center : it->second;
}

// Declared early because ApplyNode and Build call each other.
void Build(const json& j, Node* parent, const std::string& layout, int include_depth, Node** out_root);

// The rectangle, scale and rotation of a node object (also of its "landscape" block).
void ApplyRect(const json& j, Node* n) {
  // The keys are applied in a fixed order, whatever their order in the file, so "stretch" is a
  // starting point that the later ones adjust.
  if (j.contains("stretch") && j["stretch"].get<bool>()) {
    n->SetAnchors({0, 0}, {1, 1});
    n->SetSizeDelta({0, 0});
  }
  if (j.contains("anchorMin") || j.contains("anchorMax")) {
    // The node's present anchors stand in for a missing one: "stretch" with only "anchorMax": [1,
    // 0.5] gives anchors (0, 0) to (1, 0.5).
    RectData r = n->RectInfo();
    n->SetAnchors(V2(j.value("anchorMin", json()), r.AnchorMin), V2(j.value("anchorMax", json()), r.AnchorMax));
  }
  if (j.contains("pivot")) n->SetPivot(V2(j["pivot"], {0.5f, 0.5f}));
  if (j.contains("size")) n->SetSizeDelta(V2(j["size"], {0, 0}));
  if (j.contains("pos")) n->SetAnchoredPosition(V2(j["pos"], {0, 0}));
  if (j.contains("offsetMin")) n->SetOffsetMin(V2(j["offsetMin"], {0, 0}));
  if (j.contains("offsetMax")) n->SetOffsetMax(V2(j["offsetMax"], {0, 0}));
  if (j.contains("scale")) {
    const json& s = j["scale"];
    // A number scales all three axes, a pair leaves z at 1: 2 gives {2, 2, 2} and [2, 3] gives {2,
    // 3, 1}.
    if (s.is_number()) {
      float k = s.get<float>();
      n->SetLocalScale({k, k, k});
    } else {
      Vec2 v = V2(s, {1, 1});
      n->SetLocalScale({v.x, v.y, 1});
    }
  }
  if (j.contains("rot")) n->SetLocalEuler({0, 0, j["rot"].get<float>()});
}

// A value of the wrong type throws out of here to Build. What was applied before it stays, and the
// remaining steps of this node are skipped, its children too if they were not reached yet.
void ApplyNode(const json& j, Node* n, const std::string& layout, int include_depth) {
  ApplyRect(j, n);
  if (j.contains("landscape") && j["landscape"].is_object()) {
    // The portrait rect as laid out, the landscape one on top of it.
    const json& lj = j["landscape"];
    auto* shape = n->AddComponent<ShapeRect>();
    // Has to come before ApplyRect moves the node, since this copy is what the portrait rect is
    // restored from below.
    shape->CapturePortrait();
    shape->PortraitActive = j.value("active", true);
    ApplyRect(lj, n);
    // Reading the rect back gives a complete landscape rect from a partial block: with portrait
    // "size" [100, 40] and "pos" [0, 10], a block holding only "pos" [50, 0] keeps the size and
    // changes the position.
    shape->Landscape = n->RectInfo();
    if (lj.contains("scale")) shape->LandscapeScale = n->LocalScale();
    if (lj.contains("active")) shape->LandscapeActive = lj["active"].get<bool>();
    // The node served as scratch space for the landscape values; its portrait rect and scale go
    // back on, and Build picks the shape at its end.
    const RectData& p = shape->Portrait;
    n->SetAnchors(p.AnchorMin, p.AnchorMax);
    n->SetPivot(p.Pivot);
    n->SetSizeDelta(p.SizeDelta);
    n->SetAnchoredPosition(p.AnchoredPosition);
    n->SetLocalScale(shape->PortraitScale);
  }
  if (j.contains("alpha")) n->SetAlpha(j["alpha"].get<float>());
  if (j.contains("clip")) n->Clip = j["clip"].get<bool>();
  if (j.contains("tag")) n->Tag = j["tag"].get<std::string>();

  if (j.contains("image")) {
    const json& im = j["image"];
    auto* img = n->AddComponent<Image>();
    if (im.contains("texture")) {
      img->SetSprite(Sprites::Texture(im["texture"].get<std::string>()));
    } else if (im.contains("atlas") && im.contains("sprite")) {
      auto atlas = im["atlas"].get<std::string>();
      auto sprite = im["sprite"].get<std::string>();
      auto s = Sprites::Get(atlas, sprite);
      // A missing sprite is only logged; the node is still built, with an image that has no
      // sprite.
      if (!s) Log::Error("layout " + layout + ": sprite " + atlas + "/" + sprite + " not found");
      img->SetSprite(s);
    }
    img->SetColor(Col(im.value("color", json()), Color::White()));
    img->RaycastTarget = im.value("raycast", true);
    img->PreserveAspect = im.value("preserveAspect", false);
    img->Cover = im.value("cover", false);
    if (im.contains("landscapeTexture"))
      img->SetLandscapeSprite(Sprites::Texture(im["landscapeTexture"].get<std::string>()));
    // Giving "slice" makes the image sliced by default, but an explicit "type" wins. An
    // unrecognised type leaves the image's default, Simple.
    std::string type = im.value("type", std::string(im.contains("slice") ? "sliced" : "simple"));
    if (type == "sliced") img->ImageType = Image::Type::Sliced;
    if (type == "filled") img->ImageType = Image::Type::Filled;
    if (im.contains("slice") && im["slice"].is_array() && im["slice"].size() == 4)
      for (int i = 0; i < 4; ++i) img->Border[i] = im["slice"][i].get<float>();
    img->FillAmount = im.value("fill", 1.0f);
    // Needs the sprite set above, and comes after ApplyRect, so the native size replaces a "size"
    // given in the layout.
    if (im.value("native", false)) img->SetNativeSize();
  }
  if (j.contains("text")) {
    const json& tj = j["text"];
    auto* t = n->AddComponent<Text>();
    t->SetText(tj.value("text", std::string()));
    t->File = tj.value("file", std::string());
    t->Key = tj.value("key", std::string());
    t->FontSize = tj.value("size", 28.0f);
    t->SetColor(Col(tj.value("color", json()), Color::White()));
    t->Align = Align(tj.value("align", std::string("center")));
    t->Bold = tj.value("bold", false);
    t->Wrap = tj.value("wrap", false);
    t->ShrinkToFit = tj.value("shrink", true);
    t->BestFit = tj.value("bestFit", false);
    // The component's own default is the fallback here, so it is defined in one place.
    t->MinSize = tj.value("minSize", t->MinSize);
    t->Outline = Col(tj.value("outline", json()), Color::Clear());
    t->RaycastTarget = tj.value("raycast", false);
    // A text with a key also gets the registered "LanguageText" component, which receives the
    // whole "text" object. When none is registered, the literal text simply stays.
    if (!t->Key.empty()) {
      auto it = Factories().find("LanguageText");
      if (it != Factories().end()) it->second(n, tj);
    }
  }
  if (j.contains("button")) {
    const json& bj = j["button"];
    auto* b = n->AddComponent<Button>();
    b->ClickIndex = bj.value("click", -1);
    b->DisabledColor = Col(bj.value("disabledColor", json()), b->DisabledColor);
    b->PressedColor = Col(bj.value("pressedColor", json()), b->PressedColor);
    std::string tr = bj.value("transition", std::string("tint"));
    // An unrecognised transition name falls back to Tint.
    b->Mode = tr == "scale" ? Button::Transition::Scale : tr == "none" ? Button::Transition::None : Button::Transition::Tint;
    b->SetInteractable(bj.value("interactable", true));
    b->IsDefault = bj.value("default", false);
  }
  if (j.contains("input")) {
    const json& ij = j["input"];
    auto* f = n->AddComponent<InputField>();
    f->MaxLength = ij.value("maxLength", 24);
    f->SetText(ij.value("text", std::string()));
  }
  if (j.contains("include")) {
    auto name = j["include"].get<std::string>();
    // The depth grows along one chain of includes, not over the whole tree. It also ends cycles: a
    // layout whose child includes that same layout is expanded eight times, then the next include
    // is logged and skipped.
    if (include_depth >= kMaxIncludeDepth) {
      Log::Error("layout " + layout + ": includes nested too deep at " + name);
    } else if (auto inc = Layout::Get(name)) {
      // The included root's own fields stay ours; its children join this node.
      BuildChildrenOf(*inc, n, include_depth + 1);
    }
  }
  // Runs after the include, so included children come before the node's own ones among the
  // siblings.
  if (j.contains("children") && j["children"].is_array()) {
    for (const json& c : j["children"]) Build(c, n, layout, include_depth, nullptr);
  }
  // Scroll areas and game components come last, so they find their children.
  if (j.contains("scroll")) {
    const json& sj = j["scroll"];
    auto* s = n->AddComponent<ScrollArea>();
    s->Horizontal = sj.value("horizontal", true);
    s->Vertical = sj.value("vertical", true);
    s->ContentName = sj.value("content", std::string("Content"));
    s->Inertia = sj.value("inertia", true);
    // A node with its own "image" keeps it; a second one is added only where there is none.
    if (!n->GetComponent<Image>()) {
      auto* hit = n->AddComponent<Image>();  // an invisible surface to drag on
      hit->SetColor(Color::Clear());
    }
  }
  if (j.contains("components") && j["components"].is_array()) {
    // Factories run in array order, and an unknown type skips only its own entry.
    for (const json& c : j["components"]) {
      auto type = c.value("type", std::string());
      auto it = Factories().find(type);
      if (it == Factories().end()) {
        Log::Error("layout " + layout + ": unknown component " + type);
        continue;
      }
      it->second(n, c);
    }
  }
}

void Build(const json& j, Node* parent, const std::string& layout, int include_depth, Node** out_root) {
  if (!j.is_object()) {
    Log::Error("layout " + layout + ": a node is not an object");
    return;
  }
  // Read by type rather than with json::value, which throws on a wrong type
  // (the root has no caller to catch it).
  std::string name = "Node";
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else Log::Error("layout " + layout + ": a node's name is not text: " + it->dump());
  }
  Node* n = Node::Create(name, parent);
  bool active = true;
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean()) active = it->get<bool>();
    else Log::Error("layout " + layout + ": \"active\" of " + name + " is not true or false: " + it->dump());
  }
  // Built inactive so that behaviours added by the game wake with a complete tree.
  n->SetActive(false);
  // Caught per node, so one bad value costs the rest of this node but not its siblings or its
  // parent.
  try {
    ApplyNode(j, n, layout, include_depth);
  } catch (const json::exception& e) {
    Log::Error("layout " + layout + ": bad value in " + n->Name() + ": " + e.what());
  }
  // The children were built in the call above, so the whole subtree exists before this node can
  // become active.
  n->SetActive(active);
  // Comes last, so that SetActive above cannot overwrite what the shape chooses for the current
  // canvas.
  if (auto* shape = n->GetComponent<ShapeRect>()) shape->Apply();
  if (out_root) *out_root = n;
}
}  // namespace

// Both are defined here because the header only forward-declares json, and destroying the
// unique_ptr to it needs the complete type.
Layout::Layout() = default;
Layout::~Layout() = default;

std::shared_ptr<const Layout> Layout::Parse(const std::string& name, const std::string& text) {
  // The last argument turns exceptions off; a syntax error comes back as a discarded value
  // instead.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("layout " + name + " is malformed");
    return nullptr;
  }
  // Must precede HoldNumbers, which recurses through the whole value with no depth limit of its
  // own.
  if (Depth(j) > kMaxDepth) {
    Log::Error("layout " + name + " is nested too deep");
    return nullptr;
  }
  if (int moved = HoldNumbers(j); moved > 0)
    Log::Error("layout " + name + ": " + std::to_string(moved) + " numbers beyond 1e9 held at that limit");
  // The constructor is private, so std::make_shared could not call it.
  auto l = std::shared_ptr<Layout>(new Layout());
  l->name_ = name;
  l->root_ = std::make_unique<json>(std::move(j));
  return l;
}

std::shared_ptr<const Layout> Layout::WithLandscape(const std::shared_ptr<const Layout>& base, const std::string& text) {
  const std::string what = "layout " + base->name_ + ".landscape";
  json shapes = json::parse(text, nullptr, false);
  if (shapes.is_discarded() || !shapes.is_object() || Depth(shapes) > kMaxDepth) {
    Log::Error(what + " is malformed");
    // A bad landscape file costs only the landscape shapes: the portrait layout stays usable.
    return base;
  }
  auto l = std::shared_ptr<Layout>(new Layout());
  l->name_ = base->name_;
  // A deep copy, because the base is const and may be shared with other holders.
  l->root_ = std::make_unique<json>(*base->root_);
  // A block put in here replaces the node's own "landscape" as a whole; the two are not merged.
  // Paths walk the JSON before includes are expanded, so children that come from an include cannot
  // be named.
  for (auto& [path, block] : shapes.items()) {
    // "TopUI/BtnProfile": children by name from the root; "" is the root itself.
    json* node = l->root_.get();
    size_t start = 0;
    while (node && start < path.size()) {
      // For "TopUI/BtnProfile" the first pass finds the slash at 5, takes "TopUI" and moves start
      // to 6; the second finds none, takes "BtnProfile" and sets start to 16, the path's length,
      // which ends the loop.
      size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      start = slash == std::string::npos ? path.size() : slash + 1;
      json* next = nullptr;
      if (node->contains("children") && (*node)["children"].is_array())
        for (json& c : (*node)["children"])
          if (c.is_object() && c.value("name", std::string()) == part) {
            // Among children of the same name the first one is taken.
            next = &c;
            break;
          }
      node = next;
    }
    // An unknown path is logged and skipped; the other blocks still go in.
    if (!node || !block.is_object()) {
      Log::Error(what + ": no node " + path);
      continue;
    }
    (*node)["landscape"] = block;
  }
  return l;
}

std::shared_ptr<const Layout> Layout::Get(const std::string& name) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Log::Info("layout: " + name);
  std::shared_ptr<const Layout> result;
  // The name becomes part of a file path, so separators and ".." are refused: layouts are named
  // directly under layouts/.
  bool safe = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
              name.find("..") == std::string::npos;
  if (!safe) {
    Log::Error("layout name refused: " + name);
  } else if (auto text = Assets::ReadText("layouts/" + name + ".json")) {
    result = Parse(name, *text);
    if (result) {
      const std::string shapes_file = "layouts/" + name + ".landscape.json";
      if (Assets::Exists(shapes_file))
        if (auto shapes = Assets::ReadText(shapes_file)) result = WithLandscape(result, *shapes);
    }
  } else {
    Log::Error("layout " + name + " not found");
  }
  // Failures are stored as null too, so a bad name is read and logged once, not on each request.
  cache.emplace(name, result);
  return result;
}

Node* Layout::Instantiate(Node* parent) const {
  Node* root = nullptr;
  // The root node of the file; stretched to the parent unless it says otherwise.
  json r = *root_;
  // Done on a copy, since the parsed layout is shared by later instantiations. An unnamed root
  // takes the layout's name.
  if (!r.contains("name")) r["name"] = name_;
  Build(r, parent, name_, 0, &root);
  return root;
}

// Passes on the included layout's own name, so errors in its nodes point to the file they stand
// in.
void BuildChildrenOf(const Layout& l, Node* parent, int include_depth) {
  const json& r = *l.root_;
  if (r.contains("children") && r["children"].is_array())
    for (const json& c : r["children"]) Build(c, parent, l.name_, include_depth, nullptr);
}

// Registering a type again replaces its factory.
void Layout::RegisterComponent(const std::string& type, ComponentFactory factory) { Factories()[type] = std::move(factory); }

// Layouts still held through a shared_ptr stay alive; the next Get reads the file again, also for
// names that had failed.
void Layout::ClearCache() { Cache().clear(); }

// A null root is treated like a missing child: it is logged and null is returned, so the caller
// has to check the result.
Node* Layout::Require(Node* root, const std::string& child, const std::string& layout_name) {
  Node* n = root ? root->FindDeep(child) : nullptr;
  if (!n) Log::Mine(LogLevel::Error, "layout {0} has no child {1}", layout_name, child);
  return n;
}

}  // namespace eng
