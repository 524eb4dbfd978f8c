/*
 * Turns the JSON fields of a template's components into settings on live components. The registry
 * maps a kind name to a factory that adds the component to a node and a configure function that
 * fills it in; both halves of an entry must agree on the component type. Configure functions read
 * through TemplateFields and usually pass the component's current value as the fallback, so an
 * absent field changes nothing and a bad one is logged. NodeAt and NodesAt search from the
 * template root, so the tree must be complete before configuring starts.
 */
#include "engine/scene/template_registry.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/physics_body.h"
#include "engine/scene/screen_image.h"
#include "engine/scene/skeleton_animation.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

// Fields of the engine's kinds (all optional):
//   every renderer    "enabled", "sortingLayer", "sortingOrder"
//   sprite            {"texture", "name", "rect": [x, y, w, h], "ppu", "pivot": [x, y]}
//   SpriteRenderer    "sprite", "color", "flipX", "flipY", "size": [w, h]
//   TextMesh          "text", "font", "fontSize", "pixelsPerUnit", "color", "anchor" ("MiddleCenter"...),
//                     "alignment" ("Left", "Center", "Right"), "bold"
//   BoxCollider       "enabled", "size", "offset"
//   ParticleSystem    "duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize"
//                     (a number or [min, max]), "startColor", "gravityModifier", "maxParticles",
//                     "simulationSpace" ("Local", "World"), "randomSeed", "rateOverTime",
//                     "bursts": [{"time", "count" (number or [min, max]), "cycles", "interval"}],
//                     "shape": {"kind" ("Point", "Circle", "Cone", "Box"), "radius", "angle", "box"},
//                     "colorOverLifetime": [[t, colour], ...], "sizeOverLifetime": [[t, v], ...], "sprite"
//   AudioSource       "enabled", "loop", "volume", "playOnAwake"
//   Camera            "orthographicSize", "depth", "clear" ("SolidColor", "Nothing"), "clearColor",
//                     "viewport": [x, y, w, h], "cullingMask": ["UI", ...], "blur", "blurRadius",
//                     "blurFactor", "blurFastFilter"
//   SkeletonAnimation "clips": [{"name", "duration"}], "loop", "timeScale", "animation"
//   ClipAnimation     "clips": [{"name", "length", "wrap" ("Once", "Loop", "PingPong", "ClampForever"),
//                     "tracks": [{"path", "property" ("PositionX"... "ColorA"), "keys": [[t, v], ...]}]}],
//                     "defaultClip", "playAutomatically", "speed"
//   PhysicsBody       "kinematic", "gravityScale", "velocity"
//   CanvasGroup       "alpha"
//   ScreenImage       "sprite", "color", "rect": [x, y, w, h], "fit" ("Stretch", "Contain", "Cover")

