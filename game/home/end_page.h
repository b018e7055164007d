#pragma once

#include <memory>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "engine/ui/all.h"

// The run-end page: how the run's score was made, the talent points it
// gave, a one-time bonus of 40 % more points for 3 ad tickets, and the way
// back to the title screen. The victory variant is the instance named
// "win_page" (layout home/win_page); every other one is the defeat variant.
class EndPage : public fb::Control {
  public:
    FB_CLASS_NAME(EndPage)
    static constexpr const char* DEFEAT_LAYOUT = "home/end_page";
    static constexpr const char* VICTORY_LAYOUT = "home/win_page";
    static constexpr const char* VICTORY_NAME = "win_page";

    static constexpr int TALENT_BONUS_TICKET_COST = 3;
    static constexpr double TALENT_BONUS_FRACTION = 0.4;

    // What the run gave: the rules library's run-end record, empty when no
    // run was loaded.
    fb::OrderedMap<std::string, fb::Variant> _run_end_detail;
    // Set once the bonus has been granted; lives as long as the page.
    bool _ad_bonus_claimed = false;

    bool is_victory() const { return name() == VICTORY_NAME; }
    // True once the page has asked for its talent points.
    bool awarded() const { return awarded_; }

    void _ready() override;

    // The ad row or the video button: the bonus, after a question and the payment.
    void _on_ad_bonus_pressed();
    fb::Task<> claim_ad_bonus();
    // The back button: ends the run and shows the title screen.
    void _on_back_pressed();

    // The bonus for a run's gain: the whole part of 40 % of it.
    static long long bonus_for(double talent_gained);

  private:
    void fill_lines();
    void show_total(long long talent_points);
    void refresh_hint();
    void set_line(const char* path, const std::string& text);

    bool awarded_ = false;
    bool leaving_ = false;
};
