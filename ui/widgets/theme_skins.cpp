/*
 * Turns the current theme row into picture URLs for the skins. Inject hands a ThemeSkinLink its
 * bus and config, so it has to come before Start, which subscribes and applies at once. Each apply
 * looks the row up again, builds item names from a pattern and the row's colour numbers, and sets
 * the loaders' URLs.
 */
#include "ui/widgets/theme_skins.h"

#include "data/config_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/gui/ui_package.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {
constexpr std::string_view kContext = "ThemeSkin";
}

void ThemeSkinLink::Inject(engine::Container& container) {
  _bus = container.TryResolve<engine::SignalBus>();
  _config = container.TryResolve<ConfigController>();
}

void ThemeSkinLink::Start(std::function<void()> apply) {
  // Without a bus the skin still gets its first pictures below but follows no later signal.
  if (_bus) _token = _bus->SubscribeScoped<UIThemeSignal>([apply] { apply(); });
  apply();
}

const ThemeConfigData* ThemeSkinLink::Current() {
  const ThemeConfigData* row = _config ? _config->GetCurThemeConfigData() : nullptr;
  // The flag is not reset, so a link warns once in its life however often the lookup fails.
  if (!row && !_missingLogged) {
    _missingLogged = true;
    engine::LogWarning("no current theme row; the skin keeps the package's pictures", kContext);
  }
  return row;
}

std::string ThemeItemName(const std::string& pattern, int value) {
  std::string name = pattern;
  // Only the first "{0}" is replaced, 3 being its length: "t{0}_block" with 11 gives "t11_block".
  // A pattern without it comes back unchanged.
  if (auto at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(value));
  return name;
}

std::string ThemeItemUrl(const std::string& name) {
  return engine::UIPackage::GetItemURL(UIController::PKG_COMMON, name);
}

void ApplyButtonSkin(engine::GLoader* normal, engine::GLoader* touch, const char* pattern, const ThemeConfigData& row,
                     std::string* normalName, std::string* clickName) {
  std::string n = ThemeItemName(pattern, row.Btnnormalcolor());
  std::string c = ThemeItemName(pattern, row.Btnpresscolor());
  if (normal) normal->SetUrl(ThemeItemUrl(n));
  if (touch) touch->SetUrl(ThemeItemUrl(c));
  // The names are moved out last, because the URLs above are built from them.
  if (normalName) *normalName = std::move(n);
  if (clickName) *clickName = std::move(c);
}

void UI_theme_Btn1Bg::ApplyRow(const ThemeConfigData& row) {
  _iconNormal = ThemeItemName(Pattern(), row.Btnnormalcolor());
  _iconClick = ThemeItemName(Pattern(), row.Btnpresscolor());
  ApplyButtonSkin(m_iconbgNormal, m_iconbgTouch, Pattern(), row);
}

void UI_theme_LabBlock::ApplyRow(const ThemeConfigData& row) {
  if (m_GLBg) m_GLBg->SetUrl(ThemeItemUrl(ThemeItemName("t{0}_block", row.Blocknormalcolor())));
}

void UI_themeBgSmall::ApplyRow(const ThemeConfigData& row) {
  if (!m_Bg) return;
  std::string url = ThemeItemUrl(ThemeItemName("theme_bg_{0}", row.Btnnormalcolor()));
  if (!url.empty()) m_Bg->SetUrl(std::move(url));
}

}  // namespace tessary
