#include <gtest/gtest.h>

#include "engine/di/container.h"
#include "engine/di/memory_pool.h"
#include "engine/di/signal_bus.h"
#include "engine/di/signal_bus_installer.h"

using namespace engine;

namespace {
struct IFoo { virtual ~IFoo() = default; virtual int Value() = 0; };
struct Foo : IFoo, IInitializable { int Value() override { return 7; } void Initialize() override {} };
}

TEST(ContainerSmoke, Binds) {
  Container c;
  c.Install<SignalBusInstaller>();
  c.Bind<Foo>().As<IFoo>();
  c.Start();
  EXPECT_EQ(c.Resolve<IFoo>(), c.Resolve<Foo>());
  EXPECT_NE(c.Resolve<SignalBus>(), nullptr);
}
