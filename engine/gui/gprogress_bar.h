#pragma once
// A progress bar: a value between 0 and a maximum shown by the width of its child "bar"
// (or the height of "bar_v"; an image with a fill method gets its fill amount) and by the
// text of its child "title".
#include <memory>

#include "engine/gui/gcomponent.h"

namespace engine {

class GTweener;

class GProgressBar : public GComponent {
 public:
  ObjectType Type() const override { return ObjectType::ProgressBar; }

  double Max() const { return _max; }
  void SetMax(double max);
  double Value() const { return _value; }
  void SetValue(double value);
  // Tweens the value there over duration seconds (the bar and title follow each step).
  std::shared_ptr<GTweener> TweenValue(double value, float duration);
  // Shows a value without storing it (what a value tween draws).
  void Update(double shownValue);
  ProgressTitleType TitleType() const { return _titleType; }
  void SetTitleType(ProgressTitleType type);
  bool Reverse() const { return _reverse; }
  void SetReverse(bool reverse);

  void SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) override;

 protected:
  void ConstructExtension(const nlohmann::json& itemDesc, const detail::BuildScope& scope) override;
  void OnSizeChanged(Vec2 oldSize) override;

 private:
  double _max = 100;
  double _value = 50;
  ProgressTitleType _titleType = ProgressTitleType::Percent;
  bool _reverse = false;
  GObject* _bar = nullptr;
  GObject* _barV = nullptr;
  GObject* _title = nullptr;
  Vec2 _barFull;   // the bar's size at 100%
  Vec2 _barStart;  // the bar's position
  Vec2 _barVFull;
  Vec2 _barVStart;
};

}  // namespace engine
