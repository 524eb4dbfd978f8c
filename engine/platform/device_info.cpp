/*
 * Supplies the install id and a coarse description of the system, and filters the addresses that
 * reach the browser. The DesktopDevice constructor settles the id: a well-formed stored one is
 * kept, otherwise a new one is made and put in the preferences. OpenUrl checks an address before
 * calling the virtual Open, so a subclass need not check it again.
 */
#include "engine/platform/device_info.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/store/preferences.h"

namespace engine {

namespace {

constexpr std::string_view kContext = "Platform";

// Accepts exactly the form NewInstallId makes; upper-case digits are refused.
bool IsInstallId(std::string_view id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// 128 random bits as 32 lower-case hexadecimal digits.
std::string NewInstallId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t bits = device();
    // Lowest four bits first: 0x1234abcd becomes "dcba4321". Four draws of eight digits give the
    // 32.
    for (int j = 0; j < 8; ++j, bits >>= 4) id.push_back(kHex[bits & 0xF]);
  }
  return id;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  if (url[kScheme.size()] == '/') return false;
  // Without the cast, bytes from 0x80 up could be negative chars and count as control characters.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

bool DeviceInfo::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    LogWarning(
        "refused to open an address that is not plain https (" + std::to_string(url.size()) + " characters)",
        kContext);
    return false;
  }
  return Open(std::string(url));
}

DesktopDevice::DesktopDevice(store::Preferences& prefs, bool headless) : _headless(headless) {
  _installId = prefs.GetString(kInstallIdKey);
  if (!IsInstallId(_installId)) {
    // An empty id is just a first run and gives no warning.
    if (!_installId.empty()) LogWarning("the stored install id is malformed; a new one is made", kContext);
    _installId = NewInstallId();
    prefs.SetString(kInstallIdKey, _installId);
  }
}

std::string DesktopDevice::Model() const { return std::string(SDL_GetPlatform()) + " desktop"; }

std::string DesktopDevice::SystemVersion() const {
  utsname name{};
  if (uname(&name) != 0) return SDL_GetPlatform();
  return std::string(name.sysname) + " " + name.release;  // never the node (host) name
}

bool DesktopDevice::Open(const std::string& url) {
  if (_headless) {
    Log("headless: not opening " + url, kContext);
    // Counts as handed on, so callers see the same result as with a browser.
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogWarning(std::string("the browser could not be started: ") + SDL_GetError(), kContext);
    return false;
  }
  return true;
}

}  // namespace engine
