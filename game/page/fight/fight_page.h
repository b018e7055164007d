#pragma once

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/fight_scene/force_fight.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/all.h"

class BuffItem;
class Force;
class FightCell;
class FightScene;
class Treasure;

// The battle page: both boards, the hand, the hero bars, energy and round,
// the treasure rows and buff columns, the confirm and escape controls, and
// the turn loop with its pacing. It draws the battle state and never keeps
// rules of its own.
class FightPage : public fb::Control {
  public:
    FB_CLASS_NAME(FightPage)
    static constexpr const char* LAYOUT = "page/fight/fight_page";

    static constexpr int FIGHT_ESCAPE_EP_COST = 10;
    static constexpr int SKIP_ANIM_UNLOCK_TICKET_COST = 3;
    static constexpr double ACK_PAIR_TIMEOUT = 0.5 + 0.15;
    static constexpr fb::Vector2 FIGHT_HAND_CARD_SIZE{165.0f, 165.0f};
    static constexpr fb::Vector2 FIGHT_TREASURE_ITEM_SIZE{56.0f, 56.0f};
    static constexpr float FIGHT_HAND_ROW_PADDING = 38.0f;
    static constexpr float FIGHT_CONFIRM_BTN_WIDTH = 132.0f;
    static constexpr float FIGHT_SIDE_PANEL_WIDTH = 112.0f;
    static constexpr float FIGHT_HAND_CARD_GAP = 8.0f;
    // The smallest a hand card is drawn when the hand is too long for its row.
    static constexpr float FIGHT_HAND_MIN_CARD_SIDE = 20.0f;
    static constexpr int ENERGY_CAP = 10;
    static constexpr double DEFAULT_PACING_DURATION = 0.4;
    // A lord war whose boards cannot harm is lost after this many such rounds
    // in a row (a turn-end effect that would change it shows within them).
    static constexpr int LORD_WAR_HARMLESS_ROUNDS = 3;

    FightPage();

    // ---- page state (never saved)
    bool _is_turn_resolving = false;
    bool _fight_end_handled = false;
    bool _confirm_button_holding = false;
    bool _confirm_button_locked = false;
    bool _escape_button_holding = false;
    bool _escape_pending = false;
    // 1 player armor, 2 enemy armor, 3 player spell damage, 4 enemy spell damage.
    // Weak: an item given 0 frees itself, and the next non-zero value makes a new one.
    fb::OrderedMap<int, fb::Ref<BuffItem>> buff_dic;
    // seconds of a pacing pause (a setting of the layout)
    double pacing_duration = DEFAULT_PACING_DURATION;

    // The battle ended: true for a victory, false for a defeat. Raised by the
    // end check before the end is handled.
    fb::Signal<bool> fight_ended;
    // A turn closed (round advanced and saved).
    fb::Signal<> turn_closed;

    // ---- redraws
    void update_bount();
    void update_my_hp();
    void update_you_hp();
    void update_my_armor();
    void update_you_armor();
    void update_my_spell_hurt_buff();
    void update_you_spell_hurt_buff();
    void update_treasure_list();
    void show_treasure_info(std::shared_ptr<Treasure> treasure);
    void copy(std::shared_ptr<fb::Control> clone);
    void drop(fb::Vector2 position, std::shared_ptr<ForceFight> stack);

    // ---- pacing and skipping
    void _update_battle_phase_ui(bool in_battle);
    fb::Task<> _await_pacing_pause();
    fb::Task<> _await_pair_ack(std::shared_ptr<FightCell> my_attacker, std::shared_ptr<ForceFight> my_target,
                               std::shared_ptr<FightCell> you_attacker,
                               std::shared_ptr<ForceFight> you_target);
    void _try_request_skip_battle_anim();
    void _request_skip_battle_anim();
    bool can_skip() const;
    bool can_start() const;

    // ---- the turn
    // Starts a turn from the deployment phase (what a release of the confirm control does).
    void start_turn();
    fb::Task<> _run_turn();
    // The enemy's choice of one card and its slot; true when a card went down.
    fb::Task<bool> _deploy_enemy_card(std::shared_ptr<std::set<const ForceFight*>> refused);

    // ---- the end of the battle
    // Defeat when the player's hero is at 0 or less, else victory when the
    // enemy's is; answers whether the battle has ended.
    bool _check_lord_fight_end();
    void _deferred_check_lord_fight_end();
    // What follows a victory or a defeat (the result and its application).
    fb::Task<> _handle_fight_end(bool is_victory);
    // A release on the escape control.
    void _request_escape();

