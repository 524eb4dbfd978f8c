#pragma once
// The run's stand-ins for phone services, one of each: the app makes the desktop forms at
// start-up, binds them in the start-up context (each as its interface) and polls them once
// per frame, right after input, so every platform event reaches the game on the frame loop.
// Tests make the scripted forms (ScriptedAds, ScriptedStore, ...) and bind those instead.
#include <filesystem>
#include <memory>

#include "engine/platform/ad_network.h"
#include "engine/platform/app_store.h"
#include "engine/platform/attribution.h"
#include "engine/platform/device_info.h"
#include "engine/platform/local_notifications.h"

namespace engine {

class Container;
class GRoot;
class Input;
namespace store {
class Preferences;
}

struct PlatformServices {
  std::unique_ptr<store::Preferences> prefs;  // owned here when the forms need one
  std::unique_ptr<AdNetwork> ads;
  std::unique_ptr<Attribution> attribution;
  std::unique_ptr<AppStore> store;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<DeviceInfo> device;

  PlatformServices();
  ~PlatformServices();
  PlatformServices(PlatformServices&&) noexcept;
  PlatformServices& operator=(PlatformServices&&) noexcept;

  // Once per frame, with the frame's unscaled seconds.
  void Poll(float seconds);
  // Binds each service present as its interface (and the preferences, when owned here).
  void Bind(Container& container);
};

// The desktop forms: cards in the UI root, pause/resume through input, the schedule and the
// preferences in the data folder. headless: nothing is shown outside the frame.
PlatformServices MakeDesktopPlatform(GRoot& root, Input& input, const std::filesystem::path& dataFolder,
                                     bool headless);

}  // namespace engine
