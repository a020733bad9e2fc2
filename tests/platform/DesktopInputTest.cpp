// Desktop input: the wheel scrolls the innermost area under the mouse that
// can move (vertical lists, sideways strips), hover grows the button under a
// resting mouse, Tab moves a visible focus ring between the buttons that can
// be pressed now, and Enter presses the focused button or the topmost
// default one, leaving the key unseen by the game.
#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/ScrollArea.h"
#include "EngineFixture.h"

namespace {

using eng::Button;
using eng::Input;
using eng::Key;
using eng::Node;
using eng::ScrollArea;
using eng::Vec2;

class DesktopInputTest : public EngineFixture {
 protected:
  Button* MakeButton(const std::string& name, Node* parent, Vec2 pos, Vec2 size = {200, 100}) {
    Node* n = Node::Create(name, parent);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    n->AddComponent<eng::Image>();
    auto* b = n->AddComponent<Button>();
    b->Mode = Button::Transition::Scale;
    return b;
  }
  // A viewport of `view` with a content of `content` starting at its top-left.
  ScrollArea* MakeArea(Node* parent, Vec2 pos, Vec2 view, Vec2 content, bool horizontal, bool vertical) {
    Node* n = Node::Create("Area", parent);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(view);
    n->AddComponent<eng::Image>()->SetColor(eng::Color::Clear());
    Node* c = Node::Create("Content", n);
    c->SetAnchors({0, 1}, {0, 1});
    c->SetPivot({0, 1});
    c->SetSizeDelta(content);
    auto* a = n->AddComponent<ScrollArea>();
    a->Horizontal = horizontal;
    a->Vertical = vertical;
    return a;
  }
  void Wheel(Vec2 at, Vec2 notches) {
    Input::QueueWheel({at, notches});
    Frames(1);
  }
  void Key1(Key k) {
    Input::QueueKey(k, true);
    Input::QueueKey(k, false);
  }
};

TEST_F(DesktopInputTest, TheWheelScrollsTheInnermostAreaThatCanMoveAndStopsAtTheEnds) {
  // A page of 400 x 600 showing 400 x 300; inside it a sideways strip.
  ScrollArea* page = MakeArea(Screen(), {0, 0}, {400, 300}, {400, 600}, false, true);
  ScrollArea* strip = MakeArea(page->Content(), {200, -100}, {400, 100}, {1000, 100}, true, false);
  strip->GetNode()->SetAnchors({0, 1}, {0, 1});
  Vec2 on_page{0, -100}, on_strip = strip->GetNode()->LocalToCanvas().Apply({0, 0});

  Wheel(on_page, {0, -1});  // down: what is below comes up
  EXPECT_FLOAT_EQ(page->ContentPosition().y, ScrollArea::WheelStep);
  Wheel(on_page, {0, -5});  // never past the end (300 below the top)
  EXPECT_FLOAT_EQ(page->ContentPosition().y, 300);
  Wheel(on_page, {0, 1});
  EXPECT_FLOAT_EQ(page->ContentPosition().y, 300 - ScrollArea::WheelStep);

  on_strip = strip->GetNode()->LocalToCanvas().Apply({0, 0});
  Wheel(on_strip, {0, -1});  // a sideways strip takes the vertical wheel: down shows the right
  EXPECT_FLOAT_EQ(strip->ContentPosition().x, -ScrollArea::WheelStep);
  EXPECT_FLOAT_EQ(page->ContentPosition().y, 300 - ScrollArea::WheelStep) << "the page stays";
  Wheel(on_strip, {0, 1});
  Wheel(on_strip, {0, 1});  // the strip is at its start: the page around it scrolls instead
  EXPECT_FLOAT_EQ(strip->ContentPosition().x, 0);
  EXPECT_FLOAT_EQ(page->ContentPosition().y, 300 - 2 * ScrollArea::WheelStep);
  Wheel({300, 500}, {0, -1});  // nothing to scroll there
  EXPECT_FLOAT_EQ(page->ContentPosition().y, 300 - 2 * ScrollArea::WheelStep);
}

TEST_F(DesktopInputTest, HoverGrowsTheButtonUnderTheRestingMouseUntilItLeavesOrPresses) {
  Button* a = MakeButton("A", Screen(), {0, 200});
  Button* b = MakeButton("B", Screen(), {0, -200});
  b->SetInteractable(false);
  auto hover = [&](Vec2 p, bool inside = true) {
    Input::QueueHover(p, inside);
    Frames(1);
  };
  hover({0, 200});
  EXPECT_TRUE(a->IsHovered());
  EXPECT_FLOAT_EQ(a->GetNode()->LocalScale().x, a->HoverScale);
  hover({0, -200});  // onto a disabled button: nothing grows
  EXPECT_FALSE(a->IsHovered());
  EXPECT_FALSE(b->IsHovered());
  EXPECT_FLOAT_EQ(a->GetNode()->LocalScale().x, 1);
  hover({0, 200});
  hover({0, 200}, false);  // the mouse left the window
  EXPECT_FALSE(a->IsHovered());
  hover({0, 200});
  Engine().InjectTap({0, 200});  // a press takes over from the hover
  Frames(1);
  EXPECT_EQ(a->Clicks, 1);
  EXPECT_FALSE(a->IsHovered());
  EXPECT_FLOAT_EQ(a->GetNode()->LocalScale().x, 1) << "the layout's scale comes back whole";
}

TEST_F(DesktopInputTest, TabMovesAVisibleRingAmongThePressableButtonsAndEnterPressesIt) {
  Button* one = MakeButton("One", Screen(), {0, 300});
  Button* two = MakeButton("Two", Screen(), {0, 100});
  Button* hidden = MakeButton("Hidden", Screen(), {0, -100});
  hidden->GetNode()->SetActive(false);
  Button* three = MakeButton("Three", Screen(), {0, -300});
  auto ring = [&]() { return Engine().OverlayRoot()->Find("KeyFocusRing"); };

  Key1(Key::Tab);
  Frames(1);
  EXPECT_EQ(Engine().Focus().Focused(), one);
  ASSERT_NE(ring(), nullptr);
  EXPECT_TRUE(ring()->ActiveInHierarchy());
  EXPECT_EQ(ring()->AnchoredPosition(), (Vec2{0, 300}));
  EXPECT_GT(ring()->Size().x, 200) << "the ring goes round the button";
  for (Button* want : {two, three, one}) {  // the hidden one is skipped, and it wraps
    Key1(Key::Tab);
    Frames(1);
    EXPECT_EQ(Engine().Focus().Focused(), want) << want->GetNode()->Name();
  }
  EXPECT_FALSE(Input::GetKeyDown(Key::Tab)) << "the game does not see a Tab the focus used";

  Key1(Key::Return);
  Frames(1);
  EXPECT_EQ(one->Clicks, 1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));

