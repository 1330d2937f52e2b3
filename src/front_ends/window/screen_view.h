// The window the pupil sees: the 320 x 200 screen of mode 4, or the 80 x 25
// text screen of mode 3, at the 4:3 shape of the monitors the tutor was made
// for, sharp, and letterboxed in whatever size the window has.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine_control.h"

namespace sdl_window {

class ScreenView {
 public:
  ScreenView() = default;
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

  // Opens the window, shown at once (black). False with the reason in error.
  bool Open(const char* title, int width, int height, std::string& error);

  // The machine's screen image: the 320 x 200 of mode 4, or the 640 x 200 of
  // the text screen, stretched alike to fill the box.
  void Show(const platform::ScreenImage& image);
  // Draws the last screen again (after the window was resized or uncovered).
  void Repaint();

  void ToggleFullscreen();
  std::uint32_t WindowId() const;

 private:
  SDL_Texture* MakeTexture(int width, int height);
  void FitToTheServersSize(int& width, int& height);
  void Paint(SDL_Texture* texture, int width);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* graphics_ = nullptr;  // 320 x 200
  SDL_Texture* text_ = nullptr;      // 640 x 200: 80 columns of 8 pixels, 25 rows of 8
  SDL_Texture* shown_ = nullptr;
  std::vector<std::uint32_t> pixels_;  // the texture's colours of the image last shown
  // After a switch to or from fullscreen, and while they differ, the size
  // SDL draws for is checked against the window's size on the X server.
  std::uint32_t checkSizeUntil_ = 0;  // SDL_GetTicks
  bool sizesDiffered_ = false;
};

}  // namespace sdl_window
