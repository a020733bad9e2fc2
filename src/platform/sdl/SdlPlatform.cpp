#include "platform/sdl/SdlPlatform.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/Assets.h"
#include "platform/CanvasShape.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/sdl/SdlImageLibrary.h"

namespace eng {
namespace {
// Close to the start of the process: static objects are built before main.
const auto g_process_start = std::chrono::steady_clock::now();

// The signal handler does nothing but set this flag, because little else is allowed inside a
// handler; PumpEvents reads it and starts the quit.
std::atomic<bool> g_signalled{false};
struct sigaction g_old_term, g_old_int;
bool g_handlers_installed = false;

void OnSignal(int) { g_signalled.store(true); }

void InstallSignalHandlers() {
  // A second install would save OnSignal as the old handler, and the original could not be put
  // back.
  if (g_handlers_installed) return;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, &g_old_term);
  sigaction(SIGINT, &sa, &g_old_int);
  g_handlers_installed = true;
}

void RestoreSignalHandlers() {
  if (!g_handlers_installed) return;
  sigaction(SIGTERM, &g_old_term, nullptr);
  sigaction(SIGINT, &g_old_int, nullptr);
  g_handlers_installed = false;
}

// Lines the measurement scripts and tests look for on stderr.
void Announce(const std::string& line) {
  Log::Info(line);
  if (!Log::Echo()) std::fprintf(stderr, "%s\n", line.c_str());
}

Key MapKey(SDL_Keycode k) {
  // The range mappings need A to Z and Num0 to Num9 to be consecutive in Key: SDLK_c becomes
  // Key::A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (k - SDLK_KP_1));
  switch (k) {
    // SDL numbers keypad 0 after keypad 9, so it falls outside the range above.
    case SDLK_KP_0: return Key::Num0;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_F11: return Key::F11;
    case SDLK_SLASH: case SDLK_QUESTION: case SDLK_KP_DIVIDE: return Key::Slash;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    default: return Key::None;
  }
}
}  // namespace

SdlPlatform::~SdlPlatform() { Shutdown(); }

// Stays 0 until the first frame is presented, so script and screenshot times do not include
// loading.
double SdlPlatform::SinceFirstFrame() const { return first_present_done_ ? Seconds() - first_frame_at_ : 0; }

// Counts from the end of Init and divides by freq_, so it is meaningful only after Init has
// succeeded.
double SdlPlatform::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(freq_);
}

bool SdlPlatform::Init(const PlatformOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    Shutdown();
    return false;
  };
  options_ = options;
  // The folder asked for is where everything is read from, the packs read
  // during the GL set-up and the icon included, wherever the game runs from.
  if (!options.AssetsDir.empty()) Assets::SetRoot(options.AssetsDir);
  if (const char* script = std::getenv(SdlEventScript::EnvVar)) {
    // A broken script runs nothing; the test that wrote it then fails on what it expected.
    std::string why;
    if (!script_.Parse(script, &why)) {
      Log::Error(std::string(SdlEventScript::EnvVar) + " ignored: " + why);
      script_ = SdlEventScript();
    }
  }
  if (const char* script = std::getenv(SdlScriptedClicks::EnvVar)) {
    SdlScriptedClicks clicks;
    std::string why;
    if (!clicks.Parse(script, &why)) {
      if (error) *error = std::string(SdlScriptedClicks::EnvVar) + ": " + why;
      return false;
    }
    for (const auto& c : clicks.TakeDue(1e300)) script_.AddClick(c.At, c.X, c.Y);
  }

  if (const char* always = std::getenv("BJ_REDRAW_ALWAYS")) redraw_always_ = std::string(always) == "1";
  if (const char* from = std::getenv("BJ_MEASURE_FROM")) {
    char* end = nullptr;
    double v = std::strtod(from, &end);
    if (end != from && v >= 0) measure_from_ = v;
  }

  // Before any texture exists; the Android hint keeps the back button for us.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return fail("SDL_Init");
  sdl_up_ = true;
  if (TTF_Init() != 0) return fail("TTF_Init");

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // An asked-for size is taken as it is, centred; otherwise the last window's
  // place, or a window that fits the screen.
  SDL_Rect usable{0, 0, 0, 0};
  bool have_usable = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int w = options.WindowWidth, h = options.WindowHeight;
  if (w <= 0 || h <= 0) {
    WindowRect area = have_usable ? WindowRect{usable.x, usable.y, usable.w, usable.h} : WindowRect{};
    WindowRect r = WindowPlacement::First(area, WindowPlacement::Parse(options.WindowPlacement));
    w = r.W;
    h = r.H;
    if (have_usable) {
      x = r.X;
      y = r.Y;
    }
  }
  // A window made for GL from the start: the GL renderer would otherwise
  // make it again. Without GL it is a plain window, for the software renderer.
  window_ = SDL_CreateWindow("Blackjack", x, y, w, h, flags | SDL_WINDOW_OPENGL);
  if (!window_) window_ = SDL_CreateWindow("Blackjack", x, y, w, h, flags);
  if (!window_) return fail("SDL_CreateWindow");
  Log::Info("window: " + std::to_string(w) + "x" + std::to_string(h) +
            (have_usable ? " in a usable area of " + std::to_string(usable.w) + "x" + std::to_string(usable.h) : ""));
  NotePlacement();
  StartPackReads();
  // The GL set-up runs on a thread of its own while the game builds its first
  // screen; the first frame takes the renderer over (FinishRenderer). Until
  // then nothing else uses SDL's video side but to read the window's size.
  renderer_pending_ = true;
  renderer_setup_ = std::thread([this] {
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) renderer_error_ = std::string("SDL_CreateRenderer: ") + SDL_GetError();
    // The GL context goes to the main thread, which makes it current at its first use.
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window_, nullptr);
    renderer_ = r;
  });
  device_.Attach(window_);
  device_.SetLanguageOverride(options.LanguageOverride);
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  box_.Update(pw, ph);
  device_.SetLetterbox(box_);

  // The mixer library, the device, sounds and music come once the first
  // frame shows: none of them is on its way.
  audio_.HoldLoads();
  InstallSignalHandlers();
  // Text input is switched on only while a field has the focus.
  SDL_StopTextInput();

  freq_ = SDL_GetPerformanceFrequency();
  start_ = SDL_GetPerformanceCounter();
  last_frame_ = start_;
  return true;
}

