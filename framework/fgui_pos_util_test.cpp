/*
 * Tests the UI and world conversions on a small object tree with known numbers. PosFixture builds
 * the stage, the camera and the tree; the table test runs one conversion per case on a fresh
 * fixture, at full or half stage size. The second test compares the two ways of placing an object,
 * with and without scale, and then covers null objects and the OtherEx casts.
 */
#include "framework/fgui_pos_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "framework/other_ex.h"

namespace tessary {
namespace {

using engine::Vec2;
using engine::Vec3;

// A UI root on a stage of the given pixels (design 1080 x 1920), a camera that maps one
// world unit to one screen pixel, and a screen holding a scaled group with a child.
class PosFixture {
 public:
  // The design size is fixed at 1080 x 1920, so a stage of 540 x 960 gives a root scale of 0.5.
  explicit PosFixture(Vec2 stage) {
    gui.Root().SetContentScaleFactor(1080, 1920);
    gui.Root().SetStageSize(stage);
    engine::Node* node = world.CreateNode("Camera");
    // Centred on half the stage, which puts world (0, 0) at the bottom-left pixel. The depth of
    // -10 is the z that the root-to-world cases expect.
    node->SetPosition({stage.x / 2, stage.y / 2, -10});
    camera = node->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so half the stage height makes one world
    // unit one pixel.
    camera->orthographicSize = stage.y / 2;

    screen = std::make_shared<engine::GComponent>();
    screen->SetSize(1080, 1920);
    screen->SetXY({50, 50});  // a screen is normally at (0, 0); its position must not count
    gui.Root().AddChild(screen);
    group = std::make_shared<engine::GComponent>();
    group->SetXY({100, 200});
    group->SetSize(300, 300);
    // The scale separates the two ways of placing the child: the transform doubles its offset in
    // the group, the sum of positions does not.
    group->SetScale(2, 2);
    screen->AddChild(group);
    child = std::make_shared<engine::GComponent>();
    child->SetXY({10, 20});
    child->SetSize(40, 60);
    group->AddChild(child);
    anchored = std::make_shared<engine::GComponent>();
    anchored->SetSize(40, 60);
    anchored->SetPivot(0.5f, 0.5f, true);
    anchored->SetXY({30, 50});  // top-left (10, 20)
    group->AddChild(anchored);
    // Never added to a parent. Its expected centre is (7 + 10, 9 + 5) = (17, 14), even on the
    // half-size stage.
    loose = std::make_shared<engine::GComponent>();
    loose->SetXY({7, 9});
    loose->SetSize(20, 10);
  }

