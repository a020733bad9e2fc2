/*
 * Lets layouts attach presentation components by name. RegisterPresentationComponents hands
 * eng::Layout one function per name, which receives a node and the component's JSON, adds the
 * component and copies the keys it knows onto the fields. A missing key leaves the field as the
 * class initialised it, so defaults belong in the component headers, not here. The Read helpers do
 * the conversion and differ in strictness: some throw on a wrong type, others log it or skip it.
 * Registration has to run before a layout that uses these names is built.
 */
#include "presentation/PresentationComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/Res.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "presentation/AdaptiveHelper.h"
#include "presentation/AnchorsHelper.h"
#include "presentation/AutoScaleEffect.h"
#include "presentation/BlendColor.h"
#include "presentation/Button_Drag.h"
#include "presentation/Button_Press.h"
#include "presentation/Button_Release.h"
#include "presentation/CircleText.h"
#include "presentation/ColorAEff.h"
#include "presentation/DragCorrector.h"
#include "presentation/EffectColor.h"
#include "presentation/FrameImage.h"
#include "presentation/GameOverEffect.h"
#include "presentation/GradientColor.h"
#include "presentation/RotateEffect.h"
#include "presentation/ScaleEff.h"
#include "presentation/ScaleEffect.h"
#include "presentation/ScaleSpecial.h"
#include "presentation/ScrollRectEx.h"
#include "presentation/ShakeEff.h"
#include "presentation/TextVerticalGradientThreeColor.h"
#include "presentation/UpDownEff.h"

using nlohmann::json;

