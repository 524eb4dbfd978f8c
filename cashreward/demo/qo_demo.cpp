/*
 * Drives the reward SDK from a test scene. The constructor looks up the controls and binds the
 * buttons, and Start then connects the SDK to the platform's ads and attribution. The SDK is
 * initialised from the attribution listener, not in Start itself. Requests for an ad come in
 * through the show-ad delegate, and their results go back through CollectAdFinish. Update must be
 * called with the frame time for the fake ad to count down.
 */
#include "cashreward/demo/qo_demo.h"

#include <charconv>
#include <cmath>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_sdk.h"
#include "cashreward/qo_store.h"
#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/attribution.h"
#include "engine/platform/device_info.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "QoDemo";
}

// A null view is accepted: Shown then stays false and Update does nothing.
FakeAd::FakeAd(engine::GComponent* view) : _view(view), text(view ? view->GetChild("Text") : nullptr) {
  if (_view) _view->SetVisible(false);
}

void FakeAd::ShowAd() {
  engine::Log("show active true", kContext);
  if (_view) _view->SetVisible(true);
  countDown = initCountDown;
}

void FakeAd::StopAd() {
  engine::Log("stop ad", kContext);
  if (_view) _view->SetVisible(false);
}

bool FakeAd::Shown() const { return _view && _view->Visible(); }

void FakeAd::Update(float deltaTime) {
  if (!Shown()) return;
  countDown -= deltaTime;
  // Rounded up, so 2.3 s left reads 3 and the text does not reach 0 before the ad is over.
  if (text) text->SetText("Ad count down " + std::to_string(static_cast<int>(std::ceil(countDown))));
  if (countDown <= 0) {
    engine::Log("play ad finish", kContext);
    // Hidden before the result is reported, so an ad view shown again in response to the report is
    // not hidden here.
    _view->SetVisible(false);
    QoSdk::CollectAdFinish(true);
  }
}

// The result is sent when a rewarded ad closes, with event.reward saying whether the reward was
// earned; other kinds and events are ignored.
void TestRewardListener::OnEvent(const engine::AdEvent& event) const {
  if (event.kind == engine::AdKind::Rewarded && event.type == engine::AdEventType::Closed)
    QoSdk::CollectAdFinish(event.reward);
}

QoDemo::QoDemo(engine::GComponent& scene, QoUIInterface& ui, QoDemoPlatform platform)
    : _scene(scene), qoUIInterface(ui), _platform(platform) {
  eventInput = scene.GetChild("EventInput");
  achNameInput = scene.GetChild("AchNameInput");
  achValueInput = scene.GetChild("AchValueInput");
  achText = scene.GetChild("AchText");
  fakeAd = std::make_unique<FakeAd>(scene.GetChild<engine::GComponent>("FakeAd"));
  Bind("LevelUpButton", &QoDemo::LevelUp);
  Bind("MissionCompleteButton", &QoDemo::MissionComplete);
  Bind("SetAchieveButton", &QoDemo::SetAchieve);
  Bind("SendEventButton", &QoDemo::SendEvent);
  Bind("FlushAchButton", &QoDemo::FlushAch);
  // The language drop-down: one button per entry, by index.
  if (auto* en = scene.GetChild("LanguageEnButton")) en->onClick.Add([this] { ChangeLanguage(0); });
  if (auto* zh = scene.GetChild("LanguageZhButton")) zh->onClick.Add([this] { ChangeLanguage(1); });
}

// The ad listener captures this and the SDK was given the address of the interface, so they are
// taken back here. The platform's objects must therefore outlive the demo.
QoDemo::~QoDemo() {
  QoSdk::SetShowAdDelegate(nullptr);
  QoSdk::SetCollectLogDelegate(nullptr);
  QoSdk::SetQoUIInterface(nullptr);
  if (_platform.ads) _platform.ads->SetListener(nullptr);
  if (_platform.attribution) _platform.attribution->SetListener(nullptr);
}

// A child the scene does not have is skipped, so a scene may carry just some of the buttons.
void QoDemo::Bind(std::string_view child, void (QoDemo::*handler)()) {
  if (auto* button = _scene.GetChild(child)) button->onClick.Add([this, handler] { (this->*handler)(); });
}

