#include "engine/input/test_input.h"
#include "ui_test_util.h"

using namespace fb;
namespace ti = fb::test_input;

TEST_F(UiFixture, ClickPressesButtonAndReleaseOutsideDoesNot) {
    auto p = page();
    auto b = add<Button>(p, "OK", {100, 100, 200, 80});
    int pressed = 0, down = 0, up = 0;
    b->pressed.connect([&] { ++pressed; });
    b->button_down.connect([&] { ++down; });
    b->button_up.connect([&] { ++up; });
    EXPECT_TRUE(ti::click(tree, "Page/OK"));
    EXPECT_EQ(pressed, 1);
    // Pressed inside, released outside: down and up, but no press.
    ti::press_at(tree, {150, 140});
    ti::move_to(tree, {600, 600}, 3);
    ti::release_at(tree, {600, 600});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 2);
    // Disabled: nothing.
    b->set_disabled(true);
    ti::click(b);
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiFixture, PressModeActsOnPressDown) {
    auto p = page();
    auto b = add<Button>(p, "Hold", {100, 100, 200, 80});
    b->action_mode = BaseButton::ActionMode::Press;
    int pressed = 0;
    b->pressed.connect([&] { ++pressed; });
    ti::press_at(tree, {150, 140});
    EXPECT_EQ(pressed, 1);
    ti::release_at(tree, {150, 140});
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiFixture, MouseFiltersDecideWhoGetsThePress) {
    auto p = page();
    auto below = add<Button>(p, "Below", {0, 0, 400, 400});
    int below_pressed = 0;
    below->pressed.connect([&] { ++below_pressed; });

    // An Ignore control on top lets the press through to the button.
    auto ghost = add<Control>(p, "Ghost", {0, 0, 400, 400});
    ghost->set_mouse_filter(MouseFilter::Ignore);
    ti::click_at(tree, {50, 50});
    EXPECT_EQ(below_pressed, 1);

    // A Pass child hands the event on to its parent; a Stop backdrop takes
    // every press so nothing beneath reacts.
    auto backdrop = add<Control>(p, "Backdrop", {0, 0, 1920, 1080});
    int backdrop_presses = 0;
    backdrop->gui_input.connect([&](InputEvent& e) {
        if (e.is_press()) ++backdrop_presses;
    });
    auto cell = add<Control>(backdrop, "Cell", {10, 10, 100, 100});
    cell->set_mouse_filter(MouseFilter::Pass);
    int cell_presses = 0;
    cell->gui_input.connect([&](InputEvent& e) {
        if (e.is_press()) ++cell_presses;
    });
    ti::click_at(tree, {50, 50});
    EXPECT_EQ(cell_presses, 1);
    EXPECT_EQ(backdrop_presses, 1);
    EXPECT_EQ(below_pressed, 1);
    EXPECT_FALSE(ti::click(below));  // covered: the press does not reach it

    // A hidden backdrop takes nothing.
    backdrop->hide();
    EXPECT_TRUE(ti::click(below));
    EXPECT_EQ(below_pressed, 2);
}

TEST_F(UiFixture, LocalPositionsAndClippingFollowTransforms) {
    auto p = page();
    auto clip = add<Control>(p, "Clip", {100, 100, 200, 200});
    clip->set_clip_contents(true);
    clip->set_mouse_filter(MouseFilter::Ignore);
    auto inner = add<Control>(clip, "Inner", {150, 0, 200, 200});  // half outside the clip
    inner->set_scale({2, 2});
    Vector2 local{-1, -1};
    inner->gui_input.connect([&](InputEvent& e) {
        if (e.is_press()) local = e.position;
    });
    ti::click_at(tree, {290, 120});  // inside both
    EXPECT_NEAR(local.x, 20, 0.01);
    EXPECT_NEAR(local.y, 10, 0.01);
    local = {-1, -1};
    ti::click_at(tree, {350, 120});  // inside the child, outside the clip
    EXPECT_EQ(local, Vector2(-1, -1));
}

