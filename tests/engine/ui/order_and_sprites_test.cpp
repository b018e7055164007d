#include <functional>

#include "engine/input/test_input.h"
#include "engine/render/texture.h"
#include "engine/scene/timer.h"
#include "ui_test_util.h"

using namespace fb;
namespace ti = fb::test_input;

TEST_F(UiFixture, ZIndexAndLayersDecideDrawingAndInputOrder) {
    auto p = page();
    auto a = add<Button>(p, "A", {0, 0, 200, 200});
    auto b = add<Button>(p, "B", {0, 0, 200, 200});
    int pa = 0, pb = 0;
    a->pressed.connect([&] { ++pa; });
    b->pressed.connect([&] { ++pb; });
    ti::click_at(tree, {100, 100});
    EXPECT_EQ(pb, 1);  // the later sibling is on top
    a->set_z_index(5);
    ti::click_at(tree, {100, 100});
    EXPECT_EQ(pa, 1);
    // A canvas layer above beats any z inside layer 0.
    auto layer = std::make_shared<CanvasLayer>("Top");
    layer->layer = 2;
    tree.root()->add_child(layer);
    auto c = std::make_shared<Button>("C");
    c->set_rect({0, 0, 200, 200});
    layer->add_child(c);
    int pc = 0;
    c->pressed.connect([&] { ++pc; });
    ti::click_at(tree, {100, 100});
    EXPECT_EQ(pc, 1);
    EXPECT_EQ(pa, 1);
}

// A z raised inside one page never lifts it above a page opened later over
// it, for drawing and for presses alike; inside its own page it still counts.
TEST_F(UiFixture, RaisedZStaysInsideItsOwnPage) {
    auto board = page();
    auto raised = add<Button>(board, "Raised", {0, 0, 200, 200});
    raised->set_z_index(20);
    auto flat = add<Button>(board, "Flat", {0, 0, 200, 200});
    auto dialog = page();
    auto ok = add<Button>(dialog, "OK", {0, 0, 200, 200});
    int p_raised = 0, p_flat = 0, p_ok = 0;
    raised->pressed.connect([&] { ++p_raised; });
    flat->pressed.connect([&] { ++p_flat; });
    ok->pressed.connect([&] { ++p_ok; });
    ti::click_at(tree, {100, 100});
    EXPECT_EQ(p_ok, 1);
    EXPECT_EQ(p_raised, 0);
    dialog->queue_free();
    tree.step(1.0 / 60);
    ti::click_at(tree, {100, 100});
    EXPECT_EQ(p_raised, 1);  // above its later sibling inside the board
    EXPECT_EQ(p_flat, 0);
}

TEST_F(UiFixture, AnimatedSpritePlaysLoopsAndFinishes) {
    auto sheet = Texture::create(50, 10);
    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation("idle", 10, true);
    frames->add_sheet("idle", sheet, 5, 1);
    frames->add_animation("attack", 30, false);
    frames->add_sheet("attack", sheet, 5, 1, 3);
    auto s = std::make_shared<AnimatedSprite2D>("S");
    s->sprite_frames = frames;
    tree.root()->add_child(s);
    int finished = 0, loops = 0;
    s->animation_finished.connect([&] { ++finished; });
    s->animation_looped.connect([&] { ++loops; });
    s->play("idle");
    ti::frames(tree, 1);
    EXPECT_TRUE(tree.is_animating());  // a playing sprite keeps the loop awake
    ti::frames(tree, 32);              // 0.55 s at 10 fps: a full pass and a bit
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(s->frame(), 0);
    s->speed_scale = 2.0;
    ti::frames(tree, 6);  // 0.1 s at double speed: two frames
    EXPECT_EQ(s->frame(), 2);

    s->speed_scale = 1.0;
    s->play("attack");
    ti::frames(tree, 6);  // 3 frames of 1/30 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->frame(), 2);
    s->play("attack");  // a finished one-shot starts over
    EXPECT_EQ(s->frame(), 0);
    // A looping animation asked for one pass ends after it.
    s->play("idle", true);
    ti::frames(tree, 40);
    EXPECT_EQ(finished, 2);
}

TEST_F(UiFixture, TooltipShowsAfterTheDelayAndHidesOnMotion) {
    auto p = page();
    auto b = add<Button>(p, "Next", {100, 100, 200, 80});
    b->tooltip_text = "请先完成领主战争";
    ti::move_to(tree, {150, 140});
    ti::frames(tree, 40);
    Label* shown = nullptr;
    for (auto& ch : vp.overlay()->children())
        if (auto* pc = dynamic_cast<PanelContainer*>(ch.get()); pc && pc->is_visible())
            shown = pc->get_node_as<Label>("Text").get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "请先完成领主战争");
    ti::move_to(tree, {600, 600});
    for (auto& ch : vp.overlay()->children()) {
        if (auto* pc = dynamic_cast<PanelContainer*>(ch.get())) {
            EXPECT_FALSE(pc->is_visible());
        }
    }
}

