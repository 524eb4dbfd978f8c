/*
 * Registers the effect behaviours under the names that templates use, and fills the fields of two
 * of them from the template's data. Particle systems are looked up by node path, and sprites are
 * read from JSON one by one. A malformed value is logged or passed over and the rest is still
 * read, so one bad field does not cost the whole effect.
 */
#include "board/effect_components.h"

#include "board/a_base_par_effect.h"
#include "board/eff_btn_star.h"
#include "board/eff_coin_prefab.h"
#include "board/eff_fireworks.h"
#include "board/rotate.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/template_registry.h"

namespace tessary {

namespace {

using nlohmann::json;

// Copies exactly count numbers into out, which must have room for them. On false, out may be
// partly written: [1, 2, "x", 4] leaves 1 and 2 behind, so callers read it only on true.
bool Numbers(const json& j, size_t count, float* out) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// One sprite of a list, in the engine's sprite format; none (logged) when it is not one.
std::optional<engine::Sprite> ReadSprite(const json& j, engine::TemplateFields& f) {
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
    f.Warn("a sprite of \"sprites\" needs a \"texture\"; skipped");
    return std::nullopt;
  }
  engine::Sprite sprite;
  sprite.texture = j["texture"].get<std::string>();
  // A name that is not a string is passed over without a warning, unlike the fields below.
  if (j.contains("name") && j["name"].is_string()) sprite.name = j["name"].get<std::string>();
  float v[4];
  if (j.contains("rect")) {
    if (Numbers(j["rect"], 4, v))
      sprite.rect = {v[0], v[1], v[2], v[3]};
    else
      f.Warn("sprite field \"rect\" should be [x, y, w, h]; skipped");
  }
  if (j.contains("ppu")) {
    // Zero and negative values are refused along with non-numbers, and the sprite keeps its
    // default.
    if (j["ppu"].is_number() && j["ppu"].get<float>() > 0)
      sprite.pixelsPerUnit = j["ppu"].get<float>();
    else
      f.Warn("sprite field \"ppu\" should be a positive number; skipped");
  }
  if (j.contains("pivot")) {
    if (Numbers(j["pivot"], 2, v))
      sprite.pivot = {v[0], v[1]};
    else
      f.Warn("sprite field \"pivot\" should be [x, y]; skipped");
  }
  return sprite;
}

}  // namespace

void RegisterEffectComponents(engine::ComponentRegistry& registry) {
  registry.RegisterBehaviour<ABaseParEffect>("ABaseParEffect");
  registry.RegisterBehaviour<EffFireworks>("EffFireworks");
  registry.RegisterBehaviour<Rotate>("Rotate");
  registry.RegisterBehaviour<EffCoinPrefab>("EffCoinPrefab", [](EffCoinPrefab& e, engine::TemplateFields& f) {
    e.Boom = f.ComponentAt<engine::ParticleSystem>("Boom");
    e.Tran = f.ComponentAt<engine::ParticleSystem>("Tran");
    if (!f.Has("sprites")) return;
    const json& list = f.Raw()["sprites"];
    if (!list.is_array()) {
      f.Warn("field \"sprites\" should be a list of sprites; skipped");
      return;
    }
    // A refused entry leaves no gap: of three entries with a bad second one, the third ends up at
    // index 1.
    for (const json& item : list)
      if (auto sprite = ReadSprite(item, f)) e.sprites.push_back(std::move(*sprite));
  });
  registry.RegisterBehaviour<EffBtnStar>("EffBtnStar", [](EffBtnStar& e, engine::TemplateFields& f) {
    e.ParHuan = f.ComponentAt<engine::ParticleSystem>("ParHuan");
    e.ParStar = f.ComponentAt<engine::ParticleSystem>("ParStar");
  });
}

}  // namespace tessary
