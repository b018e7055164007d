/*
 * Follows a run to its end on the real page: the talent points it pays, the score lines, the bonus
 * bought with ad tickets and the way back to the title. A test normally calls start_run, then
 * open, then ask_bonus, in that order, because the award is made while the page opens and needs
 * the run to be there. Results are checked in three places: the labels, the game object in memory
 * and the save files read back from disk. The fixture keeps the page pointer, toasts and log lines
 * for the whole test, so loops clear or replace what they compare.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../global/game/controller_fixture.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/game_save_data.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/ui/all.h"
#include "global/message/and_not_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "home/end_page.h"
#include "home/home.h"
#include "music/music_manager.h"

namespace ti = fb::test_input;

namespace {

// A run whose whole score comes from its battles (10 points each), ended on
// the real run-end page.
class RunEnd : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        log_id = record_toasts(
            toasts, [this](fb::log::Level, const std::string& line) { log_lines.push_back(line); });
    }
    void TearDown() override {
        // The listener goes first because its callback writes into this fixture. Then the page and
        // the run are let go before the base class takes down the tree.
        fb::log::remove_listener(log_id);
        page.reset();
        game->game_main_data = nullptr;
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }

    // Opening the page takes the run out of the game, so each further open in the same test needs
    // a new call here. The bare run has no cards, heroes or treasures, which keeps their score
    // lines at 0.
    void start_run(int difficulty, int fights) {
        run = std::make_shared<GameMainData>();
        run->difficulty_level = difficulty;
        run->play_fight_count = fights;
        game->game_main_data = run;
    }
    void open(bool victory) {
        game->setScene(victory ? Game::WIN_PAGE : Game::END_PAGE);
        // The page is looked up after one frame, so the award has already been made when open
        // returns. A failed ASSERT leaves just this helper; the test body carries on.
        step();
        page = find<EndPage>();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->is_victory(), victory);
    }
    template <class T>
    std::shared_ptr<T> find() {
        // The walk covers the whole tree and the last live match wins. Dead nodes are skipped
        // because a page or box that was closed can still be attached.
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<T>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    std::string line(const char* name) {
        auto l = page->get_node_as<fb::Label>(std::string("Panel/Lines/") + name);
        // A missing label reads as "?", so the comparison fails with a message instead of a crash.
        return l ? l->text() : "?";
    }
    std::shared_ptr<fb::Label> hint() { return page->get_node_as<fb::Label>("Panel/AdRow/Hint"); }
    // Presses the ad row and answers its question.
    void ask_bonus(bool answer) {
        ASSERT_TRUE(ti::click(page->get_node("Panel/AdRow")));
        step();
        auto box = find<AndNotBox>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->message, "是否消耗3张广告券来获得40%额外天赋点");
        // The choice is handed to the box directly, without clicking its buttons; the step after
        // it lets the page act on the answer.
        box->choose(answer);
        step();
    }
    // Reads the file, not the game object, so it shows what a restart would find. An unreadable
    // file gives -1, which no expected total equals.
    int saved_talent_points() {
        std::string err;
        auto data = SaveGameManager::read_game_save_data(&err);
        return data ? data->talent_points : -1;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<GameMainData> run;
    std::shared_ptr<EndPage> page;
    std::vector<std::string> toasts;
    std::vector<std::string> log_lines;
    int log_id = -1;
};

}  // namespace

TEST_F(RunEnd, TalentPointsAreAwardedOnceAndTheLinesShowHowTheyWereMade) {
    struct Case {
        const char* name;
        bool victory;
        int difficulty;
        int fights;  // the score is 10 per battle
        const char* talent_line;
        int gained;
        int bonus;
    };
    // The first row traced: 15 battles score 150, the base is 12, 150% makes it 18, and the 40%
    // bonus is 7.2, cut to 7. The second: a base of 20 loses 40% and leaves 12, whose bonus of 4.8
    // is cut to 4. Fractions are dropped at each stage, so 16.5 pays 16 and its bonus is taken
    // from 16. In all four rows the base is the whole part of the score's square root.
    const Case cases[] = {
        {"win on 0, score 150", true, 0, 15, "获得天赋点（12）x 150%(难度) = 18(点)", 18, 7},
        {"defeat on -1, score 400", false, -1, 40,
         "获得天赋点（20）x 100%(难度) = 20(点)，失败扣除40%，实际获得 12(点)", 12, 4},
        {"a gain with a fraction (16.5)", true, 0, 13, "获得天赋点（11）x 150%(难度) = 16(点)", 16, 6},
        {"defeat on -1, score 100", false, -1, 10,
         "获得天赋点（10）x 100%(难度) = 10(点)，失败扣除40%，实际获得 6(点)", 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 5 points tells a gain apart from a total, and 3 tickets pay for exactly
        // one bonus. The toasts are cleared because the whole list is compared further down.
        game->talent_points = 5;
        game->set_view_video_num(3);
        toasts.clear();
        start_run(c.difficulty, c.fights);
        open(c.victory);
        step(3);  // later frames award nothing more
        EXPECT_EQ(game->talent_points, 5 + c.gained);
        EXPECT_EQ(saved_talent_points(), 5 + c.gained);
        EXPECT_EQ(line("FightLine"), fb::fmt("战斗次数（%d）x 10 = %d(分)", c.fights, c.fights * 10));
        EXPECT_EQ(line("HeroLine"), "英雄总等级（0）x 100 = 0(分)");
        EXPECT_EQ(line("EntityLine"), "兵种法术总等级（0）x 15 = 0(分)");
        EXPECT_EQ(line("TreasureLine"), "宝物总等级（0）x 10 = 0(分)");
        EXPECT_EQ(line("ScoreLine"), fb::fmt("得分 = %d(分)", c.fights * 10));
        EXPECT_EQ(line("TalentLine"), c.talent_line);
        EXPECT_EQ(line("TotalLine"), fb::fmt("当前天赋点 %d", 5 + c.gained));
        EXPECT_EQ(hint()->text(), "3广告券 +40%天赋点");
        EXPECT_TRUE(hint()->is_visible());
        auto video = page->get_node_as<fb::BaseButton>("Panel/AdRow/VideoButton");
        ASSERT_TRUE(video);
        EXPECT_FALSE(video->is_disabled());

        ask_bonus(true);
        EXPECT_TRUE(page->_ad_bonus_claimed);
        EXPECT_EQ(game->view_video_num(), 0);
        EXPECT_EQ(game->talent_points, 5 + c.gained + c.bonus);
        // The bonus has to reach the disk as well, not just the object in memory.
        EXPECT_EQ(saved_talent_points(), 5 + c.gained + c.bonus);
        EXPECT_EQ(line("TotalLine"), fb::fmt("当前天赋点 %d", 5 + c.gained + c.bonus));
        EXPECT_FALSE(hint()->is_visible());
        EXPECT_TRUE(video->is_disabled()) << "a claimed bonus leaves the video button greyed";
        EXPECT_EQ(toasts, std::vector<std::string>{fb::fmt("恭喜你额外获得%d天赋点", c.bonus)});

        // once granted, the row and the video button ask nothing more
        ASSERT_TRUE(ti::click(page->get_node("Panel/AdRow")));
        // The row and the button each open the question on their own, so both have to be tried
        // after the claim.
        ASSERT_TRUE(ti::click(page->get_node("Panel/AdRow/VideoButton")));
        step();
        EXPECT_FALSE(find<AndNotBox>());
        EXPECT_EQ(game->talent_points, 5 + c.gained + c.bonus);
    }
}

TEST_F(RunEnd, SoundsPlayOnlyForTheVictoryVariant) {
    auto music = MusicManager::instance();
    start_run(0, 15);
    // The counts are not reset between the two halves, so the defeat has to come first to expect
    // 0.
    open(false);
    EXPECT_EQ(music->started("clear"), 0);
    EXPECT_EQ(music->stopped("clear"), 0);

    start_run(0, 15);
    open(true);
    EXPECT_EQ(music->started("clear"), 1);
    ASSERT_TRUE(ti::click(page->get_node("Panel/BackButton")));
    // No frame runs between the click and this check: the press itself stops the sound.
    EXPECT_EQ(music->stopped("clear"), 1);
}

TEST_F(RunEnd, BackEndsTheRunAndEmptiesItsSave) {
    for (bool victory : {true, false}) {
        start_run(1, 5);
        SaveGameManager::instance()->save_game();
        // Without this check the later one, that the save is gone, would also pass if nothing had
        // ever been saved.
        ASSERT_TRUE(SaveGameManager::instance()->hava_save_game());
        open(victory);
        ASSERT_TRUE(ti::click(page->get_node("Panel/BackButton")));
        step();
        EXPECT_FALSE(game->game_main_data);
        EXPECT_FALSE(SaveGameManager::instance()->hava_save_game());
        // The fixture still holds the page, so it can be asked whether it is alive after it was
        // taken down.
        EXPECT_FALSE(page->is_alive());
        EXPECT_TRUE(find<Home>());
    }
}

TEST_F(RunEnd, TheAwardEndsTheRunSoNoSaveBringsItBack) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        game->talent_points = 5;
        game->set_view_video_num(3);
        start_run(0, 15);  // 18 points, 10 after a defeat
        // Score 150 has a base of 12, and 150% makes 18. A defeat keeps 60% of that, 10.8, cut to
        // 10. The bonuses are 40% of these: 7.2 cut to 7, and 4.
        const int gained = victory ? 18 : 10;
        const int bonus = victory ? 7 : 4;
        auto saves = SaveGameManager::instance();
        saves->save_game();
        ASSERT_TRUE(saves->hava_save_game());
        open(victory);
        // The points are saved and the run is over, on disk and in memory.
        EXPECT_EQ(saved_talent_points(), 5 + gained);
        EXPECT_FALSE(saves->hava_save_game());
        EXPECT_FALSE(game->game_main_data);
        // This stands for a save that comes after the award. If the run were still in memory, it
        // would be written again and could be continued to collect the points twice.
        saves->save_game();
        EXPECT_FALSE(saves->hava_save_game()) << "a later run save has no run to write";

        // The page's bonus and back button still work.
        ask_bonus(true);
        // The run is already gone, so the bonus must come from what the page kept when it opened.
        EXPECT_EQ(game->talent_points, 5 + gained + bonus);
        EXPECT_EQ(saved_talent_points(), 5 + gained + bonus);
        EXPECT_FALSE(saves->hava_save_game());
        ASSERT_TRUE(ti::click(page->get_node("Panel/BackButton")));
        step();
        EXPECT_TRUE(find<Home>());
        EXPECT_FALSE(saves->hava_save_game());
        EXPECT_EQ(game->talent_points, 5 + gained + bonus);
    }
}

TEST_F(RunEnd, TheUnitsAndSpellsLinePrintsTheFactorTheScoreUses) {
    start_run(0, 2);
    using Card = std::tuple<const char*, int, bool>;  // id, level, unlocked
    // U3 is locked, so its level 9 must not count. The total is 2 + 3 for the units plus 4 for the
    // spell.
    for (auto [id, level, open] : {Card{"U1", 2, true}, Card{"U2", 3, true}, Card{"U3", 9, false}}) {
        auto card = std::make_shared<Force>();
        card->id = id;
        card->level = level;
        card->un_lock = open;
        run->bing_all_dic.set(id, card);
    }
    auto spell = std::make_shared<Spell>();
    spell->id = "S1";
    spell->level = 4;
    run->spell1_all_dic.set("S1", spell);
    // The spell counts as unlocked through this entry; Force carries the flag itself.
    run->unlock_spell1_dic.set("S1", 1);
    open(true);

    // The line's own numbers: level total, factor and points.
    long long levels = 0, factor = 0, points = 0;
    // sscanf returns the number of values it filled, so 3 means that the text matched up to the
    // last number.
    ASSERT_EQ(std::sscanf(line("EntityLine").c_str(), "兵种法术总等级（%lld）x %lld = %lld(分)", &levels,
                          &factor, &points),
              3)
        << line("EntityLine");
    EXPECT_EQ(levels, 2 + 3 + 4);
    // Comparing with the constant keeps the printed factor and the one in ToolManager from
    // drifting apart.
    EXPECT_EQ(factor, ToolManager::ENTITY_SCORE_FACTOR);
    EXPECT_EQ(levels * factor, points) << "the printed sum holds";
    EXPECT_EQ(page->_run_end_detail.at("entity_score").to_int(), points);
    EXPECT_EQ(line("ScoreLine"), fb::fmt("得分 = %d(分)", 2 * 10 + points))
        << "the score counts what is printed";
}

TEST_F(RunEnd, WithoutARunNothingIsAwardedAndAPaidBonusGrantsNothing) {
    game->talent_points = 9;
    game->set_view_video_num(3);
    // With the old file removed, its absence after open proves that opening the page without a run
    // wrote nothing.
    remove_user_file("saveGamData");
    open(false);
    EXPECT_TRUE(page->_run_end_detail.empty());
    EXPECT_EQ(line("TotalLine"), "当前天赋点 0");  // the layout's text
    EXPECT_FALSE(user_file_exists("saveGamData"));
    ask_bonus(true);
    // The tickets are spent even though there is no award to enlarge; points, claim flag and
    // toasts stay as they were.
    EXPECT_EQ(game->view_video_num(), 0);
    EXPECT_EQ(game->talent_points, 9);
    EXPECT_FALSE(page->_ad_bonus_claimed);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(RunEnd, ABonusOfZeroSpendsTheTicketsAndStaysAvailable) {
    game->set_view_video_num(5);
    start_run(0, 0);
    open(true);
    ask_bonus(true);
    EXPECT_EQ(toasts, std::vector<std::string>{"本局未获得天赋点，无额外奖励"});
    // No battles give no points, and 40% of 0 is 0. The price of 3 is still taken from the 5
    // tickets, but the bonus does not count as claimed, so the hint and the button stay usable.
    EXPECT_EQ(game->view_video_num(), 2);
    EXPECT_FALSE(page->_ad_bonus_claimed);
    EXPECT_TRUE(hint()->is_visible());
    EXPECT_FALSE(page->get_node_as<fb::BaseButton>("Panel/AdRow/VideoButton")->is_disabled());
}

TEST_F(RunEnd, UnpaidOrDeclinedBonusChangesNothing) {
    start_run(0, 15);
    open(true);
    // Read after the page opened, so the award is already included and later differences are the
    // bonus alone.
    const int points = game->talent_points;
    // answered no
    game->set_view_video_num(3);
    ask_bonus(false);
    EXPECT_EQ(game->view_video_num(), 3);
    // too few tickets and the video declined
    game->set_view_video_num(1);
    // One ticket is below the price of 3, so a yes does not pay but leads to a second box that
    // offers a video.
    ask_bonus(true);
    auto offer = find<AndNotBox>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->message, "广告券不足，是否观看广告来获取3张广告券？");
    offer->choose(false);
    step();
    // too few tickets and a video cut short
    ask_bonus(true);
    find<AndNotBox>()->choose(true);
    step();
    ads->report("200");
    // The cut-short video and the full one below send the same two reports; only the time between
    // them differs, 5 seconds here and 30 there.
    step(1, 5.0);
    ads->report("202");
    step();
    EXPECT_EQ(game->view_video_num(), 1);
    EXPECT_EQ(game->talent_points, points);
    EXPECT_FALSE(page->_ad_bonus_claimed);
    EXPECT_TRUE(hint()->is_visible());

    // a full video pays the tickets and the bonus follows
    ask_bonus(true);
    find<AndNotBox>()->choose(true);
    step();
    ads->report("200");
    step(1, 30.0);
    ads->report("202");
    step();
    // The video adds 3 tickets to the 1 in hand and the bonus takes 3 of the 4, which leaves 1
    // again. The 7 points are 40% of the 18 awarded.
    EXPECT_EQ(game->view_video_num(), 1);
    EXPECT_EQ(game->talent_points, points + 7);
    EXPECT_TRUE(page->_ad_bonus_claimed);
}

TEST_F(RunEnd, TwoPressesDuringTheQuestionGrantTheBonusOnce) {
    // Six tickets would pay for two bonuses, so a shortage of tickets cannot be what stops the
    // second one.
    game->set_view_video_num(6);
    start_run(0, 15);
    open(true);
    const int points = game->talent_points;
    ASSERT_TRUE(ti::click(page->get_node("Panel/AdRow")));
    ASSERT_TRUE(ti::click(page->get_node("Panel/AdRow/VideoButton")));
    step();
    std::vector<std::shared_ptr<AndNotBox>> boxes;
    // find would return a single box, so the root's children are gathered by hand to get both.
    for (auto& n : tree->root()->children())
        if (auto b = std::dynamic_pointer_cast<AndNotBox>(n); b && b->is_alive()) boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 2u);
    boxes[0]->choose(true);
    // Both questions were open before either was answered, so the claim has to be checked again at
    // the answer. The second yes neither grants points nor takes tickets: 6 - 3 leaves 3.
    boxes[1]->choose(true);
    step();
    EXPECT_EQ(game->talent_points, points + 7);
    EXPECT_EQ(game->view_video_num(), 3);
}
