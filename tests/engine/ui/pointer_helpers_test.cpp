/*
 * Sends made-up pointer, wheel and key events through the tree and checks how controls interpret
 * them: long presses, drag and drop, panning, typing, sliders and toggles. Signals are counted or
 * recorded in locals, so a test can tell a missing reaction from a repeated one. Time passes only
 * as frames are stepped, which is why a hold is written as a number of frames.
 */
#include "engine/input/long_press.h"
#include "engine/input/test_input.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/range.h"
#include "ui_test_util.h"

using namespace fb;
namespace ti = fb::test_input;

TEST_F(UiFixture, LongPressFiresAfterItsTimeAndMovingCancelsIt) {
    auto p = page();
    auto cell = add<Control>(p, "Cell", {100, 100, 180, 180});
    // The press must last 0.75 s and may wander up to 100 px. The helper is added as a child of
    // the control whose presses it watches.
    auto lp = std::make_shared<LongPress>(0.75, 100.0f);
    cell->add_child(lp);
    int longs = 0, clicks = 0, cancels = 0;
    lp->long_pressed.connect([&] { ++longs; });
    lp->clicked.connect([&] { ++clicks; });
    lp->canceled.connect([&] { ++cancels; });

    ti::long_press(cell, 0.5);
    EXPECT_EQ(longs, 0);
    // Held for 0.5 s, short of the limit, so the release counts as a click.
    EXPECT_EQ(clicks, 1);
    ti::long_press(cell, 0.8);
    EXPECT_EQ(longs, 1);
    EXPECT_EQ(clicks, 1);  // a release after a long press is no click

    // Moving within the distance keeps it, beyond cancels it.
    ti::press_at(tree, {190, 190});
    ti::move_to(tree, {250, 190}, 3);
    // The pointer moved 60 px, within the limit, and 50 frames are about 0.83 s, enough for the
    // long press to fire before the release.
    ti::frames(tree, 50);
    ti::release_at(tree, {250, 190});
    EXPECT_EQ(longs, 2);
    ti::press_at(tree, {190, 190});
    // This goes 210 px, past the limit, so holding on for as long as before no longer fires.
    ti::move_to(tree, {400, 190}, 3);
    ti::frames(tree, 50);
    ti::release_at(tree, {400, 190});
    EXPECT_EQ(longs, 2);
    EXPECT_EQ(cancels, 1);
}

TEST_F(UiFixture, DragShowsAPreviewAndDropsWhereWelcome) {
    auto p = page();
    auto card = add<Panel>(p, "Card", {100, 800, 165, 165});
    // Supplies the payload of the drag; the same value reaches the target's can_drop_fn and then
    // its drop_fn.
    card->drag_data_fn = [](Vector2) { return Variant("弓箭手"); };
    auto yes = add<Control>(p, "Yes", {600, 100, 180, 180});
    auto no = add<Control>(p, "No", {900, 100, 180, 180});
    std::string dropped;
    yes->can_drop_fn = [](Vector2, const Variant& d) { return d.to_string() == "弓箭手"; };
    yes->drop_fn = [&](Vector2, const Variant& d) { dropped = d.to_string(); };
    no->can_drop_fn = [](Vector2, const Variant&) { return false; };
    std::vector<bool> ends;
    card->drag_ended.connect([&](bool ok) { ends.push_back(ok); });

    // Midway, a half-transparent copy follows the pointer above everything.
    ti::press_at(tree, test_input::center_of(*card));
    ti::move_to(tree, {400, 500}, 4);
    ASSERT_TRUE(vp.is_dragging());
    auto preview = vp.drag_preview();
    ASSERT_TRUE(preview);
    EXPECT_LT(preview->modulate().a, 1.0f);
    EXPECT_GT(preview->modulate().a, 0.0f);
    EXPECT_TRUE(preview->get_global_rect().has_point({400, 500}));
    ti::move_to(tree, test_input::center_of(*yes), 3);
    ti::release_at(tree, test_input::center_of(*yes));
    EXPECT_EQ(dropped, "弓箭手");
    EXPECT_FALSE(vp.is_dragging());
    ti::frames(tree);
    // The local pointer keeps the preview alive, so it can still be asked whether it has left the
    // tree.
    EXPECT_FALSE(preview->is_inside_tree());

    // Emptied so that a drop wrongly accepted by the next drag would show.
    dropped.clear();
    EXPECT_TRUE(ti::drag(card, no));
    EXPECT_TRUE(dropped.empty());
    // drag_ended fires for a refused drop as well, and its argument tells the two apart.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[0]);
    EXPECT_FALSE(ends[1]);
}

