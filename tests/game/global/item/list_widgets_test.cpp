/*
 * Exercises the small list widgets on a live node tree: what they display for a given record or
 * number, how they answer a press, and when they frame, move or remove themselves. Most tests make
 * a widget, set its fields, add it to the root through show, which also steps a frame, and then
 * read its child nodes or send a click. Choices travel through the select signal as the record
 * itself, and close_show_border tells a row which record was chosen. The fixture's log listener
 * gathers toasts and errors, since toasts are observed as log lines.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../game/controller_fixture.h"
#include "data/Treasure/treasure.h"
#include "data/game_main_data/hero.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/ui/all.h"
#include "global/item/buff_item.h"
#include "global/item/dungeon_item.h"
#include "global/item/hero_select_item.h"
#include "global/item/other_item_120.h"
#include "global/item/realm_update_show_label.h"

namespace ti = fb::test_input;

namespace {

// The widgets on a live tree with a viewport; toasts and error lines are recorded.
class ListWidgets : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Asks for the tree's viewport up front, before a widget is added or clicked.
        fb::Viewport::of(*tree);
        listener = fb::log::add_listener([this](fb::log::Level l, const std::string& s) {
            // 7 is the length of the prefix "toast: ", so only the message itself is kept.
            if (s.starts_with("toast: ")) toasts.push_back(s.substr(7));
            if (l == fb::log::Level::Error) errors.push_back(s);
        });
    }
    void TearDown() override {
        // The listener captures this and writes to the fixture's vectors, so it must be gone
        // before they are destroyed.
        fb::log::remove_listener(listener);
        ControllerFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> w, fb::Vector2 at = {200, 200}) {
        // Position and other fields are set before the widget enters the tree; the frame stepped
        // afterwards lets it settle before it is clicked or read.
        w->set_position(at);
        tree->root()->add_child(w);
        step();
        return w;
    }
    static std::shared_ptr<fb::Label> label(const std::shared_ptr<fb::Node>& n, const char* path) {
        return n->get_node_as<fb::Label>(path);
    }
    // A small image written to the user folder, loadable by its absolute path.
    static std::string write_image(const char* name) {
        // The 4 by 4 size is what the treasure test later checks, to know that this very image was
        // loaded.
        auto tex = fb::Texture::create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) tex->set_pixel(x, y, {1, 0, 0, 1});
        const std::string path = fb::files::user_path(name);
        SDL_SaveBMP(tex->surface(), path.c_str());
        return path;
    }

    std::vector<std::string> toasts;
    std::vector<std::string> errors;
    int listener = 0;
};

// Gives a hero with nothing but a name set, so two heroes made here differ by name and by
// identity.
std::shared_ptr<Hero> hero(const char* name) {
    auto h = std::make_shared<Hero>();
    h->name = name;
    return h;
}

}  // namespace

TEST_F(ListWidgets, EveryLayoutLoadsAsItsClass) {
    const char* classes[][2] = {{BuffItem::LAYOUT, "BuffItem"},
                                {DungeonItem::LAYOUT, "DungeonItem"},
                                {HeroSelectItem::LAYOUT, "HeroSelectItem"},
                                {OtherItem120::LAYOUT, "OtherItem120"},
                                {RealmUpdateShowLabel::LAYOUT, "RealmUpdateShowLabel"}};
    for (const auto& [layout, name] : classes) {
        auto node = fb::layout::instantiate(layout);
        EXPECT_TRUE(fb::layout::is_a(node.get(), name)) << layout;
        tree->root()->add_child(node);  // binds its controls
    }
    step();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// ---- buff item ----------------------------------------------------------------------------

TEST_F(ListWidgets, BuffItemShowsItsNumberAndFreesItselfAtZero) {
    // text is null where the item is expected to be gone and has no label left to check.
    struct Case {
        int shown;
        std::vector<int> updates;
        bool alive;
        const char* text;
    };
    // Only zero removes the item. In the last row it starts at -4, goes to 7 and then to -2,
    // passing from one sign to the other without being freed.
    const Case cases[] = {
        {0, {}, false, nullptr},    // never seen
        {20, {}, true, "20"},       //
        {20, {0}, false, nullptr},  // disappears
        {20, {35}, true, "35"},     //
        {-4, {7, -2}, true, "-2"},  // negative values are shown too
    };
    for (const auto& c : cases) {
        auto item = BuffItem::make();
        item->buff_name = "护甲";
        item->buff_num = c.shown;
        tree->root()->add_child(item);
        // The local item still owns the object throughout the pass, so when this handle turns
        // invalid it reflects the item's removal and not the end of the object's memory.
        fb::Ref<BuffItem> weak(item);
        if (c.shown == 0) {
            // Checked before the step on purpose: the item leaves the tree only later, so it has
            // to be hidden as soon as it is added.
            EXPECT_FALSE(item->is_visible()) << "hidden before any frame is drawn";
        }
        step();
        for (int v : c.updates) {
            item->update_num(v);
            if (v == 0) {
                EXPECT_FALSE(weak.valid()) << "a weak handle lets go at once";
            }
            step();
        }
        EXPECT_EQ(item->is_inside_tree(), c.alive) << c.shown;
        EXPECT_EQ(weak.valid(), c.alive);
        if (c.text) {
            EXPECT_EQ(label(item, "Num")->text(), c.text);
        }
    }
}

TEST_F(ListWidgets, BuffItemTakesItsIconOnlyWhenOneIsSet) {
    auto plain = show(BuffItem::make());
    plain->update_num(3);
    // Changing the number must not bring in an icon of its own.
    EXPECT_FALSE(plain->get_node_as<fb::TextureRect>("Icon")->texture);

    auto icon = fb::Texture::create(8, 8);
    auto item = BuffItem::make();
    item->buff_num = 3;
    item->texture = icon;
    show(item, {400, 200});
    EXPECT_EQ(item->get_node_as<fb::TextureRect>("Icon")->texture, icon);
}

TEST_F(ListWidgets, PressingABuffItemToastsNameAndSignedNumber) {
    struct Case {
        const char* name;
        int num;
        const char* toast;
    };
    // A negative number already carries its minus, so only positive ones get a sign added: -5
    // gives \"护甲-5\" and 5 gives \"护甲+5\".
    const Case cases[] = {{"护甲", -5, "护甲-5"}, {"护甲", 5, "护甲+5"}, {"法术伤害", 12, "法术伤害+12"}};
    for (const auto& c : cases) {
        toasts.clear();
        auto item = BuffItem::make();
        item->buff_name = c.name;
        item->buff_num = c.num;
        show(item);
        ASSERT_TRUE(ti::click(item));
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], c.toast);
        // The next item is shown at the same position, so the old one has to be out of the tree
        // before the next click.
        item->queue_free();
        step();
    }
    // a name that looks like a format is shown as it stands
    auto item = BuffItem::make();
    item->buff_name = "%s%d";
    item->buff_num = 1;
    // toast_text can be called without adding the item to the tree. If the name were used as a
    // format string, its %s and %d would be replaced or read missing arguments.
    EXPECT_EQ(item->toast_text(), "%s%d+1");
}

// ---- text row -----------------------------------------------------------------------------

TEST_F(ListWidgets, TextRowShowsItsTextAndHandsBackItsRecord) {
    auto record = hero("甲");
    auto row = DungeonItem::make();
    row->text = "第一层 · 迷雾森林";
    row->object = record;
    std::vector<std::shared_ptr<fb::Record>> got;
    row->select.connect([&](std::shared_ptr<fb::Record> r) { got.push_back(r); });
    show(row);
    EXPECT_EQ(label(row, "Text")->text(), "第一层 · 迷雾森林");
    ASSERT_TRUE(ti::click(row));
    // The return value is left unchecked because only the absence of a second selection matters
    // here.
    ti::click(row, fb::MouseButton::Right);
    ASSERT_EQ(got.size(), 1u) << "only a left press selects";
    EXPECT_EQ(got[0], record);
}

// ---- hero portrait row --------------------------------------------------------------------

TEST_F(ListWidgets, InAHeroListOnlyTheChosenRowIsFramed) {
    std::vector<std::shared_ptr<Hero>> heroes = {hero("甲"), hero("乙"), hero("丙")};
    std::vector<std::shared_ptr<HeroSelectItem>> rows;
    std::vector<std::shared_ptr<fb::Record>> chosen;
    auto list = std::make_shared<fb::VBoxContainer>();
    tree->root()->add_child(list);
    for (const auto& h : heroes) {
        auto row = HeroSelectItem::make();
        row->object = h;
        row->is_show_border = true;
        // The rows do not know of each other; this handler passes each choice on to the whole
        // list, including the pressed row, which gains its frame while the others lose theirs.
        // rows is captured by reference, so rows added after this connection are reached as well.
        row->select.connect([&](std::shared_ptr<fb::Record> r) {
            chosen.push_back(r);
            for (const auto& each : rows) each->close_show_border(r);
        });
        rows.push_back(row);
        list->add_child(row);
    }
    // Made before the first frame, so a choice given this early has to survive until the rows are
    // drawn.
    for (const auto& each : rows) each->close_show_border(heroes[0]);  // the first at once
    step(2);
    // Reads the frames in list order, so one comparison shows both that the right row is framed
    // and that the others are not.
    auto framed = [&] {
        std::vector<bool> v;
        for (const auto& r : rows) v.push_back(r->border_shown());
        return v;
    };
    EXPECT_EQ(framed(), (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(ti::click(rows[1]));
    EXPECT_EQ(framed(), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], heroes[1]);
    // a hero equal in every field is still another hero
    auto twin = std::make_shared<Hero>(*heroes[2]);
    // The copy matches no row by pointer, so even the row framed until now loses its frame.
    // Comparing by fields would have framed the third one.
    for (const auto& each : rows) each->close_show_border(twin);
    EXPECT_EQ(framed(), (std::vector<bool>{false, false, false}));
}

TEST_F(ListWidgets, AHeroRowWithoutFramingStillSelectsButIsNeverFramed) {
    auto h = hero("无图英雄");
    auto row = HeroSelectItem::make();
    row->object = h;
    int selected = 0;
    // Adds one only if the signal carries this very hero, so a wrong record would leave the count
    // at zero.
    row->select.connect([&](std::shared_ptr<fb::Record> r) { selected += r == h; });
    show(row);
    EXPECT_FALSE(row->get_node_as<fb::TextureRect>("Portrait")->texture) << "no image for this hero";
    ASSERT_TRUE(ti::click(row));
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(row->border_shown());
    // Even the row's own hero as the choice brings no frame, because is_show_border was not
    // switched on.
    row->close_show_border(h);
    EXPECT_FALSE(row->border_shown());

    // a row of no hero at all is shown empty
    auto empty = HeroSelectItem::make();
    // A Treasure is a valid record but not a Hero, so the row has no hero to show.
    empty->object = std::make_shared<Treasure>();
    empty->is_show_border = true;
    show(empty, {500, 200});
    EXPECT_FALSE(empty->get_node_as<fb::TextureRect>("Portrait")->texture);
    // Neither the row nor the choice has a hero here; two missing heroes must not count as a
    // match.
    empty->close_show_border(nullptr);
    EXPECT_FALSE(empty->border_shown());
}

// ---- 120 item -----------------------------------------------------------------------------

TEST_F(ListWidgets, Item120ShowsATreasureOrItsTextOrNothing) {
    auto treasure = std::make_shared<Treasure>();
    treasure->name = "火焰之心";
    treasure->level = 3;
    treasure->treasure_img = write_image("treasure_img.bmp");

    auto item = OtherItem120::make();
    item->object = treasure;
    // Both sources are set on purpose: with a treasure present, its name is shown and this text is
    // not.
    item->text = "不显示";
    show(item);
    EXPECT_EQ(item->name_label()->text(), "火焰之心");
    EXPECT_EQ(item->level_label()->text(), "LV3");
    ASSERT_TRUE(item->image()->texture);
    EXPECT_EQ(item->image()->texture->width(), 4);

    treasure->level = 4;  // upgraded on the treasure page
    // The item still points at the same treasure, so refreshing is enough to pick up the new level
    // without setting object again.
    item->refresh_display();
    EXPECT_EQ(item->level_label()->text(), "LV4");

    struct Case {
        std::shared_ptr<fb::Record> object;
        const char* text;
        const char* name;
    };
    // A record that is not a treasure, or none at all, falls back to the text. In the last row the
    // text is empty and the name stays empty too, so the hero's own name is not used instead.
    const Case cases[] = {
        {hero("甲"), "铁匠铺", "铁匠铺"}, {nullptr, "铁匠铺", "铁匠铺"}, {hero("甲"), "", ""}};
    for (const auto& c : cases) {
        // The item from above is reused, so a level or image left from the treasure would be
        // caught.
        item->object = c.object;
        item->text = c.text;
        item->refresh_display();
        EXPECT_EQ(item->name_label()->text(), c.name);
        EXPECT_EQ(item->level_label()->text(), "") << "no level for other records";
        EXPECT_FALSE(item->image()->texture) << "nothing left of the treasure";
    }
}

TEST_F(ListWidgets, Item120PressFramesAndColoursUntilAnotherIsChosen) {
    auto mine = std::make_shared<Treasure>();
    auto other = std::make_shared<Treasure>();
    auto item = OtherItem120::make();
    item->object = mine;
    item->is_show_border = true;
    std::vector<std::shared_ptr<fb::Record>> got;
    // This handler only records the choice and does not call close_show_border, so the frame and
    // colour seen after the click come from the item's own press handling.
    item->select.connect([&](std::shared_ptr<fb::Record> r) { got.push_back(r); });
    show(item);
    // Looks the colour up afresh on each call, so it can be compared before and after each change.
    auto colour = [&] { return item->name_label()->get_theme_color("font_color"); };
    EXPECT_EQ(colour(), OtherItem120::NORMAL_NAME_COLOR);
    EXPECT_FALSE(item->border_shown());

    ASSERT_TRUE(ti::click(item));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], mine);
    EXPECT_TRUE(item->border_shown());
    EXPECT_EQ(colour(), OtherItem120::SELECTED_NAME_COLOR);

    item->close_show_border(mine);  // its own choice leaves it as it is
    EXPECT_TRUE(item->border_shown());
    EXPECT_EQ(colour(), OtherItem120::SELECTED_NAME_COLOR);
    // A different choice takes away both the frame and the name colour, and needs no press on this
    // item.
    item->close_show_border(other);
    EXPECT_FALSE(item->border_shown());
    EXPECT_EQ(colour(), OtherItem120::NORMAL_NAME_COLOR);

    item->is_show_border = false;  // a display-only row selects without framing
    ASSERT_TRUE(ti::click(item));
    EXPECT_EQ(got.size(), 2u);
    EXPECT_FALSE(item->border_shown());
    EXPECT_EQ(colour(), OtherItem120::NORMAL_NAME_COLOR);
}

// The selected row drawn: its frame and name take the selected colour, a
// plain row keeps its own edge and name colour.
TEST_F(ListWidgets, ScreenshotOfASelectedItem120) {
    // With no flags SDL starts no subsystem, so no video device is required; the picture is drawn
    // by the software canvas.
    SDL_Init(0);
    auto plain = OtherItem120::make();
    plain->text = "木材木材";
    plain->is_show_border = true;
    show(plain, {100, 100});
    auto treasure = std::make_shared<Treasure>();
    treasure->name = "石甲石甲";
    auto chosen = OtherItem120::make();
    chosen->object = treasure;
    chosen->is_show_border = true;
    show(chosen, {300, 100});
    // Only this row is pressed. Both have framing switched on, so the difference in the picture
    // comes from the selection alone.
    ASSERT_TRUE(ti::click(chosen));
    step();

    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    // The picture is written only when this variable is set; the checks below read the canvas
    // directly and do not depend on the file.
    if (const char* keep = std::getenv("FOGBOUND_SCREENSHOT_DIR"))
        canvas.save_png(std::string(keep) + "/item_120.png");
    // the frame runs along the left edge, 2 units in
    auto frame = canvas.pixel(302, 160);
    EXPECT_GT(frame.b, 0.8f);
    EXPECT_LT(frame.r, 0.5f);
    // Same spot relative to its row: the chosen one starts at x 300 and is read at 302, the plain
    // one starts at 100 and is read at 102, both 60 units down.
    auto unframed = canvas.pixel(102, 160);
    EXPECT_GT(unframed.r, 0.5f) << "a plain row shows its own edge";
    // the name's strokes: blue in the chosen row, never in the plain one
    auto blue_strokes = [&](const std::shared_ptr<OtherItem120>& item) {
        auto r = item->name_label()->get_global_rect();
        int n = 0;
        for (int y = static_cast<int>(r.position.y); y < static_cast<int>(r.position.y + r.size.y); ++y)
            for (int x = static_cast<int>(r.position.x); x < static_cast<int>(r.position.x + r.size.x); ++x) {
                auto p = canvas.pixel(x, y);
                // Requires blue to exceed red by more than 0.3, so white, grey and black pixels,
                // where the two are equal, are not counted.
                n += p.b > p.r + 0.3f;
            }
        return n;
    };
    // More than ten pixels are asked for, so a few stray ones would not pass for a coloured name.
    EXPECT_GT(blue_strokes(chosen), 10);
    EXPECT_EQ(blue_strokes(plain), 0);
}

// ---- change label -------------------------------------------------------------------------

TEST_F(ListWidgets, ChangeLabelTextAndColour) {
    const fb::Color blue{0.2f, 0.4f, 1.0f, 1.0f};
    struct Case {
        int num;
        bool show_color;
        const char* text;
        fb::Color colour;
    };
    // Without show_color the sign decides: 7 becomes \"+7\" in the gain colour, while -3 and 0
    // take the loss colour, and zero gets no plus. With show_color the given colour is used for
    // any sign and the plus is dropped, so 7 stays \"7\".
    const Case cases[] = {
        {0, false, "0", RealmUpdateShowLabel::LOSS_COLOR},
        {7, false, "+7", RealmUpdateShowLabel::GAIN_COLOR},
        {-3, false, "-3", RealmUpdateShowLabel::LOSS_COLOR},
        {7, true, "7", blue},
        {-4, true, "-4", blue},
        {0, true, "0", blue},
    };
    for (const auto& c : cases) {
        auto l = RealmUpdateShowLabel::make();
        l->num = c.num;
        l->show_color = c.show_color;
        l->text_color = blue;
        show(l);
        auto text = label(l, "Label");
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->get_theme_color("font_color"), c.colour) << c.text;
    }
}

TEST_F(ListWidgets, ChangeLabelDriftBounds) {
    struct Case {
        double multiplier;
        int low, high;
    };
    // both bounds cut toward zero
    const Case cases[] = {{1.0, -5, 5}, {0.5, -2, 2},  {2.0, -10, 10},
                          {0.1, 0, 0},  {-1.0, -5, 5}, {1e300, 0, 0}};
    for (const auto& c : cases) {
        // The bounds follow from the multiplier alone, so a label outside the tree is enough.
        RealmUpdateShowLabel l;
        l.multiplier = c.multiplier;
        // The zeros in the huge row are only placeholders; its bounds are compared with each other
        // and not with the table.
        if (c.multiplier > 1e100) {
            EXPECT_LE(l.drift_low(), l.drift_high()) << "huge multipliers stay whole numbers";
            continue;
        }
        EXPECT_EQ(l.drift_low(), c.low) << c.multiplier;
        EXPECT_EQ(l.drift_high(), c.high) << c.multiplier;
    }
    // the draw covers the range
    bool seen_low = false, seen_high = false;
    // Eleven whole numbers lie between -5 and 5. If they are equally likely, 200 draws miss a
    // given end with a chance of about (10/11)^200, roughly 5 in a billion, so the check for both
    // ends practically does not fail by luck.
    for (int i = 0; i < 200; ++i) {
        auto l = show(RealmUpdateShowLabel::make());
        EXPECT_GE(l->drift(), -5);
        EXPECT_LE(l->drift(), 5);
        seen_low |= l->drift() == -5;
        seen_high |= l->drift() == 5;
        l->queue_free();
    }
    EXPECT_TRUE(seen_low && seen_high);
}

TEST_F(ListWidgets, ChangeLabelPopsUpDropsAndFadesInTwoSeconds) {
    for (double m : {1.0, 2.0}) {
        auto l = RealmUpdateShowLabel::make();
        l->num = 5;
        l->multiplier = m;
        l->show_position = {600, 500};
        tree->root()->add_child(l);
        // The drift is drawn at random, so it is read back from the label and the expected path is
        // built on it. It already includes the multiplier, which is why only the vertical
        // distances are scaled by mf below.
        const float d = static_cast<float>(l->drift());
        const float mf = static_cast<float>(m);
        auto at = [&](float dx, float dy) {
            EXPECT_NEAR(l->position().x, 600 + dx, 0.01) << "m " << m;
            EXPECT_NEAR(l->position().y, 500 + dy, 0.01) << "m " << m;
        };
        at(0, 0);
        step(1, 0.2);
        at(d, -10 * mf);
        step(1, 0.2);
        at(3 * d, -20 * mf);
        step(1, 0.3);
        // The drop takes 0.6 s at an even pace, so after 0.3 s both axes are midway: between -20
        // and 70 lies 25, and between 3d and 4d lies 3.5d.
        at(3.5f * d, 25 * mf);  // halfway down
        step(1, 0.3);
        at(4 * d, 70 * mf);
        EXPECT_NEAR(l->modulate().a, 1.0, 0.01) << "fades only after it has moved";
        step(1, 0.5);
        // The move ends at 0.2 + 0.2 + 0.6 = 1 s and the fade takes one more second, so half of
        // the opacity is left at 1.5 s.
        EXPECT_NEAR(l->modulate().a, 0.5, 0.01);
        EXPECT_TRUE(l->is_inside_tree());
        step(1, 0.5);
        // The previous step brings the time to 2 s; this extra frame lets the removal take effect
        // before the check.
        step();
        EXPECT_FALSE(l->is_inside_tree()) << "gone after 2 s";
    }
}
