#pragma once
// What the rules and the help page share: a full-screen page with a top bar
// and a scroll list of sections, built once from one long localised text (see
// InfoPageText). Show takes the back key; the close button (index 0) and the
// back key destroy the page, which then gives the key up.
//
// Children looked up in Awake: "TopUi", "ScrollView" with its "Content", and
// in the content the inactive style templates "HeadingTemplate" and
// "BodyTemplate" (their rect width and text style are used for every section).
#include <string>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

class InfoPagePanel : public eng::Component {
 public:
  // The scroll area's top offset on a long screen: under the top bar, which moves down by 70 there.
  static constexpr float LongScreenScrollTop = -180;
  static constexpr float ContentTop = 36;             // above the first heading
  static constexpr float HeadingGap = 6;              // between a heading and its body
  static constexpr float SectionGap = 34;             // between sections
  static constexpr float WrapAllowance = 0.95f;       // share of a body's width its lines are counted on
  static constexpr float ContentBottom = 60;

  void Show();
  void OnClick(int index);
  bool IsRegistered() const { return back_key_.Held(); }

  eng::NodeRef TopUi;
  eng::NodeRef ScrollView;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual const char* PageLayout() const = 0;
  virtual const char* PageBackKey() const = 0;
  virtual const char* PageTextKey() const = 0;
  // The page's whole text; by default the localised text of PageTextKey.
  virtual std::string PageText() const;

 private:
  void BuildSections();
  void Close();
  BackKeyHold back_key_;
};

// A page of one kind, at most one live: its layout, back key and text key are
// T's LayoutName, BackKey and TextKey.
template <class T>
class InfoPage : public InfoPagePanel, public SinglePanel<T> {
 public:
  // Creates the page under `screen_root` when there is none, then shows it.
  static T* Open(eng::Node* screen_root) { return SinglePanel<T>::OpenExisting(screen_root); }

  void Awake() override {
    SinglePanel<T>::Claim(static_cast<T*>(this));
    InfoPagePanel::Awake();
  }
  void OnDestroy() override {
    InfoPagePanel::OnDestroy();
    SinglePanel<T>::Release(static_cast<T*>(this));
  }

 protected:
  const char* PageLayout() const override { return T::LayoutName; }
  const char* PageBackKey() const override { return T::BackKey; }
  const char* PageTextKey() const override { return T::TextKey; }
};
