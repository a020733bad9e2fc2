// The line under the result names the cause and the amount of every way a
// round can end, in English and German, from the round the table played.
#include "TableWorld.h"
#include "core/LanguageService.h"
#include "table/ResultText.h"
#include "table/TableRects.h"
#include "table/TableFeedback.h"

namespace {
// One scripted round: the cards, the buttons in the order they are pressed, the two table options
// it needs, and the exact line wanted in each language.
struct Case {
  const char* Name;
  // Draw order, first card out first. In "doubled", {5, 10, 6, 7, 10} gives the player 5 and 6,
  // the dealer 10 and 7, and the last 10 is the double's card: 21 against 17.
  std::vector<Card> Cards;
  std::vector<const char*> Presses;
  // Switches the offer on for the table. The answer is a press of its own, so an insured case
  // starts its presses with BtnYes.
  bool Insurance;
  bool Surrender;
  const char* English;
  const char* German;
};

// Bet 100 on a balance of 1000; the deal is player, dealer, player, dealer (hole).
const Case Cases[] = {
    {"dealer busts", Ranks({10, 10, 10, 6, 10}), {"BtnStand"}, false, false, "Dealer busts - you win 100",
     "Dealer überkauft - du gewinnst 100"},
    {"higher total", Ranks({10, 10, 10, 8}), {"BtnStand"}, false, false, "20 beats 18 - you win 100",
     "20 schlägt 18 - du gewinnst 100"},
    {"doubled", Ranks({5, 10, 6, 7, 10}), {"BtnDouble"}, false, false, "21 beats 17 - you win 200",
     "21 schlägt 17 - du gewinnst 200"},
    {"blackjack", Ranks({1, 9, 13, 8}), {}, false, false, "Blackjack pays 150", "Blackjack zahlt 150"},
    {"push", Ranks({10, 10, 8, 8}), {"BtnStand"}, false, false, "Push - 100 back", "Unentschieden - 100 zurück"},
    {"bust", Ranks({10, 10, 6, 7, 10}), {"BtnHit"}, false, false, "Bust - you lose 100",
     "Überkauft - du verlierst 100"},
    {"dealer blackjack", Ranks({10, 13, 9, 1}), {}, false, false, "Dealer Blackjack - you lose 100",
     "Dealer hat Blackjack - du verlierst 100"},
    {"dealer higher", Ranks({10, 10, 7, 9}), {"BtnStand"}, false, false, "Dealer's 19 beats 17 - you lose 100",
     "Dealers 19 schlägt 17 - du verlierst 100"},
    {"surrender", Ranks({10, 10, 6, 7}), {"BtnSurrender"}, false, true, "Surrendered - 50 back, 50 lost",
     "Aufgegeben - 50 zurück, 50 verloren"},
    {"split: push and lost", Ranks({8, 10, 8, 8, 10, 3}), {"BtnSplit", "BtnStand", "BtnStand"}, false, false,
     "Hand 1: push, Hand 2: lost 100", "Hand 1: unentschieden, Hand 2: 100 verloren"},
    {"split: won and bust", Ranks({8, 10, 8, 7, 10, 6, 10}), {"BtnSplit", "BtnStand", "BtnHit"}, false, false,
     "Hand 1: won 100, Hand 2: bust, lost 100", "Hand 1: 100 gewonnen, Hand 2: überkauft, 100 verloren"},
    {"insured against a blackjack", Ranks({10, 1, 9, 13}), {"BtnYes"}, true, false,
     "Dealer Blackjack - you lose 100. Insurance pays 50",
     "Dealer hat Blackjack - du verlierst 100. Versicherung zahlt 50"},
    {"insured, no blackjack", Ranks({10, 1, 9, 8}), {"BtnYes", "BtnStand"}, true, false,
     "Push - 100 back. Insurance lost 50", "Unentschieden - 100 zurück. Versicherung verloren: 50"},
    // The insurance's outcome is said beside the stake only.
    {"insured, then split", Ranks({8, 1, 8, 9, 10, 3}), {"BtnYes", "BtnSplit", "BtnStand", "BtnStand"}, true, false,
     "Hand 1: lost 100, Hand 2: lost 100", "Hand 1: 100 verloren, Hand 2: 100 verloren"},
};
}  // namespace

