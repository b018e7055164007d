/*
 * Checks the numbers that layout produces: anchors, containers, scrolling, and properties set by
 * name or through a tween. Most tests place controls on a page, step the tree by one frame so that
 * the layout runs, and then compare rectangles, which are relative to the parent. The expected
 * values assume a page of 1920 by 1080.
 */
#include "engine/scene/tween.h"
#include "ui_test_util.h"

using namespace fb;

TEST_F(UiFixture, AnchorPresetsPlaceAndGrow) {
    auto p = page();
    auto full = add<Control>(p, "Full", {0, 0, 10, 10});
    full->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto center = add<Control>(p, "Center", {0, 0, 200, 100});
    center->set_anchors_and_offsets_preset(LayoutPreset::Center);
    auto corner = add<Control>(p, "Corner", {0, 0, 100, 50});
    corner->set_anchors_and_offsets_preset(LayoutPreset::BottomRight, 10);
    tree.step(1.0 / 60);
    // Center puts the corner at (1920 - 200) / 2 = 860 and (1080 - 100) / 2 = 490. BottomRight
    // with a margin of 10 gives 1920 - 10 - 100 = 1810 and 1080 - 10 - 50 = 1020.
    EXPECT_EQ(full->rect(), Rect2(0, 0, 1920, 1080));
    EXPECT_EQ(center->rect(), Rect2(860, 490, 200, 100));
    EXPECT_EQ(corner->rect(), Rect2(1810, 1020, 100, 50));
    // A centred control that must grow grows both ways; a bottom-right one grows up and left.
    center->set_custom_minimum_size({400, 100});
    corner->set_custom_minimum_size({200, 50});
    tree.step(1.0 / 60);
    // The centre stays at x 960, so a width of 400 starts at 960 - 200 = 760. The corner control
    // keeps its right edge at 1910 and starts at 1910 - 200 = 1710.
    EXPECT_EQ(center->rect(), Rect2(760, 490, 400, 100));
    EXPECT_EQ(corner->rect(), Rect2(1710, 1020, 200, 50));
    // Moving keeps the size.
    center->set_position({10, 20});
    tree.step(1.0 / 60);
    EXPECT_EQ(center->rect(), Rect2(10, 20, 400, 100));
}

TEST_F(UiFixture, BoxesShareRoomAndSkipHiddenChildren) {
    auto p = page();
    auto box = add<HBoxContainer>(p, "Box", {0, 0, 500, 40});
    box->set_separation(10);
    auto a = add<Control>(box, "A", {0, 0, 0, 0});
    a->set_custom_minimum_size({100, 20});
    auto b = add<Control>(box, "B", {0, 0, 0, 0});
    b->set_custom_minimum_size({50, 30});
    b->size_flags_horizontal = SIZE_EXPAND_FILL;
    auto c = add<Control>(box, "C", {0, 0, 0, 0});
    c->set_custom_minimum_size({80, 10});
    c->size_flags_vertical = SIZE_SHRINK_CENTER;
    tree.step(1.0 / 60);
    // The minimum widths take 100 + 50 + 80 = 230 and the two gaps 20, which leaves 250 of the
    // 500. B alone expands and gets it all, so it is 300 wide and C starts at 110 + 300 + 10 =
    // 420. C shrinks to its height of 10, centred at (40 - 10) / 2 = 15, while A and B fill the
    // height.
    EXPECT_EQ(a->rect(), Rect2(0, 0, 100, 40));
    EXPECT_EQ(b->rect(), Rect2(110, 0, 300, 40));
    EXPECT_EQ(c->rect(), Rect2(420, 15, 80, 10));
    c->hide();
    tree.step(1.0 / 60);
    // A hidden child gives up its gap as well as its width: 500 - 100 - 10 = 390. The minimum
    // below follows the same rule, 100 + 10 + 50 = 160 wide and as high as the taller child, 30.
    EXPECT_EQ(b->rect(), Rect2(110, 0, 390, 40));
    EXPECT_EQ(box->get_combined_minimum_size(), Vector2(160, 30));

    // Without expanding children the alignment places the group.
    auto v = add<VBoxContainer>(p, "V", {600, 0, 100, 300});
    v->alignment = BoxContainer::Alignment::End;
    auto d = add<Control>(v, "D", {0, 0, 0, 0});
    d->set_custom_minimum_size({10, 50});
    tree.step(1.0 / 60);
    // End pushes the child to the bottom, 300 - 50 = 250, and it still fills the width of 100.
    EXPECT_EQ(d->rect(), Rect2(0, 250, 100, 50));
}

