#pragma once
// For the tests of this folder: runs the binder of every UI package whose views are listed
// here (one line per package), so each item is made as its view class.
#include "ui/PkgCommon/PkgCommonBinder.h"
#include "ui/PkgDynamic_ThemeIcon/PkgDynamic_ThemeIconBinder.h"
#include "ui/PkgGame/PkgGameBinder.h"
#include "ui/PkgLevelChoose/PkgLevelChooseBinder.h"
#include "ui/PkgLoading/PkgLoadingBinder.h"
#include "ui/PkgMain/PkgMainBinder.h"

namespace tessary::views_test {

inline void BindAllPackages() {
  PkgCommon::PkgCommonBinder::BindAll();
  PkgDynamic_ThemeIcon::PkgDynamic_ThemeIconBinder::BindAll();
  PkgGame::PkgGameBinder::BindAll();
  PkgLevelChoose::PkgLevelChooseBinder::BindAll();
  PkgLoading::PkgLoadingBinder::BindAll();
  PkgMain::PkgMainBinder::BindAll();
}

}  // namespace tessary::views_test
