/*
 * Tests the encounter dialog from its text to its answer. The entity supplies title and
 * description, its line-up supplies the enemy lines, and the life shown is compared with that of a
 * battle built from the same line-up. Further tests check the drawn layout, the fallback texts,
 * and that one click ends the waiting task with one string. The fixture holds a single task, so a
 * dialog is closed or abandoned before another one takes its place.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../game/controller_fixture.h"
#include "data/EnemySetting.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "engine/app/app.h"
#include "engine/core/format.h"
#include "engine/input/test_input.h"
#include "engine/ui/all.h"
#include "global/ItemManager/ItemManager.h"
#include "global/message/map_enemy_box.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "screenshot_pixels.h"

namespace ti = fb::test_input;

namespace {

const fb::Color MESSAGE_COLOR = fb::Color::html("#f4ecd8");

class MapEnemyBoxTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
    }

    // Opens the dialog the way the map does and keeps the awaiting task.
    std::shared_ptr<MapEnemyBox> open(std::shared_ptr<MapEntity> entity) {
        task = game->show_map_enemy_box(std::move(entity), std::make_shared<Hero>());
        step();
        return find_box();
    }
    // Null means that no live dialog is left, which the tests use to prove that a closed one is
    // gone. With several, the last in depth-first order wins.
    std::shared_ptr<MapEnemyBox> find_box() {
        std::shared_ptr<MapEnemyBox> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<MapEnemyBox>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    // Tries the path as a label, then as a button. The marker returned for neither makes a wrong
    // path show up as a readable mismatch instead of a crash.
    static std::string text(const std::shared_ptr<MapEnemyBox>& box, const char* path) {
        if (auto l = box->get_node_as<fb::Label>(path)) return l->text();
        if (auto b = box->get_node_as<fb::Button>(path)) return b->text();
        return "<missing>";
    }

    // The awaiting task goes before the tree, which destroys what it left waiting.
    void TearDown() override {
        task = {};
        ControllerFixture::TearDown();
    }

    fb::Task<std::string> task;
};

TEST_F(MapEnemyBoxTest, LineUpTextsAndButtons) {
    auto beast = std::make_shared<BaseBeastMap>();
    beast->address_name = "野狼巢穴";
    auto enemy = std::make_shared<EnemySetting>();
    enemy->name = "狼群";
    enemy->level = 3;
    // Deliberately different from the 325 expected below, so a dialog that copied this field would
    // fail.
    enemy->hp = 40;
    auto items = ItemManager::instance();
    ASSERT_FALSE(items->battle_entity_all_dic.empty());
    auto first = items->battle_entity_all_dic.begin();
    // Identifiers and amounts pair up by index: the first catalogue unit comes twice, the unknown
    // one once.
    enemy->force_id_arr = {first->first, "no_such_unit"};
    enemy->force_num_arr = {2, 1};
    beast->enemy = enemy;

    auto box = open(beast);
    ASSERT_TRUE(box);
    EXPECT_EQ(text(box, "Panel/Title"), "野狼巢穴");
    // The life shown is the one the battle opens with (a beast of LV3), not the table's field.
    std::string expected = "名称：狼群\n等级：LV3\n生命：325\n部队：" + first->second->name + " x2\n" +
                           beast->get_desc();  // an id the catalogue lacks is left out
    EXPECT_EQ(text(box, "Panel/Message"), expected);
    EXPECT_EQ(text(box, "Panel/Buttons/Escape"), "逃跑(-10体力)");
    EXPECT_EQ(text(box, "Panel/Buttons/Fight"), "战斗");
}

// The line "生命：%s" of the dialog, as a number (-1 when it is not there).
int shown_life(const std::string& text) {
    const std::string key = "生命：";
    const auto at = text.find(key);
    if (at == std::string::npos) return -1;
    // The offset is the key's length in bytes, which suits its multi-byte characters. The
    // conversion stops at the first character that is no digit, so "生命：325" followed by a line
    // break gives 325.
    return std::stoi(text.substr(at + key.size()));
}

// Runs 40 combinations: two difficulties, four map levels, and on each level four beast
// intensities plus the boss.
TEST_F(MapEnemyBoxTest, ShownLifeIsTheLifeTheBattleOpensWith) {
    game->game_main_data = std::make_shared<GameMainData>();
    auto hero = std::make_shared<Hero>();
    hero->max_hp = 400;
    hero->set_hp(400);
    struct Case {
        const char* kind;
        int intensity;
        int level;
        int difficulty;
    };
    // Every beast class and the boss, on every map level, and a difficulty
    // that raises the enemies' level.
    std::vector<Case> cases;
    for (int difficulty : {0, 3}) {
        for (int level = 1; level <= 4; ++level) {
            for (int intensity = -1; intensity <= 2; ++intensity)
                cases.push_back({"beast", intensity, level, difficulty});
            cases.push_back({"boss", BossMap::BOSS_INTENSITY, level, difficulty});
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(
            fb::fmt("%s intensity %s level %s difficulty %s", c.kind, c.intensity, c.level, c.difficulty));
        // Has to come before the entity and the battle are built, so that both figures are worked
        // out under the same difficulty.
        game->game_main_data->difficulty_level = c.difficulty;
        std::shared_ptr<MapEntity> entity;
        std::shared_ptr<EnemySetting> lineup;
        // The std::string makes this a comparison of text; two plain character pointers would be
        // compared by address.
        if (c.kind == std::string("boss")) {
            auto boss = std::make_shared<BossMap>(c.level);
            // The entity's own line-up goes into the battle, so dialog and fight start from the
            // same data.
            lineup = boss->enemy;
            entity = boss;
        } else {
            auto beast = std::make_shared<BaseBeastMap>(c.level, c.intensity);
            lineup = beast->enemy;
            entity = beast;
        }
        ASSERT_TRUE(lineup);
        auto battle = battle_tools().build_fight_scene(hero, lineup, 1);
        ASSERT_TRUE(battle);
        // Rules out an agreement on nothing, such as zero on both sides.
        EXPECT_GT(battle->get_you_hp(), 0);
        EXPECT_EQ(shown_life(MapEnemyBox::enemy_info_text(entity)), battle->get_you_hp());
    }
    // The dialog itself carries the same figure.
    auto boss = std::make_shared<BossMap>(4);
    auto battle = battle_tools().build_fight_scene(hero, boss->enemy, 1);
    auto box = open(boss);
    ASSERT_TRUE(box);
    EXPECT_EQ(shown_life(text(box, "Panel/Message")), battle->get_you_hp());
}

// The first and the last pixel row of the rectangle holding text of the
// message's colour (-1, -1 without any).
std::pair<int, int> text_rows(const fb::SoftwareCanvas& canvas, const fb::Rect2& rect) {
    int first = -1, last = -1;
    for (int y = static_cast<int>(rect.position.y); y < static_cast<int>(rect.end().y); ++y) {
        const fb::Rect2 row{rect.position.x, static_cast<float>(y), rect.size.x, 1};
        // A row needs at least three pixels near the message's colour to count as text, which
        // keeps single stray pixels out.
        if (screenshot::count_near(canvas, row, MESSAGE_COLOR, 0.1f) < 3) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

// A short line-up and a long one: the lines begin right under the title, the
// buttons follow them, and the panel closes up around them, centred.
TEST_F(MapEnemyBoxTest, TheLinesStartRightUnderTheTitle) {
    SDL_Init(0);
    game->game_main_data = std::make_shared<GameMainData>();
    game->game_main_data->difficulty_level = 3;
    struct Case {
        const char* file;
        std::shared_ptr<MapEntity> entity;
    };
    for (const auto& c : {Case{"map_enemy_box_beast.png", std::make_shared<BaseBeastMap>(1, 0)},
                          Case{"map_enemy_box_boss.png", std::make_shared<BossMap>(4)}}) {
        SCOPED_TRACE(c.file);
        auto box = open(c.entity);
        // One step more than the helper takes, before the rectangles are read and the picture is
        // drawn.
        step();
        ASSERT_TRUE(box);
        fb::SoftwareCanvas canvas;
        ASSERT_TRUE(canvas.ok());
        canvas.render(fb::Viewport::of(*tree));
        ASSERT_TRUE(screenshot::save(canvas, c.file));
        const auto message = box->get_node_as<fb::Control>("Panel/Message")->get_global_rect();
        const auto buttons = box->get_node_as<fb::Control>("Panel/Buttons")->get_global_rect();
        const auto [first, last] = text_rows(canvas, message);
        // Guards the distances below, which are meaningless when the scan returned -1.
        ASSERT_GE(first, 0);
        EXPECT_LT(first - message.position.y, 16) << "an empty band above the lines";
        EXPECT_LT(last, buttons.position.y);
        EXPECT_LT(buttons.position.y - last, 48) << "an empty band below the lines";
        const auto panel = box->get_node_as<fb::Control>("Panel")->get_global_rect();
        EXPECT_NEAR(panel.center().y, 540, 1);
        // Answers and closes this round's dialog, so the next search finds the new one.
        box->choose("escape");
        step();
    }
}

TEST_F(MapEnemyBoxTest, WithoutLineUpOrEntity) {
    auto beast = std::make_shared<BaseBeastMap>();
    beast->address_name = "荒野";
    // Without a line-up the text is the bare description, with no empty name, level or life lines
    // before it.
    EXPECT_EQ(MapEnemyBox::enemy_info_text(beast), beast->get_desc());
    auto box = open(beast);
    ASSERT_TRUE(box);
    EXPECT_EQ(text(box, "Panel/Message"), beast->get_desc());
    box->choose("escape");
    step();

    // A null entity must still open a usable dialog, with the stock title and some message.
    auto bare = open(nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(text(bare, "Panel/Title"), "遭遇敌人");
    EXPECT_FALSE(text(bare, "Panel/Message").empty());
}

TEST_F(MapEnemyBoxTest, ClickGivesOneAnswerAndCloses) {
    for (std::string button : {"Escape", "Fight"}) {
        SCOPED_TRACE(button);
        auto box = open(std::make_shared<BaseBeastMap>());
        ASSERT_TRUE(box);
        int answers = 0;
        // The count includes signals sent after the click, so it would expose a second answer from
        // the other button.
        box->choice_closed.connect([&](std::string) { ++answers; });
        // Fetched before the click; the shared pointer keeps the button at hand after the dialog
        // has closed.
        auto other =
            box->get_node_as<fb::Button>(button == "Fight" ? "Panel/Buttons/Escape" : "Panel/Buttons/Fight");
        EXPECT_TRUE(ti::click(box->get_node_as<fb::Button>("Panel/Buttons/" + button)));
        ASSERT_TRUE(task.done());
        EXPECT_EQ(task.result(), button == "Fight" ? "fight" : "escape");
        step();
        EXPECT_FALSE(find_box());
        // A click on the button not chosen must have no effect once the dialog is gone.
        EXPECT_FALSE(ti::click(other));
        EXPECT_EQ(answers, 1);
    }
}

TEST_F(MapEnemyBoxTest, BlocksInputBeneathAndIgnoresBack) {
    // Put into the tree first, so the dialog opens above it and has to swallow the click.
    auto under = std::make_shared<fb::Button>();
    under->set_size({300, 300});
    int pressed = 0;
    under->pressed.connect([&] { ++pressed; });
    tree->root()->add_child(under);
    step();
    auto box = open(std::make_shared<BaseBeastMap>());
    ASSERT_TRUE(box);
    EXPECT_FALSE(ti::click(under));
    // The back key must neither close the dialog nor finish the task: the player has to pick one
    // of the two buttons.
    ti::key(*tree, fb::keys::Escape);
    step();
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(task.done());
    EXPECT_TRUE(find_box());
}

}  // namespace
