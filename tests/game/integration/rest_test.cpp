// Every screen, page and dialog, once it has settled, leaves the window loop at
// rest: the tree asks for no frame until input arrives (or, on a battle board
// between turns, until the next idle frame of its units). The check is the
// loop's own: SceneTree::time_until_work(). And the picture the loop left on
// the screen when it went to rest is the finished one: drawn again after
// more frames, or after a pointer event where the pointer already is, it
// has the same pixels.
#include <cmath>
#include <limits>
#include <set>

#include "../screenshot_pixels.h"
#include "engine/core/format.h"
#include "page/info/info_page.h"
#include "run_fixture.h"

namespace {
constexpr double FOREVER = std::numeric_limits<double>::infinity();
}  // namespace

class RestingScreens : public SeenGuidesRun {
  protected:
    void SetUp() override {
        SeenGuidesRun::SetUp();
        SDL_Init(0);
        canvas = std::make_unique<fb::SoftwareCanvas>();
        ASSERT_TRUE(canvas->ok());
    }
    void TearDown() override {
        canvas.reset();
        SeenGuidesRun::TearDown();
    }

    // Runs frames until the tree asks for no frame before input arrives (a
    // toast's timer runs out on the way), then checks that it stays so and
    // that what it shows is settled.
    void expect_rest(const std::string& what) {
        for (int frame = 0; frame < 600 && tree->time_until_work() < FOREVER; ++frame) step();
        EXPECT_EQ(tree->time_until_work(), FOREVER) << what << " stays awake:" << tree->awake_reasons();
        EXPECT_TRUE(tree->is_at_rest()) << what;
        expect_settled_picture(what);
    }

    // The window draws once after each frame and nothing while it rests, so
    // the frame drawn last must be the one that more frames would draw. The
    // canvas draws the viewport as it stands, like the window (no layout of
    // its own).
    void expect_settled_picture(const std::string& what) {
        auto& vp = fb::Viewport::of(*tree);
        // Drawn twice: a software target keeps a scaled copy of an image
        // drawn again at one size, and that copy may differ from the first
        // drawing by a pixel at its edges.
        canvas->draw(vp);
        canvas->draw(vp);
        const auto at_rest = screenshot::grab(*canvas);
        const int shot = ++shots;
        auto expect_same = [&](const char* after) {
            canvas->draw(vp);
            const auto later = screenshot::grab(*canvas);
            const auto d = screenshot::compare(at_rest, later);
            EXPECT_EQ(d.count, 0) << what << ": the picture at rest differs from the one " << after << " in "
                                  << d.count << " pixels within (" << d.box.position.x << ", "
                                  << d.box.position.y << ") " << d.box.size.x << "x" << d.box.size.y
                                  << " (frames kept as rest_" << shot << "_*.png)";
            if (d.count) {
                screenshot::keep(at_rest, fb::fmt("rest_%s_at_rest.png", shot));
                screenshot::keep(later, fb::fmt("rest_%s_%s.png", shot, after[0] == 'a' ? "moved" : "later"));
            }
        };
        step(5);
        expect_same("five frames later");
        vp.push_event(fb::InputEvent::mouse_motion(vp.pointer_position()));
        step();
        expect_same("after a pointer motion on the spot");
    }

    // A battle board with units on it wakes only for their idle frames, which
    // step on timers: no frame in a row of them finds per-frame work. (The
    // units' timers need not run in step, so the next one may be due soon.)
    // Its picture is not compared: the idle frames change it on their own.
    void expect_rest_between_idle_frames(const std::string& what) {
        for (int frame = 0; frame < 600 && !tree->is_at_rest(); ++frame) step();
        for (int frame = 0; frame < 30; ++frame) {
            step();
            ASSERT_TRUE(tree->is_at_rest()) << what << " stays awake:" << tree->awake_reasons();
        }
    }

