#pragma once
// The short form of the shoe's commitment, on the shoe: "Shoe 1a2b3c4d…",
// shown from the moment a shoe is shuffled (before its first card) and
// hidden when no shoe of the table's is committed. Tapping it opens the
// ShoePanel with the whole commitment.
#include <string>

#include "platform/Node.h"

class ShoeBadge : public eng::Component {
 public:
  static constexpr const char* LayoutName = "ShoeBadge";
  static constexpr size_t ShortDigits = 8;

  // Builds the badge under the table's shoe node; null when the layout is missing.
  static ShoeBadge* Attach(eng::Node* shoe);
  static std::string ShortForm(const std::string& commitment);

  void Refresh();
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::NodeRef button_;
};