// Plays the 14 cases once per language, each at a newly opened table, then deals a second round
// there to see the line go. The messages carry the case and the language, since a wrong text alone
// would not tell which pass it came from.
TEST_F(TableWorld, EveryResultNamesItsCauseAndAmount) {
  for (const char* language : {"English", "German"}) {
    for (const Case& c : Cases) {
      TableOptions o;
      o.Insurance = c.Insurance;
      o.Surrender = c.Surrender;
      Open(o);
      LanguageService::Instance()->SetLanguage(LanguageInfo(language));
      Stack(c.Cards);
      Deal();
      for (const char* press : c.Presses) Press(press);
      RunToResult();
      Game().Frames(2);
      ASSERT_NE(TableFeedback::Instance(), nullptr);
      // Wrapping the name in std::string compares its letters; == on two const char* would compare
      // addresses.
      const std::string want = std::string(language) == "German" ? c.German : c.English;
      EXPECT_EQ(TableFeedback::Instance()->ResultShown(), want) << c.Name << ", " << language;
      // The note is checked apart from the result line because the line may leave it out:
      // "insured, then split" wants just the two lost hands in ResultShown, yet InsuranceShown
      // must still name the insurance.
      if (c.Insurance) {
        const std::string note = TableFeedback::Instance()->InsuranceShown();
        EXPECT_NE(note.find(std::string(language) == "German" ? "Versicherung" : "Insurance"), std::string::npos)
            << c.Name << ", " << language << ": " << note;
      }
      // The line goes with the round.
      ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnDeal"); }, 5)) << c.Name;
      // 20 against 18 with no blackjack on either side, so the new round is still open after the
      // deal. A blackjack would settle at once and could bring up a line of its own.
      Stack(Ranks({10, 10, 10, 8}));
      Deal();
      EXPECT_EQ(TableFeedback::Instance()->ResultShown(), "") << c.Name << ", " << language;
    }
  }
  // The loop ends on German and the service is shared through Instance(), so the language is put
  // back for whatever reads it later in the same process.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
}

// Works on the rules round directly, without opening a table, at two moments: before the first
// deal, and dealt but still open.
TEST(ResultTextTest, NothingIsSaidBeforeTheRoundIsSettled) {
  rules::Shoe shoe;
  // Answers 0 to each request, so the shoe comes out the same on every run.
  struct Fixed final : rules::RandomSource {
    uint32_t Below(uint32_t) override { return 0; }
  } random;
  shoe.Build(1, random);
  rules::Round round(shoe, random);
  // Hands back the key as the text, so a line that speaks too early shows up as a non-empty string
  // without any language data.
  auto text = [](const std::string& key, const std::vector<std::string>&) { return key; };
  auto amount = [](int64_t v) { return std::to_string(v); };
  EXPECT_EQ(ResultText::Line(round, text, amount), "");
  rules::RuleSet r;
  r.Decks = 1;
  r.MinBet = 10;
  r.MaxBet = 1000;
  ASSERT_EQ(round.Deal(r, 100, 1000), rules::DealResult::Dealt);
  // The cards are not chosen here, and a blackjack could end the round at the deal, when a line
  // would be right. The check therefore applies to an open round alone.
  if (round.InRound()) {
    EXPECT_EQ(ResultText::Line(round, text, amount), "");
  }
}

TEST_F(TableWorld, LandscapeResultsCoverNoCard) {
  // Hides the Case of the same name at the top of the file inside this test; it needs no texts, as
  // positions are judged here and not words.
  struct Case {
    const char* Name;
    std::vector<Card> Cards;
    std::vector<const char*> Presses;
  };
  const Case cases[] = {
      {"a win", Ranks({10, 10, 10, 8}), {"BtnStand"}},
      {"a blackjack", Ranks({1, 9, 13, 8}), {}},
      {"a loss", Ranks({10, 10, 7, 9}), {"BtnStand"}},
      {"split hands", Ranks({8, 10, 8, 8, 10, 3}), {"BtnSplit", "BtnStand", "BtnStand"}},
  };
  for (const Case& c : cases) {
    TableOptions o;
    o.Width = 1920;
    o.Height = 1080;
    Open(o);
    Stack(c.Cards);
    Deal();
    for (const char* press : c.Presses) Press(press);
    RunToResult();
    Game().Seconds(0.6f);
    std::vector<eng::Node*> shown;
    for (const char* name : {"YouWinImage", "BlackJackImage", "GameOverItem", "ResultLine"})
      if (eng::Node* n = Page()->GetNode()->FindDeep(name); n && n->ActiveInHierarchy()) shown.push_back(n);
    // Keeps the loops below from passing on nothing: with an empty list there would be no pair to
    // compare.
    ASSERT_GE(shown.size(), 2u) << c.Name << ": a banner and the result line";
    // Both hands of a split are included, so a banner placed clear of the main hand still fails if
    // it touches the second one.
    for (const Player* seat : {Me(), Split(), Dealer()})
      for (const PokerCard* card : seat->DealCardList)
        for (eng::Node* n : shown)
          EXPECT_FALSE(table_rects::Overlap(table_rects::OnCanvas(n), table_rects::OnCanvas(card->GetNode())))
              << c.Name << ": " << n->Name() << " covers " << card->CardInfo();
    for (const char* fitting : {"Discard", "Shoe"})
      for (eng::Node* n : shown)
        EXPECT_FALSE(table_rects::Overlap(table_rects::OnCanvas(n), table_rects::OnCanvas(Page()->GetNode()->FindDeep(fitting))))
            << c.Name << ": " << n->Name() << " covers the " << fitting;
  }
}

