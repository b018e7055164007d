/*
 * Plays the game's dialogs much as a player would: a dialog is opened through the game object or
 * built and added by hand, time is moved on with step, buttons are clicked, and the tests then
 * look at text, position, visibility and whether the dialog has left the tree. The fixture records
 * the nodes announced through dialog_opened, and tests fetch the newest one of a class from that
 * list. Because the list holds shared pointers, a closed dialog can still be examined. Timers and
 * fades are checked at chosen moments, since a test decides how many seconds a frame lasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../game/controller_fixture.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "engine/ui/all.h"
#include "global/message/and_not_box.h"
#include "global/message/and_not_box_conditions.h"
#include "global/message/and_not_box_conditions_item.h"
#include "global/message/error_box.h"
#include "global/message/game_data_tips.h"
#include "global/message/message_box.h"
#include "global/message/numerical_change_page.h"

namespace ti = fb::test_input;

namespace {

// gtest builds a new fixture object for each test, so the lists of opened dialogs and errors start
// empty every time.
class Dialogs : public ControllerFixture {
  protected:
    // The base set-up runs first because tree and game, used right below, come from it.
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        // Holding the node here keeps it alive after it closes, which is what lets tests ask a
        // closed dialog is_inside_tree() or is_fading().
        game->dialog_opened.connect([this](std::shared_ptr<fb::Node> n) { opened.push_back(n); });
        errors_listener = fb::log::add_listener([this](fb::log::Level l, const std::string& s) {
            // Tables and images come from elsewhere; only the dialogs' own faults count here.
            bool foreign =
                s.find("文件路径错误") != std::string::npos || s.find("图片加载失败") != std::string::npos;
            if (l == fb::log::Level::Error && !foreign) errors.push_back(s);
        });
    }
    // The listener captures this, so it has to be gone before the fixture is destroyed. Removing
    // it ahead of the base tear-down also keeps messages logged during tear-down out of errors.
    void TearDown() override {
        fb::log::remove_listener(errors_listener);
        ControllerFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> last_opened() {
        // Walks from the newest entry back and returns the first one of class T. Closed dialogs
        // are still in the list, so a result does not prove that the dialog is open; a test that
        // repeats a scenario clears the list in between.
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (auto t = std::dynamic_pointer_cast<T>(*it)) return t;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> dialog) {
        // For dialogs a test builds itself. Fields such as message or title are filled in before
        // this call, because the step gives the dialog its first frame in the tree.
        tree->root()->add_child(dialog);
        step();
        return dialog;
    }
    static std::shared_ptr<fb::Label> label(const std::shared_ptr<fb::Node>& n, const char* path) {
        return n->get_node_as<fb::Label>(path);
    }

    std::vector<std::shared_ptr<fb::Node>> opened;
    std::vector<std::string> errors;
    int errors_listener = 0;
};

}  // namespace

TEST_F(Dialogs, EveryLayoutLoadsAsItsClass) {
    // The instance is a temporary that lives to the end of the whole expression, so the raw
    // pointer from get() is still valid while is_a looks at it.
    EXPECT_TRUE(fb::layout::is_a(fb::layout::instantiate(AndNotBox::LAYOUT).get(), "AndNotBox"));
    EXPECT_TRUE(
        fb::layout::is_a(fb::layout::instantiate(AndNotBoxConditions::LAYOUT).get(), "AndNotBoxConditions"));
    EXPECT_TRUE(fb::layout::is_a(fb::layout::instantiate(AndNotBoxConditionsItem::LAYOUT).get(),
                                 "AndNotBoxConditionsItem"));
    EXPECT_TRUE(fb::layout::is_a(fb::layout::instantiate(ErrorBox::LAYOUT).get(), "ErrorBox"));
    EXPECT_TRUE(fb::layout::is_a(fb::layout::instantiate(GameDataTips::LAYOUT).get(), "GameDataTips"));
    EXPECT_TRUE(fb::layout::is_a(fb::layout::instantiate(MessageBox::LAYOUT).get(), "MessageBox"));
    EXPECT_TRUE(
        fb::layout::is_a(fb::layout::instantiate(NumericalChangePage::LAYOUT).get(), "NumericalChangePage"));
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Dialogs, YesNoBoxHandsBackItsDataWithEitherAnswer) {
    // One round: the button to press and the data that must come back unchanged with the answer.
    struct Case {
        bool yes;
        fb::VariantArray data;
    };
    // Both answers are covered, with two values, one value and none; the empty array checks that a
    // box without data still answers.
    const Case cases[] = {
        {true, {fb::Variant(3), fb::Variant("retry")}}, {false, {fb::Variant(7)}}, {true, {}}};
    for (const auto& c : cases) {
        auto box = AndNotBox::make();
        box->message = "是否继续？";
        box->data = c.data;
        std::vector<std::pair<bool, fb::VariantArray>> got;
        // Connected before the click, and each call adds an entry, so the size check below catches
        // a box that answers twice as well as one that stays silent.
        box->selectResult.connect([&](bool r, fb::VariantArray d) { got.emplace_back(r, d); });
        add(box);
        EXPECT_EQ(label(box, "Panel/Message")->text(), "是否继续？");
        // MustClick stays hidden unless asked for; AskingWaitsForTheClickedAnswer passes true and
        // expects it to be visible.
        EXPECT_FALSE(box->get_node_as<fb::CanvasItem>("MustClick")->is_visible());
        ASSERT_TRUE(ti::click(box->get_node(c.yes ? "Panel/Buttons/Yes" : "Panel/Buttons/No")));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, c.yes);
        EXPECT_EQ(got[0].second, c.data);
        EXPECT_FALSE(box->is_inside_tree()) << "closes after answering";
    }
}

TEST_F(Dialogs, AskingWaitsForTheClickedAnswer) {
    // The box is announced during this call, before any frame runs, so last_opened finds it at
    // once. The task stays open until a button is clicked.
    auto task = game->ask_yes_no("检测到有存档，是否加载存档", true);
    auto box = last_opened<AndNotBox>();
    ASSERT_TRUE(box);
    step();
    EXPECT_TRUE(box->get_node_as<fb::CanvasItem>("MustClick")->is_visible());
    EXPECT_FALSE(task.done());
    ti::click(box->get_node("Panel/Buttons/Yes"));
    // There is no step between the click and this check: the answer must finish the task within
    // the click itself.
    ASSERT_TRUE(task.done());
    EXPECT_TRUE(task.result());
}

TEST_F(Dialogs, ShortTicketsOfferAVideo) {
    // One round of paying with tickets: what is held, the price, whether the video offer is
    // accepted, the codes the video reports, and the expected outcome.
    struct Case {
        const char* name;
        int held;
        int price;
        bool accept;
        std::vector<std::string> codes;  // the video's codes, 30 s apart
        bool paid;
        int left;
    };
    // A counted video is worth 3 tickets. Row one: 0 + 3 - 1 leaves 2. Row two: 1 + 3 = 4 is below
    // the price of 5, so nothing is paid and the 4 stay. The last two rows show that neither a 500
    // nor a 202 without a 200 before it grants anything.
    const Case cases[] = {
        {"0 held, 1 to pay, a counted video", 0, 1, true, {"200", "202"}, true, 2},
        {"1 held, 5 to pay: 4 after the video are not enough", 1, 5, true, {"200", "202"}, false, 4},
        {"offer refused", 1, 2, false, {}, false, 1},
        {"video failed", 0, 1, true, {"500"}, false, 0},
        {"video ended without starting", 0, 1, true, {"202"}, false, 0},
    };
    for (const auto& c : cases) {
        game->set_view_video_num(c.held);
        // Cleared so that the count below belongs to this round alone: one request when the offer
        // is accepted, none when it is refused.
        ads->requests.clear();
        auto task = game->try_consume_ad_tickets_for_action(c.price);
        auto box = last_opened<AndNotBox>();
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->message, "广告券不足，是否观看广告来获取3张广告券？");
        step();
        ti::click(box->get_node(c.accept ? "Panel/Buttons/Yes" : "Panel/Buttons/No"));
        EXPECT_EQ(ads->requests.size(), c.accept ? 1u : 0u) << c.name;
        for (auto& code : c.codes) {
            // A single frame of 30 simulated seconds passes before each code, the first one
            // included.
            step(1, 30.0);
            ads->report(code);
        }
        ASSERT_TRUE(task.done()) << c.name;
        EXPECT_EQ(task.result(), c.paid) << c.name;
        EXPECT_EQ(game->view_video_num(), c.left) << c.name;
        step();  // a failure's message box comes up now; close it
        // queue_free takes effect later, so the step after this loop is needed before the next
        // round starts.
        for (auto& n : opened)
            if (std::dynamic_pointer_cast<MessageBox>(n)) n->queue_free();
        step();
        // Without this, last_opened in the next round could hand back the box already answered in
        // this one.
        opened.clear();
    }
}

// The reported code contains markup on purpose. The message box reads its text as markup, so the
// code has to be escaped, or it would colour the message instead of being shown.
TEST_F(Dialogs, AFailedVideoShowsItsCodeEscapedOneFrameLater) {
    auto task = game->watch_reward_ad();
    ads->report("500[color=red]x");
    EXPECT_FALSE(last_opened<MessageBox>()) << "the message box waits a frame";
    step();
    auto box = last_opened<MessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "");
    // rfind with start position 0 can match only at the very beginning, so this is a prefix check.
    EXPECT_EQ(box->text.rfind("加载广告失败500", 0), 0u);
    // The stored text must not hold the raw tag, while the parsed text below must show it
    // literally; together the two checks prove escaping rather than removal.
    EXPECT_EQ(box->text.find("[color=red]"), std::string::npos) << box->text;
    auto shown = box->get_node_as<fb::RichTextLabel>("Panel/Scroll/Text");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->get_parsed_text(), "加载广告失败500[color=red]x") << "the code is shown as it came";
    // An empty title hides the whole title bar; MessageBoxShowsTheTitleAndClosesEveryWay covers
    // the opposite case.
    EXPECT_FALSE(box->get_node_as<fb::CanvasItem>("Panel/TitleBar")->is_visible());
}

TEST_F(Dialogs, MessageBoxShowsTheTitleAndClosesEveryWay) {
    auto titled = MessageBox::make();
    titled->title = "提示";
    titled->text = "[color=#ff0000]红字[/color]";
    add(titled);
    EXPECT_TRUE(titled->get_node_as<fb::CanvasItem>("Panel/TitleBar")->is_visible());
    EXPECT_EQ(label(titled, "Panel/TitleBar/Title")->text(), "提示");
    // Compares the raw markup, not the parsed text: the caller's own tags must reach the label
    // untouched.
    EXPECT_EQ(titled->get_node("Panel/Scroll/Text")->get_property("text").to_string(), titled->text);

    // A fresh box for each button, because the first click already closes its box.
    for (const char* way : {"Panel/Close", "Panel/Confirm"}) {
        auto box = add(MessageBox::make());
        ti::click(box->get_node(way));
        EXPECT_FALSE(box->is_inside_tree()) << way;
    }
    auto pressed_outside = add(MessageBox::make());
    ti::click_at(*tree, {20, 20});
    EXPECT_FALSE(pressed_outside->is_inside_tree()) << "a press on the backdrop";
    auto timed = add(MessageBox::make());
    // One frame of 11 seconds outlasts the box's timer; the plain frame after it leaves room for
    // the removal.
    step(1, 11.0);
    step();
    EXPECT_FALSE(timed->is_inside_tree()) << "its timer closes it";
}

TEST_F(Dialogs, ConditionsBoxListsItsRowsInOrderAndGrows) {
    // Conditions come as a list of pairs, not a map, so the order in which they are set is exactly
    // the order the rows must appear in. The box returned is already in the tree.
    auto make = [&](std::vector<std::pair<std::string, bool>> conds, std::vector<std::string> remarks) {
        auto box = AndNotBoxConditions::make();
        for (auto& [text, met] : conds) box->conditions.set(text, met);
        box->success_message = "解锁";
        box->fail_message = "返回";
        box->remarks_arr = remarks;
        return add(box);
    };
    // These two boxes differ by a single row, so the later height comparison measures what one
    // more condition adds.
    auto two = make({{"天赋点 ≥ 10", true}, {"通关难度1", true}}, {});
    auto three = make({{"天赋点 ≥ 10", true}, {"通关难度1", false}, {"拥有角色", true}}, {});
    auto rows = three->get_node("Panel/Content/Conditions")->children();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> texts, marks;
    for (auto& r : rows) {
        auto item = std::dynamic_pointer_cast<AndNotBoxConditionsItem>(r);
        ASSERT_TRUE(item);
        texts.push_back(label(item, "Message")->text());
        marks.push_back(item->mark_path());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"天赋点 ≥ 10", "通关难度1", "拥有角色"}));
    // A met condition has an empty mark path; the unmet one in the middle carries the closed mark.
    EXPECT_EQ(marks, (std::vector<std::string>{"", AndNotBoxConditionsItem::CLOSED_MARK, ""}));
    auto height = [](const std::shared_ptr<AndNotBoxConditions>& b) {
        return b->get_node_as<fb::Control>("Panel")->size().y;
    };
    EXPECT_GT(height(three), height(two));

    // Has two conditions like the first box, so any extra height comes from its two remarks.
    auto remarked = make({{"a", true}, {"b", true}}, {"消耗后不可退还", "每局一次"});
    auto lines = remarked->get_node("Panel/Content/Remarks")->children();
    ASSERT_EQ(lines.size(), 2u);
    auto first = std::dynamic_pointer_cast<fb::Label>(lines[0]);
    EXPECT_EQ(first->text(), "消耗后不可退还");
    EXPECT_EQ(first->font_size(), 20);
    EXPECT_EQ(first->get_theme_color("font_color"), fb::Color::html("#f3f100"));
    EXPECT_GE(first->get_combined_minimum_size().y, 25.0f);
    EXPECT_GT(height(remarked), height(two));
    EXPECT_EQ(remarked->get_node_as<fb::Button>("Panel/Content/Buttons/Success")->text(), "解锁");

    bool answer = false;
    // Counted apart from the answer, so that a signal fired twice does not pass unnoticed.
    int answers = 0;
    three->selectResult.connect([&](bool r) {
        answer = r;
        ++answers;
    });
    two->queue_free();
    remarked->queue_free();  // its backdrop lies over the others
    step();
    // This box has an unmet condition, yet its Success button still answers true: the box shows
    // the conditions but does not enforce them.
    ASSERT_TRUE(ti::click(three->get_node("Panel/Content/Buttons/Success")));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answer);
    EXPECT_FALSE(three->is_inside_tree());
}

TEST_F(Dialogs, ToastFadesAfterItsTimerOrClosesWhenPressed) {
    game->show_error_message("体力不足");
    auto pressed = last_opened<ErrorBox>();
    ASSERT_TRUE(pressed);
    step();
    EXPECT_EQ(label(pressed, "Box/Label")->text(), "体力不足");
    // Pressed well before the timer, so the toast closes at once and is_fading() stays false even
    // afterwards.
    ti::click(pressed->get_node("Box"));
    EXPECT_FALSE(pressed->is_inside_tree());
    EXPECT_FALSE(pressed->is_fading()) << "pressed before its timer: it never fades";

    game->show_error_message("已满级");
    game->show_error_message("升级成功");  // stacked, each on its own timer
    auto toast = last_opened<ErrorBox>();
    step();
    auto box = toast->get_node_as<fb::Control>("Box");
    float y0 = box->position().y;
    // From here the newest toast rises and fades. Since y grows downwards, rising by RISE means
    // ending at y0 - RISE, with its alpha near 0.
    step(1, 1.3);  // the timer fires
    EXPECT_TRUE(toast->is_fading());
    step(1, 1.5);
    EXPECT_NEAR(box->position().y, y0 - ErrorBox::RISE, 0.5);
    EXPECT_NEAR(box->modulate().a, 0.0, 0.01);
    step(2);
    EXPECT_FALSE(toast->is_inside_tree());
}

// Toasts in a row never overlap: each goes below the last one shown (also
// one that is fading), on its own timer, and the first after they are all
// gone takes the toast's own place again. Those that would run off the
// screen wait, in order, until the ones shown have closed.
TEST_F(Dialogs, ToastsInARowStackTheNewestBelowTheLast) {
    // Returns the toasts on screen in the order of the root's children. Toasts still waiting for
    // room are in no list, since is_showing() filters them out.
    auto showing = [&] {
        std::vector<std::shared_ptr<ErrorBox>> out;
        for (auto& c : tree->root()->children())
            if (auto t = std::dynamic_pointer_cast<ErrorBox>(c); t && t->is_showing()) out.push_back(t);
        return out;
    };
    // Checks each neighbouring pair: the lower one starts at or below the end of the upper one and
    // has the same x. Touching is allowed. With no toast or just one there are no pairs, and the
    // loop does nothing.
    auto expect_apart = [&](const std::vector<std::shared_ptr<ErrorBox>>& toasts) {
        for (std::size_t i = 1; i < toasts.size(); ++i) {
            const auto above = toasts[i - 1]->box_rect(), below = toasts[i]->box_rect();
            EXPECT_GE(below.position.y, above.end().y) << i;
            EXPECT_FLOAT_EQ(below.position.x, above.position.x) << i;
        }
        for (auto& t : toasts) EXPECT_LE(t->box_rect().end().y, 1080.0f);
    };
    // A toast that was never added to the tree reports the place of an unstacked one, which serves
    // as the reference for the first slot.
    const float home = ErrorBox::make()->box_rect().position.y;

    game->show_error_message("已满级");
    game->show_error_message("升级成功");
    game->show_error_message("材料不足");
    step();
    auto three = showing();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_FLOAT_EQ(three[0]->box_rect().position.y, home);
    expect_apart(three);
    step(1, 1.3);  // one timer for all three: they fade together
    for (auto& t : three) EXPECT_TRUE(t->is_fading());
    game->show_error_message("体力不足");  // below the fading ones
    step();
    auto four = showing();
    ASSERT_EQ(four.size(), 4u);
    expect_apart(four);
    EXPECT_FALSE(four[3]->is_fading()) << "its own timer";
    // After these 0.5 s the first three have faded out and gone. The fourth is only about 0.5 s
    // old, so it must not fade yet; the 0.8 s that follow bring it to about 1.3 s, the same span
    // that set off the others.
    step(1, 0.5);
    step(2);
    ASSERT_EQ(showing().size(), 1u);
    EXPECT_FALSE(showing()[0]->is_fading());
    step(1, 0.8);
    EXPECT_TRUE(showing()[0]->is_fading());
    step(1, 1.6);
    step(2);
    EXPECT_TRUE(showing().empty());
    game->show_error_message("已达到最大等级");
    step();
    ASSERT_EQ(showing().size(), 1u);
    EXPECT_FLOAT_EQ(showing()[0]->box_rect().position.y, home);
    // Empties the screen so that the overflow part below starts from the first slot.
    showing()[0]->close();
    step();

    // More than the screen holds.
    std::vector<std::string> sent, seen;
    for (int i = 0; i < 12; ++i) {
        sent.push_back("第" + std::to_string(i + 1) + "条");
        game->show_error_message(sent.back());
    }
    // Remembers toasts by address. The opened list keeps them alive, so a new toast cannot reuse
    // the address of an old one and be skipped.
    std::set<ErrorBox*> noted;
    // The limit of 40 rounds ends the loop if the queue gets stuck; the comparison after it then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 40 && seen.size() < sent.size(); ++frame) {
        step();
        auto now = showing();
        ASSERT_FALSE(now.empty());
        // With 12 sent, fewer than 12 on screen proves that some are waiting, while the check
        // above demands that the screen is never empty before the last has been seen.
        EXPECT_LT(now.size(), sent.size());
        expect_apart(now);
        for (auto& t : now)
            if (noted.insert(t.get()).second) seen.push_back(label(t, "Box/Label")->text());
        step(1, 0.5);
    }
    EXPECT_EQ(seen, sent) << "every toast shows, in order";
}

TEST_F(Dialogs, FloatingNumberColoursItsSignAndDrifts) {
    struct Case {
        int num;
        const char* text;
        const char* colour;
    };
    // Zero is the edge case: it gets no plus sign and takes the loss colour, so only numbers above
    // zero count as a gain.
    const Case cases[] = {{12, "+12", NumericalChangePage::GAIN_COLOR},
                          {0, "0", NumericalChangePage::LOSS_COLOR},
                          {-5, "-5", NumericalChangePage::LOSS_COLOR}};
    for (const auto& c : cases) {
        game->show_numerical_change_page(c.num, {300, 400}, -1);
        auto page = last_opened<NumericalChangePage>();
        ASSERT_TRUE(page);
        step();
        auto l = label(page, "Label");
        EXPECT_EQ(l->text(), c.text);
        EXPECT_EQ(l->get_theme_color("font_color"), fb::Color::html(c.colour));
        // Halfway, the whole drift is done (400 - DRIFT) but the page is still almost opaque; the
        // fade belongs to the second 0.7 s.
        step(1, 0.7);
        EXPECT_NEAR(page->position().y, 400 - NumericalChangePage::DRIFT, 0.5);
        EXPECT_GT(page->modulate().a, 0.95) << "moves first, fades after";
        step(1, 0.7);
        step(2);
        EXPECT_FALSE(page->is_inside_tree());
    }
}

TEST_F(Dialogs, TreasureTipsStackWhileTheyLast) {
    // Gives the y of the newest tip, or -1 when there is none, which matches none of the expected
    // positions.
    auto tip_y = [&] {
        auto tip = last_opened<GameDataTips>();
        return tip ? tip->tip_position.y : -1.0f;
    };
    auto vp = fb::Viewport::of(*tree).size();
    game->show_treasure_trigger_tip("火焰之心", "效果双倍");
    auto first = last_opened<GameDataTips>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "火焰之心·效果双倍");
    // The first tip starts 210 left of the centre and at 18% of the height. With a height of 1080
    // that is y = 194.4, and the next tip, stacked 56 lower, is at 250.4.
    EXPECT_FLOAT_EQ(first->tip_position.x, vp.x / 2 - 210);
    EXPECT_FLOAT_EQ(first->tip_position.y, vp.y * 0.18f);
    step(1, 0.5);
    game->show_treasure_trigger_tip("寒冰之心", "击杀双倍");
    EXPECT_FLOAT_EQ(tip_y(), vp.y * 0.18f + 56);
    EXPECT_EQ(game->stacked_treasure_tips(), 2);
    // By now both tips have run out and the count is back at 0, so the next tip starts in the
    // first slot instead of a third one.
    step(1, 1.0);
    step(1, 1.0);
    EXPECT_EQ(game->stacked_treasure_tips(), 0);
    game->show_treasure_trigger_tip("火焰之心", "亡语双倍");
    EXPECT_FLOAT_EQ(tip_y(), vp.y * 0.18f);

    // Cleared so that an empty list afterwards really means that no tip was opened.
    opened.clear();
    game->treasure_trigger_tip_open = false;
    game->show_treasure_trigger_tip("火焰之心", "效果双倍");
    EXPECT_TRUE(opened.empty());
    // The one counted here is the tip shown before the setting was switched off; the suppressed
    // one adds nothing.
    EXPECT_EQ(game->stacked_treasure_tips(), 1);
}

TEST_F(Dialogs, DataTipRisesAndFades) {
    game->create_data_tip("+3 胜利徽章", {100, 500});
    auto tip = last_opened<GameDataTips>();
    step();
    auto l = label(tip, "Label");
    EXPECT_EQ(l->text(), "+3 胜利徽章");
    EXPECT_EQ(l->font_size(), GameDataTips::TIP_FONT_SIZE);
    EXPECT_GE(l->get_combined_minimum_size().x, GameDataTips::TIP_MIN_WIDTH);
    step(1, 1.0);
    // Within one second the tip rises 40, from y 500 to 460, and is fully faded by then.
    EXPECT_NEAR(tip->position().y, 460, 0.5);
    EXPECT_NEAR(tip->modulate().a, 0.0, 0.01);
    step(2);
    EXPECT_FALSE(tip->is_inside_tree());
}
