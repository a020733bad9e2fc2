#include "table/NewMainScreen.h"

#include "core/Res.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "table/NewGamePage.h"
#include "table/PlayRoomElement.h"
#include "table/TablePace.h"

void CreateNewMainScreen(eng::Node* root) {
  eng::Node* table = Res::LayoutCreate(NewGamePage::LayoutName, root);
  if (!table) {
    eng::Log::Mine(eng::LogLevel::Error, "the table layout {0} is missing", NewGamePage::LayoutName);
    table = eng::Node::Create(NewGamePage::LayoutName, root);
  }
  // The decoration first: the page's soft-17 refresh then sets its sprite on the tinted badge.
  table->AddComponent<PlayRoomElement>();
  // The round's time runs on the table's branch, at the pace of the game speed.
  TablePace::Attach(table->AddComponent<NewGamePage>());
}
