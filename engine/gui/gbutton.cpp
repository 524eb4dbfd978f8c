/*
 * Turns presses and clicks into a button's selected state, its controller page and its drawn look.
 * ConstructExtension reads the item's settings and finds the title, icon and controller;
 * SetupInstance then overrides them for one placed button. Touch handlers change only the down
 * flag, while HandleClick changes selection and may turn a page of a related controller.
 * UpdateState maps the two flags to a page, and Draw adds the down effect on top.
 */
#include "engine/gui/gbutton.h"

#include "engine/gui/glabel.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/package_build.h"

namespace engine {

void GButton::ConstructExtension(const nlohmann::json& itemDesc, const detail::BuildScope& scope) {
  if (auto b = itemDesc.find("button"); b != itemDesc.end() && b->is_object()) {
    std::string mode = detail::JsonString(*b, "mode", "common", &scope);
    _mode = mode == "check" ? ButtonMode::Check : mode == "radio" ? ButtonMode::Radio : ButtonMode::Common;
    std::string effect = detail::JsonString(*b, "downEffect", "none", &scope);
    _downEffect = effect == "dark"    ? ButtonDownEffect::Dark
                  : effect == "scale" ? ButtonDownEffect::Scale
                  : effect == "drop"  ? ButtonDownEffect::Drop
                                      : ButtonDownEffect::None;
    // The value's meaning depends on the effect: a brightness factor for dark, a size factor for
    // scale, a distance for drop. Each needs its own fallback, so the effect has to be read first.
    float fallback = _downEffect == ButtonDownEffect::Dark ? 0.8f : _downEffect == ButtonDownEffect::Scale ? 0.95f : 4;
    _downEffectValue = detail::JsonFloat(*b, "downEffectValue", fallback, &scope);
  }
  _titleObject = GetChild("title");
  _iconObject = GetChild("icon");
  _buttonController = GetController("button");
  // The texts built into the item become the button's own, so ShowTitle and ShowIcon can return to
  // them when it is no longer selected.
  if (_titleObject) _title = _titleObject->Text();
  if (_iconObject) _icon = _iconObject->Icon();
  UpdateState();
}

void GButton::SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) {
  GComponent::SetupInstance(desc, scope);
  auto b = desc.find("button");
  if (b == desc.end() || !b->is_object()) return;
  // A key that is absent leaves what the item itself set; a title given as an empty string still
  // replaces it.
  if (b->contains("title")) SetTitle(detail::JsonString(*b, "title", {}, &scope));
  if (b->contains("selectedTitle")) SetSelectedTitle(detail::JsonString(*b, "selectedTitle", {}, &scope));
  if (b->contains("icon")) SetIconUrl(detail::JsonString(*b, "icon", {}, &scope));
  if (b->contains("selectedIcon")) SetSelectedIcon(detail::JsonString(*b, "selectedIcon", {}, &scope));
  if (b->contains("titleColor")) SetTitleColor(detail::JsonColor(*b, "titleColor", TitleColor(), &scope));
  if (b->contains("titleFontSize")) SetTitleFontSize(detail::JsonFloat(*b, "titleFontSize", TitleFontSize(), &scope));
  // Goes through SetSelected, which does not run onChanged, so building a button that starts
  // selected notifies nobody.
  if (b->contains("selected")) SetSelected(detail::JsonBool(*b, "selected", false, &scope));
  std::string controller = detail::JsonString(*b, "controller", {}, &scope);
  if (!controller.empty()) {
    // The name is looked up in the scope's owner, not among this button's own controllers.
    Controller* c = scope.owner ? scope.owner->GetController(controller) : nullptr;
    if (c)
      SetRelatedController(c, detail::JsonInt(*b, "page", 0, &scope));
    else
      scope.Warn("no controller " + controller + " for the button");
  }
}

void GButton::SetTitle(std::string title) {
  _title = std::move(title);
  ShowTitle();
}

void GButton::SetSelectedTitle(std::string title) {
  _selectedTitle = std::move(title);
  ShowTitle();
}

void GButton::SetIconUrl(std::string url) {
  _icon = std::move(url);
  ShowIcon();
}

void GButton::SetSelectedIcon(std::string url) {
  _selectedIcon = std::move(url);
  ShowIcon();
}

void GButton::ShowTitle() {
  // An empty selected title means there is none, so a selected button goes on showing its normal
  // title.
  detail::SetTitleOf(_titleObject, _selected && !_selectedTitle.empty() ? _selectedTitle : _title);
}

void GButton::ShowIcon() {
  if (_iconObject) _iconObject->SetIcon(_selected && !_selectedIcon.empty() ? _selectedIcon : _icon);
}

Color GButton::TitleColor() const {
  GTextField* t = GetTextField();
  return t ? t->GetColor() : Color::Black();
}

