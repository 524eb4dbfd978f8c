/*
 * Checks what a Container promises its users: the order of the lifecycle, how bindings are chosen,
 * how objects are injected, how cycles are cut and how optional ports behave. The tests bind small
 * types, resolve them or start the container, then compare the results. Lifecycle tests share a
 * Journal bound as an instance: services append lines as they are made, started, ticked, disposed
 * and deleted, and the test takes the lines to compare their order. Failure tests put a LogCapture
 * around the call and expect a null pointer together with a log line, since a failed resolve
 * reports instead of throwing. Bindings come first, then Start, Tick and Dispose, except where a
 * test breaks that order on purpose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Every service writes what happens to it here, so tests can read the order.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Hands over the lines and leaves the journal empty, so an expectation sees only what happened
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A service with the full lifecycle. Its name says which one it is.
template <char Name>
struct Service : IInitializable, ITickable, IDisposable {
  Journal* journal = nullptr;
  // The journal is used right away in the constructor, so a Journal must be bound in the container
  // or a parent before a Service is made.
  explicit Service(Container& container) : journal(container.Resolve<Journal>()) {
    journal->Add(std::string("new ") + Name);
  }
  // Runs while the container is being destroyed, so the journal has to outlive the container. The
  // tests declare the journal first for this reason.
  ~Service() override { journal->Add(std::string("delete ") + Name); }
  void Initialize() override { journal->Add(std::string("init ") + Name); }
  void Tick() override { journal->Add(std::string("tick ") + Name); }
  void Dispose() override { journal->Add(std::string("dispose ") + Name); }
};

using A = Service<'A'>;
using B = Service<'B'>;
using C = Service<'C'>;
using E = Service<'E'>;
using F = Service<'F'>;

// Depends on C, which is bound later: C is made early, but initialised in its own turn.
struct D : Service<'D'> {
  C* c = nullptr;
  explicit D(Container& container) : Service<'D'>(container) {}
  // Runs after the constructor, which is why "new D" is written before "new C". Resolving C here
  // forces it to be made ahead of B, although B is bound earlier.
  void Inject(Container& container) { c = container.Resolve<C>(); }
};

struct FirstInstaller : Installer {
  void InstallBindings(Container& container) override {
    container.Bind<A>();
    container.Bind<D>();
  }
};

struct SecondInstaller : Installer {
  void InstallBindings(Container& container) override {
    container.Bind<B>();
    container.Bind<C>();
  }
};

// The binding order is A, D, B, C over both installers, but the creation order is A, D, C, B
// because D pulls C in. Initialize, Tick and Dispose follow the binding order; deletion follows
// the creation order backwards.
TEST(ContainerLifecycle, OrderAcrossTwoInstallersAndAChild) {
  Journal journal;
  {
    // The inner scope destroys the project container while the journal is still alive, so the
    // delete lines can be checked afterwards.
    Container project;
    project.BindInstance(journal);
    project.Install<FirstInstaller>();
    project.Install<SecondInstaller>();
    project.Start();
    // All four "new" lines come before the first "init" line: an Initialize may therefore use any
    // other singleton bound before Start.
    EXPECT_THAT(journal.Take(), ElementsAre("new A", "new D", "new C", "new B", "init A", "init D", "init B", "init C"));

    std::unique_ptr<Container> scene = project.CreateChild();
    scene->Bind<F>();
    scene->Bind<E>();
    scene->Start();
    EXPECT_THAT(journal.Take(), ElementsAre("new F", "new E", "init F", "init E"));
    // The scene has no binding for D, so the request goes up to the project and returns the
    // project's own D, whose c is the project's only C.
    EXPECT_EQ(scene->Resolve<D>()->c, project.Resolve<C>());

    project.Tick();  // the start-up context first, then the scene
    EXPECT_THAT(journal.Take(), ElementsAre("tick A", "tick D", "tick B", "tick C", "tick F", "tick E"));

    project.Dispose();  // the scene first; each container in binding order
    EXPECT_THAT(journal.Take(), ElementsAre("dispose F", "dispose E", "dispose A", "dispose D", "dispose B", "dispose C"));
    // After Dispose, further Tick and Dispose calls must do nothing, so no service is ticked or
    // disposed a second time.
    project.Tick();
    project.Dispose();
    EXPECT_TRUE(journal.lines.empty());

    // The scene was already disposed through the project, so destroying it writes only delete
    // lines, E before F because F was made first.
    scene.reset();
    EXPECT_THAT(journal.Take(), ElementsAre("delete E", "delete F"));
  }
  // Newest first.
  EXPECT_THAT(journal.Take(), ElementsAre("delete B", "delete C", "delete D", "delete A"));
}

// Here the child is destroyed without an explicit Dispose. Its destructor has to dispose A before
// deleting it, and the parent must forget the child, or the second project Tick would reach a dead
// container.
TEST(ContainerLifecycle, DestroyingAStartedChildDisposesItAndStopsItsTicks) {
  Journal journal;
  Container project;
  project.BindInstance(journal);
  project.Start();
  auto scene = project.CreateChild();
  scene->Bind<A>();
  scene->Start();
  project.Tick();
  scene.reset();
  project.Tick();
  EXPECT_THAT(journal.Take(), ElementsAre("new A", "init A", "tick A", "dispose A", "delete A"));
}

// An installer may resolve what it bound (the signal installer does, to declare signals).
struct EagerInstaller : Installer {
  void InstallBindings(Container& container) override {
    container.Bind<B>();
    container.Bind<A>();
    // Makes A at once, before Start. Only the constructor line appears now; Initialize waits for
    // Start.
    container.Resolve<A>();
  }
};

// A exists before B here, yet B is bound first. Start makes the missing B and then initialises B
// before A, so an early resolve changes the creation order but not the lifecycle order.
TEST(ContainerLifecycle, ObjectResolvedWhileInstallingStillStartsInBindingOrder) {
  Journal journal;
  Container container;
  container.BindInstance(journal);
  container.Install<EagerInstaller>();
  EXPECT_THAT(journal.Take(), ElementsAre("new A"));
  container.Start();
  container.Tick();
  EXPECT_THAT(journal.Take(), ElementsAre("new B", "init B", "init A", "tick B", "tick A"));
}

struct LateTicker : ITickable {
  Journal* journal = nullptr;
  void Inject(Container& container) { journal = container.Resolve<Journal>(); }
  void Tick() override { journal->Add("tick late"); }
};

// Lifecycle types bound after Start are not made by themselves: the first Tick reaches only A.
// Resolving B makes it and initialises it immediately. B is resolved before LateTicker, but the
// second Tick still goes A, late, B, as they were bound.
TEST(ContainerLifecycle, LifecycleObjectBoundAfterStartJoinsInBindingOrder) {
  Journal journal;
  Container container;
  container.BindInstance(journal);
  container.Bind<A>();
  container.Start();
  container.Bind<LateTicker>();
  container.Bind<B>();
  container.Tick();
  ASSERT_NE(container.Resolve<B>(), nullptr);
  ASSERT_NE(container.Resolve<LateTicker>(), nullptr);
  container.Tick();
  EXPECT_THAT(journal.Take(), ElementsAre("new A", "init A", "tick A", "new B", "init B", "tick A", "tick late",
                                          "tick B"));
}

// A tickable that makes another tickable while it ticks.
struct Spawner : ITickable {
  Container* container = nullptr;
  void Inject(Container& c) { container = &c; }
  // The first call creates the LateTicker in the middle of a tick; later calls get the same
  // singleton back.
  void Tick() override { container->Resolve<LateTicker>(); }
};

TEST(ContainerLifecycle, TickableMadeDuringTickStartsNextFrame) {
  Journal journal;
  Container container;
  container.BindInstance(journal);
  container.Bind<Spawner>();
  container.Start();
  // Bound after Start on purpose. Bound earlier, it would be created by Start and would already
  // tick in the first frame.
  container.Bind<LateTicker>();
  container.Tick();
  // The new tickable joined while the container was walking its tickables, and it must not be
  // called in that same pass. It writes its first line in the next Tick.
  EXPECT_TRUE(journal.lines.empty());
  container.Tick();
  EXPECT_THAT(journal.Take(), ElementsAre("tick late"));
}

// [SECTION] Bindings

struct IShape {
  virtual ~IShape() = default;
  virtual int Sides() const = 0;
};
struct INamed {
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};
struct Square : IShape, INamed {
  // Static, so the count survives from one test run to the next in the same process; a test sets
  // it to zero before counting.
  static inline int made = 0;
  Square() { ++made; }
  int Sides() const override { return 4; }
  std::string Name() const override { return "square"; }
};
struct Triangle : IShape {
  int Sides() const override { return 3; }
};

TEST(ContainerBindings, InterfacesShareOneInstance) {
  Square::made = 0;
  Container container;
  container.Bind<Square>().As<IShape, INamed>();
  Square* square = container.Resolve<Square>();
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(container.Resolve<IShape>(), static_cast<IShape*>(square));
  // With two base classes, the INamed part of a Square sits at a different address than the Square
  // itself. The container must hand out a properly converted pointer, which the static_cast
  // reproduces.
  EXPECT_EQ(container.Resolve<INamed>(), static_cast<INamed*>(square));
  EXPECT_EQ(container.Resolve<INamed>()->Name(), "square");
  EXPECT_EQ(Square::made, 1);
}

// To names the type that is made without binding it: Triangle cannot be requested directly. As, in
// the test above, keeps the concrete type resolvable as well. TryResolve reports the absence by
// null alone, with no log line.
TEST(ContainerBindings, ToBindsOnlyTheContract) {
  Container container;
  container.Bind<IShape>().To<Triangle>();
  ASSERT_NE(container.Resolve<IShape>(), nullptr);
  EXPECT_EQ(container.Resolve<IShape>()->Sides(), 3);
  LogCapture capture;
  EXPECT_EQ(container.TryResolve<Triangle>(), nullptr);
  EXPECT_TRUE(capture.Records().empty());
}

struct LevelSource {
  virtual ~LevelSource() = default;
  virtual std::string Kind() const = 0;
};
struct CommonLevels : LevelSource {
  std::string Kind() const override { return "common"; }
};
struct DailyLevels : LevelSource {
  std::string Kind() const override { return "daily"; }
};

TEST(ContainerBindings, IdQualifiedBindings) {
  Container container;
  container.Bind<LevelSource>().To<CommonLevels>().WithId("Common");
  container.Bind<LevelSource>().To<DailyLevels>().WithId("Daily");
  ASSERT_NE(container.Resolve<LevelSource>("Common"), nullptr);
  EXPECT_EQ(container.Resolve<LevelSource>("Common")->Kind(), "common");
  EXPECT_EQ(container.Resolve<LevelSource>("Daily")->Kind(), "daily");
  EXPECT_TRUE(container.HasBinding<LevelSource>("Daily"));
  // An id is part of the key: two bindings with ids do not answer a request without one.
  EXPECT_FALSE(container.HasBinding<LevelSource>());

  LogCapture capture;
  EXPECT_EQ(container.Resolve<LevelSource>(), nullptr);  // no binding without an id
  EXPECT_EQ(container.Resolve<LevelSource>("Photo"), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "LevelSource (id \"Photo\")"));
}

struct Settings {
  std::string name;
};
struct SpecialConsumer {
  Settings* settings = nullptr;
  void Inject(Container& container) { settings = container.Resolve<Settings>(); }
};
struct PlainConsumer {
  Settings* settings = nullptr;
  void Inject(Container& container) { settings = container.Resolve<Settings>(); }
};

// A binding limited to one consumer is preferred for that consumer and skipped for others, even
// though it is bound before the general one. A direct Resolve from the test has no consumer and so
// gets the general binding.
TEST(ContainerBindings, OneConsumerBindingWinsOnlyForThatConsumer) {
  Settings general{"general"};
  Settings special{"special"};
  Container container;
  container.Bind<Settings>().FromInstance(special).WhenInjectedInto<SpecialConsumer>();
  container.BindInstance(general);
  container.Bind<SpecialConsumer>();
  container.Bind<PlainConsumer>();
  EXPECT_EQ(container.Resolve<SpecialConsumer>()->settings, &special);
  EXPECT_EQ(container.Resolve<PlainConsumer>()->settings, &general);
  EXPECT_EQ(container.Resolve<Settings>(), &general);

  // Injected later, through a child container: still only for that consumer.
  auto child = container.CreateChild();
  SpecialConsumer late;
  // The child passes the request up to the parent, and the consumer type has to travel with it;
  // otherwise the parent would answer with the general settings.
  child->Inject(late);
  EXPECT_EQ(late.settings, &special);
}

// With no general binding to fall back on, another consumer gets null and an error instead of the
// restricted instance.
TEST(ContainerBindings, OneConsumerBindingIsHiddenFromOthers) {
  Settings special{"special"};
  Container container;
  container.Bind<Settings>().FromInstance(special).WhenInjectedInto<SpecialConsumer>();
  LogCapture capture;
  PlainConsumer plain;
  container.Inject(plain);
  EXPECT_EQ(plain.settings, nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "requested by"));
  EXPECT_EQ(container.TryResolve<Settings>(), nullptr);
}

struct Counter {
  int value = 0;
};

// A factory binding is a singleton unless AsTransient is given. The counter goes from 1 after two
// "single" requests to 3 after two "each" requests. Factories may take the container or nothing,
// and may return a shared or a unique pointer.
TEST(ContainerBindings, FactorySingletonVersusPerRequest) {
  int calls = 0;
  Container container;
  container.Bind<Counter>().WithId("single").FromMethod([&calls](Container&) {
    ++calls;
    return std::make_shared<Counter>();
  });
  container.Bind<Counter>().WithId("each").AsTransient().FromMethod([&calls] {
    ++calls;
    return std::make_unique<Counter>();
  });
  Counter* single = container.Resolve<Counter>("single");
  EXPECT_EQ(container.Resolve<Counter>("single"), single);
  EXPECT_EQ(calls, 1);

  Counter* first = container.Resolve<Counter>("each");
  Counter* second = container.Resolve<Counter>("each");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(calls, 3);
  // Resolve returns plain pointers even for objects made per request, so the container has to keep
  // them. They pile up until it is destroyed, which matters for code that resolves such a binding
  // often.
  first->value = 5;  // both stay alive with the container
  second->value = 6;
  EXPECT_EQ(first->value, 5);
}

TEST(ContainerBindings, FactoryReturningNothingIsLogged) {
  Container container;
  container.Bind<Counter>().FromMethod([] { return std::shared_ptr<Counter>(); });
  LogCapture capture;
  EXPECT_EQ(container.Resolve<Counter>(), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "made no object"));
}

struct Lazy {
  static inline int made = 0;
  Lazy() { ++made; }
};
struct Eager {
  static inline int made = 0;
  Eager() { ++made; }
};
struct OnlyDisposable : IDisposable {
  static inline int made = 0;
  OnlyDisposable() { ++made; }
  void Dispose() override {}
};

// Start creates a singleton only if it is marked NonLazy or has a lifecycle interface. Dispose
// alone is enough: OnlyDisposable has neither Initialize nor Tick and is still made.
TEST(ContainerBindings, LazyUntilResolvedUnlessNonLazyOrLifecycle) {
  Lazy::made = Eager::made = OnlyDisposable::made = 0;
  Container container;
  container.Bind<Lazy>();
  container.Bind<Eager>().NonLazy();
  container.Bind<OnlyDisposable>();
  // NonLazy does not create anything at the moment of binding; the object waits for Start.
  EXPECT_EQ(Eager::made, 0);
  container.Start();
  EXPECT_EQ(Lazy::made, 0);
  EXPECT_EQ(Eager::made, 1);
  EXPECT_EQ(OnlyDisposable::made, 1);
  container.Resolve<Lazy>();
  container.Resolve<Lazy>();
  EXPECT_EQ(Lazy::made, 1);
}

// The consumer belongs to the unique_ptr outside, so the container must not delete it. Binding
// alone does not inject it either: its settings stay null until the first Resolve.
TEST(ContainerBindings, InstanceIsInjectedOnceAndNotOwned) {
  Settings settings{"x"};
  auto consumer = std::make_unique<PlainConsumer>();
  {
    Container container;
    container.BindInstance(settings);
    container.BindInstance(*consumer);
    EXPECT_EQ(consumer->settings, nullptr);
    EXPECT_EQ(container.Resolve<PlainConsumer>(), consumer.get());
    EXPECT_EQ(consumer->settings, &settings);
  }
  EXPECT_EQ(consumer->settings, &settings);  // still alive after the container

  Container container;
  // Passing a shared_ptr gives the container a share in the ownership, so the settings live on
  // after this temporary is gone.
  container.BindInstance(std::make_shared<Settings>(Settings{"owned"}));
  EXPECT_EQ(container.Resolve<Settings>()->name, "owned");
}

// Binding the same type twice is accepted until Start, which logs it. The first binding stays in
// force.
TEST(ContainerBindings, DuplicateBindingIsReportedAtStart) {
  Settings one{"one"};
  Settings two{"two"};
  Container container;
  container.BindInstance(one);
  container.BindInstance(two);
  LogCapture capture;
  container.Start();
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "bound twice"));
  EXPECT_EQ(container.Resolve<Settings>(), &one);
}

// Binding an interface without a concrete type compiles; the mistake shows only when it is
// resolved, as null and an error line.
TEST(ContainerBindings, AbstractTypeWithoutConcreteIsLogged) {
  Container container;
  container.Bind<IShape>();
  LogCapture capture;
  EXPECT_EQ(container.Resolve<IShape>(), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "abstract"));
}

// [SECTION] Injection

struct Screen {
  Settings* settings = nullptr;
  Counter* counter = nullptr;
  void Inject(Container& container) {
    settings = container.Resolve<Settings>();
    counter = container.Resolve<Counter>();
  }
};
struct Widget {
  Settings* settings;
  // Takes its dependency in the constructor, while Screen takes it in Inject. Instantiate has to
  // support both forms.
  explicit Widget(Container& container) : settings(container.Resolve<Settings>()) {}
};

TEST(ContainerInjection, InjectAndInstantiateObjectsMadeLater) {
  Settings settings{"s"};
  Container project;
  project.BindInstance(settings);
  auto scene = project.CreateChild();
  scene->Bind<Counter>();

  Screen screen;
  scene->Inject(screen);
  EXPECT_EQ(screen.settings, &settings);  // from the parent
  EXPECT_EQ(screen.counter, scene->Resolve<Counter>());

  // Instantiate gives ownership to the caller and needs no binding for the type, yet the new
  // object gets the same dependencies as a bound one.
  std::unique_ptr<Widget> widget = scene->Instantiate<Widget>();
  EXPECT_EQ(widget->settings, &settings);
  std::unique_ptr<Screen> made = scene->Instantiate<Screen>();
  EXPECT_EQ(made->counter, screen.counter);

  Counter plain;  // no Inject member: nothing happens
  scene->Inject(plain);
}

// A singleton may outlive the scene that asked for it, so it is injected from the container that
// binds it. Screen belongs to the project and cannot see the scene's Counter or Settings, even
// when the scene makes the request.
TEST(ContainerInjection, ParentSingletonCannotSeeTheChild) {
  Container project;
  project.Bind<Screen>();
  auto scene = project.CreateChild();
  scene->Bind<Counter>();
  scene->Bind<Settings>();
  LogCapture capture;
  Screen* screen = scene->Resolve<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->counter, nullptr);  // made and injected by the parent
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "requested by"));
}

TEST(ContainerInjection, UnboundResolveLogsTheTypeAndTheConsumer) {
  Container container;
  LogCapture capture;
  EXPECT_EQ(container.Resolve<Counter>(), nullptr);
  ASSERT_EQ(capture.Records().size(), 1u);
  EXPECT_NE(capture.Records()[0].text.find("Counter"), std::string::npos);

  // Clearing between the steps keeps lines from an earlier step from satisfying a later check.
  capture.Clear();
  Screen screen;
  container.Inject(screen);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "requested by"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "Screen"));

  capture.Clear();
  EXPECT_EQ(container.TryResolve<Counter>(), nullptr);
  EXPECT_TRUE(capture.Records().empty());
}

// [SECTION] Cycles

struct CtorLoopB;
struct CtorLoopA {
  CtorLoopB* b;
  explicit CtorLoopA(Container& container);
};
struct CtorLoopB {
  CtorLoopA* a;
  explicit CtorLoopB(Container& container) : a(container.Resolve<CtorLoopA>()) {}
};
CtorLoopA::CtorLoopA(Container& container) : b(container.Resolve<CtorLoopB>()) {}

// A's constructor asks for B, whose constructor asks for A again. A has no finished object to hand
// out yet, so the inner request yields null and logs the chain, while the outer two objects are
// still completed. Code using such a pair must expect one null link.
TEST(ContainerCycles, ConstructorCycleIsLoggedNotFollowed) {
  Container container;
  container.Bind<CtorLoopA>();
  container.Bind<CtorLoopB>();
  LogCapture capture;
  CtorLoopA* a = container.Resolve<CtorLoopA>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->b, nullptr);
  EXPECT_EQ(a->b->a, nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "circular dependency"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "CtorLoopA -> ") && capture.Contains("CtorLoopB -> "));
}

struct InjectLoopB;
struct InjectLoopA {
  InjectLoopB* b = nullptr;
  void Inject(Container& container);
};
struct InjectLoopB {
  InjectLoopA* a = nullptr;
  void Inject(Container& container) { a = container.Resolve<InjectLoopA>(); }
};
void InjectLoopA::Inject(Container& container) { b = container.Resolve<InjectLoopB>(); }

// The same loop works when it goes through Inject: A is already constructed and known to the
// container before its Inject runs, so B's request gets that A and nothing is logged.
TEST(ContainerCycles, CycleThroughInjectMembersResolves) {
  Container container;
  container.Bind<InjectLoopA>();
  container.Bind<InjectLoopB>();
  LogCapture capture;
  InjectLoopA* a = container.Resolve<InjectLoopA>();
  ASSERT_NE(a->b, nullptr);
  EXPECT_EQ(a->b->a, a);
  EXPECT_TRUE(capture.Records().empty());
}

struct SelfMade {
  SelfMade* other = nullptr;
  void Inject(Container& container) { other = container.Resolve<SelfMade>(); }
};

// Being registered before Inject does not help a per-request type, since each request wants a new
// object and would recurse without end. The inner request is answered with null and an error, and
// the outer object is still returned.
TEST(ContainerCycles, PerRequestAndFactorySelfCyclesAreLogged) {
  Container container;
  container.Bind<SelfMade>().AsTransient();
  container.Bind<Counter>().FromMethod([](Container& c) {
    // The result is dropped on purpose. The nested request fails, but the factory goes on and its
    // object is the one the outer Resolve returns.
    c.Resolve<Counter>();
    return std::make_shared<Counter>();
  });
  LogCapture capture;
  SelfMade* made = container.Resolve<SelfMade>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->other, nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "circular dependency"));
  capture.Clear();
  EXPECT_NE(container.Resolve<Counter>(), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "circular dependency"));
}

struct Recursive {
  std::unique_ptr<Recursive> inner;
  // Asks for a fresh object of its own type every time, so the chain has no natural end.
  void Inject(Container& container) { inner = container.Instantiate<Recursive>(); }
};

// Recursive is not bound, so it is a nesting limit that ends the recursion here. The objects made
// before the limit are kept: the root is not null.
TEST(ContainerCycles, RunawayInstantiateStopsAtTheDepthLimit) {
  Container container;
  LogCapture capture;
  std::unique_ptr<Recursive> root = container.Instantiate<Recursive>();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "nested deeper"));
}

// [SECTION] Ports

// A question a lower layer asks; its answer is bound by a higher one.
struct IAnswer {
  virtual ~IAnswer() = default;
  virtual int Answer() = 0;
};
struct Answer42 : IAnswer {
  int Answer() override { return 42; }
};

// The lower layer's consumer: the port once, in Inject; 0 when it is not bound.
struct PortConsumer : IInitializable {
  Journal* journal = nullptr;
  IAnswer* answer = nullptr;
  void Inject(Container& container) {
    // TryResolve, because the table test binds no journal and counts log lines exactly; a plain
    // Resolve would add an error line.
    journal = container.TryResolve<Journal>();
    // Yields null when the port is unbound and logs one warning built from the interface name and
    // the last argument. Ask relies on that null to fall back to 0.
    answer = ResolvePort<IAnswer>(container, "PortConsumer", "the answer is 0");
  }
  void Initialize() override {
    if (journal) journal->Add("init consumer");
  }
  int Ask() const { return answer ? answer->Answer() : 0; }
};

// The cases vary where the port is bound relative to its consumer. Lookup goes from the consumer's
// container to its parents, never down to children, so a binding only in the child counts as
// missing.
TEST(ContainerPorts, APortIsTakenOnceInInjectWhereverItsBindingIs) {
  enum class Where { LaterInTheSameContainer, LaterAsAnInstance, InTheParent, OnlyInAChild, Nowhere };
  struct Case {
    const char* name;
    Where where;
    bool found;
  };
  const Case cases[] = {
      {"bound later in the same container", Where::LaterInTheSameContainer, true},
      {"an instance bound later", Where::LaterAsAnInstance, true},
      {"bound in the parent", Where::InTheParent, true},
      {"bound only in a child of the consumer's container", Where::OnlyInAChild, false},
      {"not bound", Where::Nowhere, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before both containers so that it outlives them; the container does not own an
    // instance bound by reference.
    Answer42 instance;
    Container project;
    std::unique_ptr<Container> scene = project.CreateChild();
    // Only the OnlyInAChild case moves the consumer up to the project; the scene can still resolve
    // it there through its parent.
    Container& consumerHome = c.where == Where::OnlyInAChild ? project : *scene;
    consumerHome.Bind<PortConsumer>();
    switch (c.where) {
      case Where::LaterInTheSameContainer: scene->Bind<IAnswer>().To<Answer42>(); break;
      // The explicit template argument binds the object under the interface. Without it, the
      // binding would be for Answer42 and the port would not be found.
      case Where::LaterAsAnInstance: scene->BindInstance<IAnswer>(instance); break;
      case Where::InTheParent: project.Bind<IAnswer>().To<Answer42>(); break;
      case Where::OnlyInAChild: scene->Bind<IAnswer>().To<Answer42>(); break;
      case Where::Nowhere: break;
    }
    LogCapture capture;
    project.Start();
    scene->Start();
    PortConsumer* consumer = scene->Resolve<PortConsumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(consumer->Ask(), c.found ? 42 : 0);
    // Asked a second time so that the record count below also proves that questions do not log.
    EXPECT_EQ(consumer->Ask(), c.found ? 42 : 0);
    if (c.where == Where::LaterAsAnInstance) {
      EXPECT_EQ(consumer->answer, &instance);
    }
    // One line when it is not bound, at injection; none per question.
    EXPECT_EQ(capture.Records().size(), c.found ? 0u : 1u);
    EXPECT_EQ(capture.Contains(LogChannel::Warning, "IAnswer is not bound; the answer is 0"), !c.found);
    scene.reset();
  }
}

// The higher layer's implementer reaches back to its consumer, in its own Inject.
struct ReachingAnswer : IAnswer, IInitializable {
  Journal* journal = nullptr;
  PortConsumer* consumer = nullptr;
  void Inject(Container& container) {
    journal = container.Resolve<Journal>();
    // The consumer is still inside its own Inject when this runs, so its answer pointer is not set
    // yet. Storing the pointer is fine; calling through it has to wait until Initialize or later.
    consumer = container.Resolve<PortConsumer>();
  }
  void Initialize() override { journal->Add("init answer"); }
  int Answer() override { return 7; }
};

// Start makes the consumer, whose Inject makes the answer, whose Inject gets the half-injected
// consumer back. Both links end up set without a cycle error. Initialize still follows the binding
// order, so the consumer starts before the answer it uses.
TEST(ContainerPorts, AnImplementerBoundAfterItsConsumerIsMadeForItAndStartsInItsOwnTurn) {
  Journal journal;
  Container container;
  container.BindInstance(journal);
  container.Bind<PortConsumer>();
  container.Bind<ReachingAnswer>().As<IAnswer>();
  LogCapture capture;
  container.Start();
  PortConsumer* consumer = container.Resolve<PortConsumer>();
  auto* answer = container.Resolve<ReachingAnswer>();
  EXPECT_EQ(consumer->answer, answer);
  EXPECT_EQ(answer->consumer, consumer);
  EXPECT_EQ(consumer->Ask(), 7);
  EXPECT_THAT(journal.Take(), ElementsAre("init consumer", "init answer"));
  EXPECT_TRUE(capture.Records().empty());
}

}  // namespace
