/*
 * Compares the kept rounds with their exact expectations and draws the result. Show reads the
 * rounds through a ShoeHistory, has BuildFairnessReport turn them into a summary and hands that to
 * Fill, which writes the verdict and clones one row per line from the template; FillRow then
 * writes the row's texts and places its band and dot. Awake has to run before Show, since it finds
 * the nodes that the others fill. The back key is held from Show until Hide or destruction.
 */
#include "progress/FairnessPanel.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <set>

#include "core/LanguageService.h"
#include "core/UiHelpers.h"
#include "data/ShoeHistory.h"
#include "platform/Format.h"
#include "platform/Image.h"
#include "platform/Services.h"
#include "platform/ShapeRect.h"
#include "platform/Text.h"

namespace {

constexpr const char* kFile = "Fairness";

constexpr eng::Color kInside{0.55f, 0.90f, 0.60f, 1};
constexpr eng::Color kOutside{0.95f, 0.35f, 0.30f, 1};

std::string Say(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile(kFile, key, key, args);
}

std::string Percent(double fraction) { return eng::FormatN(fraction * 100, 1); }

// Three decimals would turn a p of 0.0004 into 0.000, so below 0.001 the text gives the bound
// instead; 0.0123 is formatted as 0.012.
std::string PText(double p) {
  if (p < 0.001) return "< " + eng::LocalDecimal("0.001");
  return eng::LocalDecimal(fmt::format("{:.3f}", p));
}

}  // namespace

FairnessPanel* FairnessPanel::Open(eng::Node* screen_root) { return OpenExisting(screen_root); }

// A summary without lines gives an empty string; Fill tests for that case first and shows its own
// text instead.
std::string FairnessPanel::VerdictText(const rules::FairnessSummary& summary) {
  if (summary.Lines.empty()) return "";
  if (summary.WithinChance()) return Say("Fairness.Within");
  return Say("Fairness.Outside", {std::to_string(summary.Rounds), PText(summary.WorstP)});
}

std::string FairnessPanel::LineLabel(const rules::FairnessLine& line) {
  switch (line.Measure) {
    case rules::FairnessMeasure::PlayerBlackjack: return Say("Fairness.PlayerBlackjack");
    case rules::FairnessMeasure::DealerBust:
      // An up card of 1 is the ace and is written as A; other values are printed as numbers, so 6
      // gives "6".
      return Say("Fairness.DealerBust", {line.Up == 1 ? std::string("A") : std::to_string(line.Up)});
    case rules::FairnessMeasure::Win: return Say("Fairness.Win");
    case rules::FairnessMeasure::Push: return Say("Fairness.Push");
    case rules::FairnessMeasure::Loss: return Say("Fairness.Loss");
  }
  return "";
}

void FairnessPanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  TopUi = ui::Find(root, "TopUi", LayoutName);
  Verdict = ui::FindText(root, "VerdictText", LayoutName);
  SummaryLine = ui::FindText(root, "SummaryText", LayoutName);
  if (eng::Text* legend = ui::FindText(root, "LegendText", LayoutName)) legend->SetText(Say("Fairness.Legend"));
  if (eng::Text* note = ui::FindText(root, "NoteText", LayoutName)) note->SetText(Say("Fairness.Note"));
  rows_ = ui::Find(root, "Rows", LayoutName);
  row_temp_ = ui::Find(root, "RowTemp", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  ui::ApplyLongScreenTopBar(TopUi.Get());
  // The body starts below the bar where a long screen moves it down.
  ui::ApplyLongScreenTop(ui::Find(root, "Body", LayoutName), LongScreenBodyTop);
}

// Hide has already made both calls when the panel was closed that way, so they must stand being
// repeated.
void FairnessPanel::OnDestroy() {
  back_key_.LetGo();
  Release(this);
}

void FairnessPanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  rules::FairnessSummary summary;
  int64_t shoes = 0;
  // Without a preference store the summary stays empty and the shoe count 0, and Fill then shows
  // its empty text.
  if (eng::PrefStore* prefs = eng::Services::Prefs()) {
    ShoeHistory history(*prefs);
    std::vector<rules::KeptRound> rounds;
    std::set<std::string> commitments;
    for (ShoeRound& r : history.Rounds()) {
      // The commitment must go into the set before the next line moves the round away. The set
      // counts each shoe once: rounds with commitments a, a and b make two shoes.
      commitments.insert(r.Round.Commitment);
      rounds.push_back(std::move(r.Round));
    }
    shoes = static_cast<int64_t>(commitments.size());
    summary = rules::BuildFairnessReport(rounds);
  }
  Fill(summary, shoes);
  back_key_.Hold(BackKey, [this] { Hide(); });
}

