// Moving a node among its siblings: the others keep their order, indexes past
// either end are clamped, and the moved node stays the same node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "EngineFixture.h"

namespace {

using eng::Node;

class SiblingOrderTest : public EngineFixture {};

// The order is read back as a string of names, so a wrong place and a disturbed neighbour both
// show in one comparison.
TEST_F(SiblingOrderTest, AMovedNodeTakesItsPlaceAndTheOthersKeepTheirOrder) {
  struct Row {
    int from, to;
    const char* order;
  };
  // The target index counts places after the node has been taken out: without b the row is acde,
  // and place 3 there gives acdbe. Of five children the last place is 4, so 99 ends as 4 and -5 as
  // 0.
  const Row rows[] = {
      {0, 4, "bcdea"}, {4, 0, "eabcd"}, {1, 3, "acdbe"}, {3, 1, "adbce"},
      {2, 2, "abcde"}, {2, 99, "abdec"}, {2, -5, "cabde"},
  };
  for (const Row& row : rows) {
    Node* parent = Node::Create("Pile", Screen());
    for (char c : std::string("abcde")) Node::Create(std::string(1, c), parent);
    Node* moved = parent->Child(static_cast<size_t>(row.from));
    moved->SetSiblingIndex(row.to);
    std::string order;
    for (size_t i = 0; i < parent->ChildCount(); ++i) order += parent->Child(i)->Name();
    EXPECT_EQ(order, row.order) << row.from << " to " << row.to;
    // The index the node reports must lead back to the same pointer, which a copy with the same
    // name would fail.
    EXPECT_EQ(parent->Child(static_cast<size_t>(moved->SiblingIndex())), moved);
    parent->Destroy();
    Frames(1);
  }
  Node* parent = Node::Create("Pile", Screen());
  for (char c : std::string("abc")) Node::Create(std::string(1, c), parent);
  // abc becomes bca, so a now sits at index 2, where the next call picks it up to restore abc.
  parent->Child(0)->SetAsLastSibling();
  parent->Child(2)->SetAsFirstSibling();
  EXPECT_EQ(parent->Child(0)->Name() + parent->Child(1)->Name() + parent->Child(2)->Name(), "abc");
}

// Moving many to the back at once ends as moving each to the back in turn.
TEST_F(SiblingOrderTest, ManyMovedToTheBackEndAsEachMovedInTurn) {
  // In cac the last mention of c decides: moving c, a and c in turn gives bdefac. An empty list
  // must leave the order alone.
  const char* rows[] = {"eca", "a", "abcdef", "fedcba", "cac", "", "bxd"};  // x: not a child
  Node* stranger = Node::Create("x", Screen());
  auto order_of = [](const Node* parent) {
    std::string order;
    for (size_t i = 0; i < parent->ChildCount(); ++i) order += parent->Child(i)->Name();
    return order;
  };
  for (const char* row : rows) {
    Node* at_once = Node::Create("AtOnce", Screen());
    Node* in_turn = Node::Create("InTurn", Screen());
    for (char c : std::string("abcdef")) {
      Node::Create(std::string(1, c), at_once);
      Node::Create(std::string(1, c), in_turn);
    }
    std::vector<Node*> moved;
    for (char c : std::string(row)) {
      const std::string name(1, c);
      moved.push_back(c == 'x' ? stranger : at_once->Find(name));
      // Find gives null for x here, so the stranger is skipped, while at_once gets its pointer in
      // the list and has to ignore it.
      if (Node* n = in_turn->Find(name)) n->SetAsLastSibling();
    }
    at_once->MoveChildrenToBack(moved);
    EXPECT_EQ(order_of(at_once), order_of(in_turn)) << row;
    EXPECT_EQ(stranger->Parent(), Screen()) << row;
    for (size_t i = 0; i < at_once->ChildCount(); ++i) EXPECT_EQ(at_once->Child(i)->Parent(), at_once);
    at_once->Destroy();
    in_turn->Destroy();
    Frames(1);
  }
}

}  // namespace
