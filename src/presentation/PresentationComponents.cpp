#include "presentation/PresentationComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "chips/ChipsEffectManager.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "presentation/AdaptiveHelper.h"
#include "presentation/AnchorsHelper.h"
#include "presentation/AutoScaleEffect.h"
#include "presentation/Button_Drag.h"
#include "presentation/Button_Press.h"
#include "presentation/Button_Release.h"
#include "presentation/ColorAEff.h"
#include "presentation/DragCorrector.h"
#include "presentation/FrameImage.h"
#include "presentation/GameOverEffect.h"
#include "presentation/RotateEffect.h"
#include "presentation/ScaleEff.h"
#include "presentation/ScaleEffect.h"
#include "presentation/ScaleSpecial.h"
#include "presentation/ShakeEff.h"
#include "presentation/UpDownEff.h"
#include "shell/Res.h"

using nlohmann::json;

namespace {

template <typename T>
void Read(const json& j, const char* key, T& out) {
  if (j.contains(key)) out = j[key].get<T>();
}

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
    if (auto sprite = Res::SpriteGet(atlas, name.get<std::string>())) out.push_back(std::move(sprite));
  }
  return out;
}

}  // namespace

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
    if (j.contains("EndSprite"))
      c->EndSprite = Res::SpriteGet(j.value("atlas", std::string()), j["EndSprite"].get<std::string>());
    if (j.value("autoStart", false)) c->EffectStart();
  });
  Layout::RegisterComponent("GameOverEffect", [](Node* n, const json&) { n->AddComponent<GameOverEffect>(); });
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
    int32_t type = 0;
    Read(j, "SetScaleType", type);
    if (type >= 0 && type <= 3) c->SetScaleType = static_cast<AdaptiveHelper::ScaleType>(type);
  });
  Layout::RegisterComponent("ChipsEffectManager", [](Node* n, const json&) { n->AddComponent<ChipsEffectManager>(); });
}