bool SdlPlatform::FinishRenderer() {
  if (!renderer_pending_) return renderer_ != nullptr;
  renderer_setup_.join();
  renderer_pending_ = false;
  if (!renderer_) {
    Log::Error(renderer_error_);
    start_failed_ = true;
    quit_pending_ = true;
    if (!quit_reason_) quit_reason_ = "no renderer";
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("renderer: ") + info.name + (vsync_ ? " (vsync)" : ""));
  }
  draw_ = std::make_unique<SdlRenderer>(renderer_);
  draw_->Textures().UseLoader(&packs_);
  draw_->SetLetterbox(box_);
  UpdateLetterbox();
  return true;
}

// What the first frame does not need comes in the loop after it, before any
// wait: the icon (a PNG's work), then the mixer, its device and the music.
void SdlPlatform::AfterFirstFrame() {
  after_first_frame_done_ = true;
  SetIcon();
  audio_.Open();
  audio_.ReleaseLoads();
}

void SdlPlatform::SetIcon() {
  const ImageLibrary* images = Images();
  if (SDL_Surface* icon = images && Assets::Exists("Icons/app_icon.png")
                              ? images->Load(Assets::Resolve("Icons/app_icon.png")->c_str())
                              : nullptr) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  } else {
    Log::Warning("window: no icon at " + Assets::Root() + "/Icons/app_icon.png");
  }
}

void SdlPlatform::NotePlacement() {
  if (!window_) return;
  Uint32 f = SDL_GetWindowFlags(window_);
  // In these states the size is not the one to return to, so the last normal placement is kept.
  if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  WindowRect r;
  SDL_GetWindowPosition(window_, &r.X, &r.Y);
  SDL_GetWindowSize(window_, &r.W, &r.H);
  if (r.W > 0 && r.H > 0) placement_ = r;
}

std::string SdlPlatform::WindowPlacement() const {
  return placement_.W > 0 ? WindowPlacement::Format(placement_) : std::string();
}

void SdlPlatform::StartPackReads() {
  // The GL set-up that follows takes most of the window's start: the first
  // screen's textures are read meanwhile, at the density the window will draw.
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0 || options_.PreloadAtlases.empty()) return;
  Vec2 canvas = CanvasShape::For(w, h);
  // Uses the smaller ratio, as SdlLetterbox::Update does, so the folder chosen matches the scale
  // used for drawing.
  std::string dir = SdlTextureCache::PackDirFor(std::min(w / canvas.x, h / canvas.y));
  if (dir.empty()) return;
  // Atlases without a pack file in that folder are left out of the list.
  std::vector<std::string> paths;
  for (const auto& atlas : options_.PreloadAtlases)
    if (auto full = Assets::Resolve(dir + "/Sprites/" + atlas + ".pack")) paths.push_back(*full);
  packs_.Start(paths);
}

