/*
 * Keeps the themed background picture in two loaders and cross-fades between them. The first apply
 * fills m_Lod_Bg directly; later ones go through RefreshTheme, which blocks touches and starts the
 * fades, and EndFade, which drops the old picture and gives touches back. _firstHolds picks the
 * loader to fade into, and _fading tells Dispose whether the root is still blocked.
 */
#include "ui/widgets/widget_bg.h"

#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/gui/gimage.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/render/texture_cache.h"

namespace tessary {

std::string UI_WidgetBg::PicturePath(int bgid) {
  return "Assets/AssetBundle/Texture/BackGround" + std::to_string(bgid) + ".png";
}

engine::Texture UI_WidgetBg::LoadCurrent() {
  const ThemeConfigData* row = _link.Current();
  engine::TextureCache* textures = engine::Gui().Textures();
  if (!row || !textures) return {};
  return textures->Get(PicturePath(row->Bgid()));
}

void UI_WidgetBg::Initialize() {
  _started = false;
  _link.Start([this] {
    if (!_started) {
      _started = true;
      engine::Texture picture = LoadCurrent();
      if (m_Lod_Bg) m_Lod_Bg->SetTexture(picture);
      // Without a first picture this stays false, so the next change fades into the still empty
      // m_Lod_Bg.
      _firstHolds = static_cast<bool>(picture);
      if (m_Mask) m_Mask->SetVisible(false);
      return;
    }
    RefreshTheme();
  });
}

void UI_WidgetBg::RefreshTheme() {
  if (!m_Lod_Bg || !m_Lod_Bg2) return;
  engine::Gui().Root().SetTouchable(false);
  _fading = true;
  engine::Texture picture = LoadCurrent();
  if (m_Mask) m_Mask->SetVisible(true);
  engine::GLoader* incoming = _firstHolds ? m_Lod_Bg2 : m_Lod_Bg;
  engine::GLoader* outgoing = _firstHolds ? m_Lod_Bg : m_Lod_Bg2;
  // A change during a fade swaps the loaders' roles; the older fade, left running, would end by
  // clearing the loader that is now coming in.
  engine::GTween::Kill(incoming);
  engine::GTween::Kill(outgoing);
  incoming->SetAlpha(0);
  incoming->SetTexture(picture);
  incoming->TweenFade(1, interval)->SetEase(engine::Ease::Linear);
  outgoing->TweenFade(0, interval)->SetEase(engine::Ease::Linear)->OnComplete([this, outgoing] { EndFade(outgoing); });
  _firstHolds = !_firstHolds;
}

void UI_WidgetBg::EndFade(engine::GLoader* cleared) {
  cleared->SetTexture({});
  _fading = false;
  engine::Gui().Root().SetTouchable(true);
  if (m_Mask) m_Mask->SetVisible(false);
}

void UI_WidgetBg::Dispose() {
  // Stopped first, so that no theme signal can start another fade on a disposed background.
  _link.Stop();
  if (_fading) {
    _fading = false;
    engine::Gui().Root().SetTouchable(true);
  }
  PkgCommon::UI_WidgetBg::Dispose();
}

}  // namespace tessary