namespace engine {

using nlohmann::json;

// [SECTION] fields

TemplateFields::TemplateFields(const json& fields, std::string_view templateName, Node& node, Node& templateRoot)
    : _fields(fields), _templateName(templateName), _node(node), _root(templateRoot) {
  // The kind serves to name the component in warnings. Fields that are not an object, or that have
  // no string "kind", leave it at "component".
  if (auto it = fields.is_object() ? fields.find("kind") : fields.end(); it != fields.end() && it->is_string())
    _kind = it->get<std::string>();
}

// A nested object may have a "kind" of its own: a shape of {"kind": "Circle"} would otherwise make
// its warnings speak of a Circle component. Copying the outer kind keeps them under
// "ParticleSystem". The reader holds a reference to the nested JSON, which must outlive it.
TemplateFields TemplateFields::Sub(const json& fields) const {
  TemplateFields sub(fields, _templateName, _node, _root);
  sub._kind = _kind;
  return sub;
}

// An explicit null counts as absent, so {"color": null} quietly gives the fallback, as does any
// key when the fields are not an object. The pointer leads into the template's JSON and owns
// nothing.
const json* TemplateFields::Field(std::string_view key) const {
  if (!_fields.is_object()) return nullptr;
  auto it = _fields.find(key);
  return it == _fields.end() || it->is_null() ? nullptr : &*it;
}

bool TemplateFields::Has(std::string_view key) const { return Field(key) != nullptr; }

// The text comes out as: template "Prefab/CharacterNode": node "press": SpriteRenderer: and then
// the message. Tests search the log for parts of it, so new wording here or in WrongType can break
// them.
void TemplateFields::Warn(std::string_view text) const {
  LogWarning("template \"" + std::string(_templateName) + "\": node \"" + _node.Name() + "\": " + _kind + ": " +
                 std::string(text),
             _templateName);
}

void TemplateFields::WrongType(std::string_view key, std::string_view expected) const {
  Warn("field \"" + std::string(key) + "\" should be " + std::string(expected) + "; default used");
}

// An absent field returns the fallback silently; a present one of the wrong type is logged first.
// Int, Bool and String follow the same pattern. Whole numbers are accepted here too, so 2 reads as
// 2.0.
float TemplateFields::Float(std::string_view key, float fallback) const {
  const json* f = Field(key);
  if (!f) return fallback;
  if (!f->is_number()) {
    WrongType(key, "a number");
    return fallback;
  }
  return f->get<float>();
}

int TemplateFields::Int(std::string_view key, int fallback) const {
  const json* f = Field(key);
  if (!f) return fallback;
  // JSON numbers written with a decimal point are held as floating point, so 5.0 is refused just
  // like 5.5.
  if (!f->is_number_integer()) {
    WrongType(key, "a whole number");
    return fallback;
  }
  // Fetched as 64 bits so the range can be checked before narrowing: 3000000000 is above
  // 2147483647 and gives the fallback, where a direct cast would turn it negative.
  const auto value = f->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) {
    WrongType(key, "a 32-bit whole number");
    return fallback;
  }
  return int(value);
}

bool TemplateFields::Bool(std::string_view key, bool fallback) const {
  const json* f = Field(key);
  if (!f) return fallback;
  if (!f->is_boolean()) {
    WrongType(key, "true or false");
    return fallback;
  }
  return f->get<bool>();
}

// Returns a fresh string, which lets callers write t.text = f.String("text", t.text): the view of
// the old text is copied before the assignment overwrites it.
std::string TemplateFields::String(std::string_view key, std::string_view fallback) const {
  const json* f = Field(key);
  if (!f) return std::string(fallback);
  if (!f->is_string()) {
    WrongType(key, "a string");
    return std::string(fallback);
  }
  return f->get<std::string>();
}

namespace {

// Accepts an array of lo to hi numbers, and out needs room for hi floats. A shorter array leaves
// the remaining slots as the caller set them. A failure halfway may already have written the first
// slots, so callers pass a scratch array and use it only when this returns true.
bool NumberList(const json& j, size_t lo, size_t hi, float* out) {
  if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

std::optional<Color> ParseColor(const json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The leading mark is optional: "FF0000" and "#FF0000" are the same colour.
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // strtoul would stop quietly at the first bad character and would accept a sign or a 0x
    // prefix, so every character is checked beforehand. With no more than eight digits left, the
    // value fits 32 bits.
    for (char ch : s)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    const auto hex = uint32_t(std::strtoul(s.c_str(), nullptr, 16));
    // Eight digits hold alpha in the last two: "#FF000080" becomes 0xFF000080 with an alpha of
    // 0x80, or 128 / 255. The flag tells FromHex whether those two digits are there.
    return Color::FromHex(hex, s.size() == 8);
  }
  // Alpha starts at 1, so the three-number form [1, 0, 0] is opaque red. Numbers are passed on
  // without clamping.
  float v[4] = {1, 1, 1, 1};
  if (!NumberList(j, 3, 4, v)) return std::nullopt;
  return Color{v[0], v[1], v[2], v[3]};
}

}  // namespace

