/*
 * Binds the letter pool so that it is injected into FlutterController alone, and binds the
 * controller as a single shared instance.
 */
#include "board/flutter_installer.h"

#include "board/flutter_controller.h"
#include "board/flutter_node_pool.h"
#include "engine/di/container.h"

namespace tessary {

void FlutterInstaller::InstallBindings(engine::Container& container) {
  container.BindMemoryPool<FlutterNodePool>()
      .WithInitialSize(FlutterNodePool::kInitialSize)
      .WhenInjectedInto<FlutterController>();
  container.Bind<FlutterController>().AsSingle();
}

}  // namespace tessary
