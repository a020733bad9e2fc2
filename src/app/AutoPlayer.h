#pragma once
// Automated play through the real table: it presses the buttons a player would
// (found by name, only while visible, enabled and uncovered) with the basic
// strategy of the dealer rule in force, and counts what happened.
#include <cstdint>
#include <functional>
#include <string>

#include "app/Options.h"

class GameWorld;
class NewGamePage;

struct AutoplayStats {
  int64_t rounds = 0;
  int64_t hands = 0;
  int64_t bet_total = 0;
  int64_t net_chips = 0;
  double sum_ret = 0, sum_ret2 = 0;  // per-round net / initial bet
  int64_t wins = 0, losses = 0, pushes = 0;
  int64_t player_blackjacks = 0, dealer_blackjacks = 0, dealer_busts = 0;
  int64_t doubles = 0, splits = 0, surrenders = 0, insurances = 0;
  int64_t frames = 0;
  double game_seconds = 0;
  double wall_seconds = 0;
  std::string ToJson() const;
};

class AutoPlayer {
 public:
  struct RoundInfo {
    int64_t net = 0;       // change of balance + pending chips over the round
    int64_t initial_bet = 0;
  };
  AutoPlayer(GameWorld& world, const Options& options);
  // Plays until `rounds` rounds in all were settled (or the table stops answering);
  // it enters the table from the lobby first when it is not there.
  // False with `error` set when the table could not be reached or got stuck.
  bool Play(int64_t rounds, std::string* error);
  const AutoplayStats& Stats() const { return stats_; }
  // Called after every settled round, when its chips have been booked.
  std::function<void(const RoundInfo&)> OnRound;
  // The table's coach is switched off at each visit unless this is set: a
  // program's plays are not the player's practice, and pricing each of its
  // decisions with the exact odds is most of a round's cost.
  bool KeepCoach = false;
  // Validates the options against the configuration; false with a message.
  static bool Validate(const Options& options, std::string* error);
  // Applies the rules, the balance and the room of the options to the records
  // (after the start-up sequence, before the lobby is left).
  static void Prepare(const Options& options);

 private:
  bool EnterTable(std::string* error);
  void Act();
  bool PlaceBet();
  void DecidePlay();
  void RecordResult();
  int64_t BankView() const;

  GameWorld& world_;
  Options options_;
  AutoplayStats stats_;
  int64_t bet_ = 0;
  int64_t round_start_bank_ = 0;
  bool round_open_ = false;     // dealt, not yet recorded
  bool result_recorded_ = false;
  bool pending_round_close_ = false;
  int64_t pending_initial_bet_ = 0;
  double idle_since_ = 0;  // game seconds at the last progress
  const NewGamePage* coach_checked_ = nullptr;
  uint64_t no_advert_in_ = 0;  // the tree version of the last search that found no advert  // the table visit the coach was switched off for
};

// `blackjack --headless --autoplay N ...`: returns the exit code.
int RunAutoplay(const Options& options, const std::string& assets);
