#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../home/front_fixture.h"
#include "data/EnemySetting.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/building/building_collection.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/game_save_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/cell.h"
#include "data/map/food_map.h"
#include "data/map/map_entity.h"
#include "data/map/resource_box_map.h"
#include "data/map/resource_point_map.h"
#include "data/map/stone_map.h"
#include "data/map/wood_map.h"
#include "data/technology/technology_tree.h"
#include "engine/core/archive.h"
#include "engine/core/task.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "global/message/and_not_box.h"
#include "global/message/fight_result_box.h"
#include "global/message/map_enemy_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/singletons.h"
#include "global/start_page.h"
#include "global/tool_manager/tool_manager.h"
#include "home/end_page.h"
#include "home/home.h"
#include "music/beginner_guide.h"
#include "music/setting_ui.h"
#include "page/EnemyHeroFight/enemy_hero_fight_page.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"
#include "page/hero/battle_entity_item.h"
#include "page/hero/difficulty_select_page.h"
#include "page/hero/hero_fight_setting.h"
#include "page/hero/role_select_page.h"
#include "page/info/binying_info_page.h"
#include "page/info/jitan/jitan_info_page.h"
#include "page/info/magic/magic_tower.h"
#include "page/info/my_treasure_info_page.h"
#include "page/info/research/research_info_page.h"
#include "page/info/resource_building_info_page.h"
#include "page/main.h"
#include "page/main_land/main_land.h"
#include "page/main_land/main_land_building.h"
#include "page/module/module_container.h"
#include "page/start_story/start_story.h"

namespace ti = fb::test_input;

// Whole runs played from the splash on the real pages, by injected input only:
// the rules are read, never called. The run state is changed by hand only where a
// comment says why (a grown army, bosses cut down), to keep the battles short.
class FullRun : public FrontFixture {
  protected:
    void SetUp() override {
        FrontFixture::SetUp();
        // A first player: both guides still to be shown.
        game->beginner_guide_shown = false;
        game->fight_guide_shown = false;
        problems_id = fb::log::add_listener([this](fb::log::Level level, const std::string& line) {
            if (level != fb::log::Level::Info) problems.push_back(line);
        });
    }
    void TearDown() override {
        fb::log::remove_listener(problems_id);
        run.reset();
        hero.reset();
        FrontFixture::TearDown();
    }

    // The live node of class T nearest the end of the tree, not on its way out.
    template <class T>
    std::shared_ptr<T> live() const {
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto t = std::dynamic_pointer_cast<T>(n); t && t->is_alive() && !t->is_queued_for_deletion())
                found = t;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    bool press(const std::shared_ptr<fb::Node>& control, int frames = 2) {
        if (!control) return false;
        const bool hit = ti::click(control);
        step(frames);
        return hit;
    }
    bool press(const std::shared_ptr<fb::Node>& from, const std::string& path, int frames = 2) {
        return from && press(from->get_node(path), frames);
    }
    // A press on an empty corner: the backdrop of whatever page is on top.
    void press_backdrop() {
        ti::click_at(*tree, {6, 6});
        step(2);
    }

    // The run save on disk reads back as the run stands now.
    void expect_saved() {
        std::string error;
        auto saved = SaveGameManager::read_saved_game(&error);
        ASSERT_TRUE(saved) << error;
        auto record = SaveGameManager::find_run_record(*saved);
        ASSERT_TRUE(record);
        EXPECT_EQ(fb::Archive::save(record), fb::Archive::save(run));
    }

    // ---- the stages of the run ----------------------------------------------------------

    void new_run_from_the_title(int difficulty = -1) {
        if (!live<Home>()) {
            // The splash fades and gives way to the title.
            StartPage::open_first_screen(*tree);
            for (int frame = 0; frame < 600 && !live<Home>(); ++frame) step(1, 1.0 / 30.0);
            EXPECT_FALSE(live<StartPage>());
        }
        auto title = live<Home>();
        ASSERT_TRUE(title);
        ASSERT_TRUE(press(title->start_button()));
        auto roles = live<RoleSelectPage>();
        ASSERT_TRUE(roles) << "start with no run save opens the roles";
        ASSERT_TRUE(roles->role);
        EXPECT_EQ(roles->get_node_as<fb::Label>("TalentPanel/Points")->text(),
                  "天赋点：" + std::to_string(expected_points));
        const std::string role_id = roles->role->id;
        ASSERT_TRUE(press(roles->confirm_button()));
        auto levels = live<DifficultySelectPage>();
        ASSERT_TRUE(levels);
        if (difficulty != -1) {
            ASSERT_TRUE(press(levels->_cards.get(difficulty)));
            EXPECT_TRUE(levels->is_highlighted(difficulty));
        }
        ASSERT_TRUE(press(levels->start_button()));
        run = game->game_main_data;
        ASSERT_TRUE(run);
        auto story = live<StartStory>();
        ASSERT_TRUE(story);
        ASSERT_TRUE(press(story->skip_button()));
        ASSERT_TRUE(live<MainLand>()) << "the story opens the home base";
        if (auto guide = live<BeginnerGuide>()) {
            EXPECT_FALSE(first_guide_seen) << "the guide shows once";
            first_guide_seen = true;
            ASSERT_TRUE(press(guide, "Panel/Close"));
            EXPECT_FALSE(live<BeginnerGuide>());
        }
        EXPECT_TRUE(first_guide_seen) << "a first player sees the guide on the home base";
        EXPECT_FALSE(live<Home>());

        EXPECT_EQ(run->hero_id, role_id);
        EXPECT_EQ(run->difficulty_level, difficulty);
        EXPECT_EQ(run->get_bount(), 1);
        EXPECT_EQ(run->map_level, 1);
        EXPECT_EQ(run->get_ep(), run->get_max_ep());
        auto barracks = run->play_map_point.get(GameMainData::BARRACKS_COORD, {});
        ASSERT_EQ(barracks.size(), 1u);
        EXPECT_EQ(barracks.front()->id, role_id);
        EXPECT_TRUE(barracks.front()->is_alive());
        EXPECT_TRUE(run->building_collection);
        EXPECT_TRUE(run->technology_tree);
        EXPECT_EQ(run->map_resource_point.size(), 144u);
    }

