/*
 * Follows the shoe on the table and records what it deals. Sync notices a new shoe by comparing
 * the stream's count with the one it saw last, reveals the old shoe and publishes the new
 * commitment. RoundSettled and RoundKept then file each round under that commitment and advance
 * dealt_, so Sync has to run after a shuffle and before the new shoe's cards or rounds are
 * reported. Without a preference store nothing is kept, but commitments, seeds and listener calls
 * go on as usual.
 */
#include "data/TableShoes.h"

#include <array>
#include <memory>
#include <random>

#include "data/ShoeHistory.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Singletons.h"
#include "rules/RoundRecord.h"
#include "rules/ShoeOrder.h"

namespace {
std::unique_ptr<TableShoes> g_instance;

std::string Now() { return eng::DateTime::UtcNow().ToIsoRoundTrip(); }

}  // namespace

TableShoes* TableShoes::Instance() { return g_instance.get(); }

TableShoes* TableShoes::Create(std::optional<uint64_t> run_seed) {
  // A static local, so the registration happens once however often the instance is created again.
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("TableShoes", &TableShoes::Destroy, [] { return g_instance != nullptr; });
  g_instance = std::make_unique<TableShoes>(run_seed);
  return g_instance.get();
}

void TableShoes::Destroy() { g_instance.reset(); }

rules::ShoeSeed TableShoes::SecureSeed() {
  std::array<uint8_t, 32> bytes{};
  if (!eng::Crypto::SecureBytes(bytes)) {
    // Not expected on any system we run on; the shoe still gets an
    // unpredictable seed, and the log says which source it came from.
    eng::Log::Mine(eng::LogLevel::Error, "the secure random source failed; this shoe's seed comes from random_device");
    std::random_device device;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(device());
  }
  return rules::ShoeSeed::FromBytes(bytes);
}

std::string TableShoes::CommitmentOf(const rules::ShoeSeed& seed) { return eng::Crypto::Sha256Hex(seed.ToText()); }

TableShoes::TableShoes(std::optional<uint64_t> run_seed)
    : stream_(run_seed ? rules::ShoeStream(*run_seed) : rules::ShoeStream([] { return SecureSeed(); })) {}

TableShoes::~TableShoes() = default;

void TableShoes::Sync(int32_t decks) {
  if (stream_.Shoes() == synced_shoes_) return;
  synced_shoes_ = stream_.Shoes();
  // Has to come before the lines below, because it reads the old shoe's seed, commitment and deck
  // count from the members they overwrite.
  Reveal();
  shown_ = stream_.Current();
  showing_ = true;
  commitment_ = CommitmentOf(shown_);
  decks_ = decks;
  dealt_ = 0;
  // Cards reported through CardDealt before this point are dropped, as positions start again at 0.
  round_cards_.clear();
  if (ShoeHistory* history = History()) history->BeginShoe(commitment_, decks, Now());
  eng::Log::Mine(eng::LogLevel::Info, "shoe {0}: {1} decks, commitment {2}", stream_.ShoeIndex(), decks, commitment_);
  // On a change of shoe the listener runs twice: first from Reveal, with an empty commitment, then
  // here with the new one.
  if (listener_) listener_();
}

void TableShoes::RoundSettled(const rules::Round& round, int32_t room) {
  if (!showing_) return;
  ShoeRound record;
  record.Cards = rules::DealtOrder(round);
  record.FirstCard = dealt_;
  // After rounds of 5 and 7 cards the next one starts at position 12. The count advances whether
  // or not the history stores the round.
  dealt_ += static_cast<int32_t>(record.Cards.size());
  record.Room = room;
  record.Surrender = round.Rules().Surrender;
  record.Insurance = round.Rules().Insurance;
  record.Round = rules::KeepRound(round, commitment_);
  record.PlayedAt = Now();
  if (ShoeHistory* history = History()) history->AddRound(record);
}

void TableShoes::RoundKept(rules::KeptRound round, int32_t room, bool surrender, bool insurance) {
  // Taken before the showing_ test, so that cards of a round that is not recorded do not run into
  // the next one.
  std::vector<rules::Card> cards = std::move(round_cards_);
  round_cards_.clear();
  if (!showing_) return;
  ShoeRound record;
  record.Cards = std::move(cards);
  record.FirstCard = dealt_;
  dealt_ += static_cast<int32_t>(record.Cards.size());
  record.Room = room;
  record.Surrender = surrender;
  record.Insurance = insurance;
  // Replaces any commitment the caller has set.
  round.Commitment = commitment_;
  record.Round = std::move(round);
  record.PlayedAt = Now();
  if (ShoeHistory* history = History()) history->AddRound(record);
}

// Closing twice reveals once. Rounds are not recorded again until a Sync finds a new shuffle.
void TableShoes::TableClosed() { Reveal(); }

ShoeHistory* TableShoes::History() {
  // Made once: creating it checks the tables, which is not for every round.
  eng::PrefStore* prefs = eng::Services::Prefs();
  if (!prefs) return nullptr;
  if (!history_ || history_store_ != prefs) {
    history_ = std::make_unique<ShoeHistory>(*prefs);
    history_store_ = prefs;
  }
  return history_.get();
}

void TableShoes::Reveal() {
  if (!showing_) return;
  // Cleared before the listener is called, so a call back into this method does nothing.
  showing_ = false;
  last_seed_ = shown_.ToText();
  last_commitment_ = commitment_;
  last_decks_ = decks_;
  commitment_.clear();
  if (ShoeHistory* history = History()) history->Reveal(last_commitment_, last_seed_, Now());
  eng::Log::Mine(eng::LogLevel::Info, "shoe revealed: seed {0}, commitment {1}", last_seed_, last_commitment_);
  if (listener_) listener_();
}