SdlPlatform::Mark SdlPlatform::MarkNow() const {
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return {frames_, renders_, Seconds(), static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9};
}

// Starts the measured stretch once it is due, and ends it (once) when asked.
void SdlPlatform::NoteMeasure(bool ending) {
  if (measure_from_ < 0 || measure_ended_ || !first_present_done_) return;
  if (!measure_started_ && SinceFirstFrame() >= measure_from_) {
    measure_started_ = true;
    measure_start_ = MarkNow();
  }
  if (ending && measure_started_) {
    measure_ended_ = true;
    measure_end_ = MarkNow();
  }
}

void SdlPlatform::Shutdown() {
  if (!sdl_up_) return;
  if (frames_ > 0)
    Announce("frames: " + std::to_string(frames_) + " run, " + std::to_string(renders_) + " drawn in " +
             std::to_string(Seconds()) + " s");
  NoteMeasure(true);
  if (measure_ended_) {
    const Mark& a = measure_start_;
    const Mark& b = measure_end_;
    double span = b.seconds - a.seconds, cpu = b.cpu - a.cpu;
    char line[200];
    std::snprintf(line, sizeof line, "measured: %lld loops, %lld drawn, %.3f s of CPU in %.3f s (%.2f%% of a core)",
                  b.frames - a.frames, b.renders - a.renders, cpu, span, span > 0 ? cpu * 100 / span : 0.0);
    Announce(line);
  }
  if (renderer_pending_) {
    renderer_setup_.join();
    renderer_pending_ = false;
  }
  RestoreSignalHandlers();
  audio_.Close();
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  device_.Attach(nullptr);
  if (TTF_WasInit()) TTF_Quit();
  QuitImages();
  SDL_Quit();
  sdl_up_ = false;
  frames_ = renders_ = 0;
}

void SdlPlatform::UpdateLetterbox() {
  int w = 0, h = 0;
  if (renderer_pending_ || !renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  if (w == box_.OutputWidth() && h == box_.OutputHeight() && draw_ && draw_->Letterbox().OutputWidth() == w) return;
  if (box_.OutputWidth() > 0) Log::Info("window: drawing at " + std::to_string(w) + "x" + std::to_string(h));
  box_.Update(w, h);
  if (draw_) draw_->SetLetterbox(box_);
  device_.SetLetterbox(box_);
  force_render_ = true;
}

bool SdlPlatform::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this is true for both
  // kinds of fullscreen.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::ToggleFullscreen() {
  if (!window_) return;
  bool want = !IsFullscreen();
  // Has to be read before the switch; afterwards the window reports the size of the screen.
  if (want) SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("window: fullscreen ") + (want ? "on" : "off") + " failed: " + SDL_GetError());
    return;
  }
  // Without a window manager (or with a forgetful one) X11 keeps the full
  // screen size after leaving: ask for the old size back. The new size may
  // arrive frames later, with a size event.
  if (!want && windowed_w_ > 0) SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
  Log::Info(std::string("window: fullscreen ") + (IsFullscreen() ? "on" : "off"));
  UpdateLetterbox();
}

void SdlPlatform::InjectScript() {
  if (script_.Empty() || !window_) return;
  if (!first_present_done_) return;  // a script's times count from the first frame
  // The events land in SDL's queue. From PumpEvents they are read by the poll loop right after;
  // from WaitFrame they wait for the next poll.
  for (const auto& step : script_.TakeDue(SinceFirstFrame())) Log::Info("scripted " + script_.Push(step, window_));
}

bool SdlPlatform::PumpEvents(Engine& engine) {
  if (!sdl_up_ || quit_notified_) return false;
  UpdateLetterbox();
  InjectScript();
  SDL_Event e;
  // While the renderer is being made the events wait: pumping them works on the window.
  if (!renderer_pending_)
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
  if (g_signalled.load() || device_.QuitRequested() || engine.QuitRequested()) quit_pending_ = true;
  if (quit_pending_) {
    const char* why = quit_reason_                ? quit_reason_
                      : g_signalled.load()        ? "a termination signal"
                      : device_.QuitRequested()   ? "the game"
                                                  : "the engine";
    Log::Info(std::string("quitting: asked by ") + why);
    quit_notified_ = true;
    engine.NotifyQuit();
    return false;
  }
  SyncTextInput();
  return true;
}