  engine::GuiContext gui;
  engine::World world;
  // Points to the component on the node in world; the fixture does not own it separately.
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::GComponent> screen, group, child, anchored, loose;
};

// Each case names its stage, runs one conversion and lists the expected point, often as the sum it
// comes from.
TEST(FGUIPosUtil, ConversionsBetweenWorldRootAndObjectSpaces) {
  struct Case {
    const char* what;
    Vec2 stage;
    std::function<Vec3(PosFixture&)> run;
    Vec3 expected;
  };
  // World y runs up and root y runs down: 1820 on a 1920 stage is 1920 - 1820 = 100. On the
  // half-size stage (50, 910) is global (50, 50), and dividing by 0.5 gives root (100, 100).
  const Case cases[] = {
      {"world to root, 1080 x 1920 at scale 1", {1080, 1920},
       [](PosFixture& f) { return FGUIPosUtil::WorldToFGUIPos({100, 1820, 0}, *f.camera); }, {100, 100, 0}},
      {"world to root, half-size stage (root scale 0.5)", {540, 960},
       [](PosFixture& f) { return FGUIPosUtil::WorldToFGUILogicPos(*f.camera, {50, 910, 3}); }, {100, 100, 0}},
      {"root to world, half-size stage", {540, 960},
       [](PosFixture& f) { return FGUIPosUtil::LogicGloablPosToWorld({100, 100}, *f.camera); }, {50, 910, -10}},
      {"object corner in root space takes the parent's scale in", {1080, 1920},
       [](PosFixture& f) {
         // The child's (10, 20) doubles to (20, 40) under the group's scale; the group's (100,
         // 200) and the screen's (50, 50) are added for (170, 290).
         Vec2 p = FGUIPosUtil::LocalToLogicPos(f.child.get(), false);
         return Vec3(p.x, p.y, 0);
       },
       {50 + 100 + 20, 50 + 200 + 40, 0}},
      {"object centre: the corner plus half the unscaled size", {1080, 1920},
       [](PosFixture& f) {
         Vec2 p = FGUIPosUtil::LocalToLogicPos(f.child.get(), true);
         return Vec3(p.x, p.y, 0);
       },
       {170 + 20, 290 + 30, 0}},
      {"object centre to world through the camera", {1080, 1920},
       [](PosFixture& f) { return FGUIPosUtil::LocalToWorldPos(f.child.get(), true, *f.camera); },
       {190, 1920 - 320, -10}},
      {"position in its screen ignores scale and the screen's own position", {1080, 1920},
       [](PosFixture& f) { return FGUIPosUtil::FGUIGetGlobalPosByChildObj(f.child.get(), false); }, {110, 220, 0}},
      {"an anchored pivot counts from the top-left corner", {1080, 1920},
       [](PosFixture& f) { return FGUIPosUtil::FGUIGetGlobalPosByChildObj(f.anchored.get(), true); },
       {10 + 100 + 20, 20 + 200 + 30, 0}},
      {"a screen itself is at its own origin", {1080, 1920},
       [](PosFixture& f) { return FGUIPosUtil::FGUIGetGlobalPosByChildObj(f.screen.get(), false); }, {0, 0, 0}},
      {"an object without a parent gives its global position", {540, 960},
       [](PosFixture& f) { return FGUIPosUtil::FGUIGetGlobalPosByChildObj(f.loose.get(), true); }, {17, 14, 0}},
      {"a point by an object, in global pixels", {540, 960},
       [](PosFixture& f) {
         // The sum (114, 226) skips the screen's (50, 50) and is halved by the root scale to (57,
         // 113).
         Vec2 p = FGUIPosUtil::FGUIToWorldPos(f.child.get(), {4, 6});
         return Vec3(p.x, p.y, 0);
       },
       {(4 + 10 + 100) * 0.5f, (6 + 20 + 200) * 0.5f, 0}},
      {"root to world through the game camera ignores z", {1080, 1920},
       [](PosFixture& f) { return FGUIPosUtil::FGUIPosToWorld({100, 100}, 42, *f.camera); }, {100, 1820, -10}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, since the stage size differs and a case must not see another's
    // changes.
    PosFixture fixture(c.stage);
    Vec3 got = c.run(fixture);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.what;
  }
}

TEST(FGUIPosUtil, CornerAndCentreDifferByHalfTheUnscaledSizeAndNullIsSafe) {
  PosFixture f({1080, 1920});
  Vec2 corner = FGUIPosUtil::LocalToLogicPos(f.child.get(), false);
  Vec2 centre = FGUIPosUtil::LocalToLogicPos(f.child.get(), true);
  // Half of 40 x 60, although the group draws the child at twice that size.
  EXPECT_EQ(centre - corner, Vec2(20, 30));
  // The two screen-space answers agree only without scale on the way.
  Vec3 byParents = FGUIPosUtil::FGUIGetGlobalPosByChildObj(f.child.get(), false);
  // (110, 220) from the parents against (120, 240) from the transform; (50, 50) takes out the
  // screen's position.
  EXPECT_NE(byParents.xy(), corner - Vec2(50, 50));
  // Without the scale both give (110, 220).
  f.group->SetScale(1, 1);
  EXPECT_EQ(FGUIPosUtil::FGUIGetGlobalPosByChildObj(f.child.get(), false).xy(),
            FGUIPosUtil::LocalToLogicPos(f.child.get(), false) - Vec2(50, 50));

  EXPECT_EQ(FGUIPosUtil::LocalToLogicPos(nullptr, true), Vec2(0, 0));
  EXPECT_EQ(FGUIPosUtil::FGUIGetGlobalPosByChildObj(nullptr, false), Vec3(0, 0, 0));
  // The cast gives the null pointer a type for the template to work with.
  EXPECT_EQ(OtherEx::As<engine::GComponent>(static_cast<engine::GObject*>(nullptr)), nullptr);
  EXPECT_EQ(OtherEx::As<engine::GComponent>(f.child.get()), f.child.get());
  // The child is a plain component, so the cast to the root type must give null.
  EXPECT_EQ(OtherEx::As<engine::GRoot>(f.child.get()), nullptr);
}

}  // namespace
}  // namespace tessary