namespace {

// Leaves `out` alone when the key is absent, or when `j` is not an object, since contains is false
// then. A present value of the wrong type, such as null or a string for a float, makes get throw
// nlohmann's type_error instead of falling back. Numbers convert among themselves: 2.7 read into
// an int32_t becomes 2.
template <typename T>
void Read(const json& j, const char* key, T& out) {
  if (j.contains(key)) out = j[key].get<T>();
}

// Names match exactly, case included, so "outback" is logged and gives the fallback. A value that
// is not a string throws in get. An ease missing from the table cannot be named in a layout.
eng::Ease ReadEase(const json& j, const char* key, eng::Ease fallback) {
  if (!j.contains(key)) return fallback;
  static const std::pair<const char*, eng::Ease> kNames[] = {
      {"Linear", eng::Ease::Linear},       {"InQuad", eng::Ease::InQuad},   {"OutQuad", eng::Ease::OutQuad},
      {"InOutQuad", eng::Ease::InOutQuad}, {"OutCubic", eng::Ease::OutCubic}, {"OutBack", eng::Ease::OutBack},
      {"InBack", eng::Ease::InBack},       {"InOutBack", eng::Ease::InOutBack}};
  auto name = j[key].get<std::string>();
  for (const auto& [text, ease] : kNames)
    if (name == text) return ease;
  eng::Log::Mine(eng::LogLevel::Error, "unknown ease {0}", name);
  return fallback;
}

// A template so that AutoScaleEffect and ScaleEffect can share it; T needs these four members.
// Passing the current UseEase as the fallback keeps the default ease of each class.
template <typename T>
void ReadPop(const json& j, T* c) {
  Read(j, "InitScale", c->InitScale);
  Read(j, "TargetScale", c->TargetScale);
  Read(j, "StayTime", c->StayTime);
  c->UseEase = ReadEase(j, "UseEase", c->UseEase);
}

// Sprites named in the layout: {"atlas": "Common", "sprites": ["chipfly0", ...]}.
std::vector<eng::SpritePtr> ReadSprites(const json& j) {
  std::vector<eng::SpritePtr> out;
  auto atlas = j.value("atlas", std::string());
  if (!j.contains("sprites")) return out;
  for (const auto& name : j["sprites"]) {
    // A sprite that is not found is dropped without leaving a gap, so later frames move down. If
    // the second of four is missing, the third sits at index 1, which shifts what EndFrame points
    // at.
    if (auto sprite = Res::SpriteGet(atlas, name.get<std::string>())) out.push_back(std::move(sprite));
  }
  return out;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] on 0..1.
void ReadColor(const json& j, const char* key, eng::Color& out) {
  if (!j.contains(key)) return;
  const json& c = j[key];
  if (c.is_string()) {
    out = eng::Color::FromHex(c.get<std::string>().c_str());
  } else if (c.is_array() && c.size() >= 3) {
    // Starts at 1 so that a missing alpha means opaque: [1, 0, 0] is solid red. An entry that is
    // not a number also stays 1, and entries past the fourth are ignored.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < c.size() && i < 4; ++i)
      if (c[i].is_number()) ch[i] = c[i].get<float>();
    out = {ch[0], ch[1], ch[2], ch[3]};
  } else {
    // Arrays of fewer than three entries end here too; `out` keeps the colour it had.
    eng::Log::Mine(eng::LogLevel::Error, "bad colour for {0}", key);
  }
}

// An enum stored as its number in the layout; out-of-range values keep the default.
template <typename E>
void ReadEnum(const json& j, const char* key, E& out, int32_t count) {
  // `count` is one more than the last enumerator, and the enum must run from 0 without gaps for
  // the cast to be valid. A string or a fractional literal such as 1.0 is not an integer here and
  // is passed over without a log entry.
  if (!j.contains(key) || !j[key].is_number_integer()) return;
  auto v = j[key].get<int32_t>();
  if (v >= 0 && v < count) out = static_cast<E>(v);
}

// [[time, value], ...] or [[time, value, in, out], ...]; "smooth" points get tangents from their neighbours.
void ReadCurve(const json& j, const char* key, AnimationCurve& out) {
  if (!j.contains(key) || !j[key].is_array()) return;
  std::vector<AnimationCurve::Key> keys;
  std::vector<std::pair<float, float>> points;
  // Both lists are filled because only after the last key is it known whether any tangents were
  // given. One key with four numbers settles it for the whole curve: in [[0, 0], [1, 10, 5, 5]]
  // the first key keeps tangents of 0 and so leaves flat, with no smoothing.
  bool tangents = false;
  for (const json& k : j[key]) {
    if (!k.is_array() || k.size() < 2 || !k[0].is_number() || !k[1].is_number()) continue;
    AnimationCurve::Key key_value{k[0].get<float>(), k[1].get<float>(), 0, 0};
    if (k.size() >= 4 && k[2].is_number() && k[3].is_number()) {
      key_value.InTangent = k[2].get<float>();
      key_value.OutTangent = k[3].get<float>();
      tangents = true;
    }
    keys.push_back(key_value);
    points.emplace_back(key_value.Time, key_value.Value);
  }
  if (keys.empty()) return;
  out = tangents ? AnimationCurve(std::move(keys)) : AnimationCurve::Smooth(points);
}

// [[time, colour], ...]
void ReadGradient(const json& j, const char* key, ColorGradient& out) {
  if (!j.contains(key) || !j[key].is_array()) return;
  std::vector<ColorGradient::Key> keys;
  for (const json& k : j[key]) {
    if (!k.is_array() || k.size() < 2 || !k[0].is_number()) continue;
    // ReadColor looks its colour up by key, so the bare value is wrapped as {"c": colour}. If it
    // cannot be read, the key stays in the gradient with the white set above.
    json holder = {{"c", k[1]}};
    ColorGradient::Key g{k[0].get<float>(), eng::Color::White()};
    ReadColor(holder, "c", g.Value);
    keys.push_back(g);
  }
  if (!keys.empty()) out = ColorGradient(std::move(keys));
}

}  // namespace

