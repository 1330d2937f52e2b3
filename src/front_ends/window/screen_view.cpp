#include "front_ends/window/screen_view.h"

#include <algorithm>
#include <array>

#include "front_ends/window/x_window.h"
#include "platform/machine.h"

namespace sdl_window {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kTextWidth = platform::kTextColumns * 8;
constexpr int kTextHeight = platform::kTextRows * 8;

// The machine's colours as the texture holds them, opaque.
constexpr std::array<std::uint32_t, platform::kScreenColours> TextureColours() {
  std::array<std::uint32_t, platform::kScreenColours> colours{};
  for (int i = 0; i < platform::kScreenColours; ++i) {
    const mode4_layout::Rgb& rgb = platform::kScreenPalette[i];
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
  }
  return colours;
}
constexpr std::array<std::uint32_t, platform::kScreenColours> kTextureColours = TextureColours();

// The largest 4:3 box that fits the window, centred.
SDL_Rect Letterbox(int width, int height) {
  SDL_Rect box{0, 0, width, height};
  if (width * 3 > height * 4) {
    box.w = height * 4 / 3;
    box.x = (width - box.w) / 2;
  } else {
    box.h = width * 3 / 4;
    box.y = (height - box.h) / 2;
  }
  return box;
}

}  // namespace

ScreenView::~ScreenView() {
  if (graphics_ != nullptr) SDL_DestroyTexture(graphics_);
  if (text_ != nullptr) SDL_DestroyTexture(text_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool ScreenView::Open(const char* title, int width, int height, std::string& error) {
  // Sharp pixels at any size, as on the monitor.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The picture is small and changes seldom: drawing it in software keeps
  // the start quick and the memory small, with no graphics driver to load
  // (SDL would otherwise try one out just to pick how to show the window).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // The smallest 4:3 box that holds every pixel of the screen: 320 x 240.
  SDL_SetWindowMinimumSize(window_, kWidth, kWidth * 3 / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  graphics_ = MakeTexture(kWidth, kHeight);
  if (graphics_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // Black until the tutor shows something; the text screen's texture is
  // made when text is first shown (a pupil may never see it).
  Repaint();
  return true;
}

SDL_Texture* ScreenView::MakeTexture(int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

void ScreenView::Show(const platform::ScreenImage& image) {
  if (image.width != kWidth && image.width != kTextWidth) return;
  if (image.width == kTextWidth) {
    // A blank text screen (the machine's at power-on) is black.
    if (std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint8_t p) { return p == 0; })) {
      shown_ = nullptr;
      Repaint();
      return;
    }
    if (text_ == nullptr) text_ = MakeTexture(kTextWidth, kTextHeight);
    if (text_ == nullptr) return;
  }
  const std::size_t count = image.pixels.size();
  pixels_.resize(count);
  const std::uint8_t* in = image.pixels.data();
  std::uint32_t* out = pixels_.data();
  for (std::size_t i = 0; i < count; ++i) out[i] = kTextureColours[in[i] < platform::kScreenColours ? in[i] : 0];
  Paint(image.width == kWidth ? graphics_ : text_, image.width);
}

void ScreenView::Paint(SDL_Texture* texture, int width) {
  SDL_UpdateTexture(texture, nullptr, pixels_.data(), width * static_cast<int>(sizeof(std::uint32_t)));
  shown_ = texture;
  Repaint();
}

void ScreenView::Repaint() {
  if (renderer_ == nullptr) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  FitToTheServersSize(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (shown_ != nullptr) {
    SDL_Rect box = Letterbox(width, height);
    SDL_RenderCopy(renderer_, shown_, nullptr, &box);
  }
  SDL_RenderPresent(renderer_);
}

void ScreenView::ToggleFullscreen() {
  checkSizeUntil_ = SDL_GetTicks() + 2000;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Repaint();
}

// A switch to fullscreen that no window manager carries out leaves SDL
// drawing for a size the window never took; the picture is then fitted to
// what the window shows. SDL is not told: a window manager may still be
// about to carry the switch out.
void ScreenView::FitToTheServersSize(int& width, int& height) {
  if (!sizesDiffered_ && SDL_TICKS_PASSED(SDL_GetTicks(), checkSizeUntil_)) return;
  int serverWidth = 0, serverHeight = 0;
  if (!SizeOnServer(window_, serverWidth, serverHeight)) return;
  sizesDiffered_ = serverWidth != width || serverHeight != height;
  width = std::min(width, serverWidth);
  height = std::min(height, serverHeight);
}

std::uint32_t ScreenView::WindowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

}  // namespace sdl_window
