/*
 * Turns a value and a maximum into a ratio and shows it on up to three named children: a
 * horizontal bar, a vertical bar and a title. The children are looked up when the component is
 * constructed, and the size and position they have then become the 100% reference. The setters
 * store their field and redraw through Update, which stores nothing itself, so a tween can draw
 * the values in between while Value() already reports the target.
 */
#include "engine/gui/gprogress_bar.h"

#include <cmath>

#include "engine/gui/gimage.h"
#include "engine/gui/glabel.h"
#include "engine/gui/gtween.h"
#include "engine/gui/package_build.h"

namespace engine {

void GProgressBar::ConstructExtension(const nlohmann::json& itemDesc, const detail::BuildScope& scope) {
  if (auto p = itemDesc.find("progressBar"); p != itemDesc.end() && p->is_object()) {
    std::string type = detail::JsonString(*p, "titleType", "percent", &scope);
    _titleType = type == "valueAndMax" ? ProgressTitleType::ValueAndMax
                 : type == "value"     ? ProgressTitleType::Value
                 : type == "max"       ? ProgressTitleType::Max
                                       : ProgressTitleType::Percent;
    _reverse = detail::JsonBool(*p, "reverse", false, &scope);
  }
  _bar = GetChild("bar");
  _barV = GetChild("bar_v");
  _title = GetChild("title");
  if (_bar) {
    // Taken before the first Update resizes the bar; later updates scale from this size, not from
    // the current one.
    _barFull = _bar->Size();
    _barStart = _bar->XY();
  }
  if (_barV) {
    _barVFull = _barV->Size();
    _barVStart = _barV->XY();
  }
  Update(_value);
}

void GProgressBar::SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) {
  GComponent::SetupInstance(desc, scope);
  auto p = desc.find("progressBar");
  if (p == desc.end() || !p->is_object()) return;
  // The maximum goes in first because SetValue redraws at once and divides by it. A missing key
  // keeps the current value.
  _max = detail::JsonFloat(*p, "max", static_cast<float>(_max), &scope);
  SetValue(detail::JsonFloat(*p, "value", static_cast<float>(_value), &scope));
}

void GProgressBar::SetMax(double max) {
  _max = max;
  Update(_value);
}

void GProgressBar::SetValue(double value) {
  // A tween still running would draw its next step over the value set here.
  GTween::Kill(this, false, TweenPropType::Progress);
  _value = value;
  Update(_value);
}

std::shared_ptr<GTweener> GProgressBar::TweenValue(double value, float duration) {
  double from = _value;
  if (auto running = GTween::GetTween(this, TweenPropType::Progress)) {
    // _value already holds the running tween's target, so the new tween starts from what is on
    // show: retargeted to 20 while passing 40 on the way to 100, it runs from 40 to 20.
    from = running->Value().d;
    running->Kill(false);
  }
  _value = value;
  auto t = GTween::ToDouble(from, value, duration);
  t->SetTarget(this, TweenPropType::Progress);
  return t;
}

void GProgressBar::SetTitleType(ProgressTitleType type) {
  _titleType = type;
  Update(_value);
}

void GProgressBar::SetReverse(bool reverse) {
  _reverse = reverse;
  Update(_value);
}

void GProgressBar::Update(double shown) {
  // Only the ratio is clamped: 150 of 100 fills the bar, but a value title still reads 150. A
  // maximum of 0 gives an empty bar instead of a division by zero.
  double ratio = _max > 0 ? std::clamp(shown / _max, 0.0, 1.0) : 0.0;
  if (_title) {
    std::string text;
    switch (_titleType) {
      case ProgressTitleType::Percent: text = std::to_string(std::lround(ratio * 100)) + "%"; break;
      case ProgressTitleType::ValueAndMax:
        text = std::to_string(std::lround(shown)) + "/" + std::to_string(std::lround(_max));
        break;
      case ProgressTitleType::Value: text = std::to_string(std::lround(shown)); break;
      case ProgressTitleType::Max: text = std::to_string(std::lround(_max)); break;
    }
    detail::SetTitleOf(_title, text);
  }
  float r = static_cast<float>(ratio);
  if (_bar) {
    auto* image = _bar->As<GImage>();
    if (image && image->GetFillMethod() != FillMethod::None) {
      image->SetFillAmount(r);
    } else {
      float w = _barFull.x * r;
      _bar->SetWidth(w);
      // Keeps the right edge still: start 10, full width 200 and ratio 0.25 give width 50 at x
      // 160, ending at 210 as the full bar does.
      if (_reverse) _bar->SetX(_barStart.x + _barFull.x - w);
    }
  }
  if (_barV) {
    auto* image = _barV->As<GImage>();
    if (image && image->GetFillMethod() != FillMethod::None) {
      image->SetFillAmount(r);
    } else {
      float h = _barVFull.y * r;
      _barV->SetHeight(h);
      // The test is the opposite of the horizontal one: by default the bottom edge stays put and
      // the bar grows upwards.
      if (!_reverse) _barV->SetY(_barVStart.y + _barVFull.y - h);
    }
  }
}

void GProgressBar::OnSizeChanged(Vec2 oldSize) {
  GComponent::OnSizeChanged(oldSize);
  // The full size changes by as many pixels as the component: widened from 200 to 260, a 180 bar
  // becomes 240 at 100%.
  if (_bar) _barFull.x += _size.x - oldSize.x;
  if (_barV) _barVFull.y += _size.y - oldSize.y;
  if (_bar || _barV) Update(_value);
}

}  // namespace engine
