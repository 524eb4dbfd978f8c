#pragma once
// The module's ready-made UI side for hosts without screens of their own: the entry icon, the
// collect panel and the cash-out center, built from the front end's own UI package and placed
// over everything on a host component (the UI root). Update steps it once per frame.
//
//   AddFolderPackage(DefaultQoPackageRoot(), kQoFrontPackage);
//   QoUIImpl ui(*GRoot::inst(), CenterCanvasType::MulitTarget);
//   QoSdk::SetQoUIInterface(&ui);
#include <memory>
#include <string>

#include "cashreward/frontend/qo_center_canvas.h"
#include "cashreward/frontend/qo_collect_panel.h"
#include "cashreward/frontend/qo_ui_widgets.h"
#include "cashreward/qo_ui_interface.h"

namespace engine {
class GComponent;
class GObject;
}  // namespace engine

namespace tessary {

class QoUIImpl : public QoUIInterface {
 public:
  // Null parts (logged) when the package is not added; the object then shows nothing.
  QoUIImpl(engine::GComponent& host, CenterCanvasType centerCanvasType);
  ~QoUIImpl() override;

  void OpenQo(const QoConfig& config, QoCallbackManager& callbacks) override;
  void ShowCollectPanel(const std::string& name, const CanShowResult& result) override;
  void CollectAdFinish(bool isSuccess) override;
  std::string Name() const override { return "QoUIImpl"; }

  void Update(float deltaTime);
  bool Built() const { return _root != nullptr; }
  engine::GComponent* Root() const { return _root.get(); }
  engine::GObject* EnterIcon() const { return qoEnterIcon; }
  QoCollectPanel* CollectPanel() const { return qoCollectPanel.get(); }
  QoCenterCanvas* CenterCanvas() const { return qoCenterCanvas.get(); }
  // The module's callbacks since OpenQo, else null.
  QoCallbackManager* Callbacks() const { return qoCallbackManager; }

 private:
  std::shared_ptr<engine::GComponent> _root;
  engine::GObject* qoEnterIcon = nullptr;
  CenterCanvasType centerCanvasType;
  std::unique_ptr<QoCenterCanvas> qoCenterCanvas;
  std::unique_ptr<QoCollectPanel> qoCollectPanel;
  std::unique_ptr<QoCenterIcon> _icon;
  QoCallbackManager* qoCallbackManager = nullptr;
  const QoConfig* _config = nullptr;
};

}  // namespace tessary
