// Layout files: building a tree, includes, missing children, malformed and
// missing files, and the nesting caps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using eng::Layout;
using eng::Node;

// Gives each test an asset root of its own in the temp directory and an empty layout cache, and
// puts the former root back afterwards. Tests write their layouts with Write and read them through
// Layout::Get, or hand the text straight to Layout::Parse.
class LayoutTest : public EngineFixture {
 protected:
  LayoutTest() : old_root_(eng::Assets::Root()) {
    // The seed and the test's name go into the directory name, so differently named tests do not
    // write into each other's files.
    dir_ = fs::temp_directory_path() /
           ("bj_layout_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before its destructor may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "layouts");
    eng::Assets::SetRoot(dir_.string());
    // The cache is shared by the whole process, so without this a name used by an earlier test
    // could be answered from that test's files.
    Layout::ClearCache();
  }
  ~LayoutTest() override {
    Layout::ClearCache();
    eng::Assets::SetRoot(old_root_);
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // following Layout::Get reads it.
    std::ofstream(dir_ / "layouts" / (name + ".json")) << text;
  }

  eng::LogCapture log_;

 private:
  std::string old_root_;
  fs::path dir_;
};

// Mixes the forms a field can take: one colour as a hex string and one as an array, one text given
// literally and one by key and file, one stretched node and others with a fixed size.
const char* kPanel = R"({
  "name": "Panel", "stretch": true,
  "children": [
    {"name": "Title", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, -20], "size": [-40, 80],
     "text": {"text": "Hello", "size": 40, "align": "left", "bold": true, "color": "#FF0000"}},
    {"name": "OkButton", "pos": [0, -300], "size": [200, 90], "scale": 1.5, "rot": 10,
     "image": {"color": [0, 1, 0, 0.5]},
     "button": {"click": 3},
     "children": [{"name": "Label", "text": {"key": "Ok", "file": "UI"}}]},
    {"name": "Hidden", "active": false, "alpha": 0.5, "tag": "spare"}
  ]
})";

TEST_F(LayoutTest, ParsedLayoutBuildsItsTree) {
  auto layout = Layout::Parse("Panel", kPanel);
  ASSERT_NE(layout, nullptr);
  Node* root = layout->Instantiate(Screen());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Panel");
  // The root is stretched, so it takes the size of the screen it was built under.
  EXPECT_EQ(root->Size(), eng::Vec2(720, 1280));

  Node* title = Layout::Require(root, "Title", "Panel");
  ASSERT_NE(title, nullptr);
  // The anchors span the parent's width, so the x size is added to that width: 720 - 40 = 680. In
  // y both anchors are 1, so 80 is the height itself.
  EXPECT_EQ(title->Size(), eng::Vec2(680, 80));
  // Positions count from the canvas centre, so the top is at 640, and 20 below it is 620. With a y
  // pivot of 1 the node's position is its top edge.
  EXPECT_EQ(title->Position().xy(), eng::Vec2(0, 620));  // top edge 20 below the canvas top
  auto* text = title->GetComponent<eng::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Hello");
  EXPECT_FLOAT_EQ(text->FontSize, 40);
  EXPECT_EQ(text->Align, eng::TextAlign::Left);
  EXPECT_TRUE(text->Bold);
  // The hex colour gives no alpha, which then becomes 1.
  EXPECT_EQ(text->GetColor(), eng::Color(1, 0, 0, 1));

  Node* ok = Layout::Require(root, "OkButton", "Panel");
  ASSERT_NE(ok, nullptr);
  auto* button = ok->GetComponent<eng::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->ClickIndex, 3);
  EXPECT_EQ(ok->GetComponent<eng::Image>()->GetColor(), eng::Color(0, 1, 0, 0.5f));
  // A single number for the scale applies to all three axes, and the single rotation turns about
  // z.
  EXPECT_EQ(ok->LocalScale(), eng::Vec3(1.5f, 1.5f, 1.5f));
  EXPECT_FLOAT_EQ(ok->LocalEuler().z, 10);
  auto* label = Layout::Require(ok, "Label", "Panel")->GetComponent<eng::Text>();
  EXPECT_EQ(label->Key, "Ok");
  EXPECT_EQ(label->File, "UI");

  Node* hidden = root->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_FLOAT_EQ(hidden->Alpha(), 0.5f);
  EXPECT_EQ(hidden->Tag, "spare");
  EXPECT_FALSE(log_.Contains(eng::LogLevel::Error, ""));
}