TEST_F(UiFixture, GridMarginCenterAndFlowPlaceChildren) {
    auto p = page();
    auto grid = add<GridContainer>(p, "Grid", {0, 0, 0, 0});
    grid->columns = 3;
    grid->add_theme_constant_override("h_separation", 5);
    grid->add_theme_constant_override("v_separation", 5);
    std::vector<std::shared_ptr<Control>> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(add<Control>(grid, "C" + std::to_string(i), {0, 0, 0, 0}));
        cells.back()->set_custom_minimum_size({i == 1 ? 60.0f : 40.0f, 30});
    }
    tree.step(1.0 / 60);
    // A column is as wide as its widest cell, so the columns are 40, 60 and 40: with two gaps of 5
    // that makes 150. Two rows of 30 and one gap make 65.
    EXPECT_EQ(grid->size(), Vector2(150, 65));
    EXPECT_EQ(cells[1]->rect(), Rect2(45, 0, 60, 30));
    // Cell 4 asks for 40 but sits in the second column, which cell 1 has widened to 60.
    EXPECT_EQ(cells[4]->rect(), Rect2(45, 35, 60, 30));

    auto margin = add<MarginContainer>(p, "M", {300, 0, 200, 100});
    margin->set_margins(10, 20, 30, 40);
    auto inner = add<Control>(margin, "In", {0, 0, 0, 0});
    auto center = add<CenterContainer>(p, "Ce", {600, 0, 200, 100});
    auto mid = add<Control>(center, "Mid", {0, 0, 0, 0});
    mid->set_custom_minimum_size({50, 20});
    tree.step(1.0 / 60);
    // Margins run left, top, right, bottom: 200 - 10 - 30 = 160 wide and 100 - 20 - 40 = 40 high.
    EXPECT_EQ(inner->rect(), Rect2(10, 20, 160, 40));
    EXPECT_EQ(mid->rect(), Rect2(75, 40, 50, 20));

    auto flow = add<HFlowContainer>(p, "F", {0, 200, 100, 0});
    flow->add_theme_constant_override("h_separation", 0);
    flow->add_theme_constant_override("v_separation", 0);
    for (int i = 0; i < 5; ++i)
        add<Control>(flow, "f" + std::to_string(i), {0, 0, 0, 0})->set_custom_minimum_size({40, 10});
    tree.step(1.0 / 60);
    // Two children of 40 fit into a width of 100 and a third doesn't, so five need three lines and
    // f2 opens the second at y 10.
    EXPECT_EQ(flow->line_count(), 3);
    EXPECT_EQ(flow->get_node_as<Control>("f2")->rect(), Rect2(0, 10, 40, 10));
    EXPECT_FLOAT_EQ(flow->size().y, 30);
}