    std::shared_ptr<MainLandBuilding> building(const std::string& name) {
        auto land = live<MainLand>();
        return land ? land->building_node(name) : nullptr;
    }

    // A new run holds nothing: every page opens, and what costs is refused.
    void first_look_at_the_home_base() {
        ASSERT_TRUE(live<MainLand>());
        ASSERT_TRUE(press(building("Bingying")));
        auto barracks = live<BinyingInfoPage>();
        ASSERT_TRUE(barracks) << "the barracks building opens its page";
        ASSERT_TRUE(barracks->selectBing);
        const auto unit = barracks->selectBing;
        ASSERT_TRUE(press(barracks, "Panel/Detail/Recruit"));
        EXPECT_EQ(run->has_bing_dic.get(unit->id, 0), 0);
        EXPECT_EQ(toasts.back(), "食物不足");
        ASSERT_TRUE(press(barracks, "Panel/Close"));
        EXPECT_FALSE(live<BinyingInfoPage>());

        // Altar, magic tower and research institute open and close on their backdrops.
        ASSERT_TRUE(press(building("Jitan")));
        ASSERT_TRUE(live<JitanInfoPage>());
        press_backdrop();
        EXPECT_FALSE(live<JitanInfoPage>());
        ASSERT_TRUE(press(building("Magic")));
        ASSERT_TRUE(live<MagicTower>());
        press_backdrop();
        EXPECT_FALSE(live<MagicTower>());
        ASSERT_TRUE(press(building("Research")));
        ASSERT_TRUE(live<ResearchInfoPage>());
        press_backdrop();
        EXPECT_FALSE(live<ResearchInfoPage>());
        ASSERT_TRUE(live<MainLand>());
        ASSERT_NO_FATAL_FAILURE(depart());
    }

    // The hero army page: the chosen hero carries `unit_id` once more (when given) and leaves.
    void depart(const std::string& unit_id = {}) {
        auto land = live<MainLand>();
        ASSERT_TRUE(land);
        ASSERT_TRUE(press(land, "HeroArmy"));
        auto army = live<HeroFightSetting>();
        ASSERT_TRUE(army);
        ASSERT_TRUE(army->select_hero);
        if (hero) {
            EXPECT_EQ(army->select_hero, hero);
        }
        hero = army->select_hero;
        if (!unit_id.empty()) {
            const int carried = hero->my_force.get(unit_id, 0);
            auto row = army->battle_entity_item.get(unit_id);
            ASSERT_TRUE(row) << "the recruited unit is in the stock";
            ASSERT_TRUE(press(row->add_button()));
            EXPECT_EQ(hero->my_force.get(unit_id, 0), carried + 1);
        }
        ASSERT_TRUE(press(army->departure_button()));
        EXPECT_FALSE(live<MainLand>());
        EXPECT_FALSE(live<HeroFightSetting>());
        ASSERT_TRUE(live<MainPage>()) << "departure opens the exploration screen";
        EXPECT_FALSE(run->play_map_point.contains(GameMainData::BARRACKS_COORD));
        EXPECT_EQ(run->play_map_point.get(ToolManager::TERRITORY_COORD, {}),
                  std::vector<std::shared_ptr<Hero>>{hero});
    }

