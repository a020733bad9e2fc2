/*
 * Draws a stake as a row of chip nodes and animates it through betting, play and settlement.
 * Betting methods send chips in from the balance display and clear BetComplete; when the last
 * counted landing or timer reaches PlayerBetComplete, the row is thrown away and rebuilt from the
 * total, and OnRebuilt fires. Chips that leave the stack become ParticleChip flights that destroy
 * their own nodes, so the lists are emptied as soon as the flights start. Tweens and ParticleChip
 * both write a node's position, so StopChipMoves runs before chips leave on a curve.
 */
#include "chips/UserBetController.h"

#include <algorithm>

#include "chips/ExtensionHelper.h"
#include "chips/GameConfig.h"
#include "chips/ParticleChip.h"
#include "chips/TableLink.h"
#include "chips/TableTimings.h"
#include "chips/UserChipsController.h"
#include "core/Res.h"
#include "data/GameData.h"
#include "data/XmlConfigManager.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "platform/Timers.h"
#include "platform/Tween.h"

namespace {
constexpr float kFlyTime = TableTimings::ChipFlight;
constexpr size_t kShowMax = GameConfig::TableShowMaxChipCount;
constexpr float kReBetWait = TableTimings::ReBetWait;
constexpr float kReBetDelay = TableTimings::ReBetDelay;
constexpr float kDoubleShiftX = TableDistances::DoubleChipShift;  // a double's copies stand right of the row centre

const char* const kLayoutName = "bet stack";

// The chips to draw of a breakdown (largest first): the first ones.
std::vector<int32_t> Largest(const std::vector<int32_t>& ids) {
  // Clamped to the list's size, so a short breakdown comes back whole; a longer one loses its
  // smallest chips.
  return {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), kShowMax))};
}
// The smallest ones, in the same largest-first order.
std::vector<int32_t> Smallest(const std::vector<int32_t>& ids) {
  return {ids.end() - static_cast<std::ptrdiff_t>(std::min(ids.size(), kShowMax)), ids.end()};
}
}  // namespace

void UserBetController::Awake() {
  eng::Node* root = GetNode();
  std::string layout = root->Name().empty() ? kLayoutName : root->Name();
  BetShowGo = eng::Layout::Require(root, "BetShow", layout);
  if (BetShowGo) {
    if (eng::Node* t = eng::Layout::Require(BetShowGo.Get(), "BetText", layout)) BetText = t->GetComponent<eng::Text>();
  }
  BetStorageTransform = eng::Layout::Require(root, "BetStorage", layout);
  BetTempImage = eng::Layout::Require(root, "BetTemp", layout);
  LostBetMiddlePoint = eng::Layout::Require(root, "LostBetMiddle", layout);
  ClearBetMiddlePoint = eng::Layout::Require(root, "ClearBetMiddle", layout);
}

// ---------------------------------------------------------------- helpers

const std::vector<int64_t>& UserBetController::RoomBetList() {
  // The ids from ChipValueGetIds are indexes into this list, so the list used to break an amount
  // down must also be the one used to look the values up. A room id outside the configured rooms
  // gets the default list too.
  auto* config = XmlConfigManager::Instance();
  if (config->IsLoaded()) {
    const auto& rooms = config->XmlConfig.RoomItemList;
    int32_t room = GameData::Instance()->RoomId;
    if (room >= 0 && static_cast<size_t>(room) < rooms.size()) return rooms[static_cast<size_t>(room)].BetList();
  }
  return GameConfig::ChipValueList;
}

eng::SpritePtr UserBetController::ChipSprite(int64_t value) {
  return Res::SpriteGet("GameScreen", "Bet" + std::to_string(value));
}

eng::Node* UserBetController::CreateImage(const std::string& _name, eng::Node* parent, eng::SpritePtr sprite) {
  eng::Node* n = eng::Node::Create(_name, parent);
  auto* image = n->AddComponent<eng::Image>();
  // Chips take no touches, so a pile of them does not cover what lies beneath for input.
  image->RaycastTarget = false;
  image->SetSprite(std::move(sprite));
  image->SetNativeSize();
  n->SetLocalScale({1, 1, 1});
  return n;
}

