#include "shell/InfoPagePanel.h"

#include "core/LanguageService.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/InfoPageText.h"

void InfoPagePanel::Awake() {
  eng::Node* root = GetNode();
  TopUi = ui::Find(root, "TopUi", PageLayout());
  ScrollView = ui::Find(root, "ScrollView", PageLayout());
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  BuildSections();
  ui::ApplyLongScreenTopBar(TopUi.Get());
  ui::ApplyLongScreenTop(ScrollView.Get(), LongScreenScrollTop);
}

std::string InfoPagePanel::PageText() const { return LanguageService::Instance()->GetFromFile("UI", PageTextKey(), ""); }

void InfoPagePanel::BuildSections() {
  eng::Node* view = ScrollView.Get();
  eng::Node* content = view ? view->Find("Content") : nullptr;
  eng::Node* heading = content ? ui::Find(content, "HeadingTemplate", PageLayout()) : nullptr;
  eng::Node* body = content ? ui::Find(content, "BodyTemplate", PageLayout()) : nullptr;
  if (!heading || !body) {
    if (view && !content) eng::Log::Mine(eng::LogLevel::Error, "layout {0} has no child Content", PageLayout());
    return;
  }
  const std::string text = PageText();
  // Each section is a heading over its body, stacked top-down from the
  // content's top edge; the content is as tall as the stack so it scrolls to the end.
  float y = ContentTop;
  auto place = [&](eng::Node* tmpl, const std::string& s) {
    eng::Node* n = tmpl->Clone(content);
    n->SetName(tmpl == heading ? "Heading" : "Body");
    n->SetActive(true);
    auto* label = n->GetComponent<eng::Text>();
    if (!label) return;
    label->SetText(s);
    // The renderer wraps at the pixel size the panel is drawn at, where hinting
    // widens glyphs by a few percent: the count is made on a slightly shorter
    // line, so a body never runs into the heading below it.
    const float width = n->Size().x * WrapAllowance;
    const int lines = label->Wrap ? InfoPageText::EstimateLines(s, width, label->FontSize, label->Bold) : 1;
    const float height = static_cast<float>(lines) * label->FontSize * InfoPageText::LineHeight + 4;
    n->SetSizeDelta({n->SizeDelta().x, height});
    n->SetAnchoredPosition({n->AnchoredPosition().x, -y});
    y += height;
  };
  bool first = true;
  for (const InfoPageText::Section& section : InfoPageText::Split(text)) {
    if (!first) y += SectionGap;
    first = false;
    if (!section.Heading.empty()) {
      place(heading, section.Heading);
      y += HeadingGap;
    }
    place(body, section.Body);
  }
  content->SetSizeDelta({content->SizeDelta().x, y + ContentBottom});
}

void InfoPagePanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  back_key_.Hold(PageBackKey(), [this] { Close(); });
}

void InfoPagePanel::OnClick(int index) {
  Sound::PlayOneShot("button_click");
  if (index == 0) Close();
}

void InfoPagePanel::Close() {
  // The key goes at once, so a page opened again in this frame can take it.
  back_key_.LetGo();
  GetNode()->Destroy();
}

void InfoPagePanel::OnDestroy() { back_key_.LetGo(); }
