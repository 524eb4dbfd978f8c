// Cost of one Fire delivered to ten subscribers, the bus's common case.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/di/signal_bus.h"

namespace {

struct CoinChanged {
  int64_t amount = 0;
};

void BM_FireToTenSubscribers(benchmark::State& state) {
  engine::SignalBus bus;
  bus.DeclareSignal<CoinChanged>();
  int64_t total = 0;
  for (int i = 0; i < 10; ++i) {
    bus.Subscribe<CoinChanged>([&total](CoinChanged& signal) { total += signal.amount; });
  }
  CoinChanged signal{1};
  for (auto _ : state) {
    bus.Fire(signal);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FireToTenSubscribers);

}  // namespace
