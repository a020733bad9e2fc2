/*
 * Rebuilds the card order that a seed deals and prints it as one JSON line, with the SHA-256 of
 * the seed's text as the commitment. The seed text is parsed first, so a malformed one ends with
 * exit code 2 and nothing on stdout.
 */
#include "app/ShoeCommand.h"

#include <cstdio>
#include <vector>

#include "platform/Crypto.h"
#include "rules/ShoeOrder.h"

std::string ShoeJson(const rules::ShoeSeed& seed, int32_t decks) {
  std::vector<rules::Card> cards;
  rules::ShoeOrder(seed, decks, cards);
  // The hash covers this text form, so the printed seed can be hashed as it stands.
  const std::string text = seed.ToText();
  // Every value is hex or a card code, so nothing needs escaping.
  std::string json = "{\"seed\": \"" + text + "\", \"commitment\": \"" + eng::Crypto::Sha256Hex(text) +
                     "\", \"cards\": [";
  for (size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) json += ", ";
    json += '"' + rules::CardCode(cards[i]) + '"';
  }
  json += "]}";
  return json;
}

int RunShoeCommand(const std::string& seed_text, int32_t decks) {
  const auto seed = rules::ShoeSeed::FromText(seed_text);
  if (!seed) {
    std::fprintf(stderr, "blackjack: --shoe needs a seed of 64 hex digits\n");
    return 2;
  }
  std::printf("%s\n", ShoeJson(*seed, decks).c_str());
  return 0;
}
