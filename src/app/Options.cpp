/*
 * Turns the command line into an Options value and lays the run's own settings over the stored
 * ones. ParseOptions reads the arguments from left to right with strict number parsers and gives
 * up at the first bad one, leaving a message in error. Rules that involve two options wait until
 * the loop is over, so the order of the arguments doesn't matter to them. When a value option is
 * repeated, the last one counts. ApplyRunSettings is a separate step, for when the game's settings
 * exist.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/Access.h"
#include "rules/ShoeSeed.h"

namespace {
// The whole text must be one number that fits T: "12x" stops before the end and fails, and an
// overflow is reported through ec. On "12x" *out has already become 12, so a caller must not use
// it after a false.
template <typename T>
bool ParseInt(std::string_view s, T* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Plain decimal only: no hex ("0x4"), no leading space or sign, and never NaN
// or an infinity, which every range check would let through.
bool ParseFloat(std::string_view s, float* out) {
  if (s.empty()) return false;
  // Parsed into a local first, so *out keeps its old value when the text is refused.
  float value = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // In "0x4" the number ends after the 0, so p stops short of the end and the text is refused.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(value)) return false;
  *out = value;
  return true;
}
}  // namespace

// The defaults and ranges quoted here are plain text, so a limit changed in ParseOptions has to be
// changed here by hand too.
std::string UsageText() {
  return "Usage: blackjack [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              print the version and exit\n"
         "  --data-dir DIR         where saves go (default: ~/.local/share/brightfelt/blackjack)\n"
         "  --assets DIR           the asset folder (default: assets beside the executable)\n"
         "  --windowed WxH         window size in pixels (default: the last window's, or fit the screen)\n"
         "  --fullscreen           start fullscreen (F11 or Alt+Enter toggles)\n"
         "  --language NAME        use this language (English, German) instead of the system's\n"
         "  --headless             no window, no audio; a virtual clock\n"
         "  --frames N             run N frames, then quit as closing the window does\n"
         "  --seed N               repeatable shuffles\n"
         "  --screenshot FILE      write a PNG of the frame drawn after --screenshot-after seconds, then quit\n"
         "  --screenshot-after S   seconds after the first frame (default 2)\n"
         "  --high-contrast, --large-text, --reduced-motion\n"
         "                         for this run, whatever the settings say\n"
         "  --shoe SEED            with --decks N: print the shoe the 64-hex-digit SEED deals as JSON\n"
         "Automated play (with --headless):\n"
         "  --autoplay N           play N rounds with basic strategy through the table's buttons\n"
         "  --decks N              1, 2, 4, 6 or 8 decks\n"
         "  --h17                  the dealer hits soft 17\n"
         "  --surrender            surrender is offered\n"
         "  --insurance            insurance is offered (the player never takes it)\n"
         "  --room R               room 0 to 5\n"
         "  --bet B                the bet, placed with the chip buttons (default: the room's minimum)\n"
         "  --chips C              starting balance (default 10^12)\n"
         "  --dt SECONDS           frame step (default 1/60)\n"
         "  --speed S              game speed: normal, fast, turbo or instant (default: the stored one)\n"
         "  --quiet                no progress line on stderr\n"
         "The rules alone (with --decks, default 4, --h17, --surrender, --insurance, --bet, default 10,\n"
         "--chips, --seed, --quiet):\n"
         "  --simulate N           play N rounds with basic strategy without the table, as --autoplay reports them\n"
         "  --threads T            threads for --simulate (default: all cores)\n"
         "Exact odds (with --decks, default 4, --h17, --surrender):\n"
         "  --advise CARDS         the value of each play for a hand like T,6 or A,7, as one JSON line\n"
         "  --up U                 the dealer's up card (A, 2 to 9, T)\n"
         "  --seen CARDS           other cards already out of the shoe\n";
}

// Returns nothing on failure, with the reason in error, which is written without a null check and
// so must point to a string. Asking for --help doesn't end the parsing: a bad argument after it
// still fails the whole call.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  // Takes i by reference and moves it onto the value, so the loop's own ++i then skips past it:
  // for "--seed 5" at 1 and 2, i becomes 2 here and 3 in the loop. The next argument is taken
  // whatever it looks like, so "--data-dir --quiet" names a folder "--quiet".
  auto need = [&](int& i, const char* name) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(name) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    const char* v = nullptr;
    if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--headless") {
      o.Headless = true;
    } else if (a == "--fullscreen") {
      o.Fullscreen = true;
    } else if (a == "--h17") {
      o.H17 = true;
    } else if (a == "--surrender") {
      o.Surrender = true;
    } else if (a == "--insurance") {
      o.Insurance = true;
    } else if (a == "--high-contrast") {
      o.HighContrast = true;
    } else if (a == "--large-text") {
      o.LargeText = true;
    } else if (a == "--reduced-motion") {
      o.ReducedMotion = true;
    } else if (a == "--quiet") {
      o.Quiet = true;
    } else if (a == "--data-dir") {
      if (!(v = need(i, "--data-dir"))) return std::nullopt;
      o.DataDir = v;
      if (o.DataDir.empty()) {
        *error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (a == "--simulate" || a == "--threads") {
      if (!(v = need(i, argv[i]))) return std::nullopt;
      // i is on the value by now, but a still views the option's own text and can tell the two
      // apart.
      bool rounds = a == "--simulate";
      int64_t n = 0;
      // Zero rounds are allowed but zero threads are not. The limit of 1024 applies to threads
      // alone and keeps the cast to int below from losing anything.
      if (!ParseInt(v, &n) || n < (rounds ? 0 : 1) || (!rounds && n > 1024)) {
        *error = rounds ? "--simulate needs a count of rounds of 0 or more, not '" + std::string(v) + "'"
                        : "--threads needs a count from 1 to 1024, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      if (rounds) o.Simulate = n;
      else o.Threads = static_cast<int>(n);
    } else if (a == "--advise" || a == "--up" || a == "--seen") {
      // The card texts are stored as typed; no check of them happens here.
      if (!(v = need(i, argv[i]))) return std::nullopt;
      (a == "--advise" ? o.Advise : a == "--up" ? o.Up : o.Seen) = v;
    } else if (a == "--assets") {
      if (!(v = need(i, "--assets"))) return std::nullopt;
      o.AssetsDir = v;
      if (o.AssetsDir.empty()) {
        *error = "--assets needs a folder";
        return std::nullopt;
      }
    } else if (a == "--language") {
      if (!(v = need(i, "--language"))) return std::nullopt;
      o.Language = v;
    } else if (a == "--screenshot") {
      if (!(v = need(i, "--screenshot"))) return std::nullopt;
      o.ScreenshotFile = v;
      // An empty name means no screenshot in the check after the loop, so it can't be accepted as
      // a file.
      if (o.ScreenshotFile.empty()) {
        *error = "--screenshot needs a file name";
        return std::nullopt;
      }
    } else if (a == "--screenshot-after") {
      if (!(v = need(i, "--screenshot-after"))) return std::nullopt;
      if (!ParseFloat(v, &o.ScreenshotAfter) || o.ScreenshotAfter < 0 || o.ScreenshotAfter > 3600) {
        *error = "--screenshot-after needs seconds from 0 to 3600, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return std::nullopt;
      if (!ParseInt(v, &o.Frames) || o.Frames < 0) {
        *error = "--frames needs a count of 0 or more, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return std::nullopt;
      uint64_t s = 0;
      // Parsing into an unsigned type makes "-1" fail instead of wrapping round to a huge seed.
      if (!ParseInt(v, &s)) {
        *error = "--seed needs a non-negative integer, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.Seed = s;
    } else if (a == "--shoe") {
      if (!(v = need(i, "--shoe"))) return std::nullopt;
      // The parsed seed is used only as a check; the option keeps the text.
      if (!rules::ShoeSeed::FromText(v)) {
        *error = "--shoe needs a seed of 64 hex digits, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.Shoe = v;
    } else if (a == "--windowed") {
      if (!(v = need(i, "--windowed"))) return std::nullopt;
      std::string_view s = v;
      auto x = s.find('x');
      int w = 0, h = 0;
      // For "1280x720" the x is at 4, giving "1280" and "720"; "800x600x2" fails because "600x2"
      // is no number. The npos test has to come first, since npos + 1 wraps to 0 and would read
      // the whole text as the height.
      if (x == std::string_view::npos || !ParseInt(s.substr(0, x), &w) || !ParseInt(s.substr(x + 1), &h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        *error = "--windowed needs WIDTHxHEIGHT in pixels (64 to 16384), not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.WindowWidth = w;
      o.WindowHeight = h;
    } else if (a == "--autoplay") {
      if (!(v = need(i, "--autoplay"))) return std::nullopt;
      if (!ParseInt(v, &o.Autoplay) || o.Autoplay < 0) {
        *error = "--autoplay needs a count of rounds of 0 or more, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--decks") {
      if (!(v = need(i, "--decks"))) return std::nullopt;
      // Zero is refused here, which lets Decks == 0 mean "not given" in the --shoe check below.
      if (!ParseInt(v, &o.Decks) || (o.Decks != 1 && o.Decks != 2 && o.Decks != 4 && o.Decks != 6 && o.Decks != 8)) {
        *error = "--decks must be 1, 2, 4, 6 or 8, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--room") {
      if (!(v = need(i, "--room"))) return std::nullopt;
      // Only the lower end is checked here; a room number that is too high passes this point.
      if (!ParseInt(v, &o.Room) || o.Room < 0) {
        *error = "--room needs a room number from 0, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--bet") {
      if (!(v = need(i, "--bet"))) return std::nullopt;
      if (!ParseInt(v, &o.Bet) || o.Bet <= 0) {
        *error = "--bet needs a positive amount, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--chips") {
      if (!(v = need(i, "--chips"))) return std::nullopt;
      if (!ParseInt(v, &o.Chips) || o.Chips < 0) {
        *error = "--chips needs a balance of 0 or more, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      // A balance of 0 is valid, so the amount alone can't show whether the option was used.
      o.ChipsGiven = true;
    } else if (a == "--speed") {
      if (!(v = need(i, "--speed"))) return std::nullopt;
      GameSpeed speed;
      if (!AccessSettings::ParseSpeed(v, &speed)) {
        *error = "--speed must be normal, fast, turbo or instant, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.Speed = speed;
    } else if (a == "--dt") {
      if (!(v = need(i, "--dt"))) return std::nullopt;
      // Written as "not inside the range", with 0.0005 itself refused and 0.25 accepted.
      if (!ParseFloat(v, &o.Dt) || !(o.Dt > 0.0005f && o.Dt <= 0.25f)) {
        *error = "--dt needs a frame step in seconds between 0.0005 and 0.25, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else {
      *error = "unknown option '" + std::string(a) + "' (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that --decks may come before or after --shoe.
  if (!o.Shoe.empty() && o.Decks == 0) {
    *error = "--shoe needs --decks N (1, 2, 4, 6 or 8), the deck count of that shoe";
    return std::nullopt;
  }
  // A negative Autoplay means it was not asked for, while 0 rounds still count as a request. This
  // must stay ahead of the screenshot check, which would otherwise let --autoplay with
  // --screenshot through.
  if (o.Autoplay >= 0 && !o.Headless) o.Headless = true;  // automated play never needs a window
  // Headless draws nothing, so there would be no frame to write.
  if (o.Headless && !o.ScreenshotFile.empty()) {
    *error = "--screenshot needs the window: it cannot be used with --headless or --autoplay";
    return std::nullopt;
  }
  return o;
}

// Each flag can only switch its setting on; one that is absent leaves the stored choice alone.
// GameWorld's constructor resets eng::Access and loads the stored settings, so this belongs after
// it.
void ApplyRunSettings(const Options& options) {
  if (options.Speed) AccessSettings::OverrideSpeed(*options.Speed);
  if (options.HighContrast) eng::Access::SetHighContrast(true);
  if (options.LargeText) eng::Access::SetTextScale(eng::Access::LargeTextScale);
  if (options.ReducedMotion) eng::Access::SetReducedMotion(true);
}