TEST_F(UiFixture, UnhandledPressesReachWorldHitAreasThroughTheCamera) {
    auto world = std::make_shared<Node2D>("World");
    tree.root()->add_child(world);
    auto cam = std::make_shared<Camera2D>("Cam");
    cam->set_position({1000, 500});
    cam->zoom = {2, 2};
    world->add_child(cam);
    auto area = std::make_shared<HitArea2D>("Area");
    area->set_position({1000, 500});
    area->size = {50, 50};
    world->add_child(area);
    int hits = 0;
    area->input_event.connect([&](InputEvent& e) {
        if (e.is_press()) ++hits;
    });
    // The area's centre is at the canvas centre; zoom 2 makes it 100 px wide.
    ti::click_at(tree, {960 + 45, 540});
    EXPECT_EQ(hits, 1);
    ti::click_at(tree, {960 + 55, 540});
    EXPECT_EQ(hits, 1);
    // A control above takes the press first.
    auto p = page();
    add<Control>(p, "Cover", {900, 500, 200, 100});
    ti::click_at(tree, {960, 540});
    EXPECT_EQ(hits, 1);
}

TEST_F(UiFixture, BackKeyReachesUnhandledInput) {
    int backs = 0;
    vp.unhandled_input.connect([&](InputEvent& e) {
        if (e.is_back()) ++backs;
    });
    ti::key(tree, keys::Escape);
    ti::key(tree, keys::Back);
    EXPECT_EQ(backs, 2);
}

TEST_F(UiFixture, PointerPositionIsKnownEveryFrame) {
    auto p = page();
    ti::move_to(tree, {300, 200});
    EXPECT_EQ(vp.pointer_position(), Vector2(300, 200));
    auto c = add<Control>(p, "C", {100, 100, 10, 10});
    EXPECT_EQ(c->get_local_mouse_position(), Vector2(200, 100));
}

// A release belongs to the control that got its press: a press that closes
// its page leaves its release to nobody, neither the control now under the
// pointer nor the world, whether the page is already freed when the release
// comes or only queued for it (both events in one frame).
TEST_F(UiFixture, AReleaseWhosePressedControlIsGoneGoesNowhere) {
    auto area = std::make_shared<HitArea2D>("Area");
    area->set_position({150, 150});
    area->size = {400, 400};
    tree.root()->add_child(area);
    auto below = page();
    auto cell = add<Control>(below, "Cell", {100, 100, 100, 100});
    int cell_presses = 0, cell_releases = 0, world = 0, unhandled = 0;
    cell->gui_input.connect([&](InputEvent& e) {
        if (e.type != InputEvent::Type::MouseButton) return;
        ++(e.pressed ? cell_presses : cell_releases);
    });
    area->input_event.connect([&](InputEvent& e) {
        if (e.type == InputEvent::Type::MouseButton) ++world;
    });
    vp.unhandled_input.connect([&](InputEvent& e) {
        if (e.type == InputEvent::Type::MouseButton) ++unhandled;
    });
    for (bool same_frame : {false, true}) {
        SCOPED_TRACE(same_frame ? "release in the press's frame" : "release a frame later");
        auto shop = page();
        auto backdrop = add<Control>(shop, "Backdrop", {0, 0, 1920, 1080});
        backdrop->gui_input.connect([&](InputEvent& e) {
            if (e.is_press()) shop->queue_free();
        });
        if (same_frame) {
            vp.push_event(InputEvent::mouse_button({150, 150}, MouseButton::Left, true));
            vp.push_event(InputEvent::mouse_button({150, 150}, MouseButton::Left, false));
            tree.step(1.0 / 60.0);
        } else {
            ti::press_at(tree, {150, 150});
            ASSERT_FALSE(shop->is_inside_tree());
            ti::release_at(tree, {150, 150});
        }
        EXPECT_FALSE(shop->is_inside_tree());
        EXPECT_EQ(cell_releases, 0);
        EXPECT_EQ(world, 0);
        EXPECT_EQ(unhandled, 0);
        EXPECT_EQ(vp.hovered(), cell) << "the hover goes to what is now under the pointer";
    }
    // The next click is the cell's, press and release.
    ti::click_at(tree, {150, 150});
    EXPECT_EQ(cell_presses, 1);
    EXPECT_EQ(cell_releases, 1);
    // A release without a press of its own reaches no control either.
    ti::release_at(tree, {150, 150});
    EXPECT_EQ(cell_releases, 1);
}