eng::Node* UserBetController::Storage() const {
  if (eng::Node* s = BetStorageTransform.Get()) return s;
  return GetNode();
}

eng::Vec3 UserBetController::RowCentre() const {
  if (eng::Node* t = BetTempImage.Get()) return t->Position();
  return GetNode()->Position();
}

eng::Vec3 UserBetController::BalancePosition() const {
  // Without a balance display chips start and end at the row centre, so the timers and landings
  // still run their course.
  if (auto* display = UserChipsController::Instance()) return display->GetNode()->Position();
  return RowCentre();
}

eng::Vec3 UserBetController::RowPosition(size_t index, size_t count) const {
  // Centres the row and counts from the right: for three chips the offsets are 1, 0 and -1, which
  // at a spacing of 20 puts them at x +20, 0 and -20. Two chips stand at +10 and -10.
  float offset = (static_cast<float>(count) - 1) / 2 - static_cast<float>(index);
  return RowCentre() + DeltaPos * offset;
}

std::vector<int64_t> UserBetController::BreakdownSmallestFirst(int64_t amount) const {
  const auto& list = RoomBetList();
  auto ids = ExtensionHelper::ChipValueGetIds(list, amount);
  std::vector<int64_t> values;
  values.reserve(ids.size());
  // The ids come largest first, so they are walked backwards: 100, 25, 5 becomes 5, 25, 100.
  // Bet2XChips and ReBet rely on this order when they take the largest values from the end.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) values.push_back(list[static_cast<size_t>(*it)]);
  return values;
}

ParticleChip* UserBetController::CreateChip(int64_t value, eng::SpritePtr sprite, eng::Vec3 canvas_pos, bool behind) {
  if (!sprite) sprite = ChipSprite(value);
  eng::Node* n = CreateImage("Bet" + std::to_string(value), Storage(), std::move(sprite));
  // Chips added behind in largest-first order end with the largest on top.
  if (behind) n->SetAsFirstSibling();
  n->SetPosition(canvas_pos);
  return n->AddComponent<ParticleChip>();
}

void UserBetController::StopChipMoves(std::vector<eng::NodeRef>& chips) {
  for (auto& ref : chips) {
    eng::Node* n = ref.Get();
    if (!n) continue;
    // Killed tweens do not run their completion, so a stopped chip no longer reports its landing
    // to PlayerBetComplete.
    eng::Tweens::KillAll(n, false);
    // Clearing the flag freezes a curve flight where it is; Arrive is not reached, so the chip is
    // neither hidden nor destroyed.
    if (auto* p = n->GetComponent<ParticleChip>()) p->IsEffect = false;
  }
}

void UserBetController::DestroyChips(std::vector<eng::NodeRef>& chips) {
  for (auto& ref : chips) {
    if (eng::Node* n = ref.Get()) {
      eng::Tweens::KillAll(n, false);
      n->SetActive(false);
      n->Destroy();
    }
  }
  chips.clear();
}

void UserBetController::ShowStorage() {
  if (eng::Node* s = BetStorageTransform.Get()) s->SetActive(true);
}

void UserBetController::HideLabel() {
  if (eng::Node* label = BetShowGo.Get()) label->SetActive(false);
}

// ---------------------------------------------------------------- building the stake

void UserBetController::BetItemListAdd(ParticleChip* go, int64_t bet) {
  // The value is recorded even when there is no chip to draw, so the two lists need not have the
  // same length.
  if (go) BetItemList.emplace_back(go->GetNode());
  UserBetList.push_back(bet);
}

ParticleChip* UserBetController::PlayerBet(int64_t bet, float delay) { return PlayerBet(bet, nullptr, delay); }