TEST_F(LayoutTest, RequireNamesTheLayoutAndTheMissingChild) {
  auto layout = Layout::Parse("Panel", kPanel);
  ASSERT_NE(layout, nullptr);
  Node* root = layout->Instantiate(Screen());
  EXPECT_EQ(Layout::Require(root, "CloseButton", "Panel"), nullptr);
  bool found = false;
  for (const auto& line : log_.Lines()) {
    // rfind with position 0 looks at the very start of the line, so the marker has to open it. The
    // layout and the missing child must both be named in that same line.
    if (line.Text.rfind("#### ", 0) == 0 && line.Text.find("Panel") != std::string::npos &&
        line.Text.find("CloseButton") != std::string::npos)
      found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(LayoutTest, IncludedChildrenJoinTheIncludingNode) {
  Write("Frame", R"({"name": "Frame", "children": [{"name": "Border"}, {"name": "Corner"}]})");
  // The root has no name, and Body has a size, an include and a child of its own, so one file
  // covers what is inherited and what is kept.
  Write("Dialog", R"({"children": [{"name": "Body", "size": [300, 200], "include": "Frame",
                                    "children": [{"name": "Message"}]}]})");
  auto layout = Layout::Get("Dialog");
  ASSERT_NE(layout, nullptr);
  Node* root = layout->Instantiate(Screen());
  EXPECT_EQ(root->Name(), "Dialog");  // a root without a name takes the layout's
  Node* body = root->Find("Body");
  ASSERT_NE(body, nullptr);
  // Two children come from Frame and one from Body itself, the included ones first. The root node
  // of Frame is not added as a level in between.
  ASSERT_EQ(body->ChildCount(), 3u);
  EXPECT_EQ(body->Child(0)->Name(), "Border");
  EXPECT_EQ(body->Child(1)->Name(), "Corner");
  EXPECT_EQ(body->Child(2)->Name(), "Message");
  EXPECT_EQ(body->Size(), eng::Vec2(300, 200));  // the including node keeps its own fields
  EXPECT_EQ(Layout::Get("Dialog"), layout);      // cached
}

TEST_F(LayoutTest, MalformedFileIsLoggedWithItsNameAndCachedAsMissing) {
  // The text breaks off inside the children array, so it is not valid JSON.
  Write("Broken", R"({"name": "Broken", "children": [ )");
  EXPECT_EQ(Layout::Get("Broken"), nullptr);
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "Broken"));
  // Repaired on disk: still missing for this run, and not read or logged again.
  Write("Broken", R"({"name": "Broken"})");
  // Emptied so that the check below sees just what the second Get logs.
  log_.Clear();
  EXPECT_EQ(Layout::Get("Broken"), nullptr);
  EXPECT_FALSE(log_.Contains("Broken"));
  // A fresh cache reads it again.
  Layout::ClearCache();
  EXPECT_NE(Layout::Get("Broken"), nullptr);
}

TEST_F(LayoutTest, RefusedAndMissingNames) {
  struct Row {
    const char* name;
    const char* log_fragment;
  };
  // An unknown plain name is searched for and reported by name. Names that hold a path are refused
  // as such.
  const Row rows[] = {
      {"Nowhere", "Nowhere"},
      {"../Outside", "refused"},
      {"sub/Panel", "refused"},
      {"", "refused"},
  };
  Write("Panel", kPanel);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log_.Clear();
    EXPECT_EQ(Layout::Get(row.name), nullptr);
    EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, row.log_fragment));
  }
}

