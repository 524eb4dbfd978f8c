#pragma once
// The theme table (resource "ThemeConfig"): one row per theme. The numbers of a row choose the
// theme's resources: bgid the backgrounds and the theme icon ("BackGround{0}", "t{0}"),
// gamebgmid the level music ("bg_game{0}.ogg"), btnnormalcolor and btnpresscolor the button
// skins ("t{0}_img_btn1" ...), the four block numbers the tile pictures ("t{0}_block.png").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/fields.h"

namespace tessary {

struct ThemeConfigData {
  int32_t id = 0;           // theme id: 1, the level ladder from 2, the monthly themes from 1001
  std::string themename;    // text key of the theme's name
  int32_t unlocktype = 0;   // 2: not listed on the theme screen until owned
  int32_t unlockcond = 0;   // passed levels at which the ladder awards the theme
  int32_t bgid = 0;
  int32_t gamebgmid = 0;
  int32_t btnnormalcolor = 0;
  int32_t btnpresscolor = 0;
  int32_t blocknormalcolor = 0;
  int32_t blockpresscolor = 0;
  int32_t blocktipcolor = 0;
  int32_t answercolor = 0;
  int32_t platformcolor = 0;  // handed to the scene's bottom bar, which ignores it

  int32_t Id() const { return id; }
  const std::string& Themename() const { return themename; }
  int32_t Unlocktype() const { return unlocktype; }
  int32_t Unlockcond() const { return unlockcond; }
  int32_t Bgid() const { return bgid; }
  int32_t Gamebgmid() const { return gamebgmid; }
  int32_t Btnnormalcolor() const { return btnnormalcolor; }
  int32_t Btnpresscolor() const { return btnpresscolor; }
  int32_t Blocknormalcolor() const { return blocknormalcolor; }
  int32_t Blockpresscolor() const { return blockpresscolor; }
  int32_t Blocktipcolor() const { return blocktipcolor; }
  int32_t Answercolor() const { return answercolor; }
  int32_t Platformcolor() const { return platformcolor; }

  static void Describe(engine::store::Fields<ThemeConfigData>& f) {
    using T = ThemeConfigData;
    f.Field("id", &T::id);
    f.Field("themename", &T::themename);
    f.Field("unlocktype", &T::unlocktype);
    f.Field("unlockcond", &T::unlockcond);
    f.Field("bgid", &T::bgid);
    f.Field("gamebgmid", &T::gamebgmid);
    f.Field("btnnormalcolor", &T::btnnormalcolor);
    f.Field("btnpresscolor", &T::btnpresscolor);
    f.Field("blocknormalcolor", &T::blocknormalcolor);
    f.Field("blockpresscolor", &T::blockpresscolor);
    f.Field("blocktipcolor", &T::blocktipcolor);
    f.Field("answercolor", &T::answercolor);
    f.Field("platformcolor", &T::platformcolor);
  }
  bool operator==(const ThemeConfigData&) const = default;
};

struct ThemeConfig {
  static constexpr const char* kResourceName = "ThemeConfig";

  std::string SheetName;
  std::string WorksheetName;
  std::vector<ThemeConfigData> dataArray;  // table order

  static void Describe(engine::store::Fields<ThemeConfig>& f) {
    f.Field("SheetName", &ThemeConfig::SheetName);
    f.Field("WorksheetName", &ThemeConfig::WorksheetName);
    f.Field("dataArray", &ThemeConfig::dataArray);
  }
};

}  // namespace tessary