ParticleChip* UserBetController::PlayerBet(int64_t bet, eng::SpritePtr bet_sprite, float delay) {
  ShowStorage();
  ParticleChip* chip = CreateChip(bet, std::move(bet_sprite), BalancePosition(), false);
  // The chip heads for the centre, not for a slot, because the rebuild spreads the row. This tween
  // has no completion: callers that want a rebuild must raise betCount and start a timer for it.
  eng::Tweens::Move(chip->GetNode(), RowCentre(), kFlyTime).SetDelay(delay).SetRealtime();
  BetItemListAdd(chip, bet);
  return chip;
}

// Each click adds one counted flight. After three quick clicks the first two landings lower
// betCount to 2 and 1 and do nothing more; the third brings it to 0 and rebuilds the row with the
// total it carries.
void UserBetController::PlayerBetClick(int64_t bet, int64_t total_amount, eng::SpritePtr bet_sprite) {
  ShowStorage();
  betCount += 1;
  BetComplete = false;
  ParticleChip* chip = CreateChip(bet, std::move(bet_sprite), BalancePosition(), false);
  eng::Tweens::Move(chip->GetNode(), RowCentre(), kFlyTime).SetRealtime().OnComplete([this, total_amount] {
    PlayerBetComplete(total_amount);
  });
  BetItemListAdd(chip, bet);
}

void UserBetController::PlayerBetMinChips(int64_t total_amount) {
  const auto& list = RoomBetList();
  auto ids = ExtensionHelper::ChipValueGetIds(list, total_amount);
  DestroyChips(BetItemList);
  BetComplete = false;
  // The destroyed chips' landings never come; only the flights started here count.
  betCount = 0;
  ShowStorage();
  for (int32_t id : Largest(ids)) {
    int64_t value = list[static_cast<size_t>(id)];
    betCount += 1;
    ParticleChip* chip = CreateChip(value, nullptr, BalancePosition(), true);
    eng::Tweens::Move(chip->GetNode(), RowCentre(), kFlyTime).SetRealtime().OnComplete([this, total_amount] {
      PlayerBetComplete(total_amount);
    });
    BetItemList.emplace_back(chip->GetNode());
  }
  // Holds the full breakdown, although only the largest chips fly. It is reported here at take-off
  // and again by the rebuild.
  UserBetList = BreakdownSmallestFirst(total_amount);
  ShowChips(UserBetList);
  if (ids.empty()) {
    // Nothing to fly (an amount below the smallest chip): rebuild at once.
    betCount = 1;
    PlayerBetComplete(total_amount);
  }
}

// Common end of the betting animations. Calls that leave flights outstanding only count down; the
// one that reaches 0 replaces the pile at the centre with a spread row of at most kShowMax chips,
// while UserBetList keeps the whole breakdown.
void UserBetController::PlayerBetComplete(int64_t total_amount) {
  betCount -= 1;
  if (betCount > 0) return;
  // A call made with the counter already at 0 leaves -1; resetting it keeps the next bet's count
  // correct.
  betCount = 0;
  DestroyChips(BetItemList);
  const auto& list = RoomBetList();
  auto ids = Largest(ExtensionHelper::ChipValueGetIds(list, total_amount));
  for (size_t i = 0; i < ids.size(); ++i) {
    ParticleChip* chip = CreateChip(list[static_cast<size_t>(ids[i])], nullptr, RowPosition(i, ids.size()), true);
    BetItemList.emplace_back(chip->GetNode());
  }
  UserBetList = BreakdownSmallestFirst(total_amount);
  ShowChips(UserBetList);
  ShowBetAmount(total_amount, true);
  // Set before the callback, so that queued requests run from OnRebuilt find the stack complete.
  // Such a request may start a new animation and clear the flag again, which is why nothing
  // follows the call.
  BetComplete = true;
  if (OnRebuilt) OnRebuilt();
}

void UserBetController::ShowChips(const std::vector<int64_t>& values) {
  if (OnChipsShown) OnChipsShown(values);
}

void UserBetController::RefreshChipSite() {
  // Nodes that no longer exist are left out first, so the remaining chips close up without gaps.
  std::vector<eng::Node*> chips;
  for (auto& ref : BetItemList)
    if (eng::Node* n = ref.Get()) chips.push_back(n);
  for (size_t i = 0; i < chips.size(); ++i) chips[i]->SetPosition(RowPosition(i, chips.size()));
}

