#pragma once
// Compares a screenshot the executable wrote (--screenshot) with a golden PNG through
// ExpectFrameMatchesGolden: the file is put into a headless frame of its size first.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"

namespace testing_support {

inline void ExpectScreenshotMatchesGolden(const std::filesystem::path& screenshot,
                                          const std::filesystem::path& golden,
                                          const std::filesystem::path& actualPath) {
  SDL_Surface* shot = IMG_Load(screenshot.string().c_str());
  ASSERT_NE(shot, nullptr) << "no screenshot at " << screenshot;
  engine::RenderSystem render(engine::render_test::Headless(shot->w, shot->h), {});
  engine::FrameTarget& frame = render.Frame();
  frame.SkipClear();
  SDL_BlitSurface(shot, nullptr, frame.Surface(), nullptr);
  SDL_FreeSurface(shot);
  engine::render_test::ExpectFrameMatchesGolden(render, golden, actualPath);
}

}  // namespace testing_support
