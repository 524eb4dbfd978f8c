/*
 * Binds the trail template and the pool that copies it. The template is loaded through the asset
 * system by a factory, and a failed load still yields a holder, only with an empty value that the
 * pool checks for.
 */
#include "board/effect_installer.h"

#include "board/effect_pool.h"
#include "board/scene_assets.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

void EffectInstaller::InstallBindings(engine::Container& container) {
  container.Bind<EffWordTrailTemplate>().FromMethod([](engine::Container& c) {
    auto loaded = std::make_shared<EffWordTrailTemplate>();
    auto* assets = c.Resolve<AssetBundleSystem>();
    if (!assets) return loaded;
    // The decoders have to be in place before Load, which asks for the asset as a Template.
    if (engine::SceneManager* scenes = FindSceneManager(c))
      AddSceneAssetDecoders(*assets, scenes->GetWorld());
    // The reference is kept for the scene's life.
    if (auto handle = assets->Load<engine::Template>(kWordTrailPath))
      loaded->value = handle->asset.As<engine::Template>();
    if (!loaded->value)
      engine::LogError(std::string(kWordTrailPath) + " did not load as a template", "EffectInstaller");
    return loaded;
  });
  container.BindMemoryPool<EffectPool>().WithInitialSize(kWordTrailPoolSize);
}

}  // namespace tessary
