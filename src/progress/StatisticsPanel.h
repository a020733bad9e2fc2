#pragma once
// The statistics screen: a totals page and one page per room, paged
// sideways with the previous and next buttons or a swipe, with a dot per
// page, and a reset of every counter behind a confirmation. Each page is a
// vertical scroll area inside the sideways pager. Created from its layout for
// each use and destroyed on close.
//
// Children looked up in Awake (layout "StatisticsPanel"): "TopUi",
// "TitleText", buttons "BtnPrev" (click 2) and "BtnNext" (click 3), "Pages"
// with the page template "PageTemp" (one row per counter; its row
// "RowHighestChip" only stays on the totals page), "Dots" with the template
// "DotTemp" and the highlight "DotOn". Click 0 closes, click 1 resets,
// click 4 ("BtnFair") opens the fairness report.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

class StaticsItem;
namespace eng {
class Button;
class Text;
}  // namespace eng

class StatisticsPanel : public eng::Component, public SinglePanel<StatisticsPanel> {
 public:
  static constexpr const char* LayoutName = "StatisticsPanel";
  static constexpr const char* BackKey = "StatisticsPanel";
  static constexpr float SlideTime = 0.5f;            // seconds for a page to slide in or out
  static constexpr float LongScreenPageTop = -240;    // the pages' top offset on a long screen
  static constexpr float DotSpacing = 36;             // canvas units between page dots

  // What the lobby's statistics button calls: creates the screen when there is none, then shows it.
  static StatisticsPanel* Open(eng::Node* screen_root);
  // Adds the coach's block to the top of the totals page; the shell sets it
  // (the block opens the shell's hand history).
  static std::function<void(eng::Node* page)>& AddCoachGraph();

  int32_t currentIndex = 0;  // page shown: 0 totals, 1..rooms the rooms 0..
  float width = 720;         // page width in layout units: screen width x 1280 / screen height

  eng::NodeRef TopUi;
  eng::Text* TitleText = nullptr;
  eng::Button* BtnPrev = nullptr;
  eng::Button* BtnNext = nullptr;
  eng::NodeRef DotOn;
  std::vector<eng::NodeRef> Dots;        // one per page
  std::vector<StaticsItem*> Pages;        // totals first, then the rooms in room order

  void Show();
  // Title, highlight dot and the two buttons of the current page.
  void Refresh();
  void Hide();
  void OnClick(int index);
  // Confirmed: resets every counter, saves and refills the pages. Not confirmed: nothing.
  void Reset(bool confirmed);

  int32_t LastPage() const { return static_cast<int32_t>(Pages.size()) - 1; }

  void Awake() override;
  void OnDestroy() override;
  // The mouse wheel turns the pages as the arrows do: down to the next one.
  bool OnWheel(eng::Vec2 canvas, eng::Vec2 notches) override;

 private:
  void BuildPages(eng::Node* pages, eng::Node* page_temp);
  void BuildDots(eng::Node* dots, eng::Node* dot_temp);
  void ApplyLongScreen();
  void Turn(int32_t step);
  void AskReset();
  BackKeyHold back_key_;
};
