/*
 * Opens the battle's result and encounter dialogs through Game and checks that each awaited task
 * finishes with the answer the dialog emits. The fixture keeps the node announced by
 * dialog_opened, so a test can cast it to its dialog class, read the values passed in and emit the
 * closing signal itself. Tests that need a dialog call use_stand_in_layouts before asking for it.
 * The remaining test keeps the normal assets root and expects finished tasks with default answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controller_fixture.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "engine/core/files.h"
#include "engine/layout/layout.h"
#include "global/message/fight_result_box.h"
#include "global/message/map_enemy_box.h"

namespace {

// The battle screen's two dialogs come from its own layouts; here a bare
// layout of each class stands in for them.
class AwaitedDialogs : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Has to follow the base SetUp, which is where game gets its value.
        game->dialog_opened.connect([this](std::shared_ptr<fb::Node> n) { opened = n; });
    }
    void TearDown() override {
        if (!saved_root.empty()) {
            fb::files::set_assets_root(saved_root);
            fb::layout::clear_cache();
        }
        ControllerFixture::TearDown();
    }
    void use_stand_in_layouts() {
        saved_root = fb::files::assets_root();
        auto dir = std::filesystem::path(fb::files::user_dir()) / "stand_in_assets";
        std::filesystem::create_directories(dir / "layout/global/message");
        fb::files::write_file_atomic(
            (dir / "layout/global/message/fight_result_box.json").string(),
            R"({"type": "Control", "class": "FightResultBox", "name": "FightResultBox"})");
        fb::files::write_file_atomic((dir / "layout/global/message/map_enemy_box.json").string(),
                                     R"({"type": "Control", "class": "MapEnemyBox", "name": "MapEnemyBox"})");
        fb::files::set_assets_root(dir.string());
        fb::layout::clear_cache();
    }

    std::shared_ptr<fb::Node> opened;
    std::string saved_root;
};

}  // namespace

TEST_F(AwaitedDialogs, TheResultDialogGetsItsValuesAndItsAnswerComesBack) {
    use_stand_in_layouts();
    auto reward = std::make_shared<Reward>();
    auto task = game->show_fight_result_box(true, 12, 3, "狼 x2", "无", 40, {reward}, true);
    auto box = std::dynamic_pointer_cast<FightResultBox>(opened);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->is_victory);
    EXPECT_EQ(box->exp_gained, 12);
    EXPECT_EQ(box->win_badge_gained, 3);
    EXPECT_EQ(box->force_loss_text, "狼 x2");
    EXPECT_EQ(box->spell_loss_text, "无");
    EXPECT_EQ(box->hp_lost, 40);
    ASSERT_EQ(box->reward_arr.size(), 1u);
    EXPECT_EQ(box->reward_arr[0], reward);
    EXPECT_TRUE(box->requires_ad_ticket);
    EXPECT_FALSE(task.done());
    // False is the opposite of the answer given when no dialog can be opened, so this result can
    // only come from the signal.
    box->result_closed.emit(false);
    ASSERT_TRUE(task.done()) << "resumes inside the notification";
    EXPECT_FALSE(task.result());
}

TEST_F(AwaitedDialogs, TheEncounterDialogAnswersFightOrEscape) {
    use_stand_in_layouts();
    for (const char* choice : {"escape", "fight"}) {
        auto hero = std::make_shared<Hero>();
        auto task = game->show_map_enemy_box(nullptr, hero);
        auto box = std::dynamic_pointer_cast<MapEnemyBox>(opened);
        ASSERT_TRUE(box);
        // A new hero is made in each pass, so this also fails if opened still holds the box of the
        // previous pass.
        EXPECT_EQ(box->hero, hero);
        box->choice_closed.emit(choice);
        ASSERT_TRUE(task.done());
        EXPECT_EQ(task.result(), choice);
    }
}

TEST_F(AwaitedDialogs, WithoutTheirLayoutsTheGameGoesOn) {
    auto result = game->show_fight_result_box(false, 0, 0, "无", "无", 0);
    auto choice = game->show_map_enemy_box(nullptr, nullptr);
    ASSERT_TRUE(result.done() && choice.done());
    // The answer is true although the first argument was false, so the default does not simply
    // repeat the victory flag.
    EXPECT_TRUE(result.result());
    EXPECT_EQ(choice.result(), "fight");
    EXPECT_FALSE(opened);
}