void SdlPlatform::SyncTextInput() {
  bool want = InputField::FocusedField() != nullptr;
  // SDL is called only on a change of focus state, not on every frame.
  if (want == text_input_) return;
  text_input_ = want;
  Log::Info(std::string("input: text input ") + (want ? "on" : "off"));
  if (want)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlPlatform::SetPaused(bool paused, Engine& engine) {
  // Minimising and going to the background share this state, so the engine hears of one pause even
  // if both events arrive.
  if (paused == paused_) return;
  paused_ = paused;
  engine.NotifyPause(paused);
}

Vec2 SdlPlatform::WindowToPixel(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Window coordinates are points on HiDPI screens; the output has more pixels.
  float sx = ww > 0 ? static_cast<float>(box_.OutputWidth()) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(box_.OutputHeight()) / wh : 1.0f;
  // Aims at the centre of the point: in a window 400 wide with an output of 800, x 10 becomes 10.5
  // * 2 = 21.
  return {(x + 0.5f) * sx, (y + 0.5f) * sy};
}

// Id 0 is the mouse, and fingers start at 1. The event carries the position twice: in canvas units
// and in pixels of the canvas area with y up.
void SdlPlatform::Pointer(int id, PointerPhase phase, Vec2 pixel) {
  PointerEvent p;
  p.Phase = phase;
  p.Id = id;
  p.Canvas = box_.PixelToCanvas(pixel);
  p.Screen = box_.PixelToAreaScreen(pixel);
  // Presses and releases only (moves would flood the log): a tap that counts twice shows here.
  if (phase != PointerPhase::Move)
    Log::Info(std::string("input: pointer ") + std::to_string(id) + (phase == PointerPhase::Down ? " down" : " up") +
              " at " + std::to_string(std::lround(p.Canvas.x)) + "," + std::to_string(std::lround(p.Canvas.y)));
  Input::QueuePointer(p);
}

void SdlPlatform::HandleEvent(const SDL_Event& e, Engine& engine) {
  // Keeps the next WaitFrame from sleeping long, so the engine can react to the event at once;
  // Present clears it.
  had_events_ = true;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_pending_ = true;
      // The first reason is kept if several quit events arrive.
      if (!quit_reason_) quit_reason_ = e.type == SDL_QUIT ? "the window" : "the system";
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, engine);
      Log::Info("app: in the background, paused");
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, engine);
      Log::Info("app: in the foreground, resumed");
      break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window, engine); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come as finger events; their mouse copies would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Vec2 px = WindowToPixel(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (!box_.InsideArea(px)) break;  // a press on the black bars
        mouse_down_ = true;
        Pointer(0, PointerPhase::Down, px);
      } else if (mouse_down_) {
        mouse_down_ = false;
        Pointer(0, PointerPhase::Up, px);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 px = WindowToPixel(e.motion.x, e.motion.y);
      // With the button held, motion is a drag and goes on outside the area; otherwise it is a
      // hover that says whether it is inside.
      if (mouse_down_)
        Pointer(0, PointerPhase::Move, px);
      else
        Input::QueueHover(box_.PixelToCanvas(px), box_.InsideArea(px));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      Vec2 px = WindowToPixel(e.wheel.mouseX, e.wheel.mouseY);
      if (!box_.InsideArea(px)) break;
      // A flipped wheel reports reversed signs; this turns them back so both directions mean the
      // same to Input.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Vec2 notches{static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
      if (notches.x == 0 && notches.y == 0) break;
      Log::Info("input: wheel " + std::to_string(e.wheel.y) + " at " + std::to_string(std::lround(box_.PixelToCanvas(px).x)) +
                "," + std::to_string(std::lround(box_.PixelToCanvas(px).y)));
      Input::QueueWheel({box_.PixelToCanvas(px), notches});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so the output size turns them straight into
      // pixels without WindowToPixel.
      Vec2 px{e.tfinger.x * box_.OutputWidth(), e.tfinger.y * box_.OutputHeight()};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // A finger that lands on the bars is never stored, so its later motion and release find no
        // entry and are dropped.
        if (!box_.InsideArea(px) || it != fingers_.end()) break;
        // Finds the smallest free id: with 1 and 3 in use, the new finger gets 2. Ids stay small
        // although SDL's finger ids may be large.
        int id = 1;
        for (bool taken = true; taken; ++id) {
          taken = false;
          for (auto& [finger, used] : fingers_) taken = taken || used == id;
          if (!taken) break;
        }
        fingers_[e.tfinger.fingerId] = id;
        Pointer(id, PointerPhase::Down, px);
      } else if (it != fingers_.end()) {
        // Copied before the erase, which invalidates the iterator.
        int id = it->second;
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
        Pointer(id, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, px);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key); break;
    case SDL_TEXTINPUT:
      if (InputField::FocusedField()) Input::QueueText(e.text.text);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: force_render_ = true; break;
    default: break;
  }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& w, Engine& engine) {
  switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      if (minimized_) break;
      minimized_ = true;
      SetPaused(true, engine);
      Log::Info("window: minimised, paused");  // after the game saved
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Resumes only after a minimise, so maximising a running window does not touch the pause
      // state.
      if (minimized_) {
        minimized_ = false;
        SetPaused(false, engine);
        Log::Info("window: restored, resumed");
      }
      UpdateLetterbox();
      force_render_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      // Goes first so the next frame has the new shape. SDL may send both events for one resize;
      // the second finds the letterbox up to date.
      UpdateLetterbox();
      NotePlacement();
      force_render_ = true;
      break;
    case SDL_WINDOWEVENT_MOVED: NotePlacement(); break;
    // The pointer has left the window, so the hover is reported as outside; no motion event would
    // do that.
    case SDL_WINDOWEVENT_LEAVE: Input::QueueHover({0, 0}, false); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      force_render_ = true;
      break;
    default: break;
  }
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& k) {
  bool down = k.type == SDL_KEYDOWN;
  SDL_Keycode code = k.keysym.sym;
  // Read once, so that the repeat and the back rule below judge by the same focus.
  bool editing = InputField::FocusedField() != nullptr;
  if (down && k.repeat) {
    // Held Backspace keeps deleting in a field; other repeats are ignored.
    if (editing && code == SDLK_BACKSPACE) Input::QueueKey(Key::Backspace, true);
    return;
  }
  // Alt+Enter only toggles fullscreen and is not queued as Return, on press or release. F11
  // toggles and is queued as well.
  bool alt_enter = code == SDLK_RETURN && (k.keysym.mod & KMOD_ALT);
  if (down && (code == SDLK_F11 || alt_enter)) ToggleFullscreen();
  if (!alt_enter) {
    Key key = MapKey(code);
    if (key != Key::None) Input::QueueKey(key, down);
  }
  // Back acts on release, so holding the key gives one step back. Backspace counts only when no
  // field is being edited, where it deletes text.
  if (!down) {
    bool back = code == SDLK_ESCAPE || k.keysym.scancode == SDL_SCANCODE_AC_BACK || code == SDLK_AC_BACK ||
                (code == SDLK_BACKSPACE && !editing);
    if (back) {
      Log::Info(std::string("input: back key (") + SDL_GetKeyName(code) + ")");
      Input::QueueBackKey();
    }
  }
}

