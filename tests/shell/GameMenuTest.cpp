// The table's game menu offers only entries that do something.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

TEST(GameMenu, HasNoEntryThatOnlyClosesIt) {
  std::ifstream file(BJ_SOURCE_DIR "/assets/layouts/NewGamePanel.json");
  ASSERT_TRUE(file.good());
  nlohmann::json layout = nlohmann::json::parse(file);
  std::set<int> clicks;
  std::set<std::string> keys;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.contains("button") && node["button"].contains("click")) clicks.insert(node["button"]["click"].get<int>());
    if (node.contains("text") && node["text"].contains("key")) keys.insert(node["text"]["key"].get<std::string>());
    if (node.contains("children"))
      for (const auto& child : node["children"]) walk(child);
  };
  walk(layout);
  // 0 closes, 1 starts a new game, 2 restarts, 4 continues, 5 opens the coach's review;
  // 3 was a list of other games the game does not have.
  EXPECT_EQ(clicks, (std::set<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(keys.count("NewGame.MoreGames"), 0u);
}

}  // namespace
