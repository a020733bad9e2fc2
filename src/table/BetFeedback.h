#pragma once
// What the bet says between rounds: "Rebet 100" beside the stake while the
// repeated bet's chips fly from the balance, why no bet was placed again when
// the balance falls short of the last one, a shake and "Not enough chips" on
// a chip the balance does not cover, and Undo (and the key U), which takes
// back the last chip, 2x or Clear. The chips are dimmed and take no press
// while a round is dealt and played. Built from the BetFeedback layout under
// the table page's node.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Tween.h"

namespace eng {
class Button;
class Image;
class Text;
}
class NewGamePage;

class BetFeedback : public eng::Component {
 public:
  static constexpr const char* LayoutName = "BetFeedback";
  static constexpr float RebetSeconds = 2.5f;      // "Rebet 100" stays this long
  static constexpr float ChipNoteSeconds = 1.5f;   // "Not enough chips" stays this long
  static constexpr float ShakeSeconds = 0.4f;

  static BetFeedback* Attach(eng::Node* table);
  static BetFeedback* Instance();

  std::string RebetShown() const;
  std::string ShortShown() const;
  std::string ChipNoteShown() const;
  bool CanUndo() const { return !history_.empty(); }
  // Takes back the last chip, 2x or Clear of this bet phase.
  void Undo();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  struct Step {
    int64_t Amount = 0;
    std::vector<int64_t> Chips;
  };
  void WrapChipButtons(NewGamePage* page);
  void RefreshChips(NewGamePage* page, bool in_round);
  std::vector<eng::Button*> face_of_;  // the chip buttons faces_ was looked up for
  std::vector<eng::Image*> faces_;
  struct DimKey {
    bool InRound = false;
    int64_t Free = 0;
    const int64_t* List = nullptr;
    size_t Count = 0;
    bool operator==(const DimKey&) const = default;
  };
  std::optional<DimKey> dimmed_for_;  // what the faces' colour was last set for
  struct PressKey {
    bool InRound = false;
    size_t Count = 0;
    uint64_t Changes = 0;  // Button::InteractableChanges() after the chips were set
    bool operator==(const PressKey&) const = default;
  };
  std::optional<PressKey> pressable_for_;  // what the chips' Interactable was last set for
  void FollowStake(NewGamePage* page, bool bet_phase);
  void RoundEnded(NewGamePage* page);
  void Refused(int32_t index);
  void Place(const eng::NodeRef& n, eng::Vec3 at);
  eng::Vec3 RebetPlace(NewGamePage* page, eng::Vec3 stake);

  eng::Button* undo_ = nullptr;
  eng::NodeRef undo_node_;
  eng::NodeRef rebet_;
  eng::Text* rebet_text_ = nullptr;
  eng::NodeRef short_;
  eng::Text* short_text_ = nullptr;
  eng::NodeRef chip_note_;
  eng::Text* chip_note_text_ = nullptr;
  std::vector<Step> history_;  // the stakes before each bet change, last on top
  Step seen_{};                // the stake as last seen
  bool was_over_ = false;      // the last frame showed a settled round
  float rebet_left_ = 0;       // seconds
  eng::Vec3 rebet_at_{};       // where this note stands...
  bool rebet_placed_ = false;  // ...once worked out
  float chip_note_left_ = 0;   // seconds
  eng::TweenHandle shake_;     // the refused chip's shake
};
