/*
 * Checks which renderers get into the draw lists, in what order, and with what transform and
 * opacity. The tests build small worlds and compare the node names of the resulting list, so a
 * wrong filter and a wrong order both show up as a different list of names. The last test also
 * drives a tween by hand to see a fading opacity arrive in the overlay list.
 */
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/screen_image.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// A world with sorting layers "Default", "Board" and "Top" at ranks 0, 1 and 2, and a camera that
// draws only the node layer "Default". Sorting layers and node layers are separate, so that camera
// still draws sprites sorted on "Board" or "Top".
struct Scene {
  World world;
  Camera* camera = nullptr;
  Scene() {
    world.SortingLayers().Add("Board");
    world.SortingLayers().Add("Top");
    Node* cam = world.CreateNode("cam");
    camera = cam->AddComponent<Camera>();
    camera->SetCullingMask({"Default"});
  }
  // Without a parent the node becomes a root. The node owns the returned sprite, so the pointer is
  // good only while the scene lives.
  SpriteRenderer* Sprite(const char* name, const char* sortingLayer, int order, float z, Node* parent = nullptr) {
    Node* n = world.CreateNode(name, parent);
    n->SetLocalPosition({0, 0, z});
    auto* s = n->AddComponent<SpriteRenderer>();
    s->sortingLayer = sortingLayer;
    s->sortingOrder = order;
    return s;
  }
};

std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (const DrawItem& item : items) out.push_back(item.renderer->GetNode().Name());
  return out;
}

}  // namespace

TEST(DrawList, OrderIsSortingLayerThenOrderThenFartherFirstThenCreation) {
  Scene s;
  // Has the lowest order of all, yet must come last, because the layer's rank is compared first.
  s.Sprite("top", "Top", -5, 0);
  s.Sprite("board2", "Board", 2, 0);
  s.Sprite("board1near", "Board", 1, -1);
  s.Sprite("board1far", "Board", 1, 3);
  s.Sprite("tieA", "Default", 0, 0);
  s.Sprite("tieB", "Default", 0, 0);
  s.Sprite("unknownLayer", "NoSuchLayer", -1, 0);  // ranks as "Default"
  Node* text = s.world.CreateNode("text");
  text->AddComponent<TextMesh>()->sortingOrder = 1;

  const auto items = BuildDrawList(s.world, *s.camera);
  // Rank 0 comes first with orders -1, 0, 0 and 1, the tie settled by creation. Rank 1 follows: at
  // order 1, z 3 goes before z -1, then order 2. Rank 2 ends the list.
  EXPECT_EQ(Names(items), (std::vector<std::string>{"unknownLayer", "tieA", "tieB", "text", "board1far",
                                                    "board1near", "board2", "top"}));
  EXPECT_EQ(items[3].kind, RendererKind::Text);
  EXPECT_NE(items[3].Text(), nullptr);
  EXPECT_EQ(items[3].Sprite(), nullptr);
  // The same scene gives the same list.
  EXPECT_EQ(Names(BuildDrawList(s.world, *s.camera)), Names(items));
}