float SdlPlatform::WaitFrame(Engine& engine) {
  if (!sdl_up_) return 0;
  if (first_present_done_ && !after_first_frame_done_) AfterFirstFrame();
  bool idle = !redraw_always_ && first_present_done_ && !last_dirty_ && !had_events_ && !force_render_ && !engine.NeedsFrames();
  if (idle) {
    // Nothing moves: sleep until an event, a scripted click or the screenshot is due.
    double wait = IdleWaitMs / 1000.0;
    double next_click = script_.NextIn(SinceFirstFrame());
    if (next_click >= 0) wait = std::min(wait, next_click);
    if (!options_.ScreenshotFile.empty() && !screenshot_done_)
      wait = std::min(wait, std::max(0.0, options_.ScreenshotAfter - SinceFirstFrame()));
    SDL_Event e;
    if (wait > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000 + 0.5))) {
      HandleEvent(e, engine);
      while (SDL_PollEvent(&e)) HandleEvent(e, engine);
    }
    InjectScript();
  } else {
    // Xvfb and some drivers have no vsync: cap the rate here. With vsync the
    // present waits already, so the cap is a little looser to not fight it.
    double interval = vsync_ ? TargetFrameSeconds * 0.85 : TargetFrameSeconds;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_frame_) / static_cast<double>(freq_);
    // The first frame is not paced: nothing was shown before it.
    if (first_present_done_ && spent < interval) SDL_Delay(static_cast<Uint32>(std::lround((interval - spent) * 1000)));
  }
  Uint64 now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - last_frame_) / static_cast<double>(freq_);
  last_frame_ = now;
  if (vsync_ && !vsync_checked_) {
    // A claimed vsync that lets frames through faster than 60 Hz (Xvfb, or a
    // faster monitor) does not pace us: cap strictly from then on.
    if (idle) {
      busy_frames_ = 0;
      busy_seconds_ = 0;
    } else if (++busy_frames_ > 1) {
      busy_seconds_ += dt;
      if (busy_frames_ >= 31) {
        vsync_checked_ = true;
        if (busy_seconds_ / (busy_frames_ - 1) < TargetFrameSeconds * 0.97) {
          vsync_ = false;
          Log::Info("vsync does not pace frames: capping at 60 fps");
        }
      }
    }
  }
  ++frames_;
  NoteMeasure(false);
  return static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(MaxDelta)));
}