void UserBetController::ShowBetAmount(int64_t amount, bool showbettext) {
  if (BetText) BetText->SetText(ExtensionHelper::NormalPlayerBetString(amount));
  eng::Node* label = BetShowGo.Get();
  // This only ever turns the label on; passing false updates the text and leaves its visibility
  // alone.
  if (showbettext && label && !label->ActiveSelf()) label->SetActive(true);
}

void UserBetController::Bet2XChips(int64_t total_amount) {
  // Shows the doubling with at most four chips, the largest, taken from the end of the list: 5,
  // 25, 25, 100, 100 sends 25, 25, 100, 100.
  size_t n = std::min<size_t>(UserBetList.size(), 4);
  // A copy is needed because PlayerBet appends to UserBetList while the loop runs.
  std::vector<int64_t> largest(UserBetList.end() - static_cast<std::ptrdiff_t>(n), UserBetList.end());
  for (int64_t value : largest) PlayerBet(value, 0);
  // The whole group counts as one flight, since a single timer stands for its landing.
  betCount += 1;
  // A rebuild follows: requests made meanwhile wait for it.
  BetComplete = false;
  eng::Timers::After(kFlyTime, [this, total_amount] { PlayerBetComplete(total_amount); }, true, GetNode());
}

void UserBetController::ReBet(const std::vector<int64_t>& userbet, int64_t total_amount) {
  // Only the largest chip flies, as the list runs smallest first. An empty list gives 0, which
  // skips the flight but still rebuilds the row from the total.
  int64_t last = userbet.empty() ? 0 : userbet.back();
  // Cleared before the wait, so requests made during the pause are already held back. With the
  // present timings the row is rebuilt 0.5 + 0.5 + 0.1 = 1.1 s after this call.
  BetComplete = false;
  eng::Timers::After(kReBetWait, [this, last, total_amount] { StartReBet(last, total_amount); }, true, GetNode());
}

void UserBetController::StartReBet(int64_t last_value, int64_t total_amount) {
  if (last_value > 0) PlayerBet(last_value, kReBetDelay);
  betCount += 1;
  BetComplete = false;
  // Includes the chip's own delay, so the rebuild comes when it lands and not 0.1 s earlier.
  eng::Timers::After(kFlyTime + kReBetDelay, [this, total_amount] { PlayerBetComplete(total_amount); }, true,
                     GetNode());
}

void UserBetController::BetSurrender(int64_t bet_amount, int64_t total_amount) {
  auto half = BreakdownSmallestFirst(bet_amount);
  ShowChips(half);
  UserBetList.insert(UserBetList.end(), half.begin(), half.end());
  ShowStorage();
  // The list is smallest first, so when there are too many chips the largest are the ones not
  // drawn. The rebuild corrects the picture from total_amount.
  size_t n = std::min(half.size(), kShowMax);
  for (size_t i = 0; i < n; ++i) {
    ParticleChip* chip = CreateChip(half[i], nullptr, BalancePosition(), false);
    eng::Tweens::Move(chip->GetNode(), RowCentre(), kFlyTime).SetRealtime();
    BetItemList.emplace_back(chip->GetNode());
  }
  betCount += 1;
  BetComplete = false;
  eng::Timers::After(kFlyTime, [this, total_amount] { PlayerBetComplete(total_amount); }, true, GetNode());
}