TEST(DrawList, LeavesOutInactiveDisabledAndMaskedAndCarriesTransformAndAlpha) {
  Scene s;
  Node* group = s.world.CreateNode("group");
  group->SetLocalPosition({1, 2, 0});
  group->SetLocalScale({2, 2, 1});
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* inner = s.world.CreateNode("inner", group);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SpriteRenderer* shown = s.Sprite("shown", "Default", 0, 0, inner);
  shown->GetNode().SetLocalPosition({1, 0, 0});
  // The next sprites each fail for one reason: disabled itself, on an inactive node, under an
  // inactive parent, or on a layer outside the mask.
  s.Sprite("disabled", "Default", 0, 0)->SetEnabled(false);
  s.Sprite("inactive", "Default", 0, 0)->GetNode().SetActive(false);
  Node* off = s.world.CreateNode("off");
  s.Sprite("hiddenByParent", "Default", 0, 0, off);
  off->SetActive(false);
  SpriteRenderer* ui = s.Sprite("ui", "Default", 0, 0);
  ui->GetNode().SetLayer("UI");
  Node* overlay = CreateFullScreenImage(s.world, "logo", std::nullopt, Color::Black(), 100);

  auto items = BuildDrawList(s.world, *s.camera);
  ASSERT_EQ(Names(items), (std::vector<std::string>{"shown"}));
  // Both groups apply: 0.5 × 0.5 = 0.25.
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(items[0].position.x, 3);  // (1 + 1 × 2, 2)
  EXPECT_FLOAT_EQ(items[0].position.y, 2);
  // The scale comes from the outer group alone; the nodes below keep a scale of 1.
  EXPECT_FLOAT_EQ(items[0].scale.x, 2);

  // Only the mask changes, which shows that the layer alone kept "ui" out. Both sprites have the
  // same rank, order and z, so creation decides their order.
  s.camera->SetCullingMask({"Default", "UI"});
  EXPECT_EQ(Names(BuildDrawList(s.world, *s.camera)), (std::vector<std::string>{"shown", "ui"}));

  // Screen images only in the overlay list, whatever the mask.
  auto overlays = BuildScreenOverlayList(s.world);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(&overlays[0].renderer->GetNode(), overlay);
  // Alpha is read on each walk, so the next list shows the change with no refresh call.
  overlay->GetComponent<CanvasGroup>()->alpha = 0.2f;
  EXPECT_FLOAT_EQ(BuildScreenOverlayList(s.world)[0].alpha, 0.2f);

  // A subtree alone: its own groups count, the ones above it do not.
  auto sub = BuildDrawList(*inner);
  ASSERT_EQ(sub.size(), 1u);
  // Only the inner group's 0.5 counts, while the position still includes the outer group's offset
  // and scale: 1 + 1 × 2 = 3.
  EXPECT_FLOAT_EQ(sub[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(sub[0].position.x, 3);
}

TEST(DrawList, CamerasByDepthThenCreation) {
  World world;
  auto* ui = world.CreateNode("ui")->AddComponent<Camera>();
  ui->depth = 2;
  auto* bg = world.CreateNode("bg")->AddComponent<Camera>();
  bg->depth = -1;
  auto* game = world.CreateNode("game")->AddComponent<Camera>();
  game->depth = 0;
  auto* game2 = world.CreateNode("game2")->AddComponent<Camera>();
  game2->depth = 0;
  auto* off = world.CreateNode("off")->AddComponent<Camera>();
  off->SetEnabled(false);
  // The two cameras at depth 0 stay in creation order, and the disabled one is missing.
  EXPECT_EQ(CollectCameras(world), (std::vector<Camera*>{bg, game, game2, ui}));
}

TEST(DrawList, LaunchLogoFadesThroughItsOpacityGroup) {
  // Declared before the world so that it is destroyed after it, as the world is given a reference
  // to it.
  TweenManager tweens;
  World world;
  world.SetTweenSystem(tweens);
  Sprite picture;
  picture.texture = "Assets/Logo.png";
  Node* logo = CreateFullScreenImage(world, "LaunchLogo", picture, Color::White(), 1000);
  auto* group = logo->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(BuildScreenOverlayList(world).at(0).alpha, 1);
  bool done = false;
  TweenFade(*group, 0, 0.3f).OnComplete([&] { done = true; });
  // Ten steps of 0.015 s reach 0.15 s, half of the 0.3 s fade.
  for (int i = 0; i < 10; ++i) tweens.Step(0.015f, 0.015f);
  const float midway = BuildScreenOverlayList(world).at(0).alpha;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  // Eleven more make 21 steps or 0.315 s, one step beyond the end, so rounding in the summed time
  // cannot leave the fade unfinished.
  for (int i = 0; i < 11; ++i) tweens.Step(0.015f, 0.015f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(BuildScreenOverlayList(world).at(0).alpha, 0);
  // Only its opacity changed: the logo node is still there and active.
  EXPECT_TRUE(logo->ActiveInHierarchy());
}