TEST_F(UiFixture, ScrollSetInCodeIsKeptUntilTheLayoutSettles) {
    auto p = page();
    auto sc = add<ScrollContainer>(p, "S", {0, 0, 300, 200});
    auto list = std::make_shared<VBoxContainer>("List");
    sc->add_child(list);
    for (int i = 0; i < 12; ++i) {
        auto c = std::make_shared<Control>("R" + std::to_string(i));
        c->set_custom_minimum_size({100, 180});
        list->add_child(c);
    }
    // Asked before any layout: kept (not cut to an empty list), then fitted
    // to the content.
    sc->set_scroll_vertical(11 * 180);
    tree.step(1.0 / 60);
    EXPECT_FLOAT_EQ(sc->scroll_vertical(), 11 * 180);
    EXPECT_FLOAT_EQ(list->position().y, -11 * 180);
    // Twelve rows and eleven gaps of 4 make 2204, less the 200 in view: 2004. The 1980 asked for
    // above lies below this, so it came through uncut.
    float max = 12 * 180 + 11 * 4 - 200;
    sc->set_scroll_vertical(99999);
    tree.step(1.0 / 60);
    EXPECT_FLOAT_EQ(sc->scroll_vertical(), max);
    sc->set_scroll_vertical(-50);
    // No step comes before this check: a negative offset is raised to 0 at once.
    EXPECT_FLOAT_EQ(sc->scroll_vertical(), 0);
    // With the gaps, R5 spans 920 to 1100, so an offset from 900 to 920 shows it whole. The checks
    // accept that range, with half a pixel to spare.
    sc->ensure_control_visible(*list->get_node_as<Control>("R5"));
    tree.step(1.0 / 60);
    Rect2 r5 = list->get_node_as<Control>("R5")->get_global_rect();
    EXPECT_LE(r5.end().y, 200.5f);
    EXPECT_GE(r5.position.y, -0.5f);
}

// The vertical bar takes a strip of its own when the list overflows and
// leaves it room; a list that fits, or one too wide to give room, keeps the
// whole width.
TEST_F(UiFixture, ScrollBarKeepsClearOfAListThatOverflows) {
    auto p = page();
    struct Case {
        int rows;
        float row_width;
        float list_width;
    };
    // Twelve rows need 12 * 40 + 11 * 4 = 524 of the 200 available, so the bar takes 12 and leaves
    // 288. One row fits and needs no bar. Rows of 295 can't shrink to 288, so the list keeps 300.
    for (const Case& k : {Case{12, 100, 288}, Case{1, 100, 300}, Case{12, 295, 300}}) {
        auto sc = add<ScrollContainer>(p, "S", {0, 0, 300, 200});
        auto list = std::make_shared<VBoxContainer>("List");
        sc->add_child(list);
        for (int i = 0; i < k.rows; ++i) {
            auto c = std::make_shared<Control>("R" + std::to_string(i));
            c->set_custom_minimum_size({k.row_width, 40});
            list->add_child(c);
        }
        tree.step(1.0 / 60);
        EXPECT_FLOAT_EQ(list->size().x, k.list_width) << k.rows << " rows of " << k.row_width;
        EXPECT_FLOAT_EQ(sc->scroll_horizontal(), 0);
        // Each round adds a container of the same name at the same place, so the last one has to
        // go first.
        p->remove_child(sc.get());
    }
}

TEST_F(UiFixture, PropertiesByNameDriveTweens) {
    auto p = page();
    auto c = add<Control>(p, "C", {0, 0, 100, 100});
    EXPECT_TRUE(c->set_property("modulate:a", 0.25));
    EXPECT_FLOAT_EQ(c->modulate().a, 0.25f);
    EXPECT_TRUE(c->set_property("position:y", 40));
    EXPECT_EQ(c->position(), Vector2(0, 40));
    // "alpha" is another name for the value set through "modulate:a".
    EXPECT_FLOAT_EQ(static_cast<float>(c->get_property("alpha").to_real()), 0.25f);
    EXPECT_FALSE(c->set_property("no_such", 1));
    auto tw = c->create_tween();
    tw->tween_property(c, "modulate:a", 1.0, 0.5);
    tw->parallel().tween_property(c, "position", Vector2(100, 40), 0.5);
    // Forty frames outlast one tween of 0.5 s (30 frames) but not two in a row (60), so the
    // position arrives in time only if both run together.
    for (int i = 0; i < 40; ++i) tree.step(1.0 / 60);
    EXPECT_FLOAT_EQ(c->modulate().a, 1.0f);
    EXPECT_EQ(c->position(), Vector2(100, 40));
    auto n2 = std::make_shared<Node2D>("N");
    EXPECT_TRUE(n2->set_property("scale:x", -1));
    EXPECT_EQ(n2->scale(), Vector2(-1, 1));
}
