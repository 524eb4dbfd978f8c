#pragma once
// The cash-out form: an e-mail address and a PayPal account, submitted for review of the
// first target with a wait mask over the form; the outcome is a message box of the top
// overlay.
//
// [SECTION] Rules
//  - Inputs that fail the address check never reach the server; each input takes at most
//    254 characters.
//  - The mask is up from the submit until the review's callback, so one review runs at a
//    time. Closing the form cancels the callbacks of a review still waiting: nothing reaches
//    the closed form (the module still keeps an accepted review).
//  - An accepted review's id is shown escaped, and only when it is a plain id; the module
//    has stored it, the form does not store it again.
//
// Inject reads the signal bus and QoController (not bound: a submit shows the fail message).
#include <functional>
#include <memory>
#include <string>

#include "engine/di/signal_bus.h"
#include "engine/routine/cancellation_token.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_Checkout.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class QoController;

class UICheckout : public PkgCommon::UI_Checkout, public ILayout {
 public:
  static constexpr int kMaxInput = 254;
  static constexpr const char* kEmailMessage = "Incorrect email address format. It should be user@example.com";
  static constexpr const char* kAccountMessage = "Incorrect PayPal account format. It should be user@example.com aaa";
  static constexpr const char* kFailMessage = "Server not responding";
  static constexpr const char* kSuccessMessage = "Your redeem request has been submitted.\r\n";

  ~UICheckout() override;
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  void OnConfirmClick() { SubmitInfo(); }
  void OnCloseClick() { CloseSelf(); }
  void OnHelpHandler();

  bool MaskShown() const;
  bool IsLeaving() const { return _leaving; }

 private:
  void SubmitInfo();
  void SubmitFail(int64_t code, const std::string& message);
  void SubmitSuccess(const std::string& reviewId);
  void CloseSelf();
  void SetMask(bool shown);
  void Tip(std::string message);
  bool Leave(std::function<void()> then);

  engine::SignalBus* _signalBus = nullptr;
  QoController* _qoController = nullptr;
  engine::CancellationTokenSource _review;  // cancelled when the form closes
  bool _leaving = false;
  bool _closed = false;
};

}  // namespace tessary
