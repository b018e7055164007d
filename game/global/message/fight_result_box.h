#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/all.h"

class Reward;

// The battle result dialog as the controller opens it: the values it shows,
// set before it is added, and its one answer (true: confirmed, false: the
// player paid for a retry). A full-screen backdrop takes every press beneath
// it. While a retry's payment runs both buttons are disabled, so the dialog
// gives exactly one answer.
class FightResultBox : public fb::Control {
  public:
    FB_CLASS_NAME(FightResultBox)
    static constexpr const char* LAYOUT = "global/message/fight_result_box";
    static constexpr const char* LORD_WAR_RETRY_TEXT = "重试(1广告券)";

    bool is_victory = false;
    int exp_gained = 0;
    int win_badge_gained = 0;
    std::string force_loss_text = "无";
    std::string spell_loss_text = "无";
    int hp_lost = 0;
    std::vector<std::shared_ptr<Reward>> reward_arr;
    bool requires_ad_ticket = false;

    fb::Signal<bool> result_closed;

    void _ready() override;
    void confirm();
    // Pays one ad ticket; a refused payment leaves the dialog open.
    void retry();
    bool answered() const { return answered_; }
    bool paying() const { return paying_; }

  private:
    fb::Task<> retry_async();
    void close_with(bool confirmed);
    void set_buttons_disabled(bool disabled);
    void fill_rewards();

    bool answered_ = false;
    bool paying_ = false;
};
