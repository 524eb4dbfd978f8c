#pragma once
// The demo scene's behaviour: buttons that raise counters, send events, show the stored
// counters and switch the language, wired to the module the way a host wires it (rewarded
// ads, analytics log, attribution), with the reference front end as UI side.
#include <memory>
#include <string>

#include "cashreward/frontend/qo_language.h"
#include "cashreward/qo_ui_interface.h"

namespace engine {
class AdNetwork;
class Attribution;
class DeviceInfo;
class GComponent;
class GObject;
struct AdEvent;
}  // namespace engine

namespace tessary {

// A pretend ad with a countdown: shown, it counts down and then reports a finished ad.
class FakeAd {
 public:
  float initCountDown = 3.0f;
  float countDown = 3.0f;

  explicit FakeAd(engine::GComponent* view);
  void ShowAd();
  void StopAd();
  void Update(float deltaTime);
  bool Shown() const;

 private:
  engine::GComponent* _view = nullptr;
  engine::GObject* text = nullptr;
};

// The rewarded-video listener: a closed video finishes the module's ad.
struct TestRewardListener {
  void OnEvent(const engine::AdEvent& event) const;
};

// What the host gives the demo: the platform's ads, attribution and device.
struct QoDemoPlatform {
  engine::AdNetwork* ads = nullptr;
  engine::Attribution* attribution = nullptr;
  engine::DeviceInfo* device = nullptr;
};

class QoDemo {
 public:
  static constexpr const char* kGameId = "qo_demo";

  // scene: the "DemoScene" component; ui: the UI side registered with the module.
  QoDemo(engine::GComponent& scene, QoUIInterface& ui, QoDemoPlatform platform);
  ~QoDemo();

  void Start();
  void Update(float deltaTime);

  void LevelUp();
  void MissionComplete();
  void SetAchieve();
  void SendEvent();
  void FlushAch();
  void ChangeLanguage(int index);

  FakeAd& Ad() { return *fakeAd; }

 private:
  void Bind(std::string_view child, void (QoDemo::*handler)());

  engine::GComponent& _scene;
  engine::GObject* eventInput = nullptr;
  engine::GObject* achNameInput = nullptr;
  engine::GObject* achValueInput = nullptr;
  engine::GObject* achText = nullptr;
  std::unique_ptr<FakeAd> fakeAd;
  QoUIInterface& qoUIInterface;
  QoDemoPlatform _platform;
  TestRewardListener _listener;
};

}  // namespace tessary
