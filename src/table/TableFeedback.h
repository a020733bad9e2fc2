#pragma once
// What the table says about the round while it plays: the line that names
// each result's cause and amount, the tag of the hand in play after a split
// (the other hand's stake label dimmed), the insurance stake beside the bet
// and its outcome, and the dealer's up-card total before the reveal. Reads
// the page's round every frame and never changes it. Built from the
// TableFeedback layout under the table page's node.
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Node.h"

class NewGamePage;
class Player;
namespace eng {
class Text;
}

class TableFeedback : public eng::Component {
 public:
  static constexpr const char* LayoutName = "TableFeedback";
  static constexpr float InsuranceFlight = 0.5f;  // seconds, a lost insurance's chip to the dealer

  static TableFeedback* Attach(eng::Node* table);
  static TableFeedback* Instance();

  // What is on show (tests read them); empty when hidden.
  std::string ResultShown() const;
  std::string HandTagShown() const;
  std::string InsuranceShown() const;
  std::string UpBadgeShown() const;
  // The seat whose hand the tag marks; null when none.
  const Player* TaggedSeat() const { return tagged_; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  void UpdateResult(NewGamePage* page);
  void KeepBannersOffSplitHands(NewGamePage* page);
  void KeepSignsClear(NewGamePage* page);
  void UpdateHandTag(NewGamePage* page);
  void UpdateInsurance(NewGamePage* page);
  void PlaceInsurance(NewGamePage* page);
  void UpdateUpBadge(NewGamePage* page);
  void Dim(const Player* seat, bool dim);
  static std::string Shown(const eng::NodeRef& box, eng::Text* text);

  eng::NodeRef result_;
  eng::Text* result_text_ = nullptr;
  uint32_t result_for_ = 0;      // the round revision the line was worked out for...
  std::string result_language_;  // ...in this language; empty: none since the last round
  eng::NodeRef tag_;
  eng::Text* tag_text_ = nullptr;
  eng::NodeRef badge_;
  eng::Text* badge_text_ = nullptr;
  int32_t badge_up_ = 0;  // the up card the badge's text says
  eng::NodeRef insurance_;
  eng::NodeRef insurance_chip_;
  eng::Text* insurance_text_ = nullptr;
  const Player* tagged_ = nullptr;
  const Player* dimmed_ = nullptr;
  float insurance_age_ = 0;         // seconds since the insurance went on the table
  bool insurance_settled_ = false;
  int insurance_place_ = 0;         // which of its places the insurance stands at; -1: none was clear
  bool banners_moved_ = false;      // a split round's banners stand apart (landscape)
  eng::NodeRef signs_[4];           // the rule pill's frame and sign, the room's name and bet range
  bool signs_hidden_[4] = {};       // a banner on show covers that sign
  // A node's rect on the canvas, worked out again only once it may have changed.
  class CanvasRect {
   public:
    eng::Rect Of(const eng::Node* n);

   private:
    const eng::Node* node_ = nullptr;
    uint64_t stamp_ = 0;
    eng::Rect rect_;
  };
  CanvasRect banner_rects_[4];  // the result banner, the two win images, the result line
  CanvasRect sign_rects_[4];
  static constexpr size_t BannerCount = 3;  // the result banner, the win effect, the result line
  eng::Vec3 banner_homes_[BannerCount]{};  // their layout places meanwhile
};