  // A panel over everything: only its button can be pressed, so Tab finds it alone.
  Node* panel = Node::Create("Panel", Engine().OverlayRoot());
  panel->SetAnchors({0, 0}, {1, 1});
  panel->AddComponent<eng::Image>();
  Button* ok = MakeButton("Ok", panel, {0, 0});
  Frames(1);
  EXPECT_EQ(Engine().Focus().Focused(), nullptr) << "the covered button lost the focus";
  EXPECT_FALSE(ring()->ActiveSelf());
  Key1(Key::Tab);
  Frames(1);
  EXPECT_EQ(Engine().Focus().Focused(), ok);
  Key1(Key::Tab);
  Frames(1);
  EXPECT_EQ(Engine().Focus().Focused(), ok);
  // A pointer press drops the focus.
  Engine().InjectTap({300, -600});
  Frames(1);
  EXPECT_EQ(Engine().Focus().Focused(), nullptr);
}

TEST_F(DesktopInputTest, EnterWithoutFocusPressesTheTopmostDefaultButtonOnly) {
  Button* below = MakeButton("BelowYes", Screen(), {0, 300});
  below->IsDefault = true;
  Frames(1);
  Key1(Key::Return);
  Frames(1);
  EXPECT_EQ(below->Clicks, 1);

  Node* dialog = Node::Create("Dialog", Engine().OverlayRoot());
  dialog->SetAnchors({0, 0}, {1, 1});
  dialog->AddComponent<eng::Image>();
  Button* no = MakeButton("No", dialog, {-150, 0});
  Button* yes = MakeButton("Yes", dialog, {150, 0});
  yes->IsDefault = true;
  Key1(Key::Return);
  Frames(1);
  EXPECT_EQ(yes->Clicks, 1);
  EXPECT_EQ(no->Clicks, 0);
  EXPECT_EQ(below->Clicks, 1) << "a covered default button stays";

  // Typing in a field: Enter ends the typing and nothing else.
  Node* field_node = Node::Create("Name", dialog);
  field_node->SetAnchoredPosition({0, 200});
  field_node->SetSizeDelta({400, 80});
  auto* field = field_node->AddComponent<eng::InputField>();
  std::string ended;
  field->OnEndEdit = [&ended](const std::string& text) { ended = text.empty() ? "(empty)" : text; };
  field->Focus();
  Key1(Key::Return);
  Frames(1);
  EXPECT_FALSE(field->Focused());
  EXPECT_EQ(ended, "(empty)");
  EXPECT_EQ(yes->Clicks, 1) << "the dialog's default waits for the next Enter";
  EXPECT_FALSE(Input::GetKeyDown(Key::Return)) << "the game does not see the Enter that ended the typing";

  yes->SetInteractable(false);  // no default can be pressed: Enter is the game's
  Key1(Key::Return);
  Frames(1);
  EXPECT_EQ(yes->Clicks, 1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
}

}  // namespace