// A new component field stays at its default in layouts until a read for it is added here. Key
// names are case sensitive and leftovers are not checked, so a misspelt key passes unnoticed.
// Callbacks such as OnDragEvent or DragAction have no key and are assigned in code.
void RegisterPresentationComponents() {
  using eng::Layout;
  using eng::Node;

  Layout::RegisterComponent("AutoScaleEffect", [](Node* n, const json& j) { ReadPop(j, n->AddComponent<AutoScaleEffect>()); });
  Layout::RegisterComponent("ScaleEffect", [](Node* n, const json& j) { ReadPop(j, n->AddComponent<ScaleEffect>()); });
  Layout::RegisterComponent("RotateEffect", [](Node* n, const json& j) {
    auto* c = n->AddComponent<RotateEffect>();
    Read(j, "IsEnable", c->IsEnable);
    Read(j, "Speed", c->Speed);
  });
  Layout::RegisterComponent("ScaleSpecial", [](Node* n, const json&) { n->AddComponent<ScaleSpecial>(); });
  Layout::RegisterComponent("ScaleEff", [](Node* n, const json& j) {
    auto* c = n->AddComponent<ScaleEff>();
    Read(j, "IsEnable", c->IsEnable);
    Read(j, "MaxScale", c->MaxScale);
    Read(j, "MinScale", c->MinScale);
    Read(j, "ScaleSpeed", c->ScaleSpeed);
    Read(j, "delay", c->delay);
  });
  // TargetImage has no key, so it stays null here, which stands for the widget's own image.
  Layout::RegisterComponent("ColorAEff", [](Node* n, const json& j) {
    auto* c = n->AddComponent<ColorAEff>();
    Read(j, "MaxScale", c->MaxScale);
    Read(j, "MinScale", c->MinScale);
    Read(j, "ScaleSpeed", c->ScaleSpeed);
    Read(j, "delay", c->delay);
  });
  Layout::RegisterComponent("ShakeEff", [](Node* n, const json& j) {
    auto* c = n->AddComponent<ShakeEff>();
    Read(j, "DelayMin", c->DelayMin);
    Read(j, "DelayMax", c->DelayMax);
    Read(j, "ScaleIntial", c->ScaleIntial);
    Read(j, "IsRotate", c->IsRotate);
  });
  // The start position has no key either: it is taken once from the node, with z dropped.
  Layout::RegisterComponent("UpDownEff", [](Node* n, const json& j) {
    auto* c = n->AddComponent<UpDownEff>();
    // The bobbing centres on where the layout puts the widget.
    c->startPosition = n->LocalPosition().xy();
    Read(j, "ySpeed", c->ySpeed);
    Read(j, "yShiftSet", c->yShiftSet);
  });
  Layout::RegisterComponent("FrameImage", [](Node* n, const json& j) {
    auto* c = n->AddComponent<FrameImage>();
    c->SpriteList = ReadSprites(j);
    Read(j, "FramePerTime", c->FramePerTime);
    Read(j, "IsLoop", c->IsLoop);
    Read(j, "IsLoopTime", c->IsLoopTime);
    Read(j, "LoopTime", c->LoopTime);
    Read(j, "EndFrame", c->EndFrame);
    Read(j, "IsDestroySet", c->IsDestroySet);
    // Looked up in the same atlas as the frames; the layout cannot name a second one for it.
    if (j.contains("EndSprite"))
      c->EndSprite = Res::SpriteGet(j.value("atlas", std::string()), j["EndSprite"].get<std::string>());
    // Stays last so that the run starts with its sprites, timing and end conditions already filled
    // in.
    if (j.value("autoStart", false)) c->EffectStart();
  });
  Layout::RegisterComponent("GameOverEffect", [](Node* n, const json&) { n->AddComponent<GameOverEffect>(); });
  // dragTH is a result, worked out from these two values and the screen density, so it is not
  // read.
  Layout::RegisterComponent("DragCorrector", [](Node* n, const json& j) {
    auto* c = n->AddComponent<DragCorrector>();
    Read(j, "baseTH", c->baseTH);
    Read(j, "basePPI", c->basePPI);
  });
  Layout::RegisterComponent("Button_Press", [](Node* n, const json& j) {
    auto* c = n->AddComponent<Button_Press>();
    Read(j, "IsEnable", c->IsEnable);
    Read(j, "IsAutoScale", c->IsAutoScale);
    Read(j, "PressScale", c->PressScale);
  });
  Layout::RegisterComponent("Button_Release", [](Node* n, const json& j) {
    auto* c = n->AddComponent<Button_Release>();
    Read(j, "IsEnable", c->IsEnable);
    Read(j, "IsAutoScale", c->IsAutoScale);
    Read(j, "ReleaseScale", c->ReleaseScale);
  });
  Layout::RegisterComponent("Button_Drag", [](Node* n, const json& j) {
    auto* c = n->AddComponent<Button_Drag>();
    Read(j, "IsEnable", c->IsEnable);
    Read(j, "IsAutoScale", c->IsAutoScale);
    Read(j, "DragScale", c->DragScale);
  });
  Layout::RegisterComponent("AnchorsHelper", [](Node* n, const json&) { n->AddComponent<AnchorsHelper>(); });
  Layout::RegisterComponent("AdaptiveHelper", [](Node* n, const json& j) {
    auto* c = n->AddComponent<AdaptiveHelper>();
    Read(j, "IsSetSize", c->IsSetSize);
    Read(j, "IsSetLocalPostion", c->IsSetLocalPostion);
    Read(j, "IsSetAnchoredPosition", c->IsSetAnchoredPosition);
    Read(j, "IsSetWith3DObject", c->IsSetWith3DObject);
    // Goes through an integer so the range can be checked before the cast; 5, for instance, leaves
    // None. Unlike ReadEnum, this throws on a string and cuts 2.7 down to 2, OnlyHeight.
    int32_t type = 0;
    Read(j, "SetScaleType", type);
    if (type >= 0 && type <= 3) c->SetScaleType = static_cast<AdaptiveHelper::ScaleType>(type);
  });
  Layout::RegisterComponent("EffectColor", [](Node* n, const json& j) {
    auto* c = n->AddComponent<EffectColor>();
    ReadEnum(j, "GradientType", c->GradientType, 2);
    ReadEnum(j, "BlendMode", c->BlendMode, 3);
    Read(j, "Offset", c->Offset);
    ReadGradient(j, "EffectGradient", c->EffectGradient);
  });
  Layout::RegisterComponent("CircleText", [](Node* n, const json& j) {
    auto* c = n->AddComponent<CircleText>();
    // Plain [time, value] points come out smoothed. A sharp corner needs tangents: a rise of 20
    // over 100 units has slope 0.2, so a tent is [[0, 0, 0, 0.2], [100, 20, 0.2, -0.2], [200, 0,
    // -0.2, 0]].
    ReadCurve(j, "curveForText", c->curveForText);
    Read(j, "curveMultiplier", c->curveMultiplier);
    Read(j, "Columns", c->Columns);
  });
  Layout::RegisterComponent("BlendColor", [](Node* n, const json& j) {
    auto* c = n->AddComponent<BlendColor>();
    // These numbers do not match EffectColor's BlendMode: 0 is Multiply here but Override there,
    // and Multiply is 2 there. A value copied between the two changes meaning.
    ReadEnum(j, "blendMode", c->blendMode, 4);
    ReadColor(j, "color", c->color);
  });
  Layout::RegisterComponent("GradientColor", [](Node* n, const json& j) {
    auto* c = n->AddComponent<GradientColor>();
    // The four colours are read whatever the direction. Each defaults to white, which changes
    // nothing when multiplied in, so a layout need name only the edges it tints.
    ReadEnum(j, "direction", c->direction, 3);
    ReadColor(j, "colorTop", c->colorTop);
    ReadColor(j, "colorBottom", c->colorBottom);
    ReadColor(j, "colorLeft", c->colorLeft);
    ReadColor(j, "colorRight", c->colorRight);
  });
  Layout::RegisterComponent("TextVerticalGradientThreeColor", [](Node* n, const json& j) {
    auto* c = n->AddComponent<TextVerticalGradientThreeColor>();
    ReadColor(j, "colorTop", c->colorTop);
    ReadColor(j, "colorCenter", c->colorCenter);
    ReadColor(j, "colorBottom", c->colorBottom);
    Read(j, "MultiplyTextColor", c->MultiplyTextColor);
  });
  // The keys start in lower case while the members do not, so "Horizontal" in a layout would be
  // ignored. "content" is kept as a name, not as a node.
  Layout::RegisterComponent("ScrollRectEx", [](Node* n, const json& j) {
    auto* c = n->AddComponent<ScrollRectEx>();
    Read(j, "horizontal", c->Horizontal);
    Read(j, "vertical", c->Vertical);
    Read(j, "content", c->ContentName);
    Read(j, "inertia", c->Inertia);
  });
}
