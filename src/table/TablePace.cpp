/*
 * Runs the table page's branch at the pace of the speed setting, or at Instant while a skip lasts.
 * Space or a tap on the felt calls Skip, which starts one only if the table is Busy and
 * PlayerCanAct is false; Update asks the same two questions to end it, with SkipLimit as the
 * backstop. Both the skip and the result held by AfterResultShown are timed in real seconds, since
 * the branch's own time is what the pace alters.
 */
#include "table/TablePace.h"

#include <vector>

#include "chips/ParticleChip.h"
#include "chips/UserChipsController.h"
#include "data/AccessSettings.h"
#include "data/GameData.h"
#include "platform/Access.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "table/CardContrast.h"
#include "table/InsurancePanel.h"
#include "table/NewGamePage.h"

namespace {

// The bare felt under everything of the table: a tap there asks for a skip.
class FeltTap : public eng::Component {
 public:
  explicit FeltTap(TablePace* pace) : pace_(pace) {}
  bool HandlesPointer() const override { return true; }
  bool IsRaycastTarget() const override { return true; }
  void OnPointerDown(eng::Vec2 /*canvas*/, eng::Vec2 /*screen*/) override { pace_->Skip(); }

 private:
  TablePace* pace_;
};

}  // namespace

TablePace* TablePace::Attach(NewGamePage* page) {
  eng::Node* node = page->GetNode();
  auto* pace = node->AddComponent<TablePace>();
  pace->page_ = page;
  eng::Node* area = eng::Node::Create("SkipArea", node);
  // Anchors in opposite corners with no size delta stretch the area over the whole page.
  area->SetAnchors({0, 0}, {1, 1});
  area->SetSizeDelta({0, 0});
  area->SetAsFirstSibling();
  area->AddComponent<FeltTap>(pace);
  pace->ApplyPace();
  return pace;
}

TablePace* TablePace::Of(const NewGamePage* page) { return page ? page->GetNode()->GetComponent<TablePace>() : nullptr; }

void TablePace::ApplyPace() {
  const GameSpeed speed = skipping_ ? GameSpeed::Instant : AccessSettings::Speed();
  GetNode()->SetPace(AccessSettings::PaceOf(speed));
}

bool TablePace::Busy() const {
  const eng::Node* root = GetNode();
  if (eng::Tweens::AnyUnder(root) || eng::Timers::AnyUnder(root)) return true;
  if (page_ && (page_->dealCarding || page_->collectCards)) return true;
  // The shown balance trails tempChips while it counts, and that counts as movement too.
  if (const UserChipsController* balance = UserChipsController::Instance())
    if (balance->startEffect || balance->currentChip != balance->tempChips) return true;
  // Chip flights step themselves; asked for only while skipping.
  std::vector<ParticleChip*> chips;
  root->GetComponentsInChildren(chips, false);
  for (const ParticleChip* chip : chips)
    if (chip->IsEffect) return true;
  return false;
}

bool TablePace::PlayerCanAct() const {
  if (InsurancePanel* insurance = InsurancePanel::Instance())
    if (insurance->GetNode()->ActiveInHierarchy()) return true;
  eng::Engine* engine = eng::Engine::Current();
  if (!page_ || !engine) return false;
  for (eng::Button* b : {page_->BtnDeal, page_->BtnHit, page_->BtnStand, page_->BtnDouble, page_->BtnSplit,
                         page_->BtnSurrender})
    if (engine->CanPress(b)) return true;
  return false;
}

bool TablePace::Skip() {
  // Refusing during a skip also keeps a second tap from moving skip_started_ and so stretching the
  // limit.
  if (skipping_ || PlayerCanAct() || !Busy()) return false;
  skipping_ = true;
  skip_started_ = eng::Time::RealtimeSinceStartup();
  ApplyPace();
  return true;
}

void TablePace::AfterResultShown(std::function<void()> fn) {
  // In these cases fn runs before this call returns, so the caller must be ready for both orders.
  if (AccessSettings::Speed() != GameSpeed::Instant || skipping_ || !AccessSettings::ResultHold()) {
    fn();
    return;
  }
  held_ = std::move(fn);
  hold_until_ = eng::Time::RealtimeSinceStartup() + InstantResultHold;
}

void TablePace::Update() {
  if (page_ && access_revision_ != eng::Access::Revision()) {
    access_revision_ = eng::Access::Revision();
    CardContrast::Refresh(*page_);
  }
  const double now = eng::Time::RealtimeSinceStartup();
  if (held_ && (now >= hold_until_ || AccessSettings::Speed() != GameSpeed::Instant)) {
    // Moved out and cleared before the call, so that fn may itself hold a new function without
    // losing it.
    auto fn = std::move(held_);
    held_ = nullptr;
    fn();
  }
  if (skipping_) {
    // LevelClear counts as settled without a button to press; otherwise the skip would run on to
    // SkipLimit.
    const bool settled = !Busy() && (PlayerCanAct() || GameData::Instance()->state == GameState::LevelClear);
    if (settled || now - skip_started_ > SkipLimit) skipping_ = false;
  } else if (eng::Input::GetKeyDown(eng::Key::Space)) {
    Skip();
  }
  // Applied in each frame, so a speed changed in the settings takes hold without a notice.
  ApplyPace();
}