void GButton::SetTitleColor(Color color) {
  if (GTextField* t = GetTextField()) t->SetColor(color);
}

float GButton::TitleFontSize() const {
  GTextField* t = GetTextField();
  return t ? t->FontSize() : 0;
}

void GButton::SetTitleFontSize(float size) {
  if (GTextField* t = GetTextField()) t->SetFontSize(size);
}

GTextField* GButton::GetTextField() const { return detail::TextFieldOf(_titleObject); }
GLoader* GButton::GetIconObject() const { return _iconObject ? _iconObject->As<GLoader>() : nullptr; }

void GButton::SetSelected(bool selected) {
  // Title and icon depend on the selected flag, so a real change refreshes the page and both of
  // them. onChanged is left to HandleClick: setting the flag from code is silent.
  if (selected == _selected) return;
  _selected = selected;
  UpdateState();
  ShowTitle();
  ShowIcon();
}

void GButton::SetMode(ButtonMode mode) {
  _mode = mode;
  // A common button has no selected state, so switching to this mode drops one left from check or
  // radio.
  if (mode == ButtonMode::Common) SetSelected(false);
}

void GButton::SetRelatedController(Controller* controller, int page) {
  _related = controller;
  _relatedPage = page;
}

void GButton::UpdateState() {
  if (!_buttonController) return;
  // Lists the wanted pages from most to least specific and takes the first that the controller
  // has. A selected, pressed button tries selectedDown, selected, down, up; with only the pages up
  // and down it shows down. Four entries is the longest chain. If none exists, the page stays as
  // it was.
  const char* chain[4];
  int n = 0;
  if (_selected && _down) chain[n++] = "selectedDown";
  if (_selected) chain[n++] = "selected";
  if (_down || _selected) chain[n++] = "down";
  chain[n++] = "up";
  for (int i = 0; i < n; ++i) {
    int page = _buttonController->GetPageIndex(chain[i]);
    if (page >= 0) {
      _buttonController->SetSelectedIndex(page);
      return;
    }
  }
}

void GButton::HandleTouchBegin(EventContext&) {
  _down = true;
  UpdateState();
}

void GButton::HandleTouchEnd(EventContext&) {
  _down = false;
  UpdateState();
}

void GButton::CancelPress() {
  // Ends the press without a click: the look returns, but selection and the related controller are
  // untouched.
  _down = false;
  UpdateState();
}

void GButton::HandleClick(EventContext&) {
  if (changeStateOnClick) {
    if (_mode == ButtonMode::Check) {
      SetSelected(!_selected);
      onChanged.Call(this, "onChanged");
    } else if (_mode == ButtonMode::Radio && !_selected) {
      SetSelected(true);
      onChanged.Call(this, "onChanged");
    }
  }
  // Runs in every mode, even with changeStateOnClick off. The range check skips the default page
  // -1 without a warning in the log.
  if (_related && _relatedPage >= 0 && _relatedPage < _related->PageCount()) _related->SetSelectedIndex(_relatedPage);
}

void GButton::FireClick() {
  // Listeners run by HandleClick may drop the last other reference to this button, so one is held
  // until the end. They may also dispose it, in which case onClick is not run.
  auto keep = weak_from_this().lock();
  EventContext ctx;
  ctx.sender = this;
  ctx.initiator = this;
  ctx.type = "onClick";
  HandleClick(ctx);
  if (!IsDisposed()) onClick.Call(ctx);
}

void GButton::Draw(detail::DrawContext& ctx) {
  if (!_down || _downEffect == ButtonDownEffect::None) {
    GComponent::Draw(ctx);
    return;
  }
  // The effect goes into a copy, so the caller's context is unchanged for whatever is drawn after
  // this button.
  detail::DrawContext pressed = ctx;
  if (_downEffect == ButtonDownEffect::Dark) {
    pressed.brightness *= _downEffectValue;
  } else if (_downEffect == ButtonDownEffect::Scale) {
    // Scales about the centre: move it to the origin, scale, move it back. With a width of 100 and
    // a factor of 0.95, the left edge goes from 0 to 2.5 and the right edge from 100 to 97.5.
    Vec2 c{_size.x * 0.5f, _size.y * 0.5f};
    Affine2D s = Affine2D::Trs(Vec3(c), 0, Vec3(_downEffectValue, _downEffectValue, 1));
    Affine2D back;
    back.tx = -c.x;
    back.ty = -c.y;
    pressed.toCanvas = ctx.toCanvas * s * back;
  } else {
    Affine2D drop;
    // The shift is applied before the button's own transform, so it is in the button's units and
    // scales with it.
    drop.ty = _downEffectValue;
    pressed.toCanvas = ctx.toCanvas * drop;
  }
  GComponent::Draw(pressed);
}

}  // namespace engine
