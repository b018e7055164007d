/*
 * Exercises single board slots within the battle fixture: their labels and marks, sprite
 * animation, attack timing, spell chips and the counters kept by the fight. Units reach a slot
 * either as a pending unit that place() turns into a real one, or directly through
 * add_force_fight. Coroutines are run to their end with run_task, or started and advanced by
 * step(). Timings are counted in frames, with 60 steps making one second, so 0.5 s is 30 steps.
 * Spell casts are observed through a global log that tests using it clear first.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "data/battle/battle_test_fixture.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/game/game.h"
#include "page/fight/spell_panel.h"

// The board slot on its own: what it shows, how long an attack waits for its
// animation, and the spell chips it casts.

namespace {

// A blank sheet of 5 x 3 frames of 392 x 291 written under the user folder;
// a unit carries its absolute path.
std::string write_sheet(const std::string& name) {
    // The size comes from the cell's own constants, 1960 x 873 pixels in all, so the sheet divides
    // evenly into the frames the cell cuts from it.
    auto t = fb::Texture::create(static_cast<int>(FightCell::FRAME_SIZE.x) * FightCell::FRAME_COLUMNS,
                                 static_cast<int>(FightCell::FRAME_SIZE.y) * FightCell::FRAME_ROWS);
    const std::string path = fb::files::user_path(name);
    IMG_SavePNG(t->surface(), path.c_str());
    // Names may be written again, so textures cached under an earlier path are dropped and the
    // next load reads the new file.
    fb::textures::clear_cache();
    return path;
}

// Null counts as not shown, and so does a node that is itself visible under a hidden parent.
bool shown(const std::shared_ptr<fb::CanvasItem>& c) {
    return c && c->is_visible_in_tree();
}

// Records its casts ("id slot side is_my"); the chips cast copies.
std::vector<std::string> cast_log;
// The log is global because a copy does the casting: a member of the spell built in the test would
// stay empty. The task ends without waiting, so the order of the log is the order of the casts.
class CastLog : public Spell {
  public:
    FB_CLASS_NAME(CastLog)
    fb::Task<> use_spll(int index, int side, bool is_my) override {
        cast_log.push_back(fb::fmt("%s %s %s %s", id, index, side, is_my));
        co_return;
    }
};

}  // namespace

FB_REGISTER_RECORD(CastLog);

using FightCellTest = BattleTestFixture;

TEST_F(FightCellTest, NumbersAndMarksFollowTheUnitUntilTheSlotEmpties) {
    auto c = slot(1, 1);
    EXPECT_FALSE(shown(c->ack_label()));
    EXPECT_FALSE(shown(c->hp_label()));
    auto u = put_unit(1, 1, 20, 5);
    // Current and base values start equal, which gives the plain white number; the red one later
    // comes from falling below this base.
    u->base_hp = 20;
    u->base_ack = 5;
    c->setup_display();
    EXPECT_EQ(c->hp_label()->text(), "20");
    EXPECT_EQ(c->hp_label()->get_theme_color("font_color"), fb::Color(1, 1, 1, 1));
    // 20 - 12 leaves 8 on the label, while the hurt mark shows the 12 that was taken.
    u->sub_hp(12, false);
    EXPECT_EQ(c->hp_label()->text(), "8");
    EXPECT_TRUE(shown(c->hurt_mark()));
    EXPECT_EQ(c->hurt_mark()->get_node_as<fb::Label>("Text")->text(), "12");
    // below 0 shows 0, red against the base
    u->set_hp(-4);
    EXPECT_EQ(c->hp_label()->text(), "0");
    EXPECT_EQ(c->hp_label()->get_theme_color("font_color"), fb::Color::html("#ff0000"));
    c->die();
    EXPECT_FALSE(shown(c->hp_label()));
    EXPECT_FALSE(shown(c->hurt_mark()));
    EXPECT_TRUE(shown(c->death_mark()));
    // 80 steps are about 1.33 s, just past the fade.
    step(80);  // the skull fades over 1.2 s and goes
    EXPECT_FALSE(shown(c->death_mark()));
}

TEST_F(FightCellTest, APlacedUnitIsDrawnOpaqueAlsoAfterTheFlashOfItsEntry) {
    auto c = slot(1, 4);
    lay_pending(4, std::make_shared<ForceFight>(make_test_unit(3), 1));
    auto ack_panel = c->get_node_as<fb::Control>("Ack");
    auto hp_panel = c->get_node_as<fb::Control>("Hp");
    // A pending unit is see-through at 0.4; placing it has to bring the panels back to full
    // opacity even though the flash animates the same modulate colour.
    EXPECT_NEAR(ack_panel->modulate().a, 0.4, 1e-3);
    EXPECT_NEAR(hp_panel->modulate().a, 0.4, 1e-3);
    // the entry sets the attack from the tables: the number flashes
    run_task(c->place());
    EXPECT_EQ(c->ack_label()->text(), "30");
    // Proves the flash is really under way. Without it, the check for plain white after 40 steps,
    // about 0.67 s, would also pass if no flash had ever started.
    EXPECT_LT(ack_panel->modulate().r, 0.9);
    step(40);  // past the 0.5 s flash
    EXPECT_EQ(ack_panel->modulate(), fb::Color(1, 1, 1, 1));
    EXPECT_EQ(hp_panel->modulate(), fb::Color(1, 1, 1, 1));
    EXPECT_NEAR(c->name_label()->modulate().a, 1.0, 1e-3);
}

TEST_F(FightCellTest, AnAttackWaitsForItsAnimationUnlessSkippedThenStrikes) {
    auto game = Game::instance();
    const auto sheet = write_sheet("attack_sheet.png");
    // The frame limits are the waits at 60 steps a second with one step of slack: 0.5 s gives 29
    // to 31, and the upper bound of 0.6 s gives 37.
    struct Case {
        const char* what;
        bool has_sheet;
        bool skip;
        int min_frames, max_frames;
    };
    const Case cases[] = {
        {"no attack sheet: 0.5 s", false, false, 29, 31},
        {"attack sheet: its one pass of 0.5 s, at most 0.6 s", true, false, 29, 37},
        {"skipping: no wait", false, true, 0, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        skip_anim = c.skip;
        // Each case gets its own pair of opposing slots, so damage and animation state from one
        // case cannot reach the next.
        const int index = ++i;
        auto u = put_unit(1, index, 20, 5);
        if (c.has_sheet) u->idel_img = u->ack_img = sheet;
        auto target = put_unit(2, index, 50);
        // Raised by hand so that the check after the loop shows the attack itself clearing it.
        game->is_ack_stop = true;
        auto cell = slot(1, index);
        // The task begins running in the call itself: the attack animation is expected before any
        // step, and with skipping on, the task must be finished on return, giving 0 frames.
        auto attack = cell->ack(fight->fight_cell(2).at(index));
        if (c.has_sheet) {
            EXPECT_EQ(cell->anim_mode(), FightCell::AnimMode::ATTACK);
        }
        int frames = 0;
        // The limit of 100 keeps an attack that never ends from hanging the test. While the task
        // is pending the target must stay at 50; the 5 damage lands only at the end of the wait.
        for (; frames < 100 && !attack.done(); ++frames) {
            EXPECT_EQ(target->get_hp(), 50);
            step();
        }
        EXPECT_GE(frames, c.min_frames);
        EXPECT_LE(frames, c.max_frames);
        EXPECT_EQ(target->get_hp(), 45);
        EXPECT_FALSE(game->is_ack_stop);
        if (c.has_sheet) {
            EXPECT_EQ(cell->anim_mode(), FightCell::AnimMode::IDLE);
        }
    }
}

TEST_F(FightCellTest, SpritesLeanTowardTheOpponentAndAreMirroredOnTheEnemySide) {
    const auto sheet = write_sheet("idle_sheet.png");
    const float size = FightCell::ANIM_SPRITE_SIZE.x * static_cast<float>(FightCell::SPRITE_OVERFLOW_SCALE);
    for (int side : {1, 2}) {
        auto u = make_test_unit();
        u->idel_img = sheet;
        run_task(slot(side, 3)->add_force_fight(std::make_shared<ForceFight>(u, 1), side));
        auto sprite = slot(side, 3)->sprite();
        EXPECT_EQ(slot(side, 3)->anim_mode(), FightCell::AnimMode::IDLE);
        EXPECT_TRUE(shown(sprite));
        EXPECT_EQ(sprite->flip_h, side == 2);
        // The sprite is centred on the card and then moved 20 toward the other side. If it were
        // 100 wider than the card, centring would give -50, so -30 on side 1 and -70 on side 2.
        EXPECT_NEAR(sprite->position().x, (FightCell::CARD_SIZE.x - size) / 2 + (side == 1 ? 20 : -20), 0.01);
    }
}

TEST_F(FightCellTest, ChipsAreCastInTheOrderLaidOnThePlacedUnitsSlot) {
    cast_log.clear();
    auto spell = [](const std::string& id, int objective) {
        auto s = std::make_shared<CastLog>();
        s->id = id;
        s->costs = 1;
        s->objective = objective;
        return std::make_shared<ForceFight>(s, 1);
    };
    auto aimed = spell("A", 1);
    auto free = spell("B", 0);
    auto unit = std::make_shared<ForceFight>(make_test_unit(), 1);
    // All three cards are put in the hand before being dropped on the slot with has_position.
    fight->my_force = {aimed, free, unit};
    fight->set_my_energy(10);
    auto c = slot(1, 5);
    const auto at = c->get_global_rect().center();
    // the aimed spell needs a unit; a pending one counts
    c->has_position(at, aimed);
    EXPECT_EQ(toasts, (std::vector<std::string>{"目标不存在"}));
    // Now that the unit is pending, the same aimed spell refused a moment ago is accepted.
    c->has_position(at, unit);
    c->has_position(at, aimed);
    c->has_position(at, free);
    EXPECT_EQ(c->chips().size(), 2u);
    // Of the 4 points spent, the two chips account for 1 each and the unit for the other 2; the
    // refused drop is not charged.
    EXPECT_EQ(fight->get_my_energy(), 6);
    // The unit has to be on the board before the chips are cast, so place() is run to its end
    // before spell_place() starts.
    run_task(c->place());
    c->spell_place().detach();
    step(2);
    EXPECT_EQ(cast_log, (std::vector<std::string>{"A 5 1 true", "B 5 1 true"}));
    EXPECT_TRUE(c->chips().empty());
    EXPECT_TRUE(fight->unit_at(1, 5));
    EXPECT_EQ(fight->my_use_spell_num, 2);
}

TEST_F(FightCellTest, NameLinesAreCutAtSevenCharactersAndHandImagesFallBack) {
    struct Case {
        const char* name;
        const char* line;
    };
    // The limit counts characters, not bytes. Seven Chinese characters stay whole and the eighth
    // is cut, just as with Latin letters; cutting at seven bytes would split a character, as each
    // of these takes three in UTF-8.
    for (Case k : {Case{"斥候", "斥候 LV2"}, Case{"哥布林侦察兵长", "哥布林侦察兵长 LV2"},
                   Case{"哥布林侦察兵长官", "哥布林侦察兵长 LV2"}, Case{"Abcdefgh", "Abcdefg LV2"}})
        EXPECT_EQ(FightCell::name_line_text(k.name, 2), k.line);
    // a hand card shows a still image: its back, else its head, else none; no name line without a name
    auto hand = fb::layout::instantiate_as<FightCell>(FightCell::LAYOUT);
    // The flag and the card are set before the cell enters the tree, because nothing else
    // refreshes its display before the first checks.
    hand->drag_drop_flag = true;
    auto u = make_test_unit();
    u->name.clear();
    const std::string head = write_sheet("hand_head.png");
    // This file does not exist, so the cell has to fall back to the head image.
    u->back_img = fb::files::user_path("no_back.png");
    u->head_img = head;
    hand->force_fight = std::make_shared<ForceFight>(u, 1);
    tree->root()->add_child(hand);
    EXPECT_FALSE(shown(hand->name_label()));
    ASSERT_TRUE(shown(hand->still_image()));
    EXPECT_EQ(hand->still_image()->texture, fb::textures::load(head));
    EXPECT_EQ(hand->anim_mode(), FightCell::AnimMode::NONE);
    u->head_img = fb::files::user_path("no_head.png");
    // Changing the path on the unit does not redraw the cell by itself here; the refresh finds
    // neither image and hides the picture.
    hand->setup_display();
    EXPECT_FALSE(shown(hand->still_image()));
}

TEST_F(FightCellTest, ADoubleCastNeedsACostBelowTheCounterAndEnemyCastsAreAnnounced) {
    struct Case {
        int counter;
        int cost;
        int side;
        size_t runs;
    };
    // The spell runs twice when the counter is strictly above its cost: 3 against 2 doubles, 3
    // against 3 does not.
    for (Case k :
         {Case{3, 2, 1, 2}, Case{3, 3, 1, 1}, Case{0, 1, 1, 1}, Case{6, 5, 2, 2}, Case{6, 6, 2, 1}}) {
        SCOPED_TRACE(fb::fmt("counter %s cost %s side %s", k.counter, k.cost, k.side));
        cast_log.clear();
        toasts.clear();
        // The other side's counter is set to 0, so a double cast cannot come from reading the
        // wrong side.
        fight->my_spell_16 = k.side == 1 ? k.counter : 0;
        fight->you_spell_16 = k.side == 2 ? k.counter : 0;
        auto s = std::make_shared<CastLog>();
        s->id = "C";
        s->name = "回响";
        s->costs = k.cost;
        // The fight is shared by all the cases and its counts keep growing, so each case compares
        // with the values from just before its own cast.
        const int mine = fight->my_use_spell_num;
        const int theirs = fight->you_use_spell_num;
        const int by_id = fight->my_use_spell_id_and_num.get("C", 0);
        // an empty slot: the spell finds no unit there but is cast and counted all the same
        auto c = slot(k.side, 4);
        c->add_chip(s, k.side);
        c->spell_place().detach();
        step(2);
        // An assertion and not an expectation, since the next line reads the last entry and an
        // empty log has none.
        ASSERT_EQ(cast_log.size(), k.runs);
        EXPECT_EQ(cast_log.back(), fb::fmt("C 4 %s %s", k.side, k.side == 1));
        EXPECT_EQ(k.side == 1 ? fight->my_spell_16 : fight->you_spell_16, k.counter);  // never consumed
        if (k.side == 1) {
            // A doubled spell still counts as one use, so the totals rise by 1 even when the log
            // holds two runs.
            EXPECT_EQ(fight->my_use_spell_num, mine + 1);
            EXPECT_EQ(fight->my_use_spell_id_and_num.get("C", 0), by_id + 1);
            EXPECT_TRUE(toasts.empty());
        } else {
            EXPECT_EQ(fight->you_use_spell_num, theirs + 1);
            EXPECT_EQ(fight->my_use_spell_id_and_num.get("C", 0), by_id);
            EXPECT_EQ(toasts, std::vector<std::string>{"敌方使用了法术：回响"});
        }
        EXPECT_TRUE(c->chips().empty());
    }
}

TEST_F(FightCellTest, OnlyUnitsPlacedFromTheHandAreRecordedButEveryEntryIsCounted) {
    lay_pending(2, std::make_shared<ForceFight>(make_test_unit(1, "T7001"), 1));
    run_task(slot(1, 2)->place());
    ASSERT_TRUE(fight->unit_at(1, 2));
    EXPECT_FALSE(slot(1, 2)->has_pending_unit());
    EXPECT_EQ(fight->my_deploy_id_and_num.get("T7001", 0), 1);
    EXPECT_EQ(fight->my_summoningl_num, 1);
    // direct entries (summons, the enemy's deployment) are counted, never recorded
    run_task(slot(1, 6)->add_force_fight(std::make_shared<ForceFight>(make_test_unit(1, "T7002"), 1), 1));
    run_task(slot(2, 6)->add_force_fight(std::make_shared<ForceFight>(make_test_unit(1, "T7003"), 1), 2));
    ASSERT_TRUE(fight->unit_at(1, 6));
    ASSERT_TRUE(fight->unit_at(2, 6));
    // The deployment record holds T7001 alone, while the entry count beside it is 2 because T7002
    // came in on the same side; T7003 counts for the enemy.
    EXPECT_EQ(fight->my_deploy_id_and_num.size(), 1u);
    EXPECT_EQ(fight->my_summoningl_num, 2);
    EXPECT_EQ(fight->you_summoningl_num, 1);
}

TEST_F(FightCellTest, HealMarkOnlyForARealHealWhileAnimationsPlay) {
    auto u = put_unit(1, 1, 10, 1, 30);
    auto c = slot(1, 1);
    // Healing by 0 must leave no mark, so a "+0" never appears.
    u->add_hp(0);
    EXPECT_FALSE(shown(c->heal_mark()));
    skip_anim = true;
    u->add_hp(5);
    EXPECT_FALSE(shown(c->heal_mark()));
    EXPECT_EQ(c->hp_label()->text(), "15");  // the number still follows
    skip_anim = false;
    u->add_hp(5);
    EXPECT_TRUE(shown(c->heal_mark()));
    EXPECT_EQ(c->heal_mark()->get_node_as<fb::Label>("Text")->text(), "+5");
    // The fade ends at 0.2125 + 0.85 = 1.0625 s, and 70 steps are about 1.17 s.
    step(70);  // gone once the fade (0.85 s from 0.2125 s) is over
    EXPECT_FALSE(shown(c->heal_mark()));
}

// The idle loop steps on a tree timer at 10 frames a second: the slot does no
// per-frame work between frames, and a press (timed every frame while held)
// neither skips nor repeats one.
TEST_F(FightCellTest, IdleFramesComeOnATimerAtTheirOwnRate) {
    auto u = make_test_unit();
    u->idel_img = write_sheet("idle_rate.png");
    auto c = slot(2, 4);
    run_task(c->add_force_fight(std::make_shared<ForceFight>(u, 1), 2));
    step();
    ASSERT_EQ(c->anim_mode(), FightCell::AnimMode::IDLE);
    EXPECT_FALSE(c->is_processing());
    const auto at = c->get_global_rect().center();
    std::vector<int> changes;
    int last = c->anim_frame();
    for (int i = 0; i < 120; ++i) {
        if (i == 20) {
            auto press = fb::InputEvent::mouse_button(at, fb::MouseButton::Left, true);
            // The event is handed straight to the cell; the press is held from step 20 to step 40,
            // across several frame changes.
            c->_gui_input(press);
            EXPECT_TRUE(c->is_processing()) << "a held press is timed every frame";
        }
        if (i == 40) {
            auto release = fb::InputEvent::mouse_button(at, fb::MouseButton::Left, false);
            c->_gui_input(release);
        }
        step();
        if (c->anim_frame() != last) {
            changes.push_back(i);
            last = c->anim_frame();
        }
    }
    // 120 steps are 2 s, which at 10 frames a second makes 20 changes. The gaps of 6 steps are
    // checked as well, because one skipped and one repeated frame would leave the total right.
    ASSERT_EQ(changes.size(), 20u);
    for (std::size_t k = 1; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 1], 6) << k;
    EXPECT_FALSE(c->is_processing());
}

// A full board whose units came in at different moments: every slot's idle
// loop still steps at 10 frames a second, all of them on the same frames of
// the tree, and the tree rests in between (the window draws once an idle
// frame, whatever the number of units).
TEST_F(FightCellTest, AFullBoardsIdleLoopsStepTogether) {
    const auto sheet = write_sheet("idle_board.png");
    std::vector<std::shared_ptr<FightCell>> board;
    for (int side : {1, 2}) {
        for (int i = 1; i <= 9; ++i) {
            auto u = make_test_unit();
            u->idel_img = sheet;
            board.push_back(slot(side, i));
            run_task(board.back()->add_force_fight(std::make_shared<ForceFight>(u, 1), side));
            // The waits run 1, 2, 3, 0 and so on, so units enter at different points of the 6-step
            // interval and would stay apart if each slot kept its own clock.
            step(i % 4);  // out of step with the slot before
        }
    }
    // A second for the entries to settle before the frame numbers are recorded; the slots may show
    // different frames, as only the moment of change has to agree.
    step(60);
    std::vector<int> last;
    for (auto& c : board) {
        ASSERT_EQ(c->anim_mode(), FightCell::AnimMode::IDLE);
        last.push_back(c->anim_frame());
    }
    std::vector<int> ticks;
    int busy_frames = 0;
    for (int i = 0; i < 120; ++i) {
        // Asked before each step: a result of 0 would mean the tree wants to run at once, which
        // per-frame processing in any slot would cause.
        if (tree->time_until_work() == 0.0) ++busy_frames;
        step();
        std::size_t changed = 0;
        for (std::size_t k = 0; k < board.size(); ++k) {
            if (board[k]->anim_frame() == last[k]) continue;
            // A slot may move on by one frame only, with the last frame wrapping round to 0.
            EXPECT_EQ(board[k]->anim_frame(), (last[k] + 1) % FightCell::FRAME_COUNT);
            last[k] = board[k]->anim_frame();
            ++changed;
        }
        // A step either changes nothing or changes all 18 slots together; a partial change fails
        // the count that follows.
        if (changed == 0) continue;
        EXPECT_EQ(changed, board.size()) << "frame " << i;
        ticks.push_back(i);
    }
    ASSERT_EQ(ticks.size(), 20u);
    for (std::size_t k = 1; k < ticks.size(); ++k) EXPECT_EQ(ticks[k] - ticks[k - 1], 6) << k;
    EXPECT_EQ(busy_frames, 0) << "between idle frames the tree has nothing to do";
}