    // ---- for tests and the end of the battle
    std::shared_ptr<FightCell> cell(int side, int index) const;
    const std::vector<std::shared_ptr<FightCell>>& hand_cards() const { return hand_cards_; }
    std::shared_ptr<FightCell> hand_card(const std::string& id) const;
    std::shared_ptr<fb::Panel> confirm_control() const { return confirm_; }
    std::shared_ptr<fb::Label> confirm_text() const { return confirm_text_; }
    std::shared_ptr<fb::Panel> escape_control() const { return escape_; }
    std::shared_ptr<fb::Label> energy_text() const { return energy_text_; }
    std::shared_ptr<fb::Label> round_text() const { return round_text_; }
    std::shared_ptr<fb::Label> my_hp_text() const { return my_hp_text_; }
    std::shared_ptr<fb::Label> you_hp_text() const { return you_hp_text_; }
    std::shared_ptr<fb::Container> my_treasure_row() const { return my_treasures_; }
    std::shared_ptr<fb::Container> you_treasure_row() const { return you_treasures_; }
    std::shared_ptr<fb::Panel> center_panel() const { return center_; }
    std::shared_ptr<FightScene> fight() const;

    void _ready() override;
    void _exit_tree() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void build_cells();
    void build_hand();
    void sort_hand();
    // The drawn side of a hand card when `cards` share a row `row_width` wide.
    static float hand_card_side(int cards, float row_width);
    void update_hp_bar(const std::shared_ptr<fb::Control>& bar, const std::shared_ptr<fb::Label>& text,
                       int hp, int max_hp);
    void update_buff(int key, int value);
    void on_confirm_input(fb::InputEvent& e);
    // What a press on the confirm control meant when it was made.
    enum class ConfirmPress { NONE, SKIP, START };
    void on_escape_input(fb::InputEvent& e);
    fb::Task<> _store_hp_positions();
    fb::Task<> _ask_skip_unlock();
    fb::Task<> _close_turn();
    // One lane's pointers, attackers and defenders while it steps.
    struct Lane;
    fb::Task<> _resolve_lane(int lane);
    // The lane's first death check and its deaths applied (the pointers move on).
    fb::Task<> _lane_death_check(Lane& l);
    // Between a doubled pre-attack and its repeat: the deaths settled, the
    // defender the repeat strikes.
    fb::Task<std::shared_ptr<ForceFight>> _settle_pre_attack(Lane& l, int s);
    // A lord war neither side can change any more: both boards empty and
    // nothing in either hand that its side could bring to bear.
    bool _lord_war_cannot_change() const;
    bool _hand_can_play(int side) const;
    // Neither side has a card to bring to bear, in its hand or laid and waiting.
    bool _neither_side_can_play() const;
    // No unit on either board can strike (alive, able to attack, attack above 0).
    bool _no_unit_can_harm() const;
    // Every hero's and unit's hp, and where each unit stands, at a turn's start.
    struct BoardHp {
        int my_hp = 0;
        int you_hp = 0;
        std::vector<std::tuple<int, int, std::weak_ptr<Force>, int>> units;  // side, slot, unit, hp
    };
    BoardHp _board_hp() const;
    // The turn begun at `start` closes with nothing moved on: the same units on
    // the same slots, and no hero and no unit lower in hp.
    bool _nobody_lost_hp_since(const BoardHp& start) const;
    // Marks the battle ended and starts what follows the victory or defeat.
    void _end_fight(bool victory);
    // Deaths left standing at 0 hp (a later slot's hook killed them) are resolved.
    fb::Task<> _sweep_deaths();
    // Cards laid during the turn go back to the hand for the save and return after.
    void _save_run_keeping_laid_cards();
    double now() const;
    void log_line(const std::string& line);

    std::weak_ptr<FightScene> fight_;
    std::shared_ptr<FightCell> cells_[2][9];
    std::vector<std::shared_ptr<FightCell>> hand_cards_;
    std::vector<std::shared_ptr<fb::Control>> hand_holders_;
    std::set<const ForceFight*> sorted_stacks_;

    std::shared_ptr<fb::Control> my_hp_bar_;
    std::shared_ptr<fb::Label> my_hp_text_;
    std::shared_ptr<fb::Control> you_hp_bar_;
    std::shared_ptr<fb::Label> you_hp_text_;
    std::shared_ptr<fb::Label> round_text_;
    std::shared_ptr<fb::Container> my_treasures_;
    std::shared_ptr<fb::Container> you_treasures_;
    std::shared_ptr<fb::Container> my_grid_;
    std::shared_ptr<fb::Container> you_grid_;
    std::shared_ptr<fb::Container> my_buffs_;
    std::shared_ptr<fb::Container> you_buffs_;
    std::shared_ptr<fb::Panel> center_;
    std::shared_ptr<fb::Control> divider_;
    std::shared_ptr<fb::StyleBox> center_deploy_style_;
    std::shared_ptr<fb::StyleBox> center_battle_style_;
    std::shared_ptr<fb::Container> hand_row_;
    std::shared_ptr<fb::Panel> energy_;
    std::shared_ptr<fb::Label> energy_text_;
    std::shared_ptr<fb::Panel> confirm_;
    std::shared_ptr<fb::Label> confirm_text_;
    // The caption's size in the layout; a longer caption shrinks from it to keep to one line.
    int confirm_font_size_ = 0;
    std::shared_ptr<fb::Panel> escape_;
    std::shared_ptr<fb::Label> escape_text_;
    bool in_battle_look_ = false;
    // Rounds of a lord war in a row that closed with nothing able to harm.
    int harmless_rounds_ = 0;
    ConfirmPress confirm_press_ = ConfirmPress::NONE;
};
