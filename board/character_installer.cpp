/*
 * Binds both pools, filled to their initial size, for injection into CharacterController alone,
 * and the controller as a single instance, so tiles and shadows are lent from one place.
 */
#include "board/character_installer.h"

#include "board/character_controller.h"
#include "board/character_pools.h"
#include "engine/di/container.h"

namespace tessary {

void CharacterInstaller::InstallBindings(engine::Container& container) {
  container.BindMemoryPool<CharacterNodePool>().WithInitialSize(CharacterNodePool::kInitialSize).WhenInjectedInto<CharacterController>();
  container.BindMemoryPool<ShadowNodePool>().WithInitialSize(ShadowNodePool::kInitialSize).WhenInjectedInto<CharacterController>();
  container.Bind<CharacterController>().AsSingle();
}

}  // namespace tessary
