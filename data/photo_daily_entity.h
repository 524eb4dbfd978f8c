#pragma once
// A picture puzzle of the read-only word database, keyed by its level number.
#include <cstdint>
#include <string>

#include "engine/store/fields.h"

namespace tessary {

struct ImageLevelContent {
  std::string w;      // answer words separated by ","
  std::string theme;
  std::string rc;     // "rows,columns"
  std::string image;  // file name of the puzzle's picture
  std::string mtx;    // matrix string

  static void Describe(engine::store::Fields<ImageLevelContent>& f) {
    f.Field("w", &ImageLevelContent::w);
    f.Field("theme", &ImageLevelContent::theme);
    f.Field("rc", &ImageLevelContent::rc);
    f.Field("image", &ImageLevelContent::image);
    f.Field("mtx", &ImageLevelContent::mtx);
  }
  bool operator==(const ImageLevelContent&) const = default;
};

struct PhotoDailyEntity {
  static constexpr const char* kCollection = "PhotoDailyEntity";
  int32_t level_id = 0;  // the document key
  static constexpr auto kKey = &PhotoDailyEntity::level_id;

  std::string content_id;
  ImageLevelContent level_content;

  static void Describe(engine::store::Fields<PhotoDailyEntity>& f) {
    f.Field("content_id", &PhotoDailyEntity::content_id);
    f.Field("level_content", &PhotoDailyEntity::level_content);
  }
  bool operator==(const PhotoDailyEntity&) const = default;
};

}  // namespace tessary
