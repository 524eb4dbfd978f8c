#pragma once
// For the tests of this folder: runs the binder of every UI package whose views are listed
// here (one line per package), so each item is made as its view class.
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

namespace tessary::views_test {

inline void BindAllPackages() {
  PkgCommon::PkgCommonBinder::BindAll();
  PkgDynamic_ThemeIcon::PkgDynamic_ThemeIconBinder::BindAll();
  PkgGame::PkgGameBinder::BindAll();
  PkgLevelChoose::PkgLevelChooseBinder::BindAll();
  PkgLoading::PkgLoadingBinder::BindAll();
  PkgMain::PkgMainBinder::BindAll();
  PkgSetting::PkgSettingBinder::BindAll();
  PkgWords::PkgWordsBinder::BindAll();
  PkgShop::PkgShopBinder::BindAll();
  PkgTheme::PkgThemeBinder::BindAll();
  PkgDaily::PkgDailyBinder::BindAll();
  PkgGift::PkgGiftBinder::BindAll();
}

}  // namespace tessary::views_test
