#pragma once
// The coach at the table: the Hint button and the keys `?` and `/` mark the
// best play for the hand in play on its button, with a one-line reason from
// the exact odds of the cards the player has not seen. Built from the
// CoachHint layout under the table page's node.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "data/CoachHistory.h"
#include "data/CoachSession.h"
#include "data/CoachSettings.h"
#include "platform/Node.h"
#include "rules/CoachAdvisor.h"
#include "rules/MistakeLedger.h"
#include "rules/Round.h"

class NewGamePage;


class HintController : public eng::Component {
 public:
  static constexpr const char* LayoutName = "CoachHint";
  static constexpr const char* ModeKey = CoachSettings::ModeKey;
  static constexpr const char* NotesKey = CoachSettings::NotesKey;
  static constexpr double NoteSeconds = 4.0;  // real time a practice note stays up
  static constexpr float MarkerAbove = 62;    // canvas units from the best play's button centre to its marker

  static HintController* Attach(eng::Node* table);
  // The table's, or null.
  static HintController* Instance();
  static HintMode Mode() { return CoachSettings::Mode(); }
  static void SetMode(HintMode mode) { CoachSettings::SetMode(mode); }
  static bool PracticeNotes() { return CoachSettings::PracticeNotes(); }
  static void SetPracticeNotes(bool on) { CoachSettings::SetPracticeNotes(on); }
  // The room's ledger over every session, kept under "CoachRoom<N>.*" keys.
  static rules::LedgerTotals RoomTotals(int32_t room);

  // This play session's ledger: every decision since the table opened.
  const rules::MistakeLedger& SessionLedger() const { return session_.Ledger; }
  // This play session: the ledger and the rounds, each kept in the history too.
  const CoachSession& Session() const { return session_; }
  // The review of this session over the table (the game menu's "Review").
  void OpenReview();
  // Leaving after ReviewAfterRounds rounds or more shows the review first,
  // with "Leave table" calling `leave`; false when leaving goes straight on.
  bool OfferReviewOnLeave(std::function<void()> leave);
  static constexpr size_t ReviewAfterRounds = 10;
  const std::string& NoteShown() const { return note_; }

  // The advice for the spot on the table now; not Open when no decision is.
  rules::CoachAdvice CurrentAdvice() const;
  // Shows the advice for the spot on the table (the Hint button's press).
  void ShowHint();
  bool HintShown() const { return shown_; }
  const std::string& ReasonShown() const { return reason_; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  // The session as the review shows it, with the stake lying on the table.
  CoachSession Reviewed() const;
  // What identifies a decision: the cards of both hands and the active seat.
  std::string SpotKey() const;
  void Hide();
  eng::Node* ButtonOf(rules::PlayAction action) const;
  // The play made since the advice was worked out, read from the round, so a
  // press, a key and a swipe all count; false while none is made.
  bool PlayMade(rules::PlayAction* played) const;
  void Book(rules::PlayAction played);
  // The room's totals and the practice note of a decision just booked.
  void Booked(const rules::LedgerEntry& entry);
  // Insurance is a decision too: booked once the question is answered.
  void WatchInsurance();
  // A round dealt since the last kept: its stake and the balance it was dealt with.
  void BeginRound();
  // A round settled: into the session and the history.
  void KeepRound();
  void ShowNote(const std::string& text);
  void SetBoxText(const std::string& text);

  eng::NodeRef button_, marker_, reason_box_;
  bool shown_ = false;
  std::string shown_for_;  // the spot the shown hint belongs to
  std::string reason_;
  rules::CoachAdvice advice_;  // for advice_for_
  std::string advice_for_;     // the spot and the open buttons advice_ was worked out for
  // The active hand as it was when advice_ was worked out.
  struct Before {
    rules::Seat Where = rules::Seat::Main;
    int32_t Cards = 0;
    bool Split = false;
    bool Doubled = false;
    int64_t Stake = 0;
    std::vector<int> Hand;
  };
  Before before_;
  struct InsuranceAsked {
    bool Open = false;
    rules::ShoeCounts Unseen;
    int64_t Stake = 0;
    std::vector<int> Hand;
  };
  InsuranceAsked insurance_;
  CoachSession session_;
  std::unique_ptr<CoachHistory> history_;
  bool tracking_ = false;           // a round dealt and not yet kept
  uint32_t kept_revision_ = 0;      // the round's revision when the last round was kept
  bool kept_any_ = false;
  int64_t round_bet_ = 0;
  int64_t round_before_ = 0;        // the balance the round was dealt with
  std::string note_;
  double note_until_ = 0;  // real seconds since start
};