    // A quick click at the middle of `control`: the press and the release
    // come in one frame, as from a fast tap, after a motion's frame when the
    // pointer was elsewhere. No frame runs after it: whatever more the page
    // it opens needs, the tree must ask for, as the window loop runs no other.
    bool quick_click(const std::shared_ptr<fb::Node>& control) {
        if (!control) return false;
        const fb::Vector2 at = ti::center_of(*control);
        const bool hit = ti::reaches(*control);
        auto& vp = fb::Viewport::of(*tree);
        if (vp.pointer_position() != at) {
            vp.push_event(fb::InputEvent::mouse_motion(at));
            step();
        }
        vp.push_event(fb::InputEvent::mouse_button(at, fb::MouseButton::Left, true));
        vp.push_event(fb::InputEvent::mouse_button(at, fb::MouseButton::Left, false));
        step();
        return hit;
    }

    // What a click on `control` puts on top of the root, checked at rest and
    // closed again.
    void expect_page_rests(const std::string& what, const std::shared_ptr<fb::Node>& control) {
        ASSERT_TRUE(control) << what;
        std::set<fb::Node*> before;
        for (auto& c : tree->root()->children()) before.insert(c.get());
        ASSERT_TRUE(quick_click(control)) << what;
        std::vector<std::shared_ptr<fb::Node>> opened;
        for (auto& c : tree->root()->children())
            if (!before.count(c.get()) && c->is_alive()) opened.push_back(c);
        EXPECT_FALSE(opened.empty()) << what << " opens nothing";
        expect_rest(what);
        for (auto& c : opened) c->queue_free();
        step(2);
    }
    void expect_opened_rests(const std::string& what, const char* layout) {
        auto page = fb::layout::instantiate(layout);
        ASSERT_TRUE(page) << layout;
        // Opened within a frame, as the game opens it.
        tree->call_deferred([this, page] { tree->root()->add_child(page); });
        step();
        expect_rest(what);
        page->queue_free();
        step(2);
    }

    std::unique_ptr<fb::SoftwareCanvas> canvas;
    int shots = 0;
};