void UserBetController::ClearBet(float delay) {
  // With no chips drawn there is nothing to fly, but the label and any recorded values must still
  // go.
  if (BetItemList.empty()) {
    HideLabel();
    Clear();
    return;
  }
  if (eng::Node* label = BetShowGo.Get()) eng::Tweens::KillAll(label, false);
  // A chip may still be on its way in; its tween would otherwise go on pulling it to the row while
  // it flies home.
  StopChipMoves(BetItemList);
  eng::Vec3 middle = ClearBetMiddlePoint ? ClearBetMiddlePoint->Position() : RowCentre();
  eng::Vec3 home = BalancePosition();
  for (auto& ref : BetItemList) {
    eng::Node* n = ref.Get();
    if (!n) continue;
    // Chips in this list are made by CreateChip, which attaches the ParticleChip used here. A chip
    // added by other means must carry one too.
    n->GetComponent<ParticleChip>()->Fly(n->Position(), middle, home, delay, false, true, false);
  }
  HideLabel();
  // The flights now own the nodes and destroy them on arrival, so a new bet can fill the lists
  // while the old chips are still in the air.
  BetItemList.clear();
  UserBetList.clear();
}

void UserBetController::Clear() {
  DestroyChips(BetItemList);
  UserBetList.clear();
}

// ---------------------------------------------------------------- during play

void UserBetController::SplitPlayerBet(const std::vector<int64_t>& userbet, int64_t total_amount) {
  UserBetList.clear();
  std::vector<int64_t> values = userbet;  // may alias the main seat's list, which the rebuild rewrites
  // These flights also append their values to UserBetList; the rebuild then replaces the list with
  // the breakdown of total_amount.
  for (int64_t value : values) PlayerBet(value, 0);
  betCount += 1;
  BetComplete = false;
  eng::Timers::After(kFlyTime, [this, total_amount] { PlayerBetComplete(total_amount); }, true, GetNode());
}

// Flies a copy of each drawn chip to one point beside the row. The copies stay in their own list
// so they can be lost or returned apart from the stake. Neither betCount nor BetComplete changes,
// because no rebuild follows and the original chips stay as they are.
void UserBetController::DoubleBet(int64_t total_amount) {
  ShowStorage();
  eng::Vec3 target = RowCentre() + eng::Vec3{kDoubleShiftX, 0, 0};
  std::vector<eng::NodeRef> originals = BetItemList;
  // A rebuilt row lists its top chip first, so going backwards creates the copies from the bottom
  // up and keeps the same stacking.
  for (auto it = originals.rbegin(); it != originals.rend(); ++it) {
    eng::Node* original = it->Get();
    if (!original) continue;
    auto* image = original->GetComponent<eng::Image>();
    eng::Node* copy = CreateImage(original->Name(), Storage(), image ? image->GetSprite() : nullptr);
    copy->SetPosition(BalancePosition());
    copy->AddComponent<ParticleChip>();
    eng::Tweens::Move(copy, target, kFlyTime).SetRealtime();
    DoubleBetItemList.emplace_back(copy);
  }
  // The label changes when the copies land, not when they leave.
  eng::Timers::After(kFlyTime, [this, total_amount] { ShowBetAmount(total_amount, true); }, true, GetNode());
}

void UserBetController::MoveToLocalTarget(eng::Vec3 target_pos, std::function<void()> callback, float delay) {
  // With no chips the callback is not run, so callers must not depend on it for an empty stack.
  if (BetItemList.empty()) return;
  for (auto& ref : BetItemList)
    if (eng::Node* n = ref.Get()) eng::Tweens::LocalMove(n, target_pos, kFlyTime).SetDelay(delay).SetRealtime();
  if (callback) eng::Timers::After(kFlyTime + delay, std::move(callback), true, GetNode());
}

void UserBetController::ResetBetChipsSite() {
  if (BetItemList.empty()) return;
  eng::Node* storage = Storage();
  // LocalMove works in the space of the chips' parent, so the canvas position of the row centre is
  // first converted into the storage's space.
  eng::Vec2 local = storage->LocalToCanvas().Inverse().Apply(RowCentre().xy());
  MoveToLocalTarget({local.x, local.y, 0}, nullptr, TableTimings::DoubledChipsBackDelay);
}

