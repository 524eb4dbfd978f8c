/*
 * Holds three small helpers that share no state: the icon polls the module for its state and
 * balance, the spinner turns whatever object it is given, and the last one places a bar once at
 * start-up.
 */
#include "cashreward/frontend/qo_ui_widgets.h"

#include "cashreward/frontend/qo_center_canvas.h"
#include "cashreward/qo_base.h"
#include "cashreward/qo_sdk.h"
#include "engine/gui/gcomponent.h"

namespace tessary {

QoCenterIcon::QoCenterIcon(engine::GComponent& icon)
    : _image(icon.GetChild("Image")), amountTotal(icon.GetChild("Amount")) {}

void QoCenterIcon::Update() {
  const bool open = QoSdk::HasQo();
  if (_image) _image->SetVisible(open);
  if (amountTotal) {
    amountTotal->SetVisible(open);
    const std::string text = "$" + QoBase::CentToString(QoBalance());
    // Update runs every frame, so the text is set only when the balance has changed.
    if (amountTotal->Text() != text) amountTotal->SetText(text);
  }
}

void QoUISpin::Update(engine::GObject& object, float deltaTime) const {
  // At 300 degrees a second, 350 plus 0.1 s gives 380, which wraps to 20.
  float angle = object.Rotation() + rotateSpeed * deltaTime;
  while (angle >= 360) angle -= 360;
  object.SetRotation(angle);
}

void QoUICenterCanvas::Start(engine::GComponent& centerCanvas) {
  auto* mulit = centerCanvas.GetChild<engine::GComponent>("MulitTarget");
  auto* top = mulit ? mulit->GetChild<engine::GComponent>("Top") : nullptr;
  if (!top) return;
  // Screen units of the view: its own size (the design frame).
  const int width = static_cast<int>(mulit->Width());
  // The half width is a whole number: 1135 gives 567, and a bar 200 wide lands at 467.
  top->SetXY({static_cast<float>(width / 2) - top->Width() / 2, 0});
  if (auto* back = top->GetChild("ReturnButton")) back->SetX(60);
}

}  // namespace tessary