TEST_F(RestingScreens, EveryScreenPageAndDialogComesToRest) {
    StartPage::open_first_screen(*tree);
    EXPECT_FALSE(tree->is_at_rest()) << "the splash fades on timers";
    for (int frame = 0; frame < 600 && !live<Home>(); ++frame) step(1, 1.0 / 30.0);
    auto title = live<Home>();
    ASSERT_TRUE(title);
    expect_rest("the title screen");
    expect_page_rests("the title's settings", title->get_node("Menu/Settings"));

    ASSERT_TRUE(quick_click(title->start_button()));
    auto roles = live<RoleSelectPage>();
    ASSERT_TRUE(roles);
    expect_rest("role selection");
    ASSERT_TRUE(quick_click(roles->confirm_button()));
    auto levels = live<DifficultySelectPage>();
    ASSERT_TRUE(levels);
    expect_rest("difficulty selection");
    ASSERT_TRUE(press(levels->start_button()));
    run = game->game_main_data;
    ASSERT_TRUE(run);
    auto story = live<StartStory>();
    ASSERT_TRUE(story);
    step(2);
    // The text moves on a whole unit at a time: the tree sleeps until then.
    EXPECT_GT(tree->time_until_work(), 0.0);
    EXPECT_LE(tree->time_until_work(), 1.0 / story->scroll_speed + 1e-9) << "the story's text scrolls on";
    ASSERT_TRUE(quick_click(story->skip_button()));

    ASSERT_TRUE(live<MainLand>());
    expect_rest("the home base");
    for (const char* name : {"Bingying", "Jitan", "Magic", "Research", "Nongtian", "Wood", "Stone",
                             "Tiekuang", "Ronglu", "Gold", "Shitang"})
        expect_page_rests(std::string("the home base's page of ") + name, building(name));

    // The altar again, with the mage's row chosen: her lists are laid out anew.
    ASSERT_TRUE(quick_click(building("Jitan")));
    auto altar = live<JitanInfoPage>();
    ASSERT_TRUE(altar);
    ASSERT_TRUE(quick_click(altar->get_node("Panel/Scroll/List/100002")));
    ASSERT_EQ(altar->selectBing ? altar->selectBing->name : "", "法师");
    expect_rest("the altar page with the mage chosen");
    altar->queue_free();
    step(2);

    auto land = live<MainLand>();
    expect_page_rests("the hero army page", land->get_node("HeroArmy"));
    // The hero army page opening under a pointer that waits where its
    // departure button comes up.
    land->open_hero_army();
    step(2);
    auto army = live<HeroFightSetting>();
    ASSERT_TRUE(army);
    const fb::Vector2 departure = ti::center_of(*army->departure_button());
    army->queue_free();
    step(2);
    ti::move_to(*tree, departure);
    expect_rest("the home base under the pointer");
    // Opened within a frame, as by a key or a timer: no pointer event comes.
    tree->call_deferred([land] { land->open_hero_army(); });
    step();
    ASSERT_TRUE(live<HeroFightSetting>());
    expect_rest("the hero army page opened under a still pointer");
    EXPECT_TRUE(live<HeroFightSetting>()->departure_button()->is_hovered());
    live<HeroFightSetting>()->queue_free();
    step(2);
    ASSERT_NO_FATAL_FAILURE(depart());

    auto main = live<MainPage>();
    ASSERT_TRUE(main);
    expect_rest("the exploration screen");
    for (const char* name : {"Hero", "Shop", "Treasure", "Settings", "Support", "LordWar"})
        expect_page_rests(std::string("the exploration page ") + name, main->button(name));
    expect_opened_rests("the traveling merchant", "page/shop/traveling_merchant_page");
    expect_opened_rests("the wild camp", "page/info/wild_map_page");
    expect_opened_rests("the compendium", "page/compendium/compendium_page");
    expect_opened_rests("the beginner guide", "music/beginner_guide");
    expect_opened_rests("the video page", "page/video_page");

    // A long press on the hero's cell times itself every frame, opens the
    // information popup past the threshold and rests again at the release.
    auto at = main->board_cell_at(hero_at());
    ASSERT_TRUE(at);
    main->map_scroll()->ensure_control_visible(*at);
    step();
    ti::press_at(*tree, ti::center_of(*at));
    step(5);
    EXPECT_FALSE(tree->is_at_rest()) << "a held press is timed every frame";
    step(60);
    ti::release_at(*tree, ti::center_of(*at));
    expect_rest("the information popup of a long-pressed cell");
    EXPECT_TRUE(live<InfoPage>()) << "the long press opened the popup";
    if (auto info = live<InfoPage>()) info->queue_free();
    step(2);
    expect_rest("the exploration screen after a long press");

    // An encounter, its battle between turns, the result and the run's end.
    const auto beast_at = nearest<BaseBeastMap>([](const BaseBeastMap& b) { return b.address_level == 1; });
    ASSERT_NE(beast_at, ToolManager::BARRACKS_COORD);
    ASSERT_NO_FATAL_FAILURE(walk(beast_at, true));
    ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
    auto dialog = live<MapEnemyBox>();
    ASSERT_TRUE(dialog);
    expect_rest("the encounter dialog");
    ASSERT_TRUE(quick_click(dialog->get_node("Panel/Buttons/Fight")));
    ASSERT_TRUE(live<FightPage>());
    expect_rest("the battle page before its first turn");
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true, 1));
    ASSERT_FALSE(live<FightResultBox>());
    // Units stand on the board: their idle loop steps on a timer, ten frames a second.
    expect_rest_between_idle_frames("the battle page between turns");
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
    ASSERT_TRUE(live<FightResultBox>());
    expect_rest_between_idle_frames("the battle result dialog");
    ASSERT_NO_FATAL_FAILURE(accept_result());
    expect_rest("the exploration screen after a battle");

    expect_opened_rests("the run-end page", "home/end_page");
    expect_opened_rests("the victory page", "home/win_page");
}
