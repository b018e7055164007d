#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/all.h"

class Role;

// The first step of a new run: the roles of the role table one at a time
// (stats, portrait, description, starting army and treasure, the cards the
// role can unlock), the unlocking of a locked role, and the talent panel
// (slots, odds level, rerolls and locks, all paid in talent points and kept
// in the progress save). Confirming an unlocked role opens the difficulty
// selection for it.
class RoleSelectPage : public fb::Control {
  public:
    FB_CLASS_NAME(RoleSelectPage)
    static constexpr const char* LAYOUT = "page/hero/role_select_page";
    static constexpr const char* DIFFICULTY_PAGE = "page/hero/difficulty_select_page";
    static constexpr const char* CARD_ITEM = "page/hero/role_battle_show_item";
    static constexpr const char* TREASURE_ITEM = "page/hero/role_treasure_show_item";
    static constexpr const char* ROLE_PORTRAIT_DIR = "resource/role/";
    static constexpr fb::Vector2 ROLE_PORTRAIT_MAX_SIZE{150.0f, 210.0f};
    static constexpr float ROLE_PORTRAIT_CORNER_RADIUS = 12.0f;
    static constexpr int LOCK_LABEL_FONT_SIZE = 22;
    static constexpr const char* NOT_ENOUGH_POINTS = "天赋点不足";
    static constexpr const char* CONFIRM_TEXT = "确认选择";
    static constexpr const char* EMPTY_TALENT_TEXT = "空";
    static constexpr const char* SLOT_LOCKED_TEXT = "未解锁";

    // The colour of each talent rarity, 0 to 5.
    static constexpr std::array<fb::Color, 6> TALENT_RARITY_COLORS = {
        fb::Color(0.55f, 0.55f, 0.55f), fb::Color(0.30f, 0.70f, 0.35f), fb::Color(0.25f, 0.55f, 0.95f),
        fb::Color(0.65f, 0.35f, 0.85f), fb::Color(0.95f, 0.60f, 0.15f), fb::Color(0.95f, 0.25f, 0.30f)};
    // A rarity outside 0 to 5 takes the nearest colour.
    static fb::Color rarity_color(int rarity);
    // The largest size inside ROLE_PORTRAIT_MAX_SIZE with the image's aspect.
    static fb::Vector2 fit_portrait(fb::Vector2 image);

    RoleSelectPage();

    // ---- page state
    std::vector<std::string> id_arr;
    int index = 0;
    std::shared_ptr<Role> role;

    void show_role_info();
    void press_left();
    void press_right();
    void press_confirm();
    void press_return();
    // The talent actions; each refreshes the panel or shows the refusal.
    void press_odds();
    void press_reroll();
    void press_unlock_slot();
    void press_lock(int slot);
    void press_talent_name(int slot);
    void _update_talent_view();
    void update_lock_view();

    // ---- controls (tests and screenshots)
    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> desc_label() const { return desc_; }
    std::shared_ptr<fb::Label> lock_label() const { return lock_label_; }
    std::shared_ptr<fb::Control> portrait_frame() const { return portrait_frame_; }
    std::shared_ptr<fb::TextureRect> portrait() const { return portrait_; }
    std::shared_ptr<fb::ProgressBar> stat_bar(int i) const { return stat_bars_.at(i); }
    std::shared_ptr<fb::Label> stat_value(int i) const { return stat_values_.at(i); }
    std::shared_ptr<fb::Container> army_grid() const { return army_grid_; }
    std::shared_ptr<fb::Control> treasure_frame() const { return treasure_frame_; }
    std::shared_ptr<fb::Container> treasure_box() const { return treasure_box_; }
    std::shared_ptr<fb::Container> force_grid() const { return force_grid_; }
    std::shared_ptr<fb::Container> spell_grid() const { return spell_grid_; }
    std::shared_ptr<fb::Control> left_arrow() const { return left_arrow_; }
    std::shared_ptr<fb::Control> right_arrow() const { return right_arrow_; }
    std::shared_ptr<fb::Button> confirm_button() const { return confirm_; }
    std::shared_ptr<fb::Button> return_button() const { return return_; }
    std::shared_ptr<fb::Label> points_label() const { return points_; }
    std::shared_ptr<fb::Label> odds_label() const { return odds_; }
    std::shared_ptr<fb::Button> odds_button() const { return odds_button_; }
    std::shared_ptr<fb::Button> reroll_button() const { return reroll_button_; }
    std::shared_ptr<fb::Container> slot_row() const { return slots_; }

    // What one talent slot shows, rebuilt with the panel.
    struct SlotView {
        std::shared_ptr<fb::Panel> panel;
        std::shared_ptr<fb::Label> name;
        std::shared_ptr<fb::Button> lock;    // talent slots only
        std::shared_ptr<fb::Button> unlock;  // the next slot only
        bool greyed = false;
    };
    const std::vector<SlotView>& slot_views() const { return slot_views_; }

    void _ready() override;

  private:
    std::shared_ptr<Role> role_at(int i) const;
    // Shows the role at index `i` with its lists from the top.
    void show_role_at(int i);
    void show_stats();
    void show_portrait();
    void fill_army();
    void fill_treasure();
    void fill_unlock_grids();
    SlotView make_talent_slot(int slot, int talent_id, bool locked);
    SlotView make_closed_slot(int slot, bool next);
    void refused();
    void leave_for_difficulty();
    std::string role_id() const;

    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> desc_;
    std::shared_ptr<fb::Label> lock_label_;
    std::shared_ptr<fb::Control> info_box_;
    std::shared_ptr<fb::Control> portrait_frame_;
    std::shared_ptr<fb::TextureRect> portrait_;
    std::array<std::shared_ptr<fb::ProgressBar>, 4> stat_bars_;
    std::array<std::shared_ptr<fb::Label>, 4> stat_values_;
    std::shared_ptr<fb::Container> army_grid_;
    std::shared_ptr<fb::Control> treasure_frame_;
    std::shared_ptr<fb::Container> treasure_box_;
    std::shared_ptr<fb::Container> force_grid_;
    std::shared_ptr<fb::Container> spell_grid_;
    std::shared_ptr<fb::Control> left_arrow_;
    std::shared_ptr<fb::Control> right_arrow_;
    std::shared_ptr<fb::Button> confirm_;
    std::shared_ptr<fb::Button> return_;
    std::shared_ptr<fb::Label> points_;
    std::shared_ptr<fb::Label> odds_;
    std::shared_ptr<fb::Button> odds_button_;
    std::shared_ptr<fb::Button> reroll_button_;
    std::shared_ptr<fb::Container> slots_;
    std::vector<SlotView> slot_views_;
    bool leaving_ = false;
};
