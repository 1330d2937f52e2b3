// A bare SDL2 window to measure the tutor's window against: the same hints,
// renderer and size, nothing of the tutor's. It waits for events until it is
// closed, as the tutor's window waits at its menu.
//
//   calcuvane-bare-sdl-window [--sdl-defaults | --loaded]
//
// --sdl-defaults leaves SDL to choose its renderer (what the hints save);
// --loaded ends at once (what loading SDL's libraries costs).
// With CALCUVANE_BENCH_PHASES=FILE it writes there, for each step of its
// start, the milliseconds since CALCUVANE_BENCH_EXEC_NS (the monotonic clock
// when the watcher started it), and then what the host's sound would cost.
#include <SDL.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kTitle = "Bare SDL2 Window";

double MillisecondsSinceExec() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* exec = std::getenv("CALCUVANE_BENCH_EXEC_NS");
  const double since = exec != nullptr ? std::strtod(exec, nullptr) : 0.0;
  return (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - since) / 1e6;
}

// Each step's moment, for the budget of a start.
class Phases {
 public:
  Phases() {
    const char* path = std::getenv("CALCUVANE_BENCH_PHASES");
    if (path != nullptr) out_ = std::fopen(path, "w");
  }
  ~Phases() {
    if (out_ != nullptr) std::fclose(out_);
  }
  Phases(const Phases&) = delete;
  Phases& operator=(const Phases&) = delete;
  void Mark(const char* step) {
    if (out_ == nullptr) return;
    std::fprintf(out_, "%s %.2f\n", step, MillisecondsSinceExec());
    std::fflush(out_);
  }

 private:
  std::FILE* out_ = nullptr;
};

void Paint(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  Phases phases;
  phases.Mark("main");
  if (argc > 1 && std::strcmp(argv[1], "--loaded") == 0) return 0;
  const bool defaults = argc > 1 && std::strcmp(argv[1], "--sdl-defaults") == 0;
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!defaults) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  phases.Mark("events");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  phases.Mark("video");
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return 1;
  phases.Mark("window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, defaults ? 0 : SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return 1;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  phases.Mark("renderer");
  Paint(renderer, texture);
  phases.Mark("present");
  if (std::getenv("CALCUVANE_BENCH_PHASES") != nullptr) {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    phases.Mark("audio");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT) Paint(renderer, texture);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