void QoDemo::Start() {
  engine::AdNetwork* ads = _platform.ads;
  if (ads) {
    // Set before Load, so an event raised while loading already has a listener.
    ads->SetListener([this](const engine::AdEvent& event) { _listener.OnEvent(event); });
    ads->Load(engine::AdKind::Rewarded);
  }
  QoSdk::SetShowAdDelegate([ads](const std::string&) {
    if (ads && ads->IsReady(engine::AdKind::Rewarded)) {
      ads->Show(engine::AdKind::Rewarded, "test");
    } else {
      // With no ad ready the request is answered at once as failed, so it does not go without a
      // result.
      QoSdk::CollectAdFinish(false);
    }
    if (ads) ads->Load(engine::AdKind::Rewarded);
  });
  // The analytics log of the platform: one engine log line per event.
  QoSdk::SetCollectLogDelegate([](const std::string& name, const std::map<std::string, std::string>& param) {
    std::string line = "analytics " + name;
    for (const auto& [key, value] : param) line += " " + key + "=" + value;
    engine::Log(line, kContext);
  });
  QoSdk::SetQoUIInterface(&qoUIInterface);
  engine::DeviceInfo* device = _platform.device;
  if (_platform.attribution) {
    // Init runs when attribution reports, and the language is set after it. The listener is in
    // place before Start, so an early report is not missed. Without a device the install id falls
    // back to a fixed word.
    _platform.attribution->SetListener([device](const engine::AttributionInfo&) {
      QoSdk::Init({kGameId, "gameversion", device ? device->InstallId() : std::string("device"), "test"});
      QoLanguage::SetLanguage(QO_LANGUAGE::en);
    });
    _platform.attribution->Start();
  }
}

void QoDemo::Update(float deltaTime) { fakeAd->Update(deltaTime); }

void QoDemo::LevelUp() {
  // The counter is raised and saved before the event goes out. With no manager the counter is
  // skipped, but the event is still sent.
  if (QoAchievementManager* achievements = QoSdk::GetAchievementManager())
    achievements->AddAchievement(QoSdk::LEVEL_ACHIEVEMENT, 1).Save();
  QoSdk::ShowCollectWithEvent(QoSdk::LEVEL_ACHIEVEMENT);
}

void QoDemo::MissionComplete() {
  if (QoAchievementManager* achievements = QoSdk::GetAchievementManager())
    achievements->AddAchievement(QoSdk::MISSION_COMPLETE, 1).Save();
  QoSdk::ShowCollectWithEvent(QoSdk::MISSION_COMPLETE);
}

void QoDemo::SetAchieve() {
  const std::string name = achNameInput ? achNameInput->Text() : std::string();
  const std::string valueText = achValueInput ? achValueInput->Text() : std::string();
  int32_t value = 0;
  // from_chars stops at the first character that is not part of the number, so the end is checked
  // as well: "12" passes, "12a" stops early, and an empty or too large text sets ec. In those
  // cases nothing is stored.
  auto [end, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
  if (name.empty() || ec != std::errc() || end != valueText.data() + valueText.size()) {
    engine::LogWarning("set achieve skipped: a counter name and a whole number are needed", kContext);
    return;
  }
  engine::Log("set achieve " + name + " " + std::to_string(value), kContext);
  if (QoAchievementManager* achievements = QoSdk::GetAchievementManager())
    achievements->SetAchievement(name, value).Save();
}

void QoDemo::SendEvent() {
  const std::string name = eventInput ? eventInput->Text() : std::string();
  engine::Log("send event " + name, kContext);
  QoSdk::ShowCollectWithEvent(name);
}

void QoDemo::FlushAch() {
  std::string text;
  for (const auto& [key, value] : QoStore::GetAll()) text += key + ":" + value + "\n";
  if (achText) achText->SetText(text);
}

void QoDemo::ChangeLanguage(int index) {
  engine::Log("change language " + std::to_string(index), kContext);
  // Any index other than 1 selects English.
  QoLanguage::SetLanguage(index == 1 ? QO_LANGUAGE::zh : QO_LANGUAGE::en);
}

}  // namespace tessary
