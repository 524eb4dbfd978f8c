#pragma once
// A line (or lines, split at '\n') of text in the world: UTF-8 text in a font, drawn at the
// node's origin by its anchor. One line is fontSize ÷ pixelsPerUnit world units high
// (before the node's scale).
#include <string>

#include "engine/core/math.h"
#include "engine/scene/renderer.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  TextMesh() : Renderer(RendererKind::Text) {}

  std::string text;
  std::string font = "Lato";
  int fontSize = 64;  // pixels of one line at the font's raster
  float pixelsPerUnit = 100;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;

  // Height of one line in world units, before the node's scale.
  float LineHeight() const { return pixelsPerUnit > 0 ? float(fontSize) / pixelsPerUnit : 0; }
};

}  // namespace engine