TEST_F(LayoutTest, NestingTooDeepIsRefused) {
  std::string deep = R"({"name": "Deep")";
  std::string tail = "}";
  // Each round opens one more child at the end of deep and puts its closing brackets at the front
  // of tail. After one round the joined text is {"name": "Deep", "children": [{"name": "N0"}]},
  // and after 60 rounds N59 is the innermost node.
  for (int i = 0; i < 60; ++i) {
    deep += R"(, "children": [{"name": "N)" + std::to_string(i) + "\"";
    tail = "}]" + tail;
  }
  deep += tail;
  EXPECT_EQ(Layout::Parse("Deep", deep), nullptr);
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "Deep"));
  // Not every deep tree is refused: ten levels build.
  std::string ok = R"({"name": "Ok")";
  std::string ok_tail = "}";
  for (int i = 0; i < 10; ++i) {
    ok += R"(, "children": [{"name": "N)" + std::to_string(i) + "\"";
    ok_tail = "}]" + ok_tail;
  }
  auto layout = Layout::Parse("Ok", ok + ok_tail);
  ASSERT_NE(layout, nullptr);
  // N9 is the innermost of the ten, so finding it shows that no level was cut off.
  EXPECT_NE(layout->Instantiate(Screen())->FindDeep("N9"), nullptr);
}

TEST_F(LayoutTest, AnIncludeLoopStopsAtTheCap) {
  // The child includes the very layout it stands in. Get still returns the layout, and the cap has
  // to end the expansion.
  Write("Loop", R"({"children": [{"name": "Again", "include": "Loop"}]})");
  auto layout = Layout::Get("Loop");
  ASSERT_NE(layout, nullptr);
  Node* root = layout->Instantiate(Screen());
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "nested too deep"));
  int depth = 0;
  // Walks down the chain of Again nodes and counts them. The exact cap is left open: the checks
  // below accept 2 to 19 levels.
  for (Node* n = root->Find("Again"); n; n = n->Find("Again")) ++depth;
  EXPECT_GT(depth, 1);
  EXPECT_LT(depth, 20);
}

TEST_F(LayoutTest, BadValueIsLoggedAndTheRestStillBuilds) {
  // An alpha given as a word costs an error that names the node, while its sibling is built as
  // usual.
  auto layout = Layout::Parse("Odd", R"({"children": [
      {"name": "Weird", "alpha": "half"},
      {"name": "Fine", "size": [10, 20]}]})");
  ASSERT_NE(layout, nullptr);
  Node* root = layout->Instantiate(Screen());
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "Weird"));
  ASSERT_NE(root->Find("Fine"), nullptr);
  EXPECT_EQ(root->Find("Fine")->Size(), eng::Vec2(10, 20));
}

// Unlike broken JSON, a wrong type does not make Parse fail: the layout still comes back and
// builds. In the last row 1e40 lies above the float limit of about 3.4e38, and the maxLength is
// the largest unsigned 64-bit number.
TEST_F(LayoutTest, WrongTypesOfNameAndActiveAreNamedErrorsAnywhereInTheTree) {
  // The root has no parent node whose build could catch a json type error.
  const char* rows[] = {
      R"({"name": 1, "children": [{"name": "Fine"}]})",
      R"({"active": "no", "children": [{"name": "Fine"}]})",
      R"({"name": null, "active": 0, "children": [{"name": "Fine"}]})",
      R"({"children": [{"name": ["x"]}, {"active": {}}, {"name": "Fine"}]})",
      // Numbers no float or int holds (undefined behaviour to convert).
      R"({"children": [{"name": "Big", "button": {"click": 1e58}, "alpha": -1e300, "size": [1e40, 5],
                        "input": {"maxLength": 18446744073709551615}}, {"name": "Fine"}]})",
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    log_.Clear();
    auto layout = Layout::Parse("Typed", text);
    ASSERT_NE(layout, nullptr);
    Node* root = layout->Instantiate(Screen());
    ASSERT_NE(root, nullptr);
    // The error is looked up by the layout's name, because in some rows the faulty field is the
    // name of the node itself.
    EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "layout Typed"));
    EXPECT_NE(root->FindDeep("Fine"), nullptr);
  }
}

}  // namespace
