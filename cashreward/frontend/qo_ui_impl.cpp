/*
 * Builds the cash reward UI from one package object and passes the module's calls on to its parts.
 * The constructor hides the icon, the center and the collect panel; OpenQo then shows the icon,
 * whose click opens the center with the stored config and callbacks. If the package object cannot
 * be made, the parts stay null and the calls skip them.
 */
#include "cashreward/frontend/qo_ui_impl.h"

#include "cashreward/frontend/qo_front_package.h"
#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/ui_package.h"

namespace tessary {

QoUIImpl::QoUIImpl(engine::GComponent& host, CenterCanvasType type) : centerCanvasType(type) {
  auto object = engine::UIPackage::CreateObject(kQoFrontPackage, "QoUI");
  _root = std::dynamic_pointer_cast<engine::GComponent>(object);
  if (!_root) {
    engine::LogError("qo: the front end's package is missing; the reference UI shows nothing");
    return;
  }
  _root->SetSize(host.Size());
  _root->AddRelation(&host, engine::RelationType::Size);
  _root->SetSortingOrder(1000);  // over the host's own screens
  host.AddChild(_root);
  qoEnterIcon = _root->GetChild("QoEnterIcon");
  if (auto* icon = _root->GetChild<engine::GComponent>("QoEnterIcon")) {
    icon->SetVisible(false);
    _icon = std::make_unique<QoCenterIcon>(*icon);
  }
  if (auto* center = _root->GetChild<engine::GComponent>("QoCenterCanvas")) {
    center->SetVisible(false);
    qoCenterCanvas = std::make_unique<QoCenterCanvas>(*center);
    qoCenterCanvas->Start();
  }
  if (auto* collect = _root->GetChild<engine::GComponent>("QoCollectCanvas")) {
    collect->SetVisible(false);
    qoCollectPanel = std::make_unique<QoCollectPanel>(*collect);
    qoCollectPanel->Start();
  }
}

QoUIImpl::~QoUIImpl() {
  // Both were built on components inside _root, so they go before that tree is disposed.
  qoCollectPanel.reset();
  qoCenterCanvas.reset();
  if (_root) _root->Dispose();
}

void QoUIImpl::OpenQo(const QoConfig& config, QoCallbackManager& callbacks) {
  qoCallbackManager = &callbacks;
  // Config and callbacks are kept by address and must outlive their use. The click handler reads
  // the members when clicked, so it uses those of the latest OpenQo.
  _config = &config;
  if (qoEnterIcon) {
    qoEnterIcon->SetVisible(true);
    qoEnterIcon->onClick.Set([this] {
      if (qoCenterCanvas && _config && qoCallbackManager)
        qoCenterCanvas->ShowCenter(centerCanvasType, *_config, *qoCallbackManager);
    });
  }
  if (qoCollectPanel) qoCollectPanel->SetCallbacks(&callbacks);
}

void QoUIImpl::ShowCollectPanel(const std::string& name, const CanShowResult& result) {
  if (qoCollectPanel) qoCollectPanel->ShowCollectPanel(name, result);
}

void QoUIImpl::CollectAdFinish(bool isSuccess) {
  // A failed ad starts no animation and leaves the panel as it is.
  if (isSuccess && qoCollectPanel) qoCollectPanel->ShowCollectAnim();
}

void QoUIImpl::Update(float deltaTime) {
  if (_icon) _icon->Update();
  if (qoCollectPanel) qoCollectPanel->Update(deltaTime);
  if (qoCenterCanvas) qoCenterCanvas->Update(deltaTime);
}

}  // namespace tessary
