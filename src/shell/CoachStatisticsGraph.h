#pragma once
// The statistics screen's picture of the coach's history: the balance over
// every kept round, a tick where each play session begins ("No rounds kept
// yet." before any), and the way into the hand history. Built from its own
// layout at the top of a statistics page, the page's rows moved down under it.
#include "platform/Node.h"

class CoachStatisticsGraph : public eng::Component {
 public:
  static constexpr const char* LayoutName = "CoachStatisticsGraph";
  // Adds the block to the top of `page`'s "Content"; null when it cannot.
  static CoachStatisticsGraph* AddTo(eng::Node* page);
  // Draws the history as it is now.
  void Refresh();

  void Awake() override;
};
