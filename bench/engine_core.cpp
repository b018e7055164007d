#include <benchmark/benchmark.h>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

// Emitting a signal with four subscribers.
static void BM_SignalEmit(benchmark::State& state) {
    fb::Signal<int> sig;
    int sum = 0;
    for (int i = 0; i < 4; ++i) sig.connect([&](int v) { sum += v; });
    for (auto _ : state) sig.emit(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalEmit);

// One suspension on a signal and its resumption inside the emit.
static void BM_CoroutineSuspendResume(benchmark::State& state) {
    fb::SceneTree tree;
    fb::Signal<int> sig;
    long total = 0;
    auto loop = [](fb::Signal<int>& s, long& t) -> fb::Task<> {
        for (;;) t += co_await fb::wait_for(s);
    };
    loop(sig, total).detach();
    for (auto _ : state) sig.emit(1);
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_CoroutineSuspendResume);

// One empty frame of a tree of 2,000 nodes (budget: under 0.2 ms).
static void BM_EmptyFrame2000Nodes(benchmark::State& state) {
    fb::SceneTree tree;
    auto page = fb::Node::create<fb::Node>("page");
    tree.root()->add_child(page);
    for (int i = 0; i < 40; ++i) {
        auto row = fb::Node::create<fb::Node>("row" + std::to_string(i));
        for (int j = 0; j < 49; ++j) row->add_child(fb::Node::create<fb::Node>("cell" + std::to_string(j)));
        page->add_child(row);
    }
    for (auto _ : state) tree.step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame2000Nodes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
