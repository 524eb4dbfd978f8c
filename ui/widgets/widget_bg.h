#pragma once
// UI_WidgetBg: the full-screen background picture of window screens
// ("Texture/BackGround{Bgid}.png" of the current theme row). At every UIThemeSignal it
// cross-fades to the new picture over `interval` seconds: the two loaders take turns, the
// mask covers the screen and the whole UI root ignores touches until the fade ends. A
// background disposed during a fade gives the root its touch back.
#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_WidgetBg.h"
#include "ui/widgets/theme_skins.h"

namespace tessary {

class UI_WidgetBg : public PkgCommon::UI_WidgetBg, public IUIElementEx {
 public:
  void Inject(engine::Container& container) override { _link.Inject(container); }
  void Initialize() override;
  void RefreshTheme();
  void Dispose() override;

  // The asset path of a theme row's picture.
  static std::string PicturePath(int bgid);

  float interval = 0.5f;
  bool Fading() const { return _fading; }
  // m_Lod_Bg holds the picture (else m_Lod_Bg2 does).
  bool FirstHolds() const { return _firstHolds; }

 private:
  engine::Texture LoadCurrent();
  void EndFade(engine::GLoader* cleared);

  ThemeSkinLink _link;
  bool _firstHolds = false;  // m_Lod_Bg holds the picture
  bool _fading = false;
  bool _started = false;
};

}  // namespace tessary
