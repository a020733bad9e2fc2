#include "app/GameWorld.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CommonSetting.h"

#include "chips/ChipsComponents.h"
#include "core/BackKeyManager.h"
#include "core/BuildSettings.h"
#include "core/LanguageService.h"
#include "data/AccessSettings.h"
#include "data/TableShoes.h"
#include "data/TextParse.h"
#include "platform/Access.h"
#include "platform/Ads.h"
#include "platform/Assets.h"
#include "platform/LocalAdMediation.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Singletons.h"
#include "platform/Sprite.h"
#include "presentation/PresentationComponents.h"
#include "progress/AchieveFinishElement.h"
#include "progress/ShoeBadge.h"
#include "rewards/RewardServices.h"
#include "shell/DialogLinks.h"
#include "shell/GameRoot.h"
#include "shell/MenuScreen.h"
#include "shell/ShellComponents.h"
#include "table/BetFeedback.h"
#include "table/HintController.h"
#include "table/NewGamePage.h"
#include "table/NewMainScreen.h"
#include "table/TableFeedback.h"
#include "table/TableHints.h"

// Every process-wide object registered itself when it was made.
void ResetWorldState() { eng::Singletons::ResetAll(); }

namespace {
// Only a repeatable run (--seed) may stack the shoe: a stacked shoe would not
// be the shoe its commitment promised, and a player's own run stays fair.
bool g_repeatable_run = false;
}  // namespace

// Screenshots of chosen rounds: BJ_TEST_STACK="8,10,8,8" puts these ranks,
// suits in turn, on top of the table's first shoe; BJ_TEST_RULES="insurance,surrender"
// switches those options on for this run.
void StackFromEnvironment() {
  if (!g_repeatable_run) {
    if (std::getenv("BJ_TEST_RULES") || std::getenv("BJ_TEST_STACK")) {
      eng::Log::Mine(eng::LogLevel::Warning, "#### BJ_TEST_STACK and BJ_TEST_RULES need --seed; ignored");
    }
    return;
  }
  if (const char* rules = std::getenv("BJ_TEST_RULES")) {
    const std::string_view on(rules);
    CommonSetting* setting = CommonSetting::Instance();
    setting->Insurance = setting->Insurance || on.find("insurance") != std::string_view::npos;
    setting->Surrender = setting->Surrender || on.find("surrender") != std::string_view::npos;
  }
  const char* stack = std::getenv("BJ_TEST_STACK");
  NewGamePage* page = NewGamePage::Instance();
  if (!stack || !page) return;
  std::vector<std::pair<Suit, int32_t>> cards;
  int32_t i = 0;
  for (std::string_view rank : TextParse::Split(stack, ',')) {
    try {
      cards.emplace_back(static_cast<Suit>(i++ % 4), TextParse::ParseInt32(rank));
    } catch (const std::invalid_argument&) {
      eng::Log::Mine(eng::LogLevel::Warning, "#### BJ_TEST_STACK: not a rank: {0}", std::string(rank));
      return;
    }
  }
  page->StackShoeTop(cards);
}

void RegisterScreens(eng::Engine& engine) {
  engine.RegisterScreen("Menu", [](eng::Node* root) { CreateMenuScreen(root); });
  engine.RegisterScreen("NewMain", [](eng::Node* root) {
    CreateNewMainScreen(root);
    // The commitment of the shoe on the table, on the shoe.
    ShoeBadge::Attach(root->FindDeep("Shoe"));
    HintController::Attach(root->FindDeep(NewGamePage::LayoutName));
    TableFeedback::Attach(root->FindDeep(NewGamePage::LayoutName));
    TableHints::Attach(root->FindDeep(NewGamePage::LayoutName));
    BetFeedback::Attach(root->FindDeep(NewGamePage::LayoutName));
    StackFromEnvironment();
  });
}

namespace {
// The world whose objects the process-wide pointers hold.
GameWorld* g_current_world = nullptr;
}  // namespace

GameWorld::GameWorld(eng::IPlatform& platform, std::unique_ptr<eng::PrefStore> prefs, const Setup& setup)
    : platform_(platform), prefs_(std::move(prefs)) {
  g_current_world = this;
  ResetWorldState();
  // The cards' only source of randomness: secure seeds, or under --seed the
  // seeds derived from it, one per shoe.
  TableShoes::Create(setup.Seed);
  g_repeatable_run = setup.Seed.has_value();
  eng::Assets::SetRoot(setup.AssetsDir);
  if (setup.Seed) {
    eng::Random::Seed(*setup.Seed);
  } else {
    eng::Random::SeedFromEntropy();
  }
  http_ = std::make_unique<eng::HttpClient>();
  eng::Services::SetPrefs(prefs_.get());
  eng::Services::SetHttp(http_.get());
  eng::Services::SetDevice(&platform_.GetDevice());
  eng::Services::SetAudio(&platform_.GetAudio());
  // The pace and comfort settings of this store, before anything is drawn.
  eng::Access::Reset();
  AccessSettings::Load();
  eng::IAdMediation* ads = setup.Ads;
  if (!ads) {
    auto local = std::make_unique<eng::LocalAdMediation>();
    // The house adverts speak the game's language and fill as a network would.
    local->SetTextLookup([](const std::string& key, const std::string& fallback) {
      return LanguageService::Instance()->GetFromFile("UI", key, fallback);
    });
    local->SetFillDelay(BuildSettings::Instance()->InterstitialFillDelaySeconds);
    own_ads_ = std::move(local);
    ads = own_ads_.get();
  }
  eng::Services::SetAds(ads);
  engine_ = std::make_unique<eng::Engine>();
  RegisterShellComponents();
  RegisterPresentationComponents();
  RegisterChipsComponents();
  RegisterScreens(*engine_);
  // The back key reaches the topmost registered handler once per frame.
  engine_->AddFrameHook([] { BackKeyManager::Init()->Update(); });
  GameRoot::Create(engine_.get());
  // The long-lived services start with the root's start-up; the links let the
  // balance displays open the chips panel and the side menu on any screen.
  InstallRewardHooks();
  RegisterDialogLinks();
  InstallAchievementNotice(engine_->OverlayRoot());
}

GameWorld::~GameWorld() {
  // A world dropped after a newer one was built must not take the newer one's
  // process-wide objects with it.
  bool current = g_current_world == this;
  engine_.reset();
  if (current) {
    ResetWorldState();
    eng::Access::Reset();
    eng::Services::Clear();
    g_current_world = nullptr;
  }
  http_.reset();
}

bool GameWorld::Start() { return GameRoot::Instance()->StartUp(); }

bool GameWorld::Step() {
  if (quit_) return false;
  if (!platform_.PumpEvents(*engine_)) {
    quit_ = true;
    return false;
  }
  float dt = platform_.WaitFrame(*engine_);
  engine_->Frame(dt);
  platform_.Present(*engine_);
  return true;
}

void GameWorld::Quit() {
  if (quit_) return;
  quit_ = true;
  engine_->NotifyQuit();
}
