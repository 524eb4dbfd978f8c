#include "ui/package_binders.h"

#include "ui/PkgCommon/PkgCommonBinder.h"
#include "ui/PkgDaily/PkgDailyBinder.h"
#include "ui/PkgDynamic_ThemeIcon/PkgDynamic_ThemeIconBinder.h"
#include "ui/PkgGame/PkgGameBinder.h"
#include "ui/PkgGift/PkgGiftBinder.h"
#include "ui/PkgLevelChoose/PkgLevelChooseBinder.h"
#include "ui/PkgLoading/PkgLoadingBinder.h"
#include "ui/PkgMain/PkgMainBinder.h"
#include "ui/PkgSetting/PkgSettingBinder.h"
#include "ui/PkgShop/PkgShopBinder.h"
#include "ui/PkgTheme/PkgThemeBinder.h"
#include "ui/PkgWords/PkgWordsBinder.h"
#include "ui/ingame/ingame_widgets.h"
#include "ui/ui_class_table.h"

namespace tessary {

// Hand-written widget classes are registered by the views' WIDGETS list, so running a
// binder again before a screen is made keeps them; PkgGame's in-level widgets are
// registered right after its binder, with the same effect.
void AddPackageBinders(UIClassTable& table) {
  table.SetBinder("PkgCommon", &PkgCommon::PkgCommonBinder::BindAll);
  table.SetBinder("PkgDynamic_ThemeIcon", &PkgDynamic_ThemeIcon::PkgDynamic_ThemeIconBinder::BindAll);
  table.SetBinder("PkgGame", [] {
    PkgGame::PkgGameBinder::BindAll();
    RegisterInGameWidgets();
  });
  table.SetBinder("PkgLoading", &PkgLoading::PkgLoadingBinder::BindAll);
  table.SetBinder("PkgMain", &PkgMain::PkgMainBinder::BindAll);
  table.SetBinder("PkgLevelChoose", &PkgLevelChoose::PkgLevelChooseBinder::BindAll);
  table.SetBinder("PkgSetting", &PkgSetting::PkgSettingBinder::BindAll);
  table.SetBinder("PkgWords", &PkgWords::PkgWordsBinder::BindAll);
  table.SetBinder("PkgShop", &PkgShop::PkgShopBinder::BindAll);
  table.SetBinder("PkgTheme", &PkgTheme::PkgThemeBinder::BindAll);
  table.SetBinder("PkgDaily", &PkgDaily::PkgDailyBinder::BindAll);
  table.SetBinder("PkgGift", &PkgGift::PkgGiftBinder::BindAll);
}

}  // namespace tessary