void UserBetController::CleadDoubleItem() {
  eng::Vec3 middle = ClearBetMiddlePoint ? ClearBetMiddlePoint->Position() : RowCentre();
  eng::Vec3 home = BalancePosition();
  // The copies may still be sliding in from the double.
  StopChipMoves(DoubleBetItemList);
  for (auto& ref : DoubleBetItemList) {
    eng::Node* n = ref.Get();
    if (!n) continue;
    n->GetComponent<ParticleChip>()->Fly(n->Position(), middle, home, 0, false, true, false);
  }
  DoubleBetItemList.clear();
}

// ---------------------------------------------------------------- settlement

void UserBetController::SendToDealer(std::vector<eng::NodeRef>& chips) {
  TableLink& table = TableLink::Get();
  eng::Node* dealer = table.DealChipPosTransform.Get();
  // Without a dealer target the chips loop back to the row centre and are destroyed there.
  eng::Vec3 target = dealer ? dealer->Position() : RowCentre();
  MoveToWorldTarget(chips, target, 0, nullptr);
}

void UserBetController::LostBet() {
  HideLabel();
  UserBetController* win_stack = TableLink::Get().UserWinBetAction;
  for (auto& ref : BetItemList) {
    eng::Node* n = ref.Get();
    // Moved to the win stack's container before the flight, so that winnings are drawn over the
    // lost chips. The flight uses canvas positions, so the change of parent does not alter its
    // path. The win stack's own chips are already there.
    if (n && win_stack && win_stack != this) n->SetParent(win_stack->Storage(), true);
  }
  SendToDealer(BetItemList);
}

void UserBetController::LostDoubleBet() {
  if (DoubleBetItemList.empty()) return;
  UserBetController* win_stack = TableLink::Get().UserWinBetAction;
  for (auto& ref : DoubleBetItemList) {
    eng::Node* n = ref.Get();
    if (n && win_stack && win_stack != this) n->SetParent(win_stack->Storage(), true);
  }
  SendToDealer(DoubleBetItemList);
}

// Insurance has no chips on this stack to send away, so chips for the amount are created in a row
// at the balance display and fly to the dealer from there. The stake's own lists and label are not
// touched.
void UserBetController::LostInsurance(int64_t amount) {
  const auto& list = RoomBetList();
  auto ids = Smallest(ExtensionHelper::ChipValueGetIds(list, amount));
  OldBetItemList.clear();
  UserBetController* win_stack = TableLink::Get().UserWinBetAction;
  eng::Node* parent = win_stack ? win_stack->Storage() : Storage();
  eng::Vec3 first = BalancePosition();
  for (size_t i = 0; i < ids.size(); ++i) {
    int64_t value = list[static_cast<size_t>(ids[i])];
    eng::Node* n = CreateImage("Bet" + std::to_string(value), parent, ChipSprite(value));
    n->AddComponent<ParticleChip>();
    // The same centring as RowPosition, but around the balance display.
    float offset = (static_cast<float>(ids.size()) - 1) / 2 - static_cast<float>(i);
    n->SetPosition(first + DeltaPos * offset);
    OldBetItemList.emplace_back(n);
  }
  SendToDealer(OldBetItemList);
}

// Splits the row in two: chips for the lost part are laid over the old row, the old row is
// removed, and the kept part is built behind them. The lost chips leave last, so they lift off a
// row that is already in its final state.
void UserBetController::Surrender(int64_t leftamount, int64_t lostamount) {
  ShowBetAmount(leftamount, false);
  const auto& list = RoomBetList();
  auto lost = Smallest(ExtensionHelper::ChipValueGetIds(list, lostamount));
  OldBetItemList.clear();
  for (size_t i = 0; i < lost.size(); ++i) {
    ParticleChip* chip = CreateChip(list[static_cast<size_t>(lost[i])], nullptr, RowPosition(i, lost.size()), false);
    OldBetItemList.emplace_back(chip->GetNode());
  }
  DestroyChips(BetItemList);
  auto kept = Smallest(ExtensionHelper::ChipValueGetIds(list, leftamount));
  for (size_t i = 0; i < kept.size(); ++i) {
    ParticleChip* chip = CreateChip(list[static_cast<size_t>(kept[i])], nullptr, RowPosition(i, kept.size()), true);
    BetItemList.emplace_back(chip->GetNode());
  }
  UserBetList = BreakdownSmallestFirst(leftamount);
  ShowChips(UserBetList);
  SendToDealer(OldBetItemList);
}

