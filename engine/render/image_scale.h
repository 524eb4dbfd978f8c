#pragma once
// Scaled copies of images, made once and then drawn at one to one: part of an image
// resized to a pixel size (an area average when shrinking, bilinear when growing, edges
// clamped to the part), mirrored as asked and with its colour multiplied by a tint.
#include <cstdint>

#include "engine/render/image.h"
#include "engine/render/raster.h"

namespace engine {

// The from part of source at width x height (both at least 1), indexed, with a fresh id.
// tintRgb is 0xRRGGBB (white keeps the colours).
Image ScaleImage(const Image& source, const PixelBox& from, int width, int height, bool flipX = false,
                 bool flipY = false, uint32_t tintRgb = 0xFFFFFF);

}  // namespace engine