void SdlPlatform::Present(Engine& engine) {
  if (!sdl_up_) return;
  if (renderer_pending_) {
    // While GL is still being set up, the first frame's labels are rasterised.
    engine.BuildDrawList(list_);
    SdlTextCache early(nullptr);
    SdlRenderer::PrepareLabels(list_, box_, early);
    if (!FinishRenderer()) return;
    draw_->Texts().Adopt(early);
  }
  if (!draw_) return;
  UpdateLetterbox();
  double now = Seconds();
  bool dirty = Node::TakeDirty();
  last_dirty_ = dirty;
  had_events_ = false;
  bool shot_due = !options_.ScreenshotFile.empty() && !screenshot_done_ && first_present_done_ &&
                  SinceFirstFrame() >= options_.ScreenshotAfter;
  bool draw = redraw_always_ || dirty || force_render_ || shot_due || !first_present_done_ || engine.MayChangeLook() ||
              now - last_render_ >= RefreshSeconds;
  if (shot_due) NoteMeasure(true);  // the screenshot's own frame is not part of it
  if (!draw) return;
  force_render_ = false;
  if (engine.CurrentScreen() != drawn_screen_) {
    // The last screen's pictures go before this one's come.
    if (!drawn_screen_.empty()) draw_->Textures().ReleasePackPages();
    drawn_screen_ = engine.CurrentScreen();
  }
  engine.BuildDrawList(list_);
  draw_->Render(list_);
  SDL_Surface* shot = shot_due ? ReadOutput() : nullptr;  // before presenting: the back buffer is undefined after
  SDL_RenderPresent(renderer_);
  last_render_ = now;
  ++renders_;
  if (!first_present_done_) {
    first_present_done_ = true;
    first_frame_at_ = now;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                    g_process_start)
                  .count();
    Announce("first frame: " + std::to_string(ms) + " ms");
  }
  if (shot_due) {
    screenshot_done_ = true;
    screenshot_failed_ = !SaveScreenshot(shot);
    quit_pending_ = true;
    if (!quit_reason_) quit_reason_ = "the screenshot";
  }
}

SDL_Surface* SdlPlatform::ReadOutput() {
  int w = box_.OutputWidth(), h = box_.OutputHeight();
  // Plain RGB, the layout the PNG writer takes without a copy, read a band of
  // rows at a time so that the renderer's own copies for a read stay small.
  constexpr int Band = 64;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; shot && y < h; y += Band) {
    SDL_Rect rows{0, y, w, std::min(Band, h - y)};
    if (SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_RGB24, static_cast<Uint8*>(shot->pixels) + y * shot->pitch,
                             shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  if (!shot) Log::Error(std::string("screenshot failed: ") + SDL_GetError());
  return shot;
}

bool SdlPlatform::SaveScreenshot(SDL_Surface* shot) {
  if (!shot) return false;
  const ImageLibrary* images = Images();
  bool ok = images && images->SavePNG(shot, options_.ScreenshotFile.c_str()) == 0;
  SDL_FreeSurface(shot);
  if (ok)
    Announce("screenshot: " + options_.ScreenshotFile);
  else
    Log::Error("screenshot failed: " + options_.ScreenshotFile + " (" + SDL_GetError() + ")");
  return ok;
}

}  // namespace eng
