#pragma once
// What the game may know of the device, and opening web pages. The install id is a random
// id made once and kept in the preferences; no hardware id, advertising id, host name or
// user name is ever given.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace store {
class Preferences;
}

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  virtual std::string InstallId() const = 0;
  std::string AdvertisingId() const { return ""; }
  std::string AndroidId() const { return ""; }
  virtual std::string Model() const = 0;
  // A generic name of the kind of device, never the host's or the user's name.
  std::string DeviceName() const { return "Desktop"; }
  virtual std::string SystemVersion() const = 0;
  // "none", "wifi" or "4g".
  virtual std::string Network() const = 0;
  // Opens an https address in the browser; anything else is refused (logged). True when handed on.
  bool OpenUrl(std::string_view url);

 protected:
  virtual bool Open(const std::string& url) = 0;
};

// True for "https://" + a host, without spaces or control characters.
bool IsOpenableUrl(std::string_view url);

class DesktopDevice : public DeviceInfo {
 public:
  static constexpr const char* kInstallIdKey = "platform.installId";
  // Makes the install id on first use; headless: addresses are logged, not opened.
  DesktopDevice(store::Preferences& prefs, bool headless);
  std::string InstallId() const override { return _installId; }
  std::string Model() const override;
  std::string SystemVersion() const override;
  std::string Network() const override { return "wifi"; }

 protected:
  bool Open(const std::string& url) override;

 private:
  std::string _installId;
  bool _headless;
};

// Test form: a fixed id; opened addresses are recorded.
class ScriptedDevice : public DeviceInfo {
 public:
  explicit ScriptedDevice(std::string installId = "0123456789abcdef0123456789abcdef",
                          std::string network = "wifi")
      : _installId(std::move(installId)), _network(std::move(network)) {}
  std::string InstallId() const override { return _installId; }
  std::string Model() const override { return "Scripted"; }
  std::string SystemVersion() const override { return "Scripted 1"; }
  std::string Network() const override { return _network; }
  void SetNetwork(std::string network) { _network = std::move(network); }
  const std::vector<std::string>& Opened() const { return _opened; }

 protected:
  bool Open(const std::string& url) override {
    _opened.push_back(url);
    return true;
  }

 private:
  std::string _installId;
  std::string _network;
  std::vector<std::string> _opened;
};

}  // namespace engine