// A change the frame makes under a shown tooltip (its text cleared or
// changed, its control hidden) takes the tooltip away before the loop rests,
// with a frame asked for; that frame shows the new text, if there is one.
TEST_F(UiFixture, ATooltipWhoseTextChangesGoesAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Control&)> change;
        const char* then_shown;  // null: none
    };
    const Case cases[] = {{"cleared", [](Control& c) { c.tooltip_text.clear(); }, nullptr},
                          {"changed", [](Control& c) { c.tooltip_text = "已装备"; }, "已装备"},
                          {"hidden", [](Control& c) { c.hide(); }, nullptr}};
    auto shown = [&]() -> std::shared_ptr<Label> {
        auto tip = vp.overlay()->get_node_as<Control>("@Tooltip");
        return tip && tip->is_visible() ? tip->get_node_as<Label>("Text") : nullptr;
    };
    auto p = page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = add<Control>(p, "Card", {100, 100, 200, 80});
        card->tooltip_text = "火球术";
        ti::move_to(tree, {150, 140});
        ti::frames(tree, 40);
        ASSERT_TRUE(shown());
        ASSERT_EQ(shown()->text(), "火球术");
        ASSERT_TRUE(tree.is_at_rest());

        // The change comes from inside a frame, as a click or a timer makes it.
        auto timer = std::make_shared<Timer>();
        timer->one_shot = true;
        timer->timeout.connect([&] { c.change(*card); });
        p->add_child(timer);
        timer->start(0.001);
        ti::frames(tree);
        EXPECT_FALSE(shown()) << "gone in the frame of the change";
        EXPECT_FALSE(tree.is_at_rest()) << "a frame is asked for";
        ti::frames(tree);
        if (c.then_shown) {
            ASSERT_TRUE(shown());
            EXPECT_EQ(shown()->text(), c.then_shown);
        } else {
            EXPECT_FALSE(shown());
        }
        card->queue_free();
        timer->queue_free();
        ti::move_to(tree, {900, 900});
        ti::frames(tree, 2);
    }
}

TEST_F(UiFixture, ThemesApplyToSubtreesAndCopiesStayApart) {
    auto p = page();
    auto theme = std::make_shared<Theme>();
    theme->set_color("Label", "font_color", Color::html("#00ff00"));
    theme->set_font_size("Label", "font_size", 30);
    auto box = add<VBoxContainer>(p, "Box", {0, 0, 100, 100});
    box->set_theme(theme);
    auto inside = add<Label>(box, "In", {0, 0, 0, 0});
    auto outside = add<Label>(p, "Out", {0, 0, 0, 0});
    EXPECT_EQ(inside->get_theme_color("font_color"), Color::html("#00ff00"));
    EXPECT_EQ(inside->font_size(), 30);
    EXPECT_NE(outside->get_theme_color("font_color"), Color::html("#00ff00"));
    // An override beats the theme; a copied theme changes alone.
    inside->set_font_color(Color::html("#ff0000"));
    EXPECT_EQ(inside->get_theme_color("font_color"), Color::html("#ff0000"));
    auto copy = theme->duplicate();
    copy->set_font_size("Label", "font_size", 12);
    EXPECT_EQ(inside->font_size(), 30);
    // A button style box from a theme is shared until copied.
    auto b1 = add<Button>(p, "B1", {0, 0, 10, 10});
    auto b2 = add<Button>(p, "B2", {0, 0, 10, 10});
    EXPECT_EQ(b1->get_theme_stylebox("normal"), b2->get_theme_stylebox("normal"));
    auto mine = std::dynamic_pointer_cast<StyleBoxFlat>(b1->own_style("normal"));
    ASSERT_TRUE(mine);
    mine->bg_color = Color::html("#123456");
    EXPECT_NE(b1->get_theme_stylebox("normal"), b2->get_theme_stylebox("normal"));
}

TEST_F(UiFixture, PressElsewhereTakesFocusFromATextField) {
    auto p = page();
    auto edit = add<LineEdit>(p, "E", {0, 0, 300, 50});
    auto other = add<Button>(p, "B", {0, 200, 300, 50});
    ti::click(edit);
    EXPECT_TRUE(edit->has_focus());
    ti::click(other);
    EXPECT_FALSE(edit->has_focus());
    EXPECT_FALSE(edit->wants_text_input());
}
