#pragma once
// Test support: a grid model wired to an in-memory save database through a container, with
// the services it asks for played by small stand-ins. Header only, for unit tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/clues_daily_entity.h"
#include "data/daily_info_entity.h"
#include "data/level_content_providers.h"
#include "data/level_data_controller.h"
#include "data/level_data_services.h"
#include "data/level_entity.h"
#include "data/level_info_entity.h"
#include "data/photo_daily_entity.h"
#include "engine/di/container.h"
#include "engine/store/database.h"

namespace tessary::testing_levels {

// Five rows of five: 0C000, 0P000, 0I000, 0NRED, KKALB. PINK runs down the second column and RED
// along the fourth row. Once PINK is gone the C above it falls to the bottom row, and KCALB reads
// BLACK backwards.
inline constexpr const char* kLevelOneMtx = "0C0000P0000I0000NREDKKALB";

inline NetLevelEntity Content(std::string contentId, std::string w, std::string rc, std::string mtx,
                              std::string theme = "COLORS", int32_t levelId = 1) {
  NetLevelEntity entity;
  entity.content_id = std::move(contentId);
  entity.level_id = levelId;
  // The braces follow LevelContent's member order (w, theme, rc, mtx), not this function's
  // parameter order; all four are strings, so a swap would still compile.
  entity.level_content = LevelContent{std::move(w), std::move(theme), std::move(rc), std::move(mtx)};
  return entity;
}

inline NetLevelEntity LevelOne(std::string contentId = "c-1") {
  return Content(std::move(contentId), "PINK,BLACK,RED", "5,5", kLevelOneMtx);
}

// A callback left empty yields no content, so a test sets just those it needs; commonCalls counts
// such empty answers too.
struct FakeProviders : ILevelContentProviders {
  std::function<std::optional<NetLevelEntity>(const LevelDataController&)> common;
  std::function<std::optional<NetLevelEntity>(const LevelDataController&)> daily;
  std::function<std::optional<RebuildEntity>(const LevelDataController&)> rebuild;
  std::function<std::optional<ShuffleEntity>(const LevelDataController&)> shuffle;
  int commonCalls = 0;

  std::optional<NetLevelEntity> GetNetLevelEntity(const LevelDataController& levels) override {
    ++commonCalls;
    return common ? common(levels) : std::nullopt;
  }
  std::optional<NetLevelEntity> GetDailyEntity(const LevelDataController& levels) override {
    return daily ? daily(levels) : std::nullopt;
  }
  std::optional<RebuildEntity> GetRebuildEntity(const LevelDataController& levels) override {
    return rebuild ? rebuild(levels) : std::nullopt;
  }
  std::optional<ShuffleEntity> GetShuffleEntity(const LevelDataController& levels) override {
    return shuffle ? shuffle(levels) : std::nullopt;
  }
};

struct FakeBoardCheck : IBoardWordCheck {
  // Called without an emptiness check, unlike the provider callbacks: an empty function here would
  // throw std::bad_function_call.
  std::function<bool()> answer = [] { return true; };
  bool CheckHasCorrectWord() override { return answer(); }
};

struct FakeTutorial : IParrotTutorialState {
  int32_t step = 0;
  int32_t ParrotTutorialNo() const override { return step; }
};

struct FakeCashReward : ICashRewardState {
  bool active = false;
  bool HasQo() const override { return active; }
};

// Find-or-create of a stored document by key.
template <class T>
std::shared_ptr<T> FindOrCreate(engine::store::Collection<T>& collection, int64_t key, T fresh) {
  if (auto found = collection.FindById(key)) return std::make_shared<T>(*found);
  // key must equal the Id inside fresh, or the next lookup misses the document just inserted.
  collection.Insert(fresh);
  return std::make_shared<T>(fresh);
}

// One game scene's worth of bindings over a database that outlives it, so a second scene on
// the same database resumes what the first one saved.
class LevelScene {
 public:
  explicit LevelScene(engine::store::Database& save, engine::store::Database* words = nullptr) {
    auto& c = container;
    c.Bind<engine::store::Collection<LevelEntity>>().FromMethod(
        [&save] { return std::make_shared<engine::store::Collection<LevelEntity>>(save.GetCollection<LevelEntity>()); });
    c.Bind<engine::store::Collection<LevelInfoEntity>>().FromMethod([&save] {
      return std::make_shared<engine::store::Collection<LevelInfoEntity>>(save.GetCollection<LevelInfoEntity>());
    });
    c.Bind<engine::store::Collection<DailyInfoEntity>>().FromMethod([&save] {
      return std::make_shared<engine::store::Collection<DailyInfoEntity>>(save.GetCollection<DailyInfoEntity>());
    });
    // Without a word database both puzzle collections come from save. The lambdas capture the
    // database this refers to, so that database must outlive the scene.
    engine::store::Database& readOnly = words ? *words : save;
    c.Bind<engine::store::Collection<CluesDailyEntity>>().FromMethod([&readOnly] {
      return std::make_shared<engine::store::Collection<CluesDailyEntity>>(readOnly.GetCollection<CluesDailyEntity>());
    });
    c.Bind<engine::store::Collection<PhotoDailyEntity>>().FromMethod([&readOnly] {
      return std::make_shared<engine::store::Collection<PhotoDailyEntity>>(readOnly.GetCollection<PhotoDailyEntity>());
    });
    c.Bind<LevelEntity>()
        .FromMethod([&save] {
          auto levels = save.GetCollection<LevelEntity>();
          return FindOrCreate(levels, 1, LevelEntity::CreateDefault());
        })
        .WithId("Common")
        .WhenInjectedInto<LevelDataController>();
    c.Bind<DailyInfoEntity>()
        .FromMethod([&save] {
          auto infos = save.GetCollection<DailyInfoEntity>();
          return FindOrCreate(infos, 1, DailyInfoEntity::CreateDefault());
        })
        .WhenInjectedInto<LevelDataController>();
    c.Bind<LevelInfoEntity>()
        .FromMethod([this, &save] {
          // currentLevel is read when the factory runs, not when it is bound: set it to 3 and the
          // next run finds or creates record 3.
          auto infos = save.GetCollection<LevelInfoEntity>();
          return FindOrCreate(infos, currentLevel, LevelInfoEntity::CreateDefault(currentLevel));
        })
        .AsTransient();
    c.BindInstance<ILevelContentProviders>(providers);
    c.BindInstance<IBoardWordCheck>(board);
    c.BindInstance<IParrotTutorialState>(tutorial);
    c.BindInstance<ICashRewardState>(cash);
    c.Bind<LevelDataController>();
    levels = c.Resolve<LevelDataController>();
  }

  int64_t currentLevel = 1;
  FakeProviders providers;
  FakeBoardCheck board;
  FakeTutorial tutorial;
  FakeCashReward cash;
  engine::Container container;
  LevelDataController* levels = nullptr;
};

}  // namespace tessary::testing_levels