void UserBetController::MoveToWorldTarget(std::vector<eng::NodeRef>& item_list, eng::Vec3 target_pos, float delay,
                                          std::function<void()> callback) {
  if (item_list.empty()) {
    if (callback) callback();
    return;
  }
  // The target and the middle are canvas positions, which is why the flights below pass false for
  // local_move.
  eng::Vec3 middle = LostBetMiddlePoint ? LostBetMiddlePoint->Position() : RowCentre();
  StopChipMoves(item_list);
  for (auto& ref : item_list) {
    eng::Node* n = ref.Get();
    if (!n) continue;
    auto* chip = n->GetComponent<ParticleChip>();
    if (!chip) chip = n->AddComponent<ParticleChip>();
    chip->Fly(n->Position(), middle, target_pos, delay, false, true, false);
  }
  // Empties the caller's own list, as it is passed by reference; the nodes live on until their
  // flights end.
  item_list.clear();
}

void UserBetController::DealBet(int64_t bet) { DealBet(bet, nullptr); }

void UserBetController::DealBet(int64_t bet, eng::SpritePtr bet_sprite) {
  ShowStorage();
  // Without a tray the winnings appear directly on the row.
  eng::Node* tray = TableLink::Get().DealChipStartPosTransform.Get();
  ParticleChip* chip = CreateChip(bet, std::move(bet_sprite), tray ? tray->Position() : RowCentre(), false);
  // Only the drawn list grows. Winnings are not part of the stake, so UserBetList is left alone
  // and nothing is reported.
  BetItemList.emplace_back(chip->GetNode());
}

// Spreads the chips placed by DealBet into a row. The flights move in the storage's local space,
// so the middle and end points are converted from canvas space, while each start is already local.
void UserBetController::WinBetMoveComplete1() {
  eng::Affine to_local = Storage()->LocalToCanvas().Inverse();
  eng::Vec3 middle_canvas = LostBetMiddlePoint ? LostBetMiddlePoint->Position() : RowCentre();
  eng::Vec2 middle = to_local.Apply(middle_canvas.xy());
  size_t count = BetItemList.size();
  // The index is unsigned, so it is tested before it is lowered: a count of 3 visits 2, 1, 0 and
  // stops without wrapping.
  for (size_t k = count; k-- > 0;) {
    eng::Node* n = BetItemList[k].Get();
    if (!n) continue;
    // Each chip is raised above those handled before it, so chip 0, the rightmost, ends on top.
    n->SetAsLastSibling();
    eng::Vec2 end = to_local.Apply(RowPosition(k, count).xy());
    // The closing false and true keep the chip alive and visible on arrival, ready for
    // WinToMoveTarget2.
    n->GetComponent<ParticleChip>()->Fly(n->LocalPosition(), {middle.x, middle.y, 0}, {end.x, end.y, 0}, 0, true,
                                         false, true);
  }
}

void UserBetController::WinToMoveTarget2(eng::Vec3 target_pos, float delay) {
  if (BetItemList.empty()) return;
  for (auto& ref : BetItemList)
    if (eng::Node* n = ref.Get()) eng::Tweens::Move(n, target_pos, kFlyTime).SetDelay(delay).SetRealtime();
  // The label goes at take-off and the rest follows at landing: with a delay of 0.5 s that is 0.5
  // s and 1.0 s after the call.
  eng::Timers::After(delay, [this] { HideLabel(); }, true, GetNode());
  eng::Timers::After(
      delay + kFlyTime,
      [this] {
        // These tweens do not destroy their chips, so they are removed here. This comes before
        // OnWinLanded, so its handler finds the stack empty and can start a new bet on it.
        Clear();
        if (auto* display = UserChipsController::Instance()) display->ShowEffect();
        if (OnWinLanded) OnWinLanded();
      },
      true, GetNode());
}
