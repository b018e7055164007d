/*
 * Scrolls the prologue over the screen and then switches to the home base. _ready puts the text at
 * mid-screen and starts a chain of one-shot timers: each step_text moves the label by the time
 * that has passed and arms the next timer. The chain ends in enter_run, which the skip button also
 * calls; the _entered flag keeps the two ways from switching the scene twice.
 */
#include "page/start_story/start_story.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/viewport.h"
#include "global/game/game.h"

FB_REGISTER_NODE(StartStory);

const char* const StartStory::STORY_TEXT =
    "那一夜，无数人在梦中听见了同一个声音。\n\n"
    "它不来自天上，也不来自地下，而是来自迷雾的另一端。它说：“你们之中，将有人成为领主。”\n\n"
    "醒来时，你已不在熟悉的床榻上。脚下是潮湿的荒土，四周是望不到边的浓雾，远处传来野兽低沉的嘶吼。\n\n"
    "那个声音再次响起：这是一场试炼。被召来的并不只有你，每一位被选中的人，都得到了一片无主的土地。\n\n"
    "土地贫瘠，森林未伐，矿脉沉睡在山石之下。没有城墙，没有军队，只有一块刻着你名字的界石。\n\n"
    "迷雾之中藏着财宝，也藏着獠牙。有人会在这里建起王国，有人会被荒野吞没，连名字也不会留下。与你一同被召来的"
    "人，也正在雾的另一头注视着这片土地。\n\n"
    "伐木，采石，开垦田地；招募士兵，钻研法术，寻找失落的宝物。每一个回合，都是你与这片土地的约定。\n\n"
    "当你足够强大，迷雾深处的领主们会向你宣战。唯有击败他们，才能走出这片雾境。\n\n"
    "现在，拿起你的旗帜吧，领主。去开拓，去征战，去写下只属于你的传说。属于你的故事，从这里开始。";

StartStory::StartStory() : fb::Control("StartStory") {}

void StartStory::_ready() {
    const char* who = "StartStory";
    label_ = fb::bind_node<fb::Label>(*this, "StoryLabel", who);
    skip_ = fb::bind_node<fb::Button>(*this, "Skip", who);
    if (skip_) skip_->pressed.connect(this, [this] { press_skip(); });

    // This height stands in when there is no current viewport; at 1080 the text starts at offset
    // 540.
    float visible_height = 1080.0f;
    if (auto* vp = fb::Viewport::current()) visible_height = vp->size().y;
    if (label_) {
        label_->set_text(story_text);
        label_->update_layout();
    }
    text_offset = 0.5 * visible_height;
    place_label();
    // The first step measures its elapsed time from here.
    last_step_time_ = tree() ? tree()->time() : 0.0;
    schedule_step();
}

float StartStory::text_height() const {
    if (!label_) return 0.0f;
    // The larger of the two counts, so text taller than the label's set size still scrolls out
    // completely.
    return std::max(label_->size().y, label_->get_combined_minimum_size().y);
}

void StartStory::place_label() {
    if (!label_) return;
    auto p = label_->position();
    label_->set_position({p.x, static_cast<float>(text_offset)});
}

// The text is drawn at whole units of the canvas: it moves on when it has
// crossed the next one, so the screen draws only pictures that changed, at
// most `scroll_speed` a second, and rests in between.
void StartStory::schedule_step() {
    // At speed zero no timer is made: the text stands still and the skip button leads on.
    if (_entered || !tree() || scroll_speed == 0.0) return;
    // Distance to the next whole unit in the direction of travel. At speed 32 and offset 539.75 it
    // is 0.75, a wait of about 23 ms; at offset -0.25 floor gives -1, so it is again 0.75. A
    // negative speed moves the text down and measures up to the ceiling.
    const double to_next =
        scroll_speed > 0.0 ? text_offset - std::floor(text_offset) : std::ceil(text_offset) - text_offset;
    // A hair past the crossing, so that the step lands beyond it.
    step_timer_ = tree()->create_timer((to_next + 1e-6) / std::abs(scroll_speed), shared_from_this());
    step_timer_->timeout.connect(this, [this] { step_text(); });
}

void StartStory::step_text() {
    step_timer_.reset();
    if (_entered || !tree()) return;
    const double now = tree()->time();
    // Moves by the real time passed, not by the planned step, so a late timer costs no speed: 0.1
    // s at speed 32 moves 3.2 units.
    text_offset -= scroll_speed * (now - last_step_time_);
    last_step_time_ = now;
    place_label();
    // The offset is the label's top edge, so the text is gone once it lies more than its own
    // height above zero. A text 900 high starting at 540 travels 1440 units, about 45 s at speed
    // 32.
    if (text_offset < -static_cast<double>(text_height())) {
        enter_run();
        return;
    }
    schedule_step();
}

void StartStory::press_skip() {
    enter_run();
}

void StartStory::enter_run() {
    if (_entered) return;
    // Set before the scene changes, so a call made during the change returns at once; step_text
    // checks it too.
    _entered = true;
    if (step_timer_) step_timer_->done = true;
    step_timer_.reset();
    if (auto game = Game::instance()) game->setScene(HOME_BASE_SCREEN);
}

bool StartStory::set_prop(const std::string& key, const fb::Variant& value) {
    if (key == "scroll_speed") {
        scroll_speed = value.to_real();
        return true;
    }
    return fb::Control::set_prop(key, value);
}

bool StartStory::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "scroll_speed") {
        out = scroll_speed;
        return true;
    }
    return fb::Control::get_prop(key, out);
}

void StartStory::list_properties(std::vector<std::string>& out) const {
    fb::Control::list_properties(out);
    out.push_back("scroll_speed");
}