Vec2 TemplateFields::Vector2(std::string_view key, Vec2 fallback) const {
  const json* f = Field(key);
  if (!f) return fallback;
  float v[2];
  if (!NumberList(*f, 2, 2, v)) {
    WrongType(key, "[x, y]");
    return fallback;
  }
  return {v[0], v[1]};
}

Vec3 TemplateFields::Vector3(std::string_view key, Vec3 fallback) const {
  const json* f = Field(key);
  if (!f) return fallback;
  // z starts from the fallback, so [1, 2] with a fallback z of 7 gives (1, 2, 7). When the read
  // fails the whole fallback is returned, not a mix of both.
  float v[3] = {0, 0, fallback.z};
  if (!NumberList(*f, 2, 3, v)) {
    WrongType(key, "[x, y] or [x, y, z]");
    return fallback;
  }
  return {v[0], v[1], v[2]};
}

Color TemplateFields::Colour(std::string_view key, Color fallback) const {
  const json* f = Field(key);
  if (!f) return fallback;
  auto color = ParseColor(*f);
  if (!color) {
    WrongType(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    return fallback;
  }
  return *color;
}

// Absent and wrongly typed fields both give an empty list. Inside an array, an entry that is not a
// string is logged and left out while the others keep their order, so positions may differ from
// those in the JSON.
std::vector<std::string> TemplateFields::Strings(std::string_view key) const {
  std::vector<std::string> out;
  const json* f = Field(key);
  if (!f) return out;
  if (!f->is_array()) {
    WrongType(key, "a list of strings");
    return out;
  }
  for (const json& e : *f) {
    if (e.is_string()) out.push_back(e.get<std::string>());
    else WrongType(key, "a list of strings");
  }
  return out;
}

// The path is resolved from the root of the instance, not from the node that holds the field, so a
// component deep in the tree still writes "letter/star". The caller gets a plain pointer and no
// ownership.
Node* TemplateFields::NodeAt(std::string_view key) const {
  const json* f = Field(key);
  if (!f) return nullptr;
  if (!f->is_string()) {
    WrongType(key, "a node path");
    return nullptr;
  }
  Node* node = _root.Find(f->get<std::string>());
  if (!node) Warn("field \"" + std::string(key) + "\" names no node (\"" + f->get<std::string>() + "\")");
  return node;
}

// Entries that are not strings drop out in Strings and paths that lead nowhere drop out here, so
// the result can be shorter than the list. A path given twice yields its node twice.
std::vector<Node*> TemplateFields::NodesAt(std::string_view key) const {
  std::vector<Node*> out;
  for (const std::string& path : Strings(key)) {
    if (Node* node = _root.Find(path)) out.push_back(node);
    else Warn("field \"" + std::string(key) + "\" names no node (\"" + path + "\")");
  }
  return out;
}

// [SECTION] engine kinds

namespace {

// Returns nothing when the field is absent or not an object, and callers then keep the sprite they
// have. A bad field inside the object is logged and stays at Sprite's default, so one mistake does
// not lose the whole sprite.
std::optional<Sprite> ReadSprite(TemplateFields& f, std::string_view key) {
  if (!f.Has(key)) return std::nullopt;
  // The const operator[] needs an existing key, which the Has check above guarantees. The other
  // readers that use Raw with a key rely on the same pairing.
  const json& j = f.Raw()[std::string(key)];
  if (!j.is_object()) {
    f.Warn("field \"" + std::string(key) + "\" should be a sprite object; skipped");
    return std::nullopt;
  }
  Sprite sprite;
  auto readString = [&](const char* name, std::string& out) {
    // These lookups go straight to the JSON instead of through Field, so an explicit null is
    // logged as a wrong type here and does not count as absent.
    if (auto it = j.find(name); it != j.end()) {
      if (it->is_string()) out = it->get<std::string>();
      else f.Warn(std::string("sprite field \"") + name + "\" should be a string; skipped");
    }
  };
  readString("texture", sprite.texture);
  readString("name", sprite.name);
  if (auto it = j.find("rect"); it != j.end()) {
    float v[4];
    if (NumberList(*it, 4, 4, v)) sprite.rect = {v[0], v[1], v[2], v[3]};
    else f.Warn("sprite field \"rect\" should be [x, y, w, h]; skipped");
  }
  if (auto it = j.find("ppu"); it != j.end()) {
    // Zero and negative values are refused because the pixel size is divided by this number: 127
    // pixels at 100 per unit make 1.27 units.
    if (it->is_number() && it->get<float>() > 0) sprite.pixelsPerUnit = it->get<float>();
    else f.Warn("sprite field \"ppu\" should be a positive number; skipped");
  }
  if (auto it = j.find("pivot"); it != j.end()) {
    float v[2];
    if (NumberList(*it, 2, 2, v)) sprite.pivot = {v[0], v[1]};
    else f.Warn("sprite field \"pivot\" should be [x, y]; skipped");
  }
  if (sprite.texture.empty()) f.Warn("a sprite without \"texture\" draws nothing");
  return sprite;
}

// Shared by the sprite, text, particle and screen image kinds. An unknown sorting layer is only
// reported, and its name stays on the renderer as written. The check also runs when the field is
// absent, on the layer the renderer already had.
void ReadRenderer(Renderer& r, TemplateFields& f) {
  r.SetEnabled(f.Bool("enabled", r.Enabled()));
  r.sortingLayer = f.String("sortingLayer", r.sortingLayer);
  r.sortingOrder = f.Int("sortingOrder", r.sortingOrder);
  if (!f.GetNode().GetWorld().SortingLayers().Contains(r.sortingLayer))
    f.Warn("unknown sorting layer \"" + r.sortingLayer + "\" draws as \"Default\"");
}

// Works on the raw JSON because the field may take two forms: 2 becomes MinMax(2), and [0.5, 1]
// becomes MinMax(0.5, 1).
MinMax ReadMinMax(TemplateFields& f, std::string_view key, MinMax fallback) {
  if (!f.Has(key)) return fallback;
  const json& j = f.Raw()[std::string(key)];
  if (j.is_number()) return MinMax(j.get<float>());
  float v[2];
  if (NumberList(j, 2, 2, v)) return MinMax(v[0], v[1]);
  f.Warn("field \"" + std::string(key) + "\" should be a number or [min, max]; default used");
  return fallback;
}

// Names are compared exactly, case included, so "circle" does not match "Circle". A value that is
// not a string is logged by String, comes back empty and then also counts as unknown.
template <class E>
E ReadEnum(TemplateFields& f, std::string_view key, E fallback, std::initializer_list<std::pair<const char*, E>> names) {
  if (!f.Has(key)) return fallback;
  const std::string value = f.String(key);
  for (const auto& [name, e] : names)
    if (value == name) return e;
  f.Warn("field \"" + std::string(key) + "\" has an unknown value \"" + value + "\"; default used");
  return fallback;
}

// [[t, v], ...] pairs with a parser for v.
template <class V, class Read>
std::vector<std::pair<float, V>> ReadKeys(TemplateFields& f, std::string_view key, Read read) {
  std::vector<std::pair<float, V>> out;
  if (!f.Has(key)) return out;
  const json& j = f.Raw()[std::string(key)];
  if (!j.is_array()) {
    f.Warn("field \"" + std::string(key) + "\" should be a list of [time, value]; skipped");
    return out;
  }
  // A bad key costs only itself: [[0, 1], ["x", 2], [1, 0]] yields the keys at times 0 and 1. Keys
  // keep the order of the file and are not sorted.
  for (const json& k : j) {
    std::optional<V> value;
    // The parser runs only on a pair with a numeric time and returns nothing for a value it cannot
    // read, so a malformed pair and a bad value both end in the empty check below.
    if (k.is_array() && k.size() == 2 && k[0].is_number()) value = read(k[1]);
    if (!value) {
      f.Warn("field \"" + std::string(key) + "\" holds a bad key; skipped");
      continue;
    }
    out.emplace_back(k[0].get<float>(), *value);
  }
  return out;
}

// The value parser for number keys, used with ReadKeys where colour keys use ParseColor.
std::optional<float> ReadNumber(const json& j) {
  if (!j.is_number()) return std::nullopt;
  return j.get<float>();
}

void ConfigureSprite(SpriteRenderer& s, TemplateFields& f) {
  ReadRenderer(s, f);
  // Without a usable sprite object, the sprite already on the component stays.
  if (auto sprite = ReadSprite(f, "sprite")) s.sprite = std::move(sprite);
  s.color = f.Colour("color", s.color);
  s.flipX = f.Bool("flipX", s.flipX);
  s.flipY = f.Bool("flipY", s.flipY);
  // Assigned only when the field is present, so leaving it out keeps the component's own state. A
  // malformed size becomes 1 by 1, not the previous size.
  if (f.Has("size")) s.size = f.Vector2("size", {1, 1});
}

// Every fallback is the component's current value, so the defaults of text, font and layout live
// in TextMesh and not here.
void ConfigureText(TextMesh& t, TemplateFields& f) {
  ReadRenderer(t, f);
  t.text = f.String("text", t.text);
  t.font = f.String("font", t.font);
  t.fontSize = f.Int("fontSize", t.fontSize);
  t.pixelsPerUnit = f.Float("pixelsPerUnit", t.pixelsPerUnit);
  t.color = f.Colour("color", t.color);
  t.bold = f.Bool("bold", t.bold);
  t.anchor = ReadEnum(f, "anchor", t.anchor,
                      {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                       {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                       {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                       {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                       {"LowerRight", TextAnchor::LowerRight}});
  t.alignment = ReadEnum(f, "alignment", t.alignment,
                         {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
                          {"Right", TextAlignment::Right}});
}

void ConfigureCollider(BoxCollider& b, TemplateFields& f) {
  b.SetEnabled(f.Bool("enabled", b.Enabled()));
  b.size = f.Vector2("size", b.size);
  b.offset = f.Vector2("offset", b.offset);
}

// Bursts and the two lifetime curves are appended to what the component already holds, while plain
// fields are overwritten. Configuring the same component twice would therefore double the lists.
void ConfigureParticles(ParticleSystem& p, TemplateFields& f) {
  ReadRenderer(p, f);
  p.duration = f.Float("duration", p.duration);
  p.looping = f.Bool("looping", p.looping);
  p.playOnAwake = f.Bool("playOnAwake", p.playOnAwake);
  p.startLifetime = ReadMinMax(f, "startLifetime", p.startLifetime);
  p.startSpeed = ReadMinMax(f, "startSpeed", p.startSpeed);
  p.startSize = ReadMinMax(f, "startSize", p.startSize);
  p.startColor = f.Colour("startColor", p.startColor);
  p.gravityModifier = f.Float("gravityModifier", p.gravityModifier);
  p.maxParticles = f.Int("maxParticles", p.maxParticles);
  p.simulationSpace = ReadEnum(f, "simulationSpace", p.simulationSpace,
                               {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  // The seed travels as a signed int and is cast back, so the default survives the round trip
  // unchanged. A template can reach the upper half of the range with negative numbers: -1 becomes
  // 4294967295.
  p.randomSeed = uint32_t(f.Int("randomSeed", int(p.randomSeed)));
  p.rateOverTime = f.Float("rateOverTime", p.rateOverTime);
  if (f.Has("bursts")) {
    const json& list = f.Raw()["bursts"];
    if (!list.is_array()) f.Warn("field \"bursts\" should be a list; skipped");
    // A value of the wrong type is replaced by an empty array, so the loop runs zero times after
    // the warning. The range lives as long as the loop, which keeps the reference held by bf
    // valid.
    for (const json& b : list.is_array() ? list : json::array()) {
      if (!b.is_object()) {
        f.Warn("a burst that is not an object was skipped");
        continue;
      }
      TemplateFields bf = f.Sub(b);
      ParticleBurst burst;
      burst.time = bf.Float("time", 0);
      const MinMax count = ReadMinMax(bf, "count", MinMax(0));
      // Counts are read as floats and cut toward zero: [3, 5] gives 3 and 5, and [2.7, 5] gives 2
      // and 5.
      burst.minCount = int(count.min);
      burst.maxCount = int(count.max);
      burst.cycles = bf.Int("cycles", 1);
      burst.interval = bf.Float("interval", burst.interval);
      p.bursts.push_back(burst);
    }
  }
  if (f.Has("shape")) {
    const json& s = f.Raw()["shape"];
    if (!s.is_object()) {
      f.Warn("field \"shape\" should be an object; skipped");
    } else {
      // Only the fields the object holds are changed, so {"radius": 0.2} keeps the kind, angle and
      // box already set.
      TemplateFields sf = f.Sub(s);
      p.shape = ReadEnum(sf, "kind", p.shape,
                         {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle},
                          {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}});
      p.shapeRadius = sf.Float("radius", p.shapeRadius);
      p.shapeAngle = sf.Float("angle", p.shapeAngle);
      p.shapeBox = sf.Vector2("box", p.shapeBox);
    }
  }
  // Both curves go through ReadKeys and differ in the value parser. [[0, "#FFFFFF"], [1, [1, 1, 1,
  // 0]]] gives two colour keys, since each value may use either colour form.
  for (auto& [t, c] : ReadKeys<Color>(f, "colorOverLifetime", ParseColor)) p.colorOverLifetime.keys.push_back({t, c});
  for (auto& [t, v] : ReadKeys<float>(f, "sizeOverLifetime", ReadNumber)) p.sizeOverLifetime.keys.push_back({t, v});
  if (auto sprite = ReadSprite(f, "sprite")) p.sprite = std::move(sprite);
}

void ConfigureAudio(AudioSource& a, TemplateFields& f) {
  a.SetEnabled(f.Bool("enabled", a.Enabled()));
  a.SetLoop(f.Bool("loop", a.Loop()));
  a.SetVolume(f.Float("volume", a.Volume()));
  a.playOnAwake = f.Bool("playOnAwake", a.playOnAwake);
}

void ConfigureCamera(Camera& c, TemplateFields& f) {
  c.SetEnabled(f.Bool("enabled", c.Enabled()));
  c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
  c.depth = f.Float("depth", c.depth);
  c.clear = ReadEnum(f, "clear", c.clear, {{"SolidColor", CameraClear::SolidColor}, {"Nothing", CameraClear::Nothing}});
  c.clearColor = f.Colour("clearColor", c.clearColor);
  if (f.Has("viewport")) {
    float v[4];
    // All four numbers are required. They go to a scratch array first, so a list that fails
    // halfway leaves the viewport untouched.
    if (NumberList(f.Raw()["viewport"], 4, 4, v)) c.viewport = {v[0], v[1], v[2], v[3]};
    else f.Warn("field \"viewport\" should be [x, y, w, h]; default used");
  }
  // Without the field the camera keeps its own mask. An empty list, or a value that is not a list,
  // still calls SetCullingMask, with no names.
  if (f.Has("cullingMask")) c.SetCullingMask(f.Strings("cullingMask"));
  c.blur = f.Bool("blur", c.blur);
  c.blurSettings.radius = f.Float("blurRadius", c.blurSettings.radius);
  c.blurSettings.factor = f.Float("blurFactor", c.blurSettings.factor);
  // Read as a whole number, so true or false is refused with a warning.
  c.blurSettings.fastFilter = f.Int("blurFastFilter", c.blurSettings.fastFilter);
}

void ConfigureSkeleton(SkeletonAnimation& s, TemplateFields& f) {
  if (f.Has("clips")) {
    const json& list = f.Raw()["clips"];
    for (const json& c : list.is_array() ? list : json::array()) {
      // A reader can be built over an entry that is not an object, because its lookups then find
      // nothing; that lets one condition below cover both cases.
      TemplateFields cf = f.Sub(c);
      if (!c.is_object() || !cf.Has("name")) {
        f.Warn("a clip without a name was skipped");
        continue;
      }
      s.clips.push_back({cf.String("name"), cf.Float("duration", 1)});
    }
    if (!list.is_array()) f.Warn("field \"clips\" should be a list; skipped");
  }
  s.loop = f.Bool("loop", s.loop);
  s.timeScale = f.Float("timeScale", s.timeScale);
  // Set last, once clips, loop and time scale are in place. When the field is absent the setter is
  // not called at all, instead of being given an empty name.
  if (f.Has("animation")) s.SetAnimationName(f.String("animation"));
}

// Reads three levels: clips, their tracks, and the keys of each track. A mistake drops the
// smallest part that holds it: a bad key loses the key, an unknown property the track, a missing
// name the clip, each with a warning.
void ConfigureClips(ClipAnimation& a, TemplateFields& f) {
  if (f.Has("clips")) {
    const json& list = f.Raw()["clips"];
    if (!list.is_array()) f.Warn("field \"clips\" should be a list; skipped");
    for (const json& c : list.is_array() ? list : json::array()) {
      TemplateFields cf = f.Sub(c);
      if (!c.is_object() || !cf.Has("name")) {
        f.Warn("a clip without a name was skipped");
        continue;
      }
      AnimationClip clip;
      clip.name = cf.String("name");
      clip.length = cf.Float("length", clip.length);
      clip.wrap = ReadEnum(cf, "wrap", clip.wrap,
                           {{"Once", AnimationWrap::Once}, {"Loop", AnimationWrap::Loop},
                            {"PingPong", AnimationWrap::PingPong}, {"ClampForever", AnimationWrap::ClampForever}});
      // The conditional yields a json value, not a reference, so tracks is bound to a copy that
      // lives until the end of this iteration. Readers made over its elements must not be kept
      // longer.
      const json& tracks = cf.Has("tracks") ? c["tracks"] : json::array();
      for (const json& t : tracks.is_array() ? tracks : json::array()) {
        TemplateFields tf = f.Sub(t);
        AnimationTrack track;
        // A missing path gives an empty string without a warning; the property, not the path,
        // decides whether the track is kept.
        track.path = tf.String("path");
        bool known = true;
        const std::string property = tf.String("property");
        // Static, so the table is set up once. A new animated property needs a row here before a
        // template can name it.
        static const std::pair<const char*, AnimatedProperty> kProperties[] = {
            {"PositionX", AnimatedProperty::PositionX}, {"PositionY", AnimatedProperty::PositionY},
            {"PositionZ", AnimatedProperty::PositionZ}, {"Rotation", AnimatedProperty::Rotation},
            {"ScaleX", AnimatedProperty::ScaleX},       {"ScaleY", AnimatedProperty::ScaleY},
            {"ColorR", AnimatedProperty::ColorR},       {"ColorG", AnimatedProperty::ColorG},
            {"ColorB", AnimatedProperty::ColorB},       {"ColorA", AnimatedProperty::ColorA}};
        known = false;
        for (const auto& [name, value] : kProperties) {
          if (property == name) {
            track.property = value;
            known = true;
          }
        }
        // An entry that is not an object reads its property as empty and is dropped here as well.
        if (!t.is_object() || !known) {
          f.Warn("clip \"" + clip.name + "\": a track with an unknown property \"" + property + "\" was skipped");
          continue;
        }
        // A track whose keys are absent or all bad is still added, with an empty key list.
        for (auto& [time, value] : ReadKeys<float>(tf, "keys", ReadNumber)) track.keys.push_back({time, value});
        clip.tracks.push_back(std::move(track));
      }
      if (!tracks.is_array()) f.Warn("clip \"" + clip.name + "\": field \"tracks\" should be a list; skipped");
      a.clips.push_back(std::move(clip));
    }
  }
  a.defaultClip = f.String("defaultClip", a.defaultClip);
  a.playAutomatically = f.Bool("playAutomatically", a.playAutomatically);
  a.speed = f.Float("speed", a.speed);
}

// The kinematic setter runs after gravity scale and velocity are assigned, so it sees their final
// values.
void ConfigureBody(PhysicsBody& b, TemplateFields& f) {
  b.gravityScale = f.Float("gravityScale", b.gravityScale);
  b.velocity = f.Vector2("velocity", b.velocity);
  b.SetKinematic(f.Bool("kinematic", b.IsKinematic()));
}

void ConfigureGroup(CanvasGroup& g, TemplateFields& f) { g.alpha = f.Float("alpha", g.alpha); }

void ConfigureImage(ScreenImage& i, TemplateFields& f) {
  ReadRenderer(i, f);
  if (auto sprite = ReadSprite(f, "sprite")) i.sprite = std::move(sprite);
  i.color = f.Colour("color", i.color);
  // This is the image's own rectangle, separate from the "rect" inside its sprite object.
  if (f.Has("rect")) {
    float v[4];
    if (NumberList(f.Raw()["rect"], 4, 4, v)) i.rect = {v[0], v[1], v[2], v[3]};
    else f.Warn("field \"rect\" should be [x, y, w, h]; default used");
  }
  i.fit = ReadEnum(f, "fit", i.fit,
                   {{"Stretch", ImageFit::Stretch}, {"Contain", ImageFit::Contain}, {"Cover", ImageFit::Cover}});
}

// Pairs a factory for T with a configure function for the same T. That pairing is what makes the
// static_cast valid: the configure half must only be given a component made by the factory half of
// its entry.
template <class T>
void RegisterKind(ComponentRegistry& registry, const char* kind, void (*configure)(T&, TemplateFields&)) {
  registry.Register(
      kind, [](Node& node) -> Component* { return node.AddComponent<T>(); },
      [configure](Component& c, TemplateFields& f) { configure(static_cast<T&>(c), f); });
}

}  // namespace

// The strings are the exact spellings templates use for "kind". A new engine kind needs a
// configure function above and a line here.
ComponentRegistry::ComponentRegistry() {
  RegisterKind<SpriteRenderer>(*this, "SpriteRenderer", ConfigureSprite);
  RegisterKind<TextMesh>(*this, "TextMesh", ConfigureText);
  RegisterKind<BoxCollider>(*this, "BoxCollider", ConfigureCollider);
  RegisterKind<ParticleSystem>(*this, "ParticleSystem", ConfigureParticles);
  RegisterKind<AudioSource>(*this, "AudioSource", ConfigureAudio);
  RegisterKind<Camera>(*this, "Camera", ConfigureCamera);
  RegisterKind<SkeletonAnimation>(*this, "SkeletonAnimation", ConfigureSkeleton);
  RegisterKind<ClipAnimation>(*this, "ClipAnimation", ConfigureClips);
  RegisterKind<PhysicsBody>(*this, "PhysicsBody", ConfigureBody);
  RegisterKind<CanvasGroup>(*this, "CanvasGroup", ConfigureGroup);
  RegisterKind<ScreenImage>(*this, "ScreenImage", ConfigureImage);
}

// The last registration wins, so a game can replace an engine kind by using its name. An omitted
// configure function is stored empty, and callers have to test it before calling.
void ComponentRegistry::Register(std::string kind, Factory factory, Configure configure) {
  // Checked before the move below, which leaves the name unusable for the message.
  if (_entries.count(kind)) LogWarning("component kind \"" + kind + "\" registered again; the new one is used");
  _entries[std::move(kind)] = Entry{std::move(factory), std::move(configure)};
}

bool ComponentRegistry::Contains(std::string_view kind) const { return Find(kind) != nullptr; }

// The pointer leads into the map. Adding other kinds does not move entries of an unordered_map,
// but registering the same kind again overwrites the entry it points to.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view kind) const {
  auto it = _entries.find(std::string(kind));
  return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace engine