TEST_F(UiFixture, ScrollPansOverButtonsWithoutPressingThem) {
    auto p = page();
    auto sc = add<ScrollContainer>(p, "S", {0, 0, 400, 300});
    sc->horizontal_scroll_mode = ScrollMode::Disabled;
    auto list = std::make_shared<VBoxContainer>("List");
    list->size_flags_horizontal = SIZE_EXPAND_FILL;
    sc->add_child(list);
    std::vector<std::shared_ptr<Button>> buttons;
    int pressed = 0, ups = 0;
    for (int i = 0; i < 10; ++i) {
        auto b = std::make_shared<Button>("B" + std::to_string(i), "按钮");
        b->set_custom_minimum_size({0, 100});
        b->pressed.connect([&] { ++pressed; });
        b->button_up.connect([&] { ++ups; });
        list->add_child(b);
        buttons.push_back(b);
    }
    tree.step(1.0 / 60);
    // The list moves up with the pointer by 200, so the release at y 50 is over the same spot of
    // the same button as the press at y 250. Only the pan taking over keeps this from being a
    // press.
    ti::drag_points(tree, {200, 250}, {200, 50}, 5);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(ups, 1);  // the held button is told its press is over
    EXPECT_NEAR(sc->scroll_vertical(), 200, 1);
    ti::wheel(tree, {200, 150}, 2);
    EXPECT_NEAR(sc->scroll_vertical(), 200 + 2 * sc->wheel_step, 1);
    // A plain click still presses the button under the pointer.
    EXPECT_TRUE(ti::click(tree, "Page/S/List/B4") || ti::click(tree, "Page/S/List/B5"));
    // The || stops at the first click that lands, so the count rises by one whichever of the two
    // buttons it is.
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiFixture, TextFieldTakesTypingUpToItsLength) {
    auto p = page();
    auto edit = add<LineEdit>(p, "Code", {100, 100, 400, 50});
    // The limit counts characters, not bytes: 礼包 uses two of the five, which leaves room for ABC
    // and drops the D.
    edit->max_length = 5;
    std::vector<std::string> changes;
    std::string submitted;
    edit->text_changed.connect([&](const std::string& s) { changes.push_back(s); });
    edit->text_submitted.connect([&](const std::string& s) { submitted = s; });
    ti::type_text(tree, "ab");  // not focused: nothing
    EXPECT_EQ(edit->text(), "");
    ti::click(edit);
    EXPECT_TRUE(edit->has_focus());
    EXPECT_TRUE(edit->wants_text_input());
    ti::type_text(tree, "礼包");
    ti::type_text(tree, "ABCD");
    EXPECT_EQ(edit->text(), "礼包ABC");
    ti::key(tree, keys::Backspace);
    EXPECT_EQ(edit->text(), "礼包AB");
    ti::key(tree, keys::Return);
    EXPECT_EQ(submitted, "礼包AB");
    // One change for each of the two typed strings and one for Backspace. Return submits without
    // changing the text, and what was typed before the focus adds nothing.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UiFixture, SliderFollowsTheDragAndTogglesToggle) {
    auto p = page();
    auto s = add<HSlider>(p, "Vol", {100, 100, 400, 40});
    std::vector<double> values;
    s->value_changed.connect([&](double v) { values.push_back(v); });
    ti::drag_points(tree, {100, 120}, {400, 120}, 3);
    ASSERT_GE(values.size(), 3u);
    // The track starts at x 100 and is 400 wide, so x 400 gives 300 / 400 = 0.75.
    EXPECT_NEAR(s->value(), 0.75, 0.011);
    ti::click_at(tree, {600, 120});  // outside: nothing
    EXPECT_NEAR(s->value(), 0.75, 0.011);

    auto cb = add<CheckBox>(p, "Auto", {100, 300, 200, 40});
    std::vector<bool> toggles;
    cb->toggled.connect([&](bool on) { toggles.push_back(on); });
    ti::click(cb);
    ti::click(cb);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

    auto bar = add<ProgressBar>(p, "Bar", {0, 0, 100, 10});
    bar->set_max(0);
    bar->set_value(5);
    // A maximum of 0 leaves nothing to divide by, and the ratio must then read 0.
    EXPECT_EQ(bar->ratio(), 0.0);
    bar->set_max(120);
    bar->set_value(200);
    // A value above the maximum is cut to it, here from 200 to 120.
    EXPECT_EQ(bar->value(), 120.0);
}