    // Back with the gathered resources: recruit a unit, research a technology, leave with it.
    void spend_at_the_home_base() {
        ASSERT_TRUE(live<MainLand>());
        const int food = run->get_food();
        ASSERT_TRUE(press(building("Bingying")));
        auto barracks = live<BinyingInfoPage>();
        ASSERT_TRUE(barracks);
        const auto unit = barracks->selectBing;
        ASSERT_TRUE(unit);
        ASSERT_TRUE(unit->un_lock);
        ASSERT_TRUE(press(barracks, "Panel/Detail/Recruit"));
        ASSERT_EQ(run->has_bing_dic.get(unit->id, 0), 1) << toasts.back();
        EXPECT_EQ(run->get_food(), food - unit->get_buy_consumption());
        ASSERT_TRUE(press(barracks, "Panel/Close"));

        ASSERT_TRUE(press(building("Research")));
        auto research = live<ResearchInfoPage>();
        ASSERT_TRUE(research);
        ASSERT_TRUE(research->select_tech);
        const auto tech = research->select_tech;
        ASSERT_TRUE(press(research, "Panel/Detail/Research"));
        EXPECT_TRUE(run->technology_tree->is_unlocked(tech->id)) << toasts.back();
        press_backdrop();
        EXPECT_FALSE(live<ResearchInfoPage>());

        // The farm, from nothing to level 1: its page and its node follow.
        ASSERT_TRUE(press(building("Nongtian")));
        auto farm_page = live<ResourceBuildingInfoPage>();
        ASSERT_TRUE(farm_page);
        ASSERT_TRUE(press(farm_page, "Panel/UpButton"));
        EXPECT_EQ(toasts.back(), "升级成功");
        EXPECT_EQ(run->building_collection->foodBuilding->level(), 1);
        press_backdrop();
        EXPECT_FALSE(live<ResourceBuildingInfoPage>());
        auto caption = building("Nongtian")->get_node_as<fb::Label>("Caption");
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), "农田LV1");
        ASSERT_NO_FATAL_FAILURE(depart(unit->id));
    }

    // ---- the map ------------------------------------------------------------------------

    std::shared_ptr<Cell> cell(fb::Vector2i at) const { return run->map_resource_point.get(at, nullptr); }
    // Where the hero stands now.
    fb::Vector2i hero_at() const {
        for (const auto& [at, heroes] : run->play_map_point)
            if (std::find(heroes.begin(), heroes.end(), hero) != heroes.end()) return at;
        return ToolManager::BARRACKS_COORD;
    }
    // A click on a board cell, scrolled into view first, and the frames its road takes.
    void click_cell(fb::Vector2i at) {
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        auto b = main->board_cell_at(at);
        ASSERT_TRUE(b) << at.x << "," << at.y;
        main->map_scroll()->ensure_control_visible(*b);
        step();
        ASSERT_TRUE(ti::click(b)) << at.x << "," << at.y;
        step(4);
    }
    // The next turn by the button, while the energy is short of `need`.
    void energy_for(int need) {
        while (run->get_ep() < need) {
            auto main = live<MainPage>();
            ASSERT_TRUE(main);
            const int turn = run->get_bount();
            ASSERT_FALSE(main->button("Next")->is_disabled()) << "turn " << turn;
            ASSERT_TRUE(press(main->button("Next")));
            ASSERT_EQ(run->get_bount(), turn + 1);
            ASSERT_NO_FATAL_FAILURE(fight_a_due_lord_war());
        }
    }
    // The lord-war page the calendar opened, fought with the chosen hero and won.
    void fight_a_due_lord_war() {
        auto war = live<EnemyHeroFightPage>();
        if (!war) return;
        ASSERT_TRUE(war->fight);
        ASSERT_TRUE(press(war->fight_button(), 3));
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
        ASSERT_TRUE(live<FightResultBox>()->is_victory) << "lord war of turn " << run->get_bount();
        ASSERT_NO_FATAL_FAILURE(accept_result());
        EXPECT_EQ(run->lord_war_completed_bount, run->get_bount());
    }
    // The cells found one by one and walked on, from the hero to `target` (or next to it
    // when `beside`), around every map enemy: they stay fogged, so nothing stops the walk.
    void walk(fb::Vector2i target, bool beside = false) {
        const fb::Vector2i from = hero_at();
        ASSERT_NE(from, ToolManager::BARRACKS_COORD);
        auto key = [](fb::Vector2i c) { return c.y * ToolManager::MAP_SIZE + c.x; };
        std::vector<int> prev(ToolManager::MAP_SIZE * ToolManager::MAP_SIZE, -2);
        std::vector<fb::Vector2i> queue{from};
        prev[static_cast<std::size_t>(key(from))] = -1;
        auto goal = [&](fb::Vector2i c) {
            return beside ? std::abs(c.x - target.x) + std::abs(c.y - target.y) == 1 : c == target;
        };
        fb::Vector2i end = from;
        bool reached = goal(from);
        for (std::size_t i = 0; i < queue.size() && !reached; ++i) {
            const auto c = queue[i];
            for (auto d :
                 {fb::Vector2i{0, -1}, fb::Vector2i{1, 0}, fb::Vector2i{0, 1}, fb::Vector2i{-1, 0}}) {
                const fb::Vector2i n{c.x + d.x, c.y + d.y};
                auto at = cell(n);
                if (!at || prev[static_cast<std::size_t>(key(n))] != -2) continue;
                if (ToolManager::is_map_enemy(at->data) && !(n == target && !beside)) continue;
                prev[static_cast<std::size_t>(key(n))] = key(c);
                queue.push_back(n);
                if (goal(n)) {
                    end = n;
                    reached = true;
                    break;
                }
            }
        }
        ASSERT_TRUE(reached) << "no way to " << target.x << "," << target.y;
        std::vector<fb::Vector2i> path;
        for (int k = key(end); k != key(from); k = prev[static_cast<std::size_t>(k)])
            path.insert(path.begin(), {k % ToolManager::MAP_SIZE, k / ToolManager::MAP_SIZE});
        for (auto step_to : path) {
            if (!cell(step_to)->found()) {
                ASSERT_NO_FATAL_FAILURE(energy_for(ModuleContainer::REVEAL_EP));
                const int ep = run->get_ep();
                ASSERT_NO_FATAL_FAILURE(click_cell(step_to));
                ASSERT_TRUE(cell(step_to)->found());
                EXPECT_EQ(run->get_ep(), ep - ModuleContainer::REVEAL_EP);
            }
            ASSERT_NO_FATAL_FAILURE(energy_for(ModuleContainer::MOVE_EP_PER_STEP));
            ASSERT_NO_FATAL_FAILURE(click_cell(step_to));
            ASSERT_EQ(hero_at(), step_to) << "the hero moves on a found cell";
            ASSERT_FALSE(live<MapEnemyBox>()) << "no enemy met on the way";
        }
    }
    // The nearest cell holding an entity of class T that `accept` takes.
    template <class T>
    fb::Vector2i nearest(const std::function<bool(const T&)>& accept = nullptr) const {
        const auto from = hero_at();
        fb::Vector2i best = ToolManager::BARRACKS_COORD;
        int best_d = 1000;
        for (const auto& [at, c] : run->map_resource_point) {
            auto e = std::dynamic_pointer_cast<T>(c->data);
            if (!e || (accept && !accept(*e))) continue;
            const int d = std::abs(at.x - from.x) + std::abs(at.y - from.y);
            if (d < best_d) {
                best_d = d;
                best = at;
            }
        }
        return best;
    }

    // ---- battles ------------------------------------------------------------------------

    // Lays every affordable unit of the hand on a free slot (when `deploy`), confirms, and
    // runs the clock until the turn closes; again until the result dialog shows.
    void fight_to_the_result(bool deploy, int max_turns = 60) {
        if (auto guide = live<BeginnerGuide>()) {
            EXPECT_FALSE(fight_guide_seen) << "the battle guide shows once";
            fight_guide_seen = true;
            ASSERT_TRUE(press(guide, "Panel/Close"));
            EXPECT_FALSE(live<BeginnerGuide>());
        }
        EXPECT_TRUE(fight_guide_seen) << "the first battle shows its guide";
        for (int turn = 0; turn < max_turns && !live<FightResultBox>(); ++turn) {
            auto page = live<FightPage>();
            ASSERT_TRUE(page) << "a battle page until the result";
            auto fight = page->fight();
            ASSERT_TRUE(fight);
            if (deploy) {
                for (const auto& card : page->hand_cards()) {
                    auto stack = card->force_fight;
                    if (!stack || !stack->unit() || stack->get_num() <= 0) continue;
                    if (stack->force->costs > fight->get_my_energy()) continue;
                    for (int slot = 1; slot <= 9; ++slot) {
                        auto s = page->cell(1, slot);
                        if (s->assumption_flag || (s->force_fight && s->force_fight->unit())) continue;
                        ti::drag(card, s);
                        break;
                    }
                }
            }
            const int round = fight->bount;
            ti::click(page->confirm_control());
            for (int frame = 0; frame < 60 * 40; ++frame) {
                step(1, 1.0 / 30.0);
                if (live<FightResultBox>()) break;
                if (fight->bount > round && !page->_is_turn_resolving) break;
            }
            ASSERT_TRUE(live<FightResultBox>() || fight->bount > round) << "the turn never closed";
        }
        if (max_turns == 60) {
            ASSERT_TRUE(live<FightResultBox>()) << "the battle never ended";
        }
    }

    // The process ends and starts again: a new tree with new singletons, which read
    // the files the last one left.
    void restart_the_game() {
        SaveGameManager::instance()->flush_saves();
        run.reset();
        hero.reset();
        game.reset();
        fb::destroy_all_detached_tasks();
        tree.reset();
        tree = std::make_unique<fb::SceneTree>();
        singletons::create_all(*tree);
        game = Game::instance();
        StoreServices::instance()->set_backend(store);
        RewardedVideo::instance()->set_backend(ads);
        fb::Viewport::of(*tree);
    }
    // From the splash to the title, and start: yes to the saved run.
    void continue_from_the_title() {
        StartPage::open_first_screen(*tree);
        for (int frame = 0; frame < 600 && !live<Home>(); ++frame) step(1, 1.0 / 30.0);
        auto title = live<Home>();
        ASSERT_TRUE(title);
        ASSERT_TRUE(press(title->start_button()));
        auto question = live<AndNotBox>();
        ASSERT_TRUE(question) << "start offers to continue the saved run";
        ASSERT_TRUE(press(question, "Panel/Buttons/Yes", 3));
        run = game->game_main_data;
        ASSERT_TRUE(run);
        EXPECT_FALSE(live<Home>());
    }
    std::shared_ptr<Hero> hero_by_id(const std::string& id) const {
        for (const auto& [at, heroes] : run->play_map_point)
            for (const auto& h : heroes)
                if (h->id == id) return h;
        return nullptr;
    }

    void accept_result() {
        auto box = live<FightResultBox>();
        ASSERT_TRUE(box);
        ASSERT_TRUE(press(box, "Panel/Buttons/Confirm", 3));
        EXPECT_EQ(fb::detached_task_count(), 0u) << "no waiter is left behind the dialog";
        EXPECT_FALSE(live<FightResultBox>());
        EXPECT_FALSE(live<FightPage>());
        EXPECT_FALSE(run->play_fight_scene);
    }

    // Walks to this map's boss, beats it and takes its exit. The deeper bosses outgrow
    // any army raised in a short test, so its guard is first cut to a lone weak enemy
    // hero through the run state.
    void beat_a_weakened_boss_and_take_the_exit() {
        const auto boss_at = nearest<BossMap>();
        ASSERT_NE(boss_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(walk(boss_at, true));
        auto boss = std::dynamic_pointer_cast<BossMap>(cell(boss_at)->data);
        ASSERT_TRUE(boss && boss->enemy);
        boss->enemy->force_num_arr.assign(boss->enemy->force_num_arr.size(), 0);
        boss->enemy->spell_num_arr.assign(boss->enemy->spell_num_arr.size(), 0);
        boss->enemy->intensity = -1;
        boss->enemy->level = 0;
        ASSERT_NO_FATAL_FAILURE(click_cell(boss_at));
        ASSERT_TRUE(press(live<MapEnemyBox>(), "Panel/Buttons/Fight", 3));
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
        ASSERT_TRUE(live<FightResultBox>()->is_victory);
        ASSERT_NO_FATAL_FAILURE(accept_result());
        ASSERT_NO_FATAL_FAILURE(walk(boss_at));
        ASSERT_NO_FATAL_FAILURE(click_cell(boss_at));
    }

    // Past the guides, a run on normal difficulty (its first win is recorded) through
    // its four map levels, each boss weakened and beaten: the victory page opens.
    void beat_four_bosses() {
        game->beginner_guide_shown = true;
        game->fight_guide_shown = true;
        first_guide_seen = true;
        fight_guide_seen = true;
        ASSERT_NO_FATAL_FAILURE(new_run_from_the_title(0));
        ASSERT_NO_FATAL_FAILURE(depart());
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(level);
            ASSERT_NO_FATAL_FAILURE(beat_a_weakened_boss_and_take_the_exit());
            if (level == 4) break;
            ASSERT_EQ(run->map_level, level + 1);
            ASSERT_TRUE(press(live<MainPage>()->button("Territory")));
            ASSERT_NO_FATAL_FAILURE(depart());
        }
    }

    // Clicks on the collecting site the hero stands on, `times` times.
    void collect_at(fb::Vector2i at, int times) {
        ASSERT_NO_FATAL_FAILURE(walk(at));
        auto site = std::dynamic_pointer_cast<ResourcePointMap>(cell(at)->data);
        ASSERT_TRUE(site);
        for (int i = 0; i < times; ++i) {
            ASSERT_NO_FATAL_FAILURE(energy_for(site->energy_cost()));
            const int got = site->collecting_num;
            const int ep = run->get_ep();
            ASSERT_NO_FATAL_FAILURE(click_cell(at));
            EXPECT_EQ(site->collecting_num, got + site->amount_per_collection()) << "the click collects";
            EXPECT_EQ(run->get_ep(), ep - site->energy_cost());
        }
    }

    void explore_and_gather() {
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        EXPECT_EQ(hero_at(), ToolManager::TERRITORY_COORD);

        // The collecting sites of the inner ring: enough wood, stone and food for a recruit
        // and a first technology.
        const int wood = run->get_wood(), stone = run->get_stone(), food = run->get_food();
        const auto wood_at = nearest<WoodMap>();
        ASSERT_NE(wood_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(collect_at(wood_at, 5));
        EXPECT_GE(run->get_wood(), wood + 50);
        EXPECT_FALSE(std::dynamic_pointer_cast<WoodMap>(cell(wood_at)->data)) << "an emptied site goes";
        const auto stone_at = nearest<StoneMap>();
        ASSERT_NE(stone_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(collect_at(stone_at, 5));
        EXPECT_GE(run->get_stone() + run->get_iron_ore(), stone + 50)
            << "a stone site sometimes gives iron ore";
        const auto food_at = nearest<FoodMap>();
        ASSERT_NE(food_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(collect_at(food_at, 5));
        EXPECT_GE(run->get_food(), food + 50);

        // A resource box: walk on, open it; it pays and goes.
        const auto box_at = nearest<ResourceBoxMap>();
        ASSERT_NE(box_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(walk(box_at));
        auto box = std::dynamic_pointer_cast<ResourceBoxMap>(cell(box_at)->data);
        ASSERT_TRUE(box);
        const int type = box->type;
        auto amount = [&] {
            switch (type) {
                case 1:
                    return run->get_food();
                case 2:
                    return run->get_wood();
                case 3:
                    return run->get_stone();
                case 4:
                    return run->get_iron_ore();
                default:
                    return run->get_jin();
            }
        };
        const int had = amount();
        ASSERT_NO_FATAL_FAILURE(click_cell(box_at));
        EXPECT_GE(amount(), had + box->lower);
        EXPECT_LE(amount(), had + box->ceiling);
        EXPECT_FALSE(std::dynamic_pointer_cast<ResourceBoxMap>(cell(box_at)->data)) << "an opened box goes";

        // The treasure page opens from the toolbar and closes on its backdrop.
        ASSERT_TRUE(press(live<MainPage>()->button("Treasure")));
        EXPECT_TRUE(live<MyTreasureInfoPage>());
        press_backdrop();
        EXPECT_FALSE(live<MyTreasureInfoPage>());

        // Home: onto the territory, and a click there returns the hero to the barracks.
        ASSERT_NO_FATAL_FAILURE(walk(ToolManager::TERRITORY_COORD));
        ASSERT_NO_FATAL_FAILURE(click_cell(ToolManager::TERRITORY_COORD));
        EXPECT_EQ(hero_at(), ToolManager::BARRACKS_COORD);
        EXPECT_FALSE(live<MainPage>());
        ASSERT_TRUE(live<MainLand>()) << "the territory leads to the home base";
    }

    void fight_a_beast() {
        // The weakest beast: reveal it from beside, fight through the dialog.
        const auto beast_at =
            nearest<BaseBeastMap>([](const BaseBeastMap& b) { return b.address_level == 1; });
        ASSERT_NE(beast_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(walk(beast_at, true));
        auto beast = cell(beast_at)->data;
        ASSERT_FALSE(cell(beast_at)->found());
        ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
        auto dialog = live<MapEnemyBox>();
        ASSERT_TRUE(dialog) << "a revealed beast is met";
        EXPECT_EQ(dialog->map_entity, beast);
        ASSERT_TRUE(press(dialog, "Panel/Buttons/Fight", 3));
        ASSERT_TRUE(run->play_fight_scene);
        ASSERT_TRUE(live<FightPage>());
        const int fight_no = run->play_fight_scene->fight_no;
        const auto rewards = run->play_fight_reward.get(fight_no, {});
        // One battle turn, then the game is closed and started again: the run save of
        // that turn brings the same battle back, on the exploration screen.
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true, 1));
        ASSERT_FALSE(live<FightResultBox>()) << "the beast lasts more than a turn";
        ASSERT_EQ(run->play_fight_scene->bount, 2);
        const auto board_before = fb::Archive::save(run->play_fight_scene);
        const std::string hero_id = hero->id;
        ASSERT_NO_FATAL_FAILURE(restart_the_game());
        ASSERT_NO_FATAL_FAILURE(continue_from_the_title());
        hero = hero_by_id(hero_id);
        ASSERT_TRUE(hero);
        ASSERT_TRUE(live<MainPage>());
        ASSERT_TRUE(live<FightPage>()) << "the battle reopens";
        ASSERT_TRUE(run->play_fight_scene);
        EXPECT_EQ(run->play_fight_scene->bount, 2);
        EXPECT_EQ(fb::Archive::save(run->play_fight_scene), board_before);
        EXPECT_EQ(run->play_fight_address, cell(beast_at)->data) << "the fought beast is still the one";
        EXPECT_EQ(run->play_fight_scene->hero, hero);

        const int food = run->get_food();
        const int badges = run->win_badge_num;
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
        auto result = live<FightResultBox>();
        ASSERT_TRUE(result->is_victory) << "the starting army beats a level-1 beast";
        const int gained = result->win_badge_gained;
        ASSERT_NO_FATAL_FAILURE(accept_result());
        int food_reward = 0;
        for (const auto& r : rewards)
            if (r->resource_no == ToolManager::REWARD_FOOD) food_reward += r->resource_num;
        EXPECT_EQ(run->get_food(), food + food_reward);
        EXPECT_EQ(run->win_badge_num, badges + gained);
        EXPECT_FALSE(run->play_fight_reward.contains(fight_no)) << "paid once";
        EXPECT_FALSE(ToolManager::is_map_enemy(cell(beast_at)->data)) << "the beast is gone";
        EXPECT_TRUE(live<MainPage>());

        EXPECT_EQ(live<MainPage>()->board_cell_at(beast_at)->is_handling_click(), false);
        ASSERT_NO_FATAL_FAILURE(expect_saved());

        // Two more turns by the button: energy refilled, the hero healed, the run saved.
        const int turn = run->get_bount();
        for (int i = 1; i <= 2; ++i) {
            const int hp = hero->get_hp();
            const int food = run->get_food();
            ASSERT_TRUE(press(live<MainPage>()->button("Next")));
            EXPECT_GE(run->get_food(), food + 8) << "the farm of level 1 feeds the run";
            EXPECT_EQ(run->get_bount(), turn + i);
            EXPECT_EQ(run->get_ep(), run->get_max_ep());
            EXPECT_EQ(hero->get_hp(), std::min(hero->max_hp, hp + hero->max_hp / 10));
            EXPECT_EQ(live<MainPage>()->bount_label()->text(), std::to_string(turn + i));
            ASSERT_NO_FATAL_FAILURE(expect_saved());
        }
    }

    // ---- save, quit and continue ----------------------------------------------------------

    void save_quit_and_continue() {
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        const auto before = fb::Archive::save(run);
        const std::string hero_id = hero->id;
        ASSERT_TRUE(press(main->button("Settings")));
        auto settings = live<SettingUi>();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(press(settings, "Panel/ReturnButton", 3));
        auto title = live<Home>();
        ASSERT_TRUE(title) << "the settings page returns to the title";
        EXPECT_FALSE(live<MainPage>());
        EXPECT_FALSE(live<SettingUi>());
        EXPECT_FALSE(game->game_main_data);
        ASSERT_TRUE(SaveGameManager::instance()->hava_save_game());

        ASSERT_TRUE(press(title->start_button()));
        auto question = live<AndNotBox>();
        ASSERT_TRUE(question) << "start offers to continue the saved run";
        ASSERT_TRUE(press(question, "Panel/Buttons/Yes", 3));
        run = game->game_main_data;
        ASSERT_TRUE(run);
        ASSERT_TRUE(live<MainPage>()) << "a hero on the map continues on the exploration screen";
        EXPECT_FALSE(live<Home>());
        EXPECT_EQ(fb::Archive::save(run), before) << "the same run";
        hero = nullptr;
        for (const auto& [at, heroes] : run->play_map_point)
            for (const auto& h : heroes)
                if (h->id == hero_id) hero = h;
        ASSERT_TRUE(hero);
        EXPECT_EQ(live<MainPage>()->game_main_data, run);
    }

    // ---- the boss, the second map level, the lord war and the end --------------------------

    // Four of each of the fifteen dearest units and six of a card of each cost 1 to 3,
    // as a hero would carry late in a run.
    void muster_a_grown_army() {
        std::vector<std::pair<int, std::string>> by_cost;
        for (const auto& [id, card] : run->bing_all_dic)
            if (card && card->costs > 0 && card->has_tables()) by_cost.emplace_back(card->costs, id);
        ASSERT_GE(by_cost.size(), 15u);
        std::sort(by_cost.rbegin(), by_cost.rend());
        hero->my_force.clear();
        for (std::size_t i = 0; i < 15; ++i) hero->my_force.set(by_cost[i].second, 4);
        for (int cost : {1, 2, 3}) {
            auto cheap =
                std::find_if(by_cost.begin(), by_cost.end(), [&](auto& c) { return c.first == cost; });
            if (cheap != by_cost.end()) hero->my_force.set(cheap->second, 6);
        }
    }

    void beat_the_boss_and_go_down() {
        const auto boss_at = nearest<BossMap>();
        ASSERT_NE(boss_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(walk(boss_at, true));
        auto boss = std::dynamic_pointer_cast<BossMap>(cell(boss_at)->data);
        ASSERT_TRUE(boss && boss->enemy);
        // A fair win over the boss with the army a few turns can raise is out of reach of a
        // short test: the hero is handed a grown army through the run state instead.
        ASSERT_NO_FATAL_FAILURE(muster_a_grown_army());
        ASSERT_NO_FATAL_FAILURE(click_cell(boss_at));
        auto dialog = live<MapEnemyBox>();
        ASSERT_TRUE(dialog) << "the boss is met";
        ASSERT_TRUE(press(dialog, "Panel/Buttons/Fight", 3));
        ASSERT_TRUE(live<FightPage>());
        const auto rewards = run->play_fight_reward.get(run->play_fight_scene->fight_no, {});
        EXPECT_EQ(rewards.size(), 2u) << "two treasures for the boss";
        const int badges = run->win_badge_num;
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
        ASSERT_TRUE(live<FightResultBox>()->is_victory);
        const int gained = live<FightResultBox>()->win_badge_gained;
        EXPECT_GE(gained, 8) << "a level-3 boss of 1550 hp";
        ASSERT_NO_FATAL_FAILURE(accept_result());
        EXPECT_EQ(run->win_badge_num, badges + gained);
        for (const auto& r : rewards)
            EXPECT_TRUE(run->treasure_trigger->all_treasure_dic.contains(r->resource_num))
                << "treasure " << r->resource_num;

        // The beaten boss is the way down: walk on, then a click there.
        EXPECT_FALSE(boss->enemy);
        ASSERT_NO_FATAL_FAILURE(walk(boss_at));
        ASSERT_EQ(run->map_level, 1);
        ASSERT_NO_FATAL_FAILURE(click_cell(boss_at));
        EXPECT_EQ(run->map_level, 2);
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        EXPECT_EQ(main->map_level_label()->text(), "2");
        EXPECT_EQ(hero_at(), ToolManager::BARRACKS_COORD) << "a new map sends everyone home";
        EXPECT_TRUE(main->button("Territory")->is_visible());
    }

    void win_the_lord_war() {
        ASSERT_TRUE(run->enemy_hero);
        for (int guard = 0; guard < 20 && !live<EnemyHeroFightPage>(); ++guard) {
            auto main = live<MainPage>();
            ASSERT_TRUE(main);
            ASSERT_FALSE(main->button("Next")->is_disabled());
            ASSERT_TRUE(press(main->button("Next"), 3));
        }
        ASSERT_TRUE(live<EnemyHeroFightPage>()) << "the calendar brings the lord war";
        // Closed and started again while the war is due: it is due again at once.
        const std::string hero_id = hero->id;
        const auto lord_saved = fb::Archive::save(run->enemy_hero);
        ASSERT_NO_FATAL_FAILURE(restart_the_game());
        ASSERT_NO_FATAL_FAILURE(continue_from_the_title());
        hero = hero_by_id(hero_id);
        ASSERT_TRUE(hero);
        EXPECT_EQ(fb::Archive::save(run->enemy_hero), lord_saved);
        // The hero waits in the barracks, so the run goes on at the home base; the
        // exploration screen it leaves for opens the war at once.
        ASSERT_TRUE(live<MainLand>());
        EXPECT_FALSE(live<EnemyHeroFightPage>());
        ASSERT_NO_FATAL_FAILURE(depart());
        auto war = live<EnemyHeroFightPage>();
        ASSERT_TRUE(war) << "a due war reopens with the run";
        EXPECT_TRUE(war->fight);
        EXPECT_TRUE(live<MainPage>()->button("Next")->is_disabled()) << "the war blocks the turn";
        ASSERT_TRUE(war->select_hero);
        EXPECT_EQ(war->select_hero, hero);
        ASSERT_TRUE(press(war->fight_button(), 3));
        EXPECT_FALSE(live<EnemyHeroFightPage>());
        ASSERT_TRUE(run->play_fight_scene);
        EXPECT_TRUE(run->play_fight_scene->is_enemy_hero);
        const int turn = run->get_bount();
        // The grown army of the boss fight wins the war as the lord comes.
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
        ASSERT_TRUE(live<FightResultBox>()->is_victory);
        ASSERT_NO_FATAL_FAILURE(accept_result());
        EXPECT_EQ(run->lord_war_completed_bount, turn);
        EXPECT_NE(fb::Archive::save(run->enemy_hero), lord_saved) << "the next lord is made at once";
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        EXPECT_FALSE(main->button("Next")->is_disabled()) << "the war is done: the turn may pass";
        EXPECT_EQ(main->button("LordWar")->text(), "7回合后\n领主战争");
        ASSERT_NO_FATAL_FAILURE(expect_saved());
    }

    void lose_the_last_hero_and_end() {
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        // Home from the territory cell, and out again.
        ASSERT_EQ(hero_at(), ToolManager::TERRITORY_COORD);
        ASSERT_NO_FATAL_FAILURE(click_cell(ToolManager::TERRITORY_COORD));
        ASSERT_TRUE(live<MainLand>());
        EXPECT_FALSE(live<MainPage>());
        ASSERT_NO_FATAL_FAILURE(depart());
        ASSERT_EQ(hero_at(), ToolManager::TERRITORY_COORD);

        // A beast met and fled from in the dialog: ten energy, no battle.
        const auto beast_at = nearest<BaseBeastMap>();
        ASSERT_NE(beast_at, ToolManager::BARRACKS_COORD);
        ASSERT_NO_FATAL_FAILURE(walk(beast_at, true));
        ASSERT_NO_FATAL_FAILURE(energy_for(30));
        int ep = run->get_ep();
        ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
        auto dialog = live<MapEnemyBox>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(press(dialog, "Panel/Buttons/Escape", 3));
        EXPECT_FALSE(live<MapEnemyBox>());
        EXPECT_FALSE(run->play_fight_scene);
        EXPECT_EQ(run->get_ep(), ep - 10);
        EXPECT_FALSE(live<MainPage>()->board_cell_at(beast_at)->is_handling_click());
        EXPECT_EQ(fb::detached_task_count(), 0u);

        // Onto it: met again; one battle turn, then fled from on the battle page.
        ep = run->get_ep();
        ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
        ASSERT_EQ(hero_at(), beast_at);
        EXPECT_EQ(run->get_ep(), ep - ModuleContainer::MOVE_EP_PER_STEP);
        dialog = live<MapEnemyBox>();
        ASSERT_TRUE(dialog) << "a hero stepping onto a beast meets it";
        ASSERT_TRUE(press(dialog, "Panel/Buttons/Fight", 3));
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true, 1));
        auto page = live<FightPage>();
        ASSERT_TRUE(page);
        const int hp_left = run->play_fight_scene->get_my_hp();
        ep = run->get_ep();
        ASSERT_TRUE(press(page->escape_control()));
        auto question = live<AndNotBox>();
        ASSERT_TRUE(question) << "fleeing asks first";
        ASSERT_TRUE(press(question, "Panel/Buttons/Yes", 3));
        EXPECT_FALSE(live<FightPage>());
        EXPECT_FALSE(run->play_fight_scene);
        EXPECT_EQ(run->get_ep(), std::max(0, ep - 10));
        EXPECT_EQ(hero->get_hp(), std::max(0, hp_left));
        EXPECT_TRUE(hero->is_alive());
        EXPECT_TRUE(ToolManager::is_map_enemy(cell(beast_at)->data)) << "the beast stays";
        EXPECT_EQ(fb::detached_task_count(), 0u);
        ASSERT_NO_FATAL_FAILURE(expect_saved());

        // Standing on it, a click fights at once; with nothing laid its units reach the
        // hero until it falls.
        ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
        EXPECT_FALSE(live<MapEnemyBox>());
        ASSERT_TRUE(live<FightPage>());
        const int talents = game->talent_points;
        ASSERT_NO_FATAL_FAILURE(fight_to_the_result(false));
        ASSERT_FALSE(live<FightResultBox>()->is_victory);
        ASSERT_NO_FATAL_FAILURE(accept_result());
        EXPECT_FALSE(hero->is_alive());
        EXPECT_TRUE(ToolManager::instance()->check_game_over());
        auto end = live<EndPage>();
        ASSERT_TRUE(end) << "no hero left: the run ends";
        EXPECT_FALSE(end->is_victory());
        EXPECT_TRUE(end->awarded());
        EXPECT_GT(game->talent_points, talents) << "the run's score becomes talent points";
        // The talent points outlive the run: they are in the progress save.
        const int earned = game->talent_points;
        std::string error;
        auto progress = SaveGameManager::read_game_save_data(&error);
        ASSERT_TRUE(progress) << error;
        EXPECT_EQ(progress->talent_points, earned);

        ASSERT_TRUE(press(end, "Panel/BackButton", 3));
        EXPECT_TRUE(live<Home>());
        EXPECT_FALSE(live<EndPage>());
        EXPECT_FALSE(game->game_main_data);
        EXPECT_FALSE(SaveGameManager::instance()->hava_save_game()) << "an ended run leaves no save";

        // The game closed and started again: the title starts a fresh run at once, and
        // the role page offers the talent points the last run earned.
        toasts.clear();
        ASSERT_NO_FATAL_FAILURE(restart_the_game());
        EXPECT_EQ(game->talent_points, earned);
        expected_points = earned;
        ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
        EXPECT_EQ(run->get_food(), 0);
        EXPECT_EQ(run->lord_war_completed_bount, 0);
        EXPECT_TRUE(run->play_fight_reward.empty());
        EXPECT_EQ(problems, std::vector<std::string>{}) << "nothing went wrong on the way";
    }

    std::shared_ptr<GameMainData> run;
    std::shared_ptr<Hero> hero;
    std::vector<std::string> problems;
    int problems_id = -1;
    int expected_points = 0;
    bool first_guide_seen = false;
    bool fight_guide_seen = false;
};

// A whole run whose player has seen both guides already.
class SeenGuidesRun : public FullRun {
  protected:
    void SetUp() override {
        FullRun::SetUp();
        game->beginner_guide_shown = true;
        game->fight_guide_shown = true;
        first_guide_seen = true;
        fight_guide_seen = true;
    }
};
