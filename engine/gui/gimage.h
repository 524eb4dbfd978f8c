#pragma once
// A picture of a package image item, stretched to the object's size (nine-sliced when the
// item has borders), tinted, flipped, and partly filled (fill amount 0..1).
#include "engine/gui/gobject.h"

namespace engine {

class GImage : public GObject {
 public:
  ObjectType Type() const override { return ObjectType::Image; }

  // The image item drawn (null: nothing); its size becomes the object's size when asked.
  const PackageItem* Item() const { return _item; }
  void SetItem(const PackageItem* item, bool takeSize = false);
  Color GetColor() const override { return _color; }
  void SetColor(Color color) override { _color = color; }
  FlipType Flip() const { return _flip; }
  void SetFlip(FlipType flip) { _flip = flip; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

  void Setup(const nlohmann::json& desc, const detail::BuildScope& scope) override;
  void Draw(detail::DrawContext& ctx) override;

 private:
  const PackageItem* _item = nullptr;
  Color _color = Color::White();
  FlipType _flip = FlipType::None;
  FillMethod _fillMethod = FillMethod::None;
  FillOrigin _fillOrigin = FillOrigin::Left;
  float _fillAmount = 1;
};

}  // namespace engine
