/*
 * Checks the way from JSON text to live nodes: Template::Parse, Instantiate with a component
 * registry, and TemplateLibrary on top of the parser. The main fixture mixes valid entries with
 * deliberate mistakes, so one run shows both that good fields arrive and that bad ones are logged
 * and passed over. Tests that look at log text create their LogCapture before parsing, since
 * warnings come out during the steps that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/skeleton_animation.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/scene/template_library.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Mistakes are planted here on purpose: the kind "NoSuchThing", the sorting order "high" and the
// layer "NoSuchLayer". The first test relies on them and on the numbers, so change both together.
constexpr const char* kTile = R"({
  "name": "CharacterNode",
  "transform": {"position": [1, 2, 0], "scale": [1.5, 1.5, 1]},
  "components": [
    {"kind": "SpriteRenderer", "sprite": {"texture": "Assets/AssetBundle/Texture/t1_block.png", "rect": [0, 0, 127, 127],
     "ppu": 100}, "color": "#FF000080", "sortingOrder": 5},
    {"kind": "BoxCollider", "size": [1.27, 1.27]},
    {"kind": "Wobble", "amount": 2.5, "press": "press", "letter": "letter"},
    {"kind": "NoSuchThing", "x": 1}
  ],
  "children": [
    {"name": "press", "active": false, "layer": "UI",
     "components": [{"kind": "SpriteRenderer", "sortingOrder": "high", "flipX": true}]},
    {"name": "letter", "transform": {"rotation": 90},
     "components": [{"kind": "TextMesh", "text": "A", "fontSize": 80, "anchor": "LowerLeft"}],
     "children": [{"name": "star", "layer": "NoSuchLayer",
       "components": [{"kind": "ParticleSystem", "looping": false, "startLifetime": [0.5, 1],
                       "bursts": [{"time": 0, "count": [3, 5]}], "shape": {"kind": "Circle", "radius": 0.2},
                       "colorOverLifetime": [[0, "#FFFFFF"], [1, [1, 1, 1, 0]]]}]}]}
  ]
})";

// A game behaviour a template names; records what it saw in Awake.
struct Wobble : Behaviour {
  float amount = 0;
  SpriteRenderer* press = nullptr;
  TextMesh* letter = nullptr;
  // Becomes true only if Awake finds both the grandchild node and the letter reference already in
  // place, which pins the order of building, configuring and waking.
  bool sawChildrenInAwake = false;
  void Awake() override { sawChildrenInAwake = GetNode().Find("letter/star") != nullptr && letter != nullptr; }
};

// The engine kinds come from the registry's constructor; this adds the one game kind. "press" and
// "letter" are paths from the template root, which here is also the node that has the Wobble.
ComponentRegistry MakeRegistry() {
  ComponentRegistry registry;
  registry.RegisterBehaviour<Wobble>("Wobble", [](Wobble& w, TemplateFields& f) {
    w.amount = f.Float("amount", 0);
    w.press = f.ComponentAt<SpriteRenderer>("press");
    w.letter = f.ComponentAt<TextMesh>("letter");
  });
  return registry;
}

}  // namespace

TEST(Template, InstantiatesNestedNodesAndComponentsAndSkipsUnknownKinds) {
  World world;
  ComponentRegistry registry = MakeRegistry();
  LogCapture capture;
  auto tmpl = Template::Parse("Prefab/CharacterNode", kTile);
  ASSERT_NE(tmpl, nullptr);
  Node* parent = world.CreateNode("[CharacterNode]");
  // The parent is moved so that local and world positions differ: x is 1 locally and 10 + 1 = 11
  // in the world.
  parent->SetPosition({10, 0, 0});
  Node* tile = Instantiate(world, registry, *tmpl, parent);

  EXPECT_EQ(tile->Parent(), parent);
  EXPECT_EQ(tile->Name(), "CharacterNode");
  EXPECT_EQ(tile->LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(tile->Position(), Vec3(11, 2, 0));
  auto* block = tile->GetComponent<SpriteRenderer>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->sprite->texture, "Assets/AssetBundle/Texture/t1_block.png");
  EXPECT_EQ(block->sortingOrder, 5);
  // "#FF000080" ends in 80, which is 128 of 255, about 0.502.
  EXPECT_NEAR(block->color.a, 128 / 255.0f, 1e-4f);
  // 127 pixels at 100 pixels per unit; the node's scale of 1.5 is not part of this size.
  EXPECT_NEAR(block->DrawnSize().x, 1.27f, 1e-4f);
  EXPECT_NEAR(tile->GetComponent<BoxCollider>()->size.x, 1.27f, 1e-4f);
  EXPECT_EQ(tile->Components().size(), 3u);  // the unknown kind is not there
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "unknown component kind \"NoSuchThing\""));
  EXPECT_TRUE(capture.Contains("Prefab/CharacterNode"));

  Node* press = tile->Find("press");
  ASSERT_NE(press, nullptr);
  EXPECT_FALSE(press->ActiveSelf());
  EXPECT_EQ(press->LayerName(), "UI");
  // flipX is read after the bad sortingOrder of the same component, so this shows that one wrong
  // field does not stop the rest.
  EXPECT_TRUE(press->GetComponent<SpriteRenderer>()->flipX);
  EXPECT_EQ(press->GetComponent<SpriteRenderer>()->sortingOrder, 0);  // "high" is no number
  EXPECT_TRUE(capture.Contains("\"sortingOrder\" should be a whole number"));

  Node* letter = tile->Find("letter");
  EXPECT_FLOAT_EQ(letter->LocalRotation(), 90);
  EXPECT_EQ(letter->GetComponent<TextMesh>()->text, "A");
  EXPECT_EQ(letter->GetComponent<TextMesh>()->anchor, TextAnchor::LowerLeft);
  Node* star = tile->Find("letter/star");
  // An unknown layer is logged and the node ends up on layer 0.
  EXPECT_EQ(star->Layer(), 0);
  EXPECT_TRUE(capture.Contains("unknown layer \"NoSuchLayer\""));
  auto* particles = star->GetComponent<ParticleSystem>();
  EXPECT_FALSE(particles->looping);
  EXPECT_EQ(particles->startLifetime.min, 0.5f);
  EXPECT_EQ(particles->startLifetime.max, 1.0f);
  ASSERT_EQ(particles->bursts.size(), 1u);
  EXPECT_EQ(particles->bursts[0].maxCount, 5);
  EXPECT_EQ(particles->shape, ParticleShape::Circle);
  // One key gives its colour as a hex string and the other as a list, so both forms pass through
  // the key reader.
  EXPECT_EQ(particles->colorOverLifetime.keys.size(), 2u);
  EXPECT_TRUE(particles->IsPlaying());  // played on enable, after its fields were read

  auto* wobble = tile->GetComponent<Wobble>();
  EXPECT_FLOAT_EQ(wobble->amount, 2.5f);
  // Compares pointers: the reference must be this instance's own component, not one with equal
  // values.
  EXPECT_EQ(wobble->press, press->GetComponent<SpriteRenderer>());
  EXPECT_TRUE(wobble->sawChildrenInAwake);  // fields first, then Awake

  // Every instance is its own tree; destroying one leaves the other.
  Node* second = Instantiate(world, registry, *tmpl);
  EXPECT_EQ(second->Parent(), nullptr);
  tile->Destroy();
  // Completes the destruction requested above before the child count is checked.
  world.FlushDestroys();
  EXPECT_EQ(parent->ChildCount(), 0u);
  EXPECT_NE(second->Find("letter/star"), nullptr);
}

TEST(Template, BadBytesAndMissingAssetsAreLoggedNotFatal) {
  LogCapture capture;
  // The first text is not JSON at all; the second is valid JSON with a list at the top instead of
  // an object. Both give null.
  EXPECT_EQ(Template::Parse("broken", "{not json"), nullptr);
  EXPECT_EQ(Template::Parse("list", "[1, 2]"), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "template \"broken\""));

  // Each part is wrong in its own way: the name and one child are numbers, the component has no
  // kind, and the position is a string. None of this makes the parse fail.
  auto odd = Template::Parse("odd", R"({"name": 5, "children": [3, {"name": "ok"}], "components": [{"x": 1}],
                                        "transform": {"position": "here"}})");
  ASSERT_NE(odd, nullptr);
  // The child 3 is dropped and {"name": "ok"} remains.
  EXPECT_EQ(odd->Root().children.size(), 1u);
  EXPECT_TRUE(odd->Root().components.empty());
  EXPECT_TRUE(capture.Contains("without a \"kind\""));
  EXPECT_TRUE(capture.Contains("\"position\" should be"));

  // Declared before the library because its loader captures the counter by reference and raises it
  // on every call.
  int loads = 0;
  TemplateLibrary library([&](const std::string& path) -> std::optional<std::string> {
    ++loads;
    if (path == "Prefab/Tile") return std::string(kTile);
    return std::nullopt;
  });
  auto a = library.Load("Prefab/Tile");
  auto b = library.Load("Prefab/Tile");
  // Equal pointers show that the second call returned the cached template instead of parsing
  // again.
  EXPECT_EQ(a, b);
  EXPECT_EQ(library.Load("Prefab/Missing"), nullptr);
  // Answered from the cached null, so the loader has run once for the tile and once for the
  // missing path.
  EXPECT_EQ(library.Load("Prefab/Missing"), nullptr);
  EXPECT_EQ(loads, 2);  // each path is read once
  EXPECT_TRUE(capture.Contains("Prefab/Missing"));
}

// A plain registry is enough here, since the template names no game behaviour.
TEST(Template, EngineKindsReadTheirFields) {
  World world;
  ComponentRegistry registry;
  auto tmpl = Template::Parse("Cameras", R"({"name": "BgCamera", "components": [
      {"kind": "Camera", "orthographicSize": 9.6, "depth": -1, "clear": "Nothing", "cullingMask": ["Background"],
       "blur": true, "viewport": [0, 0, 1, 0.5]},
      {"kind": "SkeletonAnimation", "clips": [{"name": "Idle", "duration": 2}], "loop": true, "animation": "Idle"}]})");
  Node* node = Instantiate(world, registry, *tmpl);
  auto* camera = node->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
  EXPECT_EQ(camera->clear, CameraClear::Nothing);
  EXPECT_TRUE(camera->blur);
  // The expected mask comes from the same world's layer table, so the test does not depend on
  // which bit "Background" was given.
  EXPECT_EQ(camera->cullingMask, world.Layers().Mask({"Background"}));
  EXPECT_FLOAT_EQ(camera->viewport.height, 0.5f);
  auto* skeleton = node->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(skeleton->AnimationName(), "Idle");
}
