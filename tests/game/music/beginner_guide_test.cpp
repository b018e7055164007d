/*
 * Shows the guide panels on a real scene tree and checks their texts, their closing and that a
 * shown guide stays away after a restart. The fixture finds guides among the root's children, so a
 * test opens one, steps the tree and then reads it. The last test looks at the constant texts
 * alone and needs no panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../global/game/controller_fixture.h"
#include "engine/input/test_input.h"
#include "engine/ui/all.h"
#include "music/beginner_guide.h"

namespace ti = fb::test_input;

namespace {

class Guides : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
    }
    // Looks at direct children of the root. The is_alive test leaves out a guide that was closed
    // but is still attached, so the count is right even before the tree has removed it.
    std::vector<std::shared_ptr<BeginnerGuide>> shown() {
        std::vector<std::shared_ptr<BeginnerGuide>> out;
        for (auto& n : tree->root()->children())
            if (auto g = std::dynamic_pointer_cast<BeginnerGuide>(n); g && g->is_alive()) out.push_back(g);
        return out;
    }
    static std::string title(const std::shared_ptr<BeginnerGuide>& g) {
        return g->get_node_as<fb::Label>("Panel/Title")->text();
    }
    static std::string content(const std::shared_ptr<BeginnerGuide>& g) {
        return g->get_node_as<fb::RichTextLabel>("Panel/Content")->text();
    }
    // The old tree is dropped before SetUp makes a new one. The game pointer must be fetched
    // again, or the checks would read the flags of the game from before the restart.
    void restart() {
        tree.reset();
        GameFixture::SetUp();
        game = Game::instance();
        fb::Viewport::of(*tree);
    }
    // Counts matches that don't overlap, as the search goes on behind the last one: "aa" is found
    // twice in "aaaa". The part must not be empty, or the search would never advance.
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    }
};

}  // namespace

TEST_F(Guides, EachGuideShowsOnceAndNotAgainAfterARestart) {
    game->try_show_beginner_guide();
    step();
    auto first = shown();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(title(first[0]), "新手指引");
    EXPECT_EQ(content(first[0]), BeginnerGuide::GUIDE_TEXT);
    first[0]->close();

    game->try_show_fight_guide();
    step();
    auto fight = shown();
    ASSERT_EQ(fight.size(), 1u);
    EXPECT_EQ(title(fight[0]), "战斗指引");
    EXPECT_EQ(content(fight[0]), BeginnerGuide::FIGHT_GUIDE_TEXT);
    fight[0]->close();
    step();

    restart();
    EXPECT_TRUE(game->beginner_guide_shown);
    EXPECT_TRUE(game->fight_guide_shown);
    game->try_show_beginner_guide();
    game->try_show_fight_guide();
    step();
    EXPECT_TRUE(shown().empty());
}

TEST_F(Guides, SetupBeforeOrAfterReadyAndEmptyValuesGiveTheDefaults) {
    // An empty title or text is replaced on its own, so a text alone still gets the default title.
    // Setup must work both before the guide joins the tree and after.
    struct Case {
        const char* name;
        bool before_ready;
        std::string title, text;
        std::string want_title, want_text;
    };
    const Case cases[] = {
        {"empty before ready", true, "", "", "新手指引", BeginnerGuide::GUIDE_TEXT},
        {"empty after ready", false, "", "", "新手指引", BeginnerGuide::GUIDE_TEXT},
        {"both before ready", true, "标题", "[b]正文[/b]", "标题", "[b]正文[/b]"},
        {"both after ready", false, "标题", "正文", "标题", "正文"},
        {"a text alone", false, "", "正文", "新手指引", "正文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto guide = BeginnerGuide::make();
        if (c.before_ready) guide->setup(c.title, c.text);
        tree->root()->add_child(guide);
        step();
        if (!c.before_ready) guide->setup(c.title, c.text);
        EXPECT_EQ(title(guide), c.want_title);
        EXPECT_EQ(content(guide), c.want_text);
        EXPECT_TRUE(guide->get_node_as<fb::RichTextLabel>("Panel/Content")->bbcode_enabled);
        guide->close();
        step();
    }
}

TEST_F(Guides, TheCloseButtonAndTheBackPanelCloseTheGuide) {
    for (const char* where : {"Panel/Close", "BackPanel"}) {
        game->open_on_top(BeginnerGuide::LAYOUT);
        step();
        auto guide = shown();
        ASSERT_EQ(guide.size(), 1u);
        if (std::string(where) == "BackPanel") {
            // The back panel is hit by a point near the window's corner, while the button is
            // clicked through its node.
            ti::click_at(*tree, {20, 20});
        } else {
            ASSERT_TRUE(ti::click(guide[0]->get_node(where)));
        }
        step();
        // The list still holds the guide, so it can be asked after closing.
        EXPECT_FALSE(guide[0]->is_alive()) << where;
    }
}

TEST_F(Guides, TheGuidesHoldTheirSectionsAndTheBattleGuideRepeatsTheBattlePoints) {
    const auto& general = BeginnerGuide::GUIDE_TEXT;
    const auto& fight = BeginnerGuide::FIGHT_GUIDE_TEXT;
    EXPECT_EQ(count(general, "[font_size=40]"), 4);
    // The terms are the points per section, 30 in all; the last, 10, equals the count in the
    // battle guide.
    EXPECT_EQ(count(general, "· "), 6 + 11 + 3 + 10);
    EXPECT_EQ(count(fight, "[font_size=40]"), 1);
    EXPECT_EQ(count(fight, "· "), 10);
    const auto battle = general.find("四、战斗");
    ASSERT_NE(battle, std::string::npos);
    const auto first_point = fight.find("[color=#eef2f8]");
    // The closing tag and its line break are 9 characters, so the cut includes them. With the
    // start at 40 and the last tag at 500, the length is 509 - 40 = 469.
    const auto points = fight.substr(first_point, fight.rfind("[/color]\n") + 9 - first_point);
    EXPECT_NE(general.find(points, battle), std::string::npos);
    // a fallen hero is revived at the altar
    EXPECT_NE(fight.find("阵亡的英雄需要在[b]祭坛[/b]复活"), std::string::npos);
    EXPECT_EQ(general.find("回到兵营"), std::string::npos);
    // the markup parses: no tag is shown as text
    fb::RichTextLabel label;
    label.set_text(general);
    EXPECT_EQ(label.get_parsed_text().find('['), std::string::npos);
}
