#pragma once
// A cheap blur of a region of a 32-bit surface in place: separable box passes (two passes
// look close to a Gaussian). Alpha (the unused byte of RGB888) is left as it is.
#include <SDL.h>

namespace engine {

// radius in pixels (a box of 2 * radius + 1); the region is clipped to the surface.
void BoxBlur(SDL_Surface* surface, SDL_Rect region, int radius, int passes = 2);

}  // namespace engine