// Can run again on an open panel, because the rows of the previous report are destroyed first.
// Rows stays empty when the summary has no lines or when the row parent or template is missing.
void FairnessPanel::Fill(const rules::FairnessSummary& summary, int64_t shoes) {
  Summary = summary;
  for (eng::NodeRef& row : Rows)
    if (eng::Node* n = row.Get()) n->Destroy();
  Rows.clear();
  if (summary.Lines.empty()) {
    if (Verdict) Verdict->SetText(Say("Fairness.Empty"));
    if (SummaryLine) SummaryLine->SetText("");
    return;
  }
  if (Verdict) {
    Verdict->SetText(VerdictText(summary));
    Verdict->SetColor(summary.WithinChance() ? kInside : kOutside);
  }
  if (SummaryLine)
    SummaryLine->SetText(Say("Fairness.Summary", {std::to_string(summary.Rounds), std::to_string(shoes),
                                                   std::to_string(ShoeHistory::KeepRounds)}));
  eng::Node* rows = rows_.Get();
  eng::Node* temp = row_temp_.Get();
  if (!rows || !temp) return;
  // Rounded up, so the first column takes an odd line: 14 lines give 7 and 7, 15 give 8 and 7. The
  // empty case has already returned, so the divisions below never see zero.
  const size_t per_column = (summary.Lines.size() + 1) / 2;
  // The row's rect in `columns` columns of rows `height` tall, at `slot` of `column`.
  auto place = [](eng::Node* row, float column, float columns, size_t slot, float height) {
    // Offsets run downwards from the parent's top edge. Slot 2 at height 60 spans -120 to -176,
    // which leaves a gap of 4 before slot 3 at -180.
    const float top = -height * static_cast<float>(slot);
    row->SetAnchors({column / columns, 1}, {(column + 1) / columns, 1});
    row->SetOffsetMin({28, top - height + 4});
    row->SetOffsetMax({-28, top});
    return row->RectInfo();
  };
  for (size_t i = 0; i < summary.Lines.size(); ++i) {
    eng::Node* row = temp->Clone(rows);
    row->SetName("Row" + std::to_string(i));
    row->SetActive(true);
    const eng::RectData wide =
        place(row, static_cast<float>(i / per_column), 2, i % per_column, LandscapeRowHeight);
    const eng::RectData tall = place(row, 0, 1, i, RowHeight);
    if (eng::ShapeRect* shape = eng::ShapeRect::Of(row)) {
      shape->Portrait = tall;
      shape->Landscape = wide;
      shape->Apply();
    }
    // Stripes alternate down each column.
    if (eng::Node* stripe = row->FindDeep("Stripe")) stripe->SetActive(i % 2 == 0);
    FillRow(row, summary.Lines[i]);
    Rows.emplace_back(row);
  }
}

void FairnessPanel::FillRow(eng::Node* row, const rules::FairnessLine& line) {
  if (eng::Node* label = row->FindDeep("Label"))
    if (auto* t = label->GetComponent<eng::Text>()) t->SetText(LineLabel(line));
  // The band's ends are cut to 0 and 1 for the text, so no impossible percentage is shown; the
  // drawing below uses the uncut values.
  if (eng::Node* value = row->FindDeep("ValueText"))
    if (auto* t = value->GetComponent<eng::Text>())
      t->SetText(Say("Fairness.Value", {Percent(line.Frequency()), Percent(line.ExpectedFrequency()),
                                        Percent(std::max(0.0, line.BandLow())), Percent(std::min(1.0, line.BandHigh())),
                                        std::to_string(line.Trials)}));
  // Each row is its own scale, centred on the expectation and wide enough
  // for three bands or the distance seen, whichever is more.
  const double centre = line.ExpectedFrequency();
  const double half_band = (line.BandHigh() - line.BandLow()) / 2;
  // For an expectation of 0.42 and a band of 0.40 to 0.44, half is 0.06 and the band covers the
  // middle third. An observed 0.52 widens half to 0.115 and puts the dot at about 0.93, just short
  // of the edge. The 1e-4 keeps the division in x from meeting zero when the band has no width and
  // the count is exactly as expected.
  const double half = std::max({3 * half_band, std::fabs(line.Frequency() - centre) * 1.15, 1e-4});
  auto x = [&](double v) { return static_cast<float>(std::clamp((v - (centre - half)) / (2 * half), 0.0, 1.0)); };
  if (eng::Node* band = row->FindDeep("Band")) {
    band->SetAnchors({x(line.BandLow()), 0}, {x(line.BandHigh()), 1});
    band->SetOffsetMin({0, 0});
    band->SetOffsetMax({0, 0});
  }
  if (eng::Node* dot = row->FindDeep("Observed")) {
    const float at = x(line.Frequency());
    dot->SetAnchors({at, 0.5f}, {at, 0.5f});
    if (auto* image = dot->GetComponent<eng::Image>()) image->SetColor(line.Inside ? kInside : kOutside);
  }
}

// The key is let go first because its handler captures this panel.
void FairnessPanel::Hide() {
  back_key_.LetGo();
  Release(this);
  GetNode()->Destroy();
}

void FairnessPanel::OnClick(int index) {
  ui::PlayClick();
  if (index == 0) Hide();
}
