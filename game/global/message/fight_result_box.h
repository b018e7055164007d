#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

class Reward;

// The battle result dialog as the controller opens it: the values it shows,
// set before it is added, and its one answer (true: confirmed, false: the
// player retried). The battle screen gives it its looks and buttons.
class FightResultBox : public fb::Control {
  public:
    FB_CLASS_NAME(FightResultBox)
    static constexpr const char* LAYOUT = "global/message/fight_result_box";

    bool is_victory = false;
    int exp_gained = 0;
    int win_badge_gained = 0;
    std::string force_loss_text = "无";
    std::string spell_loss_text = "无";
    int hp_lost = 0;
    std::vector<std::shared_ptr<Reward>> reward_arr;
    bool requires_ad_ticket = false;

    fb::Signal<bool> result_closed;
};
