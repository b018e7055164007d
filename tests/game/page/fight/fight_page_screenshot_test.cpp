/*
 * Sets up one fixed battle, draws the whole tree into a software canvas and checks it in two ways:
 * by the label texts, then by two pixels sampled from the image. Hand cards are given before the
 * page opens, while board units are spawned into its cells afterwards, because the cells belong to
 * the page. The picture is also saved as a PNG.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/files.h"
#include "fight_page_fixture.h"

// The battle page at round 1 with three units on each side, drawn by the
// software renderer.
TEST_F(FightPageTest, ScreenshotOfRoundOneWithThreeUnitsASide) {
    SDL_Init(0);
    new_battle(100, 100);
    fight->set_my_hp(82);
    fight->set_you_hp(64);
    fight->set_my_armor(5);
    const char* names[] = {"小野猪", "哥布林侦察兵", "斥候"};
    for (int i = 0; i < 3; ++i) {
        auto card = unit("T200" + std::to_string(i), 2, i + 1);
        card->name = names[i];
        give(fight->my_force, card, 2 + i);
    }
    auto spell = std::make_shared<Spell>();
    spell->id = "SP9101";
    spell->name = "火球术";
    spell->costs = 3;
    give(fight->my_force, spell, 1);
    open_page();
    const int my_slots[] = {3, 5, 9};
    const int you_slots[] = {1, 4, 8};
    for (int i = 0; i < 3; ++i) {
        // The third argument is the level: slot 5 gets i = 1, so level 1 + 2 = 3 and the name at
        // index 1, as the label check expects.
        auto mine = unit("T300" + std::to_string(i), 2, i + 2);
        mine->name = names[i];
        auto theirs = unit("T400" + std::to_string(i), 2, i + 1);
        theirs->name = names[2 - i];
        fb::spawn(page->cell(1, my_slots[i])->add_force_fight(std::make_shared<ForceFight>(mine, 1), 1));
        fb::spawn(page->cell(2, you_slots[i])->add_force_fight(std::make_shared<ForceFight>(theirs, 1), 2));
    }
    step(3);
    fight->unit_at(2, 1)->set_hp(5);  // wounded: red hp
    step(10);
    // names, levels and stats are drawn from the board units
    EXPECT_EQ(page->cell(1, 5)->name_label()->text(), "哥布林侦察兵 LV3");
    EXPECT_EQ(page->cell(1, 5)->ack_label()->text(), "30");
    EXPECT_EQ(page->cell(1, 5)->hp_label()->text(), "60");
    EXPECT_EQ(page->cell(2, 1)->hp_label()->text(), "5");
    EXPECT_EQ(page->my_hp_text()->text(), "82/100");
    EXPECT_EQ(page->energy_text()->text(), "2/2\n\t能量");
    EXPECT_EQ(page->round_text()->text(), "第1回合");

    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    const std::string out = fb::files::user_path("fight_page.png");
    ASSERT_TRUE(canvas.save_png(out));
    // The extra copy is made only when the variable is set, and its result does not affect the
    // test.
    if (const char* keep = std::getenv("FOGBOUND_SCREENSHOT_DIR"))
        canvas.save_png(std::string(keep) + "/fight_page.png");
    // the hero bars are filled in their colours; an empty slot shows its dark frame
    auto bar = canvas.pixel(60, 36);
    EXPECT_GT(bar.r, 0.5f);
    EXPECT_LT(bar.g, 0.4f);
    // Slot 1 is not among my_slots, so no unit covers its centre.
    auto slot_centre = page->cell(1, 1)->get_global_rect().center();
    auto empty = canvas.pixel(static_cast<int>(slot_centre.x), static_cast<int>(slot_centre.y));
    EXPECT_LT(empty.r + empty.g + empty.b, 1.0f);
}
