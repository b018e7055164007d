// Frame budgets of the UI layer: a screen of 300 controls with 100 labels,
// updated and laid out headless, and drawn at 1920x1080 with the software
// renderer; and a headless start (font loaded, first frame done).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/gallery.h"
#include "engine/render/font.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/all.h"

using namespace fb;

namespace {
// 100 rows of (panel, label, icon) in a 4-column grid: 300 controls.
std::shared_ptr<Control> make_screen() {
    auto root = std::make_shared<Control>("Screen");
    root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto grid = std::make_shared<GridContainer>("Grid");
    grid->columns = 4;
    grid->set_anchors_and_offsets_preset(LayoutPreset::FullRect, 8);
    root->add_child(grid);
    for (int i = 0; i < 100 - 1; ++i) {
        auto row = std::make_shared<PanelContainer>("Row" + std::to_string(i));
        row->size_flags_horizontal = SIZE_EXPAND_FILL;
        auto l =
            std::make_shared<Label>("Text", "第" + std::to_string(i) + "项 兵营 LV" + std::to_string(i % 5));
        l->set_font_size(20);
        row->add_child(l);
        auto icon = std::make_shared<ColorRect>("Icon");
        icon->color = Color(0.3f, 0.6f, 0.9f, 1);
        icon->set_custom_minimum_size({16, 16});
        icon->size_flags_horizontal = SIZE_SHRINK_END;
        row->add_child(icon);
        grid->add_child(row);
    }
    auto last = std::make_shared<Label>("Last", "最后一行");
    grid->add_child(last);
    return root;
}

void BM_UpdateAndLayout300(benchmark::State& state) {
    SceneTree tree;
    Viewport::of(tree);
    tree.set_scene(make_screen());
    tree.step(1.0 / 60);
    for (auto _ : state) tree.step(1.0 / 60);
}
BENCHMARK(BM_UpdateAndLayout300)->Unit(benchmark::kMicrosecond);

// The screen shown for a frame, with the pointer resting on a row: the hover
// is kept up to date with the tree under it.
std::shared_ptr<Control> show_hovered_screen(SceneTree& tree) {
    auto& vp = Viewport::of(tree);
    auto screen = make_screen();
    tree.set_scene(screen);
    tree.step(1.0 / 60);
    vp.push_event(InputEvent::mouse_motion({400, 300}));
    tree.step(1.0 / 60);
    return screen;
}

void BM_UpdateAndLayout300Hovered(benchmark::State& state) {
    SceneTree tree;
    show_hovered_screen(tree);
    for (auto _ : state) tree.step(1.0 / 60);
}
BENCHMARK(BM_UpdateAndLayout300Hovered)->Unit(benchmark::kMicrosecond);

// A frame in which every rectangle moves (the grid slides by a pixel), the
// pointer resting on it: the layout runs until it settles, the hover is looked
// at again.
void BM_UpdateAndLayout300Moving(benchmark::State& state) {
    SceneTree tree;
    auto grid = show_hovered_screen(tree)->get_node_as<Control>("Grid");
    float x = 8;
    for (auto _ : state) {
        x = x == 8 ? 9 : 8;
        grid->set_offset(SIDE_LEFT, x);
        tree.step(1.0 / 60);
    }
}
BENCHMARK(BM_UpdateAndLayout300Moving)->Unit(benchmark::kMicrosecond);

void BM_DrawSoftware300(benchmark::State& state) {
    SDL_Init(0);
    SceneTree tree;
    auto& vp = Viewport::of(tree);
    tree.set_scene(make_screen());
    tree.step(1.0 / 60);
    SoftwareCanvas canvas;
    canvas.render(vp);  // the first frame renders the text once
    for (auto _ : state) canvas.render(vp);
}
BENCHMARK(BM_DrawSoftware300)->Unit(benchmark::kMillisecond);

void BM_DrawGallery(benchmark::State& state) {
    SDL_Init(0);
    SceneTree tree;
    auto& vp = Viewport::of(tree);
    tree.set_scene(make_gallery());
    tree.step(1.0 / 60);
    SoftwareCanvas canvas;
    canvas.render(vp);
    for (auto _ : state) {
        tree.step(1.0 / 60);
        canvas.render(vp);
    }
}
BENCHMARK(BM_DrawGallery)->Unit(benchmark::kMillisecond);

void BM_StartHeadless(benchmark::State& state) {
    for (auto _ : state) {
        fonts::clear();
        SceneTree tree;
        Viewport::of(tree);
        tree.set_scene(make_gallery());
        tree.step(1.0 / 60);
    }
}
BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
