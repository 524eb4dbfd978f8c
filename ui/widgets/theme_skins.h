#pragma once
// The theme skins: small PkgCommon components placed wherever a themed picture is needed
// (five button backgrounds, the letter block, a small panel background). Each is injected
// and initialised with the tree that holds it, then shows the pictures the current theme
// row names, again at every UIThemeSignal, until it is disposed. The signal's ids are not
// read: the skins always follow the profile's ShowThemeId. A name the package does not hold
// leaves the button and block loaders empty and the small background unchanged.
#include <functional>
#include <string>

#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/gui/gloader.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_themeBgSmall.h"
#include "ui/PkgCommon/UI_theme_Btn1Bg.h"
#include "ui/PkgCommon/UI_theme_Btn2Bg.h"
#include "ui/PkgCommon/UI_theme_Btn3Bg.h"
#include "ui/PkgCommon/UI_theme_Btn4Bg.h"
#include "ui/PkgCommon/UI_theme_Btn5Bg.h"
#include "ui/PkgCommon/UI_theme_LabBlock.h"

namespace tessary {

class ConfigController;
struct ThemeConfigData;

// The theme subscription and lookup every skin shares.
class ThemeSkinLink {
 public:
  void Inject(engine::Container& container);
  // Subscribes apply to UIThemeSignal and applies the current theme at once.
  void Start(std::function<void()> apply);
  void Stop() { _token.Reset(); }
  // The current theme row, or null (logged once).
  const ThemeConfigData* Current();

 private:
  engine::SignalBus* _bus = nullptr;
  ConfigController* _config = nullptr;
  engine::ScopedSignalToken _token;
  bool _missingLogged = false;
};

// pattern with "{0}" replaced by value in decimal.
std::string ThemeItemName(const std::string& pattern, int value);
// "ui://..." of a PkgCommon item by name; "" when the package holds no such item.
std::string ThemeItemUrl(const std::string& name);
// The normal and pressed pictures of a button skin; the names shown go to *normalName and
// *clickName when given.
void ApplyButtonSkin(engine::GLoader* normal, engine::GLoader* touch, const char* pattern,
                     const ThemeConfigData& row, std::string* normalName = nullptr, std::string* clickName = nullptr);

// A PkgCommon view that shows the current theme row with ApplyRow, again at every theme signal.
template <class View>
class ThemeSkin : public View, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override { _link.Inject(container); }
  void Initialize() override {
    _link.Start([this] { onThemeChange(); });
  }
  void onThemeChange() {
    if (const ThemeConfigData* row = _link.Current()) ApplyRow(*row);
  }
  void Dispose() override {
    _link.Stop();
    View::Dispose();
  }

 protected:
  virtual void ApplyRow(const ThemeConfigData& row) = 0;
  ThemeSkinLink _link;
};

template <class View>
class ThemeButtonSkin : public ThemeSkin<View> {
 protected:
  virtual const char* Pattern() const = 0;
  void ApplyRow(const ThemeConfigData& row) override {
    ApplyButtonSkin(this->m_iconbgNormal, this->m_iconbgTouch, Pattern(), row);
  }
};

class UI_theme_Btn1Bg : public ThemeButtonSkin<PkgCommon::UI_theme_Btn1Bg> {
 public:
  // The item names shown last (the in-level screen's parrot button swaps to them).
  const std::string& IconNormal() const { return _iconNormal; }
  const std::string& IconClick() const { return _iconClick; }

 protected:
  const char* Pattern() const override { return "t{0}_img_btn1"; }
  void ApplyRow(const ThemeConfigData& row) override;

 private:
  std::string _iconNormal, _iconClick;
};

class UI_theme_Btn2Bg : public ThemeButtonSkin<PkgCommon::UI_theme_Btn2Bg> {
 public:
  // Shows the type-2 pictures of row (a preview); the next theme signal puts the current back.
  void SetThemeData(const ThemeConfigData& row) { ApplyRow(row); }

 protected:
  const char* Pattern() const override { return "t{0}_img_btn2"; }
};

// Type 3 shows the type-2 pictures.
class UI_theme_Btn3Bg : public ThemeButtonSkin<PkgCommon::UI_theme_Btn3Bg> {
 protected:
  const char* Pattern() const override { return "t{0}_img_btn2"; }
};

class UI_theme_Btn4Bg : public ThemeButtonSkin<PkgCommon::UI_theme_Btn4Bg> {
 protected:
  const char* Pattern() const override { return "t{0}_img_btn4"; }
};

class UI_theme_Btn5Bg : public ThemeButtonSkin<PkgCommon::UI_theme_Btn5Bg> {
 protected:
  const char* Pattern() const override { return "t{0}_img_btn5"; }
};

class UI_theme_LabBlock : public ThemeSkin<PkgCommon::UI_theme_LabBlock> {
 protected:
  void ApplyRow(const ThemeConfigData& row) override;
};

class UI_themeBgSmall : public ThemeSkin<PkgCommon::UI_themeBgSmall> {
 protected:
  void ApplyRow(const ThemeConfigData& row) override;
};

}  // namespace tessary
