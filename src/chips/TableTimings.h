#pragma once
// Every duration and distance of the table in one place: the page, the seats,
// the cards and the chip stacks. It sits with the chips because the stacks,
// below the table, read it too. Seconds unless named otherwise.
struct TableTimings {
  static constexpr float DealCountdown = 1.2f;     // initial deal until the playing buttons appear
  static constexpr float DealerFirstDelay = 0.25f;  // the four initial cards set off at 0, 0.25, 0.5, 0.75
  static constexpr float CardFlight = 0.15f;       // one card into a hand, re-layout, collect
  static constexpr float CardSettle = 0.2f;        // after a card lands until it turns up and the seat completes
  static constexpr float WashDelay = 1.5f;         // washing prompt until the rewash and the deal
  static constexpr float StartButtonsReturn = 1.5f;  // round result until Clear, Deal and 2x show again
  static constexpr float MinBetDeal = 0.5f;        // no-bet prompt's minimum bet until the deal
  static constexpr float HoleCardReveal = 0.5f;    // hole card turned until the dealer's badge shows
  static constexpr float DealerDrawPause = 0.2f;   // before each dealer draw
  static constexpr float SplitCardDelay = 1.0f;    // a split hand waits this long for its second card
  static constexpr float SplitOverDelay = 1.0f;    // finished hand of a split pair until its turn is over
  static constexpr float SplitOverAfterStand = 0.5f;  // the same after an explicit Stand
  static constexpr float SplitSlide = 0.15f;       // the table slides to the split hand
  static constexpr float SplitBetSlideBack = 0.5f;  // main bet spot back to x 0 after a split round
  static constexpr float HandDragGuideDelay = 0.5f;
  static constexpr float HandDragGuideGrow = 0.2f;
  static constexpr float NewGamePanelSlide = 0.5f;
  static constexpr float DragTapMax = 0.2f;        // a touch shorter than this is a tap (Hit)

  // Chips.
  static constexpr float ChipFlight = 0.5f;        // one chip flight
  static constexpr float WinStackPause = 0.1f;     // win chips landed on the stack until they leave for the balance
  static constexpr float WinToBalanceDelay = 0.5f;  // then this long before they fly
  static constexpr float SplitBetClearDelay = 1.4f;  // a split hand's won or pushed chips go back this late
  static constexpr float ReBetWait = 0.5f;         // round over until the re-bet chip leaves
  static constexpr float ReBetDelay = 0.1f;        // further wait of that chip
  static constexpr float DoubledChipsBackDelay = 5;  // a doubled win's chips slide back under the row this late
};

// Distances of the table, canvas units.
struct TableDistances {
  static constexpr float SplitMoveX = 250;       // sideways slide at the split switch
  static constexpr float CardRowSpacing = 50;    // a hand's card row
  static constexpr float ClosedRowSpacing = 20;  // a finished split hand closes up
  static constexpr float ChipRowSpacing = 20;    // a stack's chip row
  static constexpr float DoubleChipShift = 45;   // chips part left and right on a double
  static constexpr float DragSwipe = 120;        // a swipe longer than this is Stand (right) or Surrender (up)
};
