/*
 * Connects the component names written in templates to the board's behaviour classes and copies
 * template fields into them. Each registration pairs a name with a type and, except for
 * FlutterNode, a reader that runs over the new behaviour. Scalar readers pass the member's current
 * value as the fallback, so the defaults live in the classes and a template lists only what
 * differs. Theme backgrounds read the shared fields through BaseBgFields first, and the movers
 * built on BaseComRepeat do the same through RepeatFields, before adding their own.
 */
#include "board/board_components.h"

#include "board/base_bg.h"
#include "board/camera_blur.h"
#include "board/com_repeat.h"
#include "board/com_repeat_back.h"
#include "board/flutter_node.h"
#include "board/light_fade.h"
#include "board/theme_backgrounds.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/template_registry.h"

namespace tessary {

namespace {

// Turns the list of nodes under a key into their T components, one entry per node and in the same
// order, so an index in the template list is also the index in the result.
template <class T>
std::vector<T*> ComponentsAt(engine::TemplateFields& f, std::string_view key) {
  std::vector<T*> out;
  for (engine::Node* node : f.NodesAt(key)) out.push_back(node->GetComponent<T>());
  return out;
}

// "BackGround" names the sprite renderer of the picture (default: the one on the same
// object); "ParticleSystems" the systems hidden during a fade.
void BaseBgFields(BaseBg& bg, engine::TemplateFields& f) {
  // The lookup runs only when the key holds a non-empty string; otherwise BackGround keeps what it
  // had, which leaves room for the default on the same object.
  if (!f.String("BackGround").empty()) bg.BackGround = f.ComponentAt<engine::SpriteRenderer>("BackGround");
  bg._fadeDuration = f.Float("FadeDuration", bg._fadeDuration);
  // Assigned without a check for the key, so this replaces the list instead of adding to it.
  bg._particleSystems = ComponentsAt<engine::ParticleSystem>(f, "ParticleSystems");
}

void RepeatFields(BaseComRepeat& m, engine::TemplateFields& f) {
  // Only 1 selects ERight; any other number, such as 0 or 2, becomes ELeft. The fallback goes
  // through the same test, so a mover that defaults to ERight keeps it only while that
  // enumerator's value is 1.
  m.ETargetDir = f.Int("ETargetDir", int(m.ETargetDir)) == 1 ? ETargetDir::ERight : ETargetDir::ELeft;
  m.MinLocalPosX = f.Float("MinLocalPosX", m.MinLocalPosX);
  m.MaxLocalPosX = f.Float("MaxLocalPosX", m.MaxLocalPosX);
  m.MoveSpeed = f.Float("MoveSpeed", m.MoveSpeed);
}

// Reads a range as a two-number vector. The second number is a length, not an end: {3, 5} means
// start 3 and length 5. Both pass through float and are cut toward zero, so 2.9 becomes 2, and
// whole numbers beyond 2^24 may not survive exactly.
IntRange ReadRange(engine::TemplateFields& f, std::string_view key, IntRange fallback) {
  const engine::Vec2 v = f.Vector2(key, {float(fallback.start), float(fallback.length)});
  return {int32_t(v.x), int32_t(v.y)};
}

}  // namespace

// The strings are the contract with the template data: renaming a class is free, but changing a
// name or key here means changing the templates too.
void RegisterBoardComponents(engine::ComponentRegistry& registry) {
  registry.RegisterBehaviour<FlutterNode>("FlutterNode");
  registry.RegisterBehaviour<CameraBlur>("CameraBlur", [](CameraBlur& b, engine::TemplateFields& f) {
    b.Radius = f.Float("Radius", b.Radius);
    b.Factor = f.Float("Factor", b.Factor);
    b.FastFilter = f.Int("FastFilter", b.FastFilter);
  });

  // [SECTION] theme backgrounds
  registry.RegisterBehaviour<BaseBg>("BaseBg", BaseBgFields);
  registry.RegisterBehaviour<BackGround1>("BackGround1", [](BackGround1& bg, engine::TemplateFields& f) {
    BaseBgFields(bg, f);
    bg.sha = f.ComponentAt<engine::SpriteRenderer>("sha");
    bg.whaterBgFore1 = f.ComponentAt<engine::SpriteRenderer>("whaterBgFore1");
    bg.whaterBgFore2 = f.ComponentAt<engine::SpriteRenderer>("whaterBgFore2");
    bg.tree1 = f.ComponentAt<engine::SpriteRenderer>("tree1");
    bg.tree2 = f.ComponentAt<engine::SpriteRenderer>("tree2");
    bg.tree3 = f.ComponentAt<engine::SpriteRenderer>("tree3");
    bg.MinScale = f.Float("MinScale", bg.MinScale);
    bg.MaxScale = f.Float("MaxScale", bg.MaxScale);
  });
  registry.RegisterBehaviour<BackGround2>("BackGround2", [](BackGround2& bg, engine::TemplateFields& f) {
    BaseBgFields(bg, f);
    bg.ParComet = f.ComponentAt<engine::ParticleSystem>("ParComet");
    bg.SpwanRangePos = ReadRange(f, "SpwanRangePos", bg.SpwanRangePos);
    bg.SpwanRangeDuration = ReadRange(f, "SpwanRangeDuration", bg.SpwanRangeDuration);
  });
  // This type adds no fields of its own, so the base reader is registered directly; it fits
  // because it takes a BaseBg reference.
  registry.RegisterBehaviour<BackGround5>("BackGround5", BaseBgFields);
  registry.RegisterBehaviour<BackGround8>("BackGround8", [](BackGround8& bg, engine::TemplateFields& f) {
    BaseBgFields(bg, f);
    bg.WhaterDropPool = ComponentsAt<engine::ParticleSystem>(f, "WhaterDropPool");
    bg.ParInitY = f.Float("ParInitY", bg.ParInitY);
    bg.DropMinY = f.Float("DropMinY", bg.DropMinY);
    bg.randomXMin = f.Float("randomXMin", bg.randomXMin);
    bg.randomXMax = f.Float("randomXMax", bg.randomXMax);
  });
  registry.RegisterBehaviour<BackGround9>("BackGround9", [](BackGround9& bg, engine::TemplateFields& f) {
    BaseBgFields(bg, f);
    bg.ClipName = f.String("ClipName", bg.ClipName);
    bg.ClipName2 = f.String("ClipName2", bg.ClipName2);
  });
  registry.RegisterBehaviour<BackGround28>("BackGround28", [](BackGround28& bg, engine::TemplateFields& f) {
    BaseBgFields(bg, f);
    bg._animLight = ComponentsAt<engine::ClipAnimation>(f, "AnimLight");
    bg._ranMin = f.Float("RanMin", bg._ranMin);
    bg._ranMax = f.Float("RanMax", bg._ranMax);
  });

  // [SECTION] movers and lights
  registry.RegisterBehaviour<ComRepeatMove>("ComRepeatMove", RepeatFields);
  registry.RegisterBehaviour<ComRepeatMove2>("ComRepeatMove2", [](ComRepeatMove2& m, engine::TemplateFields& f) {
    RepeatFields(m, f);
    m.trans1 = f.NodeAt("trans1");
    m.trans2 = f.NodeAt("trans2");
  });
  registry.RegisterBehaviour<ComRepeatMoveCurve>("ComRepeatMoveCurve",
                                                 [](ComRepeatMoveCurve& m, engine::TemplateFields& f) {
                                                   RepeatFields(m, f);
                                                   // "MoveCurve": [[progress, y], ...]
                                                   if (!f.Has("MoveCurve")) return;
                                                   // Keys are appended in template order, without
                                                   // sorting and without clearing keys already there,
                                                   // so the template has to list them in the order the
                                                   // curve expects. A malformed entry is skipped alone:
                                                   // [[0, 1], [0.5], [1, 2]] yields the two keys (0, 1)
                                                   // and (1, 2).
                                                   for (const auto& key : f.Raw()["MoveCurve"]) {
                                                     if (key.is_array() && key.size() == 2 && key[0].is_number() &&
                                                         key[1].is_number())
                                                       m._MoveCurve.keys.push_back(
                                                           {key[0].get<float>(), key[1].get<float>()});
                                                   }
                                                 });
  registry.RegisterBehaviour<ComRepeatMoveRanY>("ComRepeatMoveRanY", [](ComRepeatMoveRanY& m, engine::TemplateFields& f) {
    RepeatFields(m, f);
    m.RanMinLocalY = f.Float("RanMinLocalY", m.RanMinLocalY);
    m.RanMaxLocalY = f.Float("RanMaxLocalY", m.RanMaxLocalY);
  });
  registry.RegisterBehaviour<ComRepeatMove_Link>("ComRepeatMove_Link", [](ComRepeatMove_Link& m, engine::TemplateFields& f) {
    RepeatFields(m, f);
    m.trans1 = f.NodeAt("trans1");
    m.trans2 = f.NodeAt("trans2");
    m.OrderLeft = f.Int("OrderLeft", m.OrderLeft);
    m.OrderRight = f.Int("OrderRight", m.OrderRight);
    m.Deviation = f.Float("Deviation", m.Deviation);
  });
  // Does not go through RepeatFields: this mover has its own bounds and speed keys, and
  // MinLocalPosX or MoveSpeed in its template would not be read here.
  registry.RegisterBehaviour<ComRepeatBack>("ComRepeatBack", [](ComRepeatBack& m, engine::TemplateFields& f) {
    m.xMin = f.Float("xMin", m.xMin);
    m.xMax = f.Float("xMax", m.xMax);
    m.yMin = f.Float("yMin", m.yMin);
    m.yMax = f.Float("yMax", m.yMax);
    m.xMiddle = f.Float("xMiddle", m.xMiddle);
    m.Speed = f.Float("Speed", m.Speed);
    m.isInitMax = f.Bool("isInitMax", m.isInitMax);
  });
  registry.RegisterBehaviour<LightFade>("LightFade", [](LightFade& l, engine::TemplateFields& f) {
    l._Lights = ComponentsAt<engine::SpriteRenderer>(f, "Lights");
    l._List1LightArr = ComponentsAt<engine::SpriteRenderer>(f, "List1Lights");
    l._List2LightArr = ComponentsAt<engine::SpriteRenderer>(f, "List2Lights");
    l.alphaMax = f.Float("alphaMax", l.alphaMax);
    // The two clips are looked up only when their key is present, so a template without them
    // leaves the pointers as the class set them. The light lists above are assigned either way.
    if (f.Has("LightCycleAnim1")) l._lightCycleAnim1 = f.ComponentAt<engine::ClipAnimation>("LightCycleAnim1");
    if (f.Has("LightCycleAnim2")) l._lightCycleAnim2 = f.ComponentAt<engine::ClipAnimation>("LightCycleAnim2");
  });
}

}  // namespace tessary
