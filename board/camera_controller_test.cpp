// The game camera's framing of the grid between the answer list and the bottom strip, the
// bottom strip's size, the point conversions between the three cameras, and the camera blur.
#include "board/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/camera_blur.h"
#include "data/level_data_test_support.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/database.h"

namespace tessary {
namespace {

constexpr float kNode = 1.27f;

class CameraControllerTest : public ::testing::Test {
 protected:
  void Make(engine::Vec2Int screen) {
    world = std::make_unique<engine::World>();
    world->SetScreenSize(screen);
    save = engine::store::Database::OpenInMemory();
    scene = std::make_unique<testing_levels::LevelScene>(*save);
    engine::Container& c = scene->container;
    for (const char* id : {CameraController::kGameCameraId, CameraController::kUICameraId,
                           CameraController::kBgCameraId}) {
      engine::Node* node = world->CreateNode(id);
      node->SetPosition({0, 0, -10});
      engine::Camera* camera = node->AddComponent<engine::Camera>();
      c.Bind<engine::Camera>().FromInstance(*camera).WithId(id);
    }
    c.Bind<CameraController>();
    camera = c.Resolve<CameraController>();
    camera->Initialize();
  }
  void Grid(int32_t columns, int32_t rows) {
    scene->levels->CurrentLevelEntity().Column = columns;
    scene->levels->ActualRows().assign(size_t(columns), rows);
  }
  float Size() const { return camera->GameCamera()->orthographicSize; }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::store::Database> save;
  std::unique_ptr<testing_levels::LevelScene> scene;
  CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, FramingByGridAndBand) {
  struct Case {
    const char* name;
    int32_t columns, rows;
    float top, bottom;      // screen pixels
    float visibleWidth;     // world units across the screen
  };
  const float flatHeight = 7 * kNode + kNode * 0.5f;
  const Case cases[] = {
      {"a 4-column grid is framed as 5 wide", 4, 3, 1500, 240, 5 * kNode + kNode * 0.5f},
      {"5 columns, tall band", 5, 3, 1500, 240, 5 * kNode + kNode * 0.5f},
      {"7 columns fill the width", 7, 4, 1500, 240, 7 * kNode + kNode * 0.5f},
      // A band 660 px high (0.611 widths) under a grid 7 rows high: the grid's height fills it.
      {"flat band: the height fills it", 5, 7, 900, 240, flatHeight / (660.0f / 1080)},
  };
  Make({1080, 1920});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid(c.columns, c.rows);
    camera->SetTopPos(c.top);
    camera->SetBottomPos(c.bottom);
    camera->FocusStage();
    EXPECT_NEAR(Size(), c.visibleWidth / (1080.0f / 1920) * 0.5f, 1e-3f);
    // World y 0 sits on the bottom strip, the grid centred across.
    const engine::Vec3 origin = camera->GameToScreenPoint(engine::Vec3{-kNode * 0.5f, 0, 0});
    EXPECT_NEAR(origin.y, c.bottom, 0.05f);
    const engine::Vec3 right = camera->GameToScreenPoint(engine::Vec3{float(c.columns) * kNode - kNode * 0.5f, 0, 0});
    EXPECT_NEAR(origin.x + right.x, 1080, 0.05f);
  }
}

TEST_F(CameraControllerTest, ABandOfZeroOrLessFramesUnderTheDefaultTop) {
  Make({1080, 1920});
  Grid(5, 5);
  camera->SetBottomPos(240);
  camera->FocusStage();  // the list has not told yet
  const float untold = Size();
  EXPECT_TRUE(std::isfinite(untold) && untold > 0);
  camera->SetTopPos(100);  // below the strip
  camera->FocusStage();
  EXPECT_FLOAT_EQ(Size(), untold);
  camera->SetTopPos(1920 * CameraController::kDefaultTopShare);
  camera->FocusStage();
  EXPECT_FLOAT_EQ(Size(), untold);
}

TEST_F(CameraControllerTest, TheBottomStripScalesWithTheScreenWidth) {
  for (auto [screen, design, pixels] : {std::tuple{engine::Vec2Int{1080, 1920}, 350.0f, 350.0f},
                                        std::tuple{engine::Vec2Int{540, 960}, 240.0f, 120.0f},
                                        std::tuple{engine::Vec2Int{540, 960}, 350.0f, 175.0f}}) {
    Make(screen);
    camera->SetBottomPos(design);
    EXPECT_NEAR(camera->BottomHeight(), pixels, 1e-3f) << screen.x << " wide, " << design;
  }
  // A wider screen than the design: the background follows the width, else the height.
  Make({1200, 1920});
  EXPECT_FLOAT_EQ(camera->BgScaleFactor(), 1200.0f / 720);
  Make({1080, 2400});
  EXPECT_FLOAT_EQ(camera->BgScaleFactor(), 2400.0f / 1280);
}

TEST_F(CameraControllerTest, PointsGoAndComeBackThroughEachCamera) {
  Make({1080, 1920});
  Grid(6, 5);
  camera->SetTopPos(1400);
  camera->SetBottomPos(240);
  camera->FocusStage();
  const engine::Vec3 p{2.5f, 3.25f, 0};
  auto near = [](engine::Vec3 a, engine::Vec3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
  EXPECT_TRUE(near(camera->ScreenToGamePoint(camera->GameToScreenPoint(p)), p));
  EXPECT_TRUE(near(camera->BGToScreenPoint(camera->ScreenToBGPoint(p)), p));
  EXPECT_TRUE(near(camera->UIToScreenPoint(camera->ScreenToUIPoint(p)), p));
  // A cell's letter starts on the UI camera where the game camera shows the cell's corner.
  const engine::Vec3 start = camera->WorldToUIPoint(engine::Vec2Int{3, 2});
  EXPECT_TRUE(near(camera->UIToScreenPoint(start), camera->GameToScreenPoint(engine::Vec3{3 * kNode, 2 * kNode, 0})));
  // Tiles drop in from 150 pixels above the screen's top.
  const engine::Vec2 top = camera->GetTop();
  EXPECT_NEAR(camera->GameToScreenPoint(engine::Vec3{0, top.y, 0}).y, 1920 + 150, 0.05f);
}

TEST(CameraBlur, TheLastStartedSetsTheSharedValuesThatEveryBlurTakesAndDisablingSharpens) {
  engine::World world;
  auto blurOn = [&world](float radius) {
    engine::Node* node = world.CreateNode("Camera");
    node->AddComponent<engine::Camera>();
    CameraBlur* blur = node->AddComponent<CameraBlur>();
    blur->Radius = radius;
    return blur;
  };
  CameraBlur* a = blurOn(80);
  world.Update({0.1f, 0.1f});
  engine::Camera* ca = a->GetNode().GetComponent<engine::Camera>();
  EXPECT_TRUE(ca->blur);
  EXPECT_FLOAT_EQ(ca->blurSettings.radius, 80);
  CameraBlur* b = blurOn(40);
  world.Update({0.1f, 0.1f});
  world.Update({0.1f, 0.1f});
  EXPECT_FLOAT_EQ(a->Radius, 40);
  EXPECT_FLOAT_EQ(ca->blurSettings.radius, 40);
  EXPECT_FLOAT_EQ(b->GetNode().GetComponent<engine::Camera>()->blurSettings.radius, 40);
  a->SetEnabled(false);
  EXPECT_FALSE(ca->blur);
  // No camera: it turns itself off.
  engine::Node* bare = world.CreateNode("Bare");
  CameraBlur* none = bare->AddComponent<CameraBlur>();
  world.Update({0.1f, 0.1f});
  EXPECT_FALSE(none->Enabled());
}

}  // namespace
}  // namespace tessary
