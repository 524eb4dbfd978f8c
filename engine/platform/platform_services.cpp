/*
 * Makes the desktop services, passes the frame's time on to them and offers them to the container.
 * A pointer may be null, and Poll and Bind skip it then. Ownership stays in the struct, so it has
 * to outlive whoever uses the bound services.
 */
#include "engine/platform/platform_services.h"

#include "engine/di/container.h"
#include "engine/platform/desktop_ads.h"
#include "engine/platform/desktop_notifications.h"
#include "engine/platform/desktop_store.h"
#include "engine/store/preferences.h"

namespace engine {

// Defaulted here and not in the header, where Preferences is only declared: deleting it through
// unique_ptr needs the full type.
PlatformServices::PlatformServices() = default;
PlatformServices::~PlatformServices() = default;
PlatformServices::PlatformServices(PlatformServices&&) noexcept = default;
PlatformServices& PlatformServices::operator=(PlatformServices&&) noexcept = default;

void PlatformServices::Poll(float seconds) {
  if (ads) ads->Poll(seconds);
  if (attribution) attribution->Poll(seconds);
  if (store) store->Poll(seconds);
  if (notifications) notifications->Poll();
}

void PlatformServices::Bind(Container& container) {
  if (prefs) container.BindInstance(*prefs);
  if (ads) container.BindInstance(*ads);
  if (attribution) container.BindInstance(*attribution);
  if (store) container.BindInstance(*store);
  if (notifications) container.BindInstance(*notifications);
  if (device) container.BindInstance(*device);
}

PlatformServices MakeDesktopPlatform(GRoot& root, Input& input, const std::filesystem::path& dataFolder,
                                     bool headless) {
  PlatformServices services;
  services.prefs = std::make_unique<store::Preferences>(dataFolder / store::Preferences::kFileName);
  services.ads = std::make_unique<DesktopAds>(root, &input);
  services.attribution = std::make_unique<DesktopAttribution>();
  services.store = std::make_unique<DesktopStore>(root);
  services.notifications = std::make_unique<DesktopNotifications>(dataFolder, headless);
  // Needs prefs made first; that object keeps its address when the struct is moved to the caller.
  services.device = std::make_unique<DesktopDevice>(*services.prefs, headless);
  return services;
}

}  // namespace engine
