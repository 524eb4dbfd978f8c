// Headless 1080 x 1920 frames of the in-level screen over the shipped packages: a level with a
// five-row answer list, hint letters and the coin balance; the picture and the clue puzzle
// pages, read from the shipped word database; the daily form of the result panel. Each is
// compared with its golden PNG in testdata/. After a deliberate change, look at the new frames
// first, then write the goldens again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R UIGameLook
// A failing comparison writes <name>_actual.png to the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/level_data_test_support.h"
#include "data/signals.h"
#include "data/ui_game_data.h"
#include "engine/core/random.h"
#include "engine/gui/groot.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/store/database.h"
#include "screens/game/ui_game.h"
#include "ui/ingame/create_widget.h"
#include "ui/ingame/ingame_widgets.h"
#include "ui/ingame/ui_widget_world_ver_list.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;

class UIGameLook : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GlobalRandom().Seed(11);  // the coins of the picture and clue pages sit on random slots
    RegisterInGameWidgets();
    engine::UIObjectFactory::SetPackageItemExtension<UIGame>(std::string(PkgGame::UI_Game::URL));
    engine::Gui().Root().SetStageSize({1080, 1920});
    engine::Gui().Root().SetContentScaleFactor(1080, 1920);
    ports = ws.scene->CreateChild();
  }
  void TearDown() override {
    if (game) {
      game->OnClose(nullptr);
      engine::Gui().Root().RemoveChild(game.get(), true);
      game.reset();
    }
  }
  void SetCoins(int64_t coins) { ws.Profile().AddGold(coins - ws.Profile().Coin(), "test", false); }
  // A picture or clue puzzle of the shipped word database, as the level model loads it.
  void LoadPuzzle(GameType type, int32_t level) {
    auto opened = engine::store::Database::Open(testing_support::BuildDir() / "StreamingAssets/WordDB/Word.db",
                                                {.readOnly = true});
    ASSERT_TRUE(opened) << opened.error;
    wordDb = std::move(opened.database);
    levelScene = std::make_unique<testing_levels::LevelScene>(*ws.save, wordDb.get());
    if (type == GameType::Photo) levelScene->levels->GetPhotoDailyEntity(level);
    else levelScene->levels->GetCluesDailyEntity(level);
    ASSERT_FALSE(levelScene->levels->Words().empty());
    ports->BindInstance<LevelDataController>(*levelScene->levels);
  }
  // found: answers already found (shown spelled out), as a resumed level has them.
  void Open(GameType type, std::vector<std::string> words, std::string theme = "Colors",
            const std::vector<std::string>& found = {}) {
    ports->Start();
    game = CreateWidget<UIGame>("PkgGame", "Game");
    ASSERT_NE(game, nullptr);
    engine::Gui().Root().AddChild(game);
    UISystem::GetChildsInject(*game, *ports);
    ports->Inject(*game);
    data = std::make_shared<UIGameData>();
    data->NetTheme = std::move(theme);
    data->Words = std::move(words);
    data->GainWords.resize(data->Words.size());
    for (size_t i = 0; i < data->Words.size(); ++i)
      if (std::find(found.begin(), found.end(), data->Words[i]) != found.end()) data->GainWords[i] = data->Words[i];
    data->EGameMode = type;
    game->OnCreate(data);
    game->OnShow(data);
  }
  // Draws the UI root and compares it with testdata/<name>_golden.png.
  void ExpectLooksLikeGolden(const std::string& name) {
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    engine::RenderSystem render(config, [this](const std::string& path) { return ws.packages.ReadAsset(path); });
    engine::TextureCache* before = engine::Gui().Textures();
    engine::Gui().SetTextureCache(&render.Textures());
    render.BeginFrame();
    engine::Gui().Root().DrawTree(render.GetCanvas());
    render.EndFrame();
    engine::render_test::ExpectFrameMatchesGolden(render, testing_support::SourceDir() / "screens/game/testdata" / (name + "_golden.png"),
                                                  testing_support::BuildDir() / (name + "_actual.png"));
    engine::Gui().SetTextureCache(before);
  }
  static void Step(float s) { engine::gui_test::Step(s); }

  widget_test::WidgetScene ws;
  std::unique_ptr<engine::Container> ports;
  std::unique_ptr<engine::store::Database> wordDb;
  std::unique_ptr<testing_levels::LevelScene> levelScene;
  std::shared_ptr<UIGame> game;
  std::shared_ptr<UIGameData> data;
};

TEST_F(UIGameLook, AFullFiveRowListWithHintLettersAndTheCoinBalance) {
  while (ws.Profile().CurrentLevel() < 40) ws.Profile().CheckIncrementLevel();
  SetCoins(1250);
  // 112 letters: more than four rows hold.
  Open(GameType::Common, {"scarlet", "crimson", "magenta", "maroon",  "violet", "indigo",  "orange",
                          "yellow",  "purple",  "silver",  "golden",  "bronze", "copper",  "salmon",
                          "coral",   "amber",   "ivory",   "olive",   "cream",  "green",   "azure"},
       "Colors", {"scarlet", "coral", "yellow"});
  ws.bus->Fire(UICoinSignal());
  Step(2.0f);  // the enter tip and the list's scale-in
  ASSERT_EQ(game->WordList()->RowCount(), 5);
  game->WordList()->ShowRandomTip({201, 401, 402, 1101, 1601, 2003}, {0, 0});
  Step(3.0f);  // the hint letters have faded in
  ExpectLooksLikeGolden("game_five_rows");
}

TEST_F(UIGameLook, ThePicturePuzzlePage) {
  LoadPuzzle(GameType::Photo, 1);
  SetCoins(1250);
  Open(GameType::Photo, levelScene->levels->Words(), "");
  Step(3.0f);
  ExpectLooksLikeGolden("game_photo");
}

TEST_F(UIGameLook, TheCluePuzzlePageWithItsFirstClue) {
  LoadPuzzle(GameType::Clues, 1);
  SetCoins(1250);
  Open(GameType::Clues, levelScene->levels->Words(), "ANIMALS");
  Step(3.0f);
  ExpectLooksLikeGolden("game_clues");
}

TEST_F(UIGameLook, TheDailyResultPanel) {
  SetCoins(1250);
  Open(GameType::Daily, {"sun", "moon", "star"}, "SKY");
  Step(2.0f);
  ws.bus->Fire(GameEndSignal(true));
  Step(1.0f);  // the day shows; the panel fades out and the calendar opens half a second later
  ASSERT_NE(game->Result(), nullptr);
  ExpectLooksLikeGolden("game_daily_result");
}

}  // namespace
}  // namespace tessary