// The dealer's rule pill gives way only where a result's banner or line lies
// over it: under the portrait banners and a split round's banners in
// landscape, not beside the landscape player's hand; the room's name and bets
// do the same, and all are back at the deal.
TEST_F(TableWorld, TheRulePillGivesWayOnlyWhereAResultCoversIt) {
  struct Case {
    const char* Name;
    int Width, Height;
    std::vector<Card> Cards;
    std::vector<const char*> Presses;
    // What the pill should do while the result shows, written down by hand so that it does not
    // depend on the overlap measured further down.
    bool PillShown;
  };
  const Case cases[] = {
      {"portrait win", 720, 1280, Ranks({10, 10, 10, 8}), {"BtnStand"}, false},
      {"portrait push", 720, 1280, Ranks({10, 10, 8, 8}), {"BtnStand"}, false},
      {"landscape win", 1920, 1080, Ranks({10, 10, 10, 8}), {"BtnStand"}, true},
      {"landscape push", 1920, 1080, Ranks({10, 10, 8, 8}), {"BtnStand"}, true},
      {"landscape blackjack", 1920, 1080, Ranks({1, 9, 13, 8}), {}, true},
      {"landscape split", 1920, 1080, Ranks({8, 10, 8, 8, 10, 3}), {"BtnSplit", "BtnStand", "BtnStand"}, false},
  };
  for (const Case& c : cases) {
    TableOptions o;
    o.Width = c.Width;
    o.Height = c.Height;
    Open(o);
    eng::Node* table = Page()->GetNode();
    // The pill is two nodes, its back and its image, which must show and hide together; one left
    // behind fails the case.
    eng::Node* pill[] = {table->FindDeep("Soft17Back"), table->FindDeep("Soft17Image")};
    for (eng::Node* part : pill) ASSERT_NE(part, nullptr);
    Stack(c.Cards);
    Deal();
    for (const char* press : c.Presses) Press(press);
    RunToResult();
    Game().Seconds(0.6f);
    for (eng::Node* part : pill) EXPECT_EQ(part->ActiveInHierarchy(), c.PillShown) << c.Name << ": " << part->Name();
    // A sign of the table (the pill, the room's name and its bets) is on show
    // exactly when no result lies over it.
    std::vector<eng::Node*> signs(std::begin(pill), std::end(pill));
    for (const char* name : {"RoomTitleText", "BetRangeText"}) signs.push_back(table->FindDeep(name));
    // Judges each sign by the rectangles actually on screen, so a moved banner or sign needs no
    // new table entry here. The sign's rectangle is read while it is hidden too, since that is
    // when an overlap has to be found.
    for (eng::Node* sign : signs) {
      ASSERT_NE(sign, nullptr);
      bool covered = false;
      for (const char* name : {"YouWinImage", "BlackJackImage", "GameOverItem", "ResultLine"})
        if (eng::Node* n = table->FindDeep(name); n && n->ActiveInHierarchy())
          covered = covered || table_rects::Overlap(table_rects::OnCanvas(n), table_rects::OnCanvas(sign));
      // Fails both ways: a sign still showing under a result, and a sign hidden with nothing over
      // it.
      EXPECT_EQ(sign->ActiveInHierarchy(), !covered) << c.Name << ": " << sign->Name();
    }
    ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnDeal"); }, 5)) << c.Name;
    // 17 against 17 without a blackjack, so the round stays open and no result can hide the signs
    // when they are checked.
    Stack(Ranks({10, 9, 7, 8}));
    Deal();
    for (eng::Node* sign : signs) EXPECT_TRUE(sign->ActiveInHierarchy()) << c.Name << ": back at the deal";
  }
}

// The badge on the dealer's up card follows the card of each round, the ace as "1/11".
TEST_F(TableWorld, TheUpCardBadgeFollowsEachRound) {
  Open();
  // One table plays all three. Going from 9 to the ace and back to 9 means a badge kept from the
  // round before is wrong each time. No hand is a blackjack, so each round waits for BtnStand.
  const std::vector<std::pair<std::vector<Card>, std::string>> rounds = {
      {Ranks({10, 9, 7, 10}), "9"}, {Ranks({10, 1, 8, 6}), "1/11"}, {Ranks({10, 9, 8, 10}), "9"}};
  for (const auto& [cards, want] : rounds) {
    Stack(cards);
    Deal();
    ASSERT_TRUE(Game().RunUntil([&] { return TableFeedback::Instance()->UpBadgeShown() != ""; }, 5)) << want;
    EXPECT_EQ(TableFeedback::Instance()->UpBadgeShown(), want);
    Press("BtnStand");
    // The round has to be settled before the next pass can stack and deal at the same table.
    RunToSettled();
  }
}
