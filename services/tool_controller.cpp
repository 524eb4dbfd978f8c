#include "services/tool_controller.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/platform/device_info.h"
#include "framework/remote_settings.h"

namespace tessary {

namespace {
constexpr const char* kLog = "ToolController";
}

void ToolController::Inject(engine::Container& container) {
  _device = container.TryResolve<engine::DeviceInfo>();
  if (!_device) engine::LogWarning("no device is bound; no advertising id and no store page", kLog);
  _remote = container.TryResolve<RemoteSettings>();
}

std::string ToolController::GetAdvertisingID() const { return _device ? _device->AdvertisingId() : ""; }

bool ToolController::OpenAndroidRate() {
  if (!_remote || !_remote->store.enabled) {
    engine::Log("no store page is set (services.json \"store\"); nothing to open", kLog);
    return false;
  }
  return _device && _device->OpenUrl(_remote->store.pageUrl);
}

}  // namespace tessary
