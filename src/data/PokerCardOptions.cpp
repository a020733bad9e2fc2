/*
 * Turns a card into nine fields joined by underscores and back. The parts are read by position, so
 * both methods must keep the same field order.
 */
#include "data/PokerCardOptions.h"

#include <stdexcept>

#include "data/TextParse.h"
#include "platform/Format.h"

std::string PokerCardOptions::ToString() const {
  return eng::Format("{0}_{1}_{2}_{3}_{4}_{5}_{6}_{7}_{8}", Id, static_cast<int32_t>(CardSuit), CardNumber,
                     CardColumn, Isback, CardPosition.x, CardPosition.y, CardPosition.z, IsTemp);
}

// "7_0_12_3_true_1.5_0_0_false" gives Id 7, CardNumber 12, CardColumn 3, Isback true, position
// (1.5, 0, 0) and IsTemp false.
PokerCardOptions PokerCardOptions::StringToPokerCard(std::string_view card_string) {
  std::vector<std::string_view> parts = TextParse::Split(card_string, '_');
  if (parts.size() < 9) {
    throw std::invalid_argument("card text '" + std::string(card_string) + "' has fewer than nine parts");
  }
  PokerCardOptions card;
  card.Id = TextParse::ParseInt32(parts[0]);
  if (auto by_name = SuitFromName(parts[1])) {
    card.CardSuit = *by_name;
  } else {
    // Reached only when the part is no suit name. The range test has to come before the cast,
    // which would accept any number.
    int32_t number = TextParse::ParseInt32(parts[1]);
    if (number < 0 || number >= SuitCount) {
      throw std::invalid_argument("'" + std::string(parts[1]) + "' is not a suit");
    }
    card.CardSuit = static_cast<Suit>(number);
  }
  card.CardNumber = TextParse::ParseInt32(parts[2]);
  card.CardColumn = TextParse::ParseInt32(parts[3]);
  card.Isback = TextParse::ParseBool(parts[4]);
  card.CardPosition = eng::Vec3(TextParse::ParseFloat(parts[5]), TextParse::ParseFloat(parts[6]),
                                TextParse::ParseFloat(parts[7]));
  card.IsTemp = TextParse::ParseBool(parts[8]);
  return card;
}
