#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/fight_scene/fight_cell_slot.h"
#include "data/fight_scene/force_fight.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

namespace fb {
class SharedClock;
}  // namespace fb

class Force;
class Spell;
class SpellPanel;
class FightScene;

// One board slot of the battle page (nine per side), or a hand card
// (drag_drop_flag, power_type 0). Shows a unit, a spell or nothing, keeps
// its numbers current from the unit's notifications, and carries every move
// of a card on the board: the drop, the take-back, placement, direct
// deployment, the pre-attack, the attack and the death.
class FightCell : public fb::Control, public FightCellSlot {
  public:
    FB_CLASS_NAME(FightCell)

    enum class AnimMode { NONE, IDLE, ATTACK };

    static constexpr fb::Vector2 FRAME_SIZE{392.0f, 291.0f};
    static constexpr int FRAME_COLUMNS = 5;
    static constexpr int FRAME_ROWS = 3;
    static constexpr int FRAME_COUNT = 15;
    static constexpr double IDLE_ANIM_FPS = 10.0;
    static constexpr double ATTACK_ANIM_DURATION = 0.5;
    static constexpr fb::Vector2 ANIM_SPRITE_SIZE{172.0f, 172.0f};
    static constexpr double SPRITE_OVERFLOW_SCALE = 1.15;
    static constexpr float SPRITE_ANIM_OFFSET_X = 20.0f;
    static constexpr float CARD_MARGIN_SIDE = 4.0f;
    static constexpr float CARD_MARGIN_TOP = 4.0f;
    static constexpr float CARD_MARGIN_BOTTOM = 4.0f;
    static constexpr float SPELL_IMAGE_INSET = 8.0f;
    static constexpr int MAX_FORCE_NAME_CHARS = 7;
    static constexpr int FORCE_NAME_LEVEL_FONT_SIZE = 15;
    static constexpr fb::Vector2 HEAL_SHOW_SIZE{90.0f, 90.0f};
    static constexpr double HEAL_ANIM_START_SCALE = 0.45;
    static constexpr double HEAL_ANIM_PEAK_SCALE = 1.0;
    static constexpr double HEAL_ANIM_DURATION = 0.85;
    static constexpr int Z_SPRITE_LAYER = 0;
    static constexpr int Z_STATS_LAYER = 10;
    static constexpr int Z_HURT_LAYER = 15;
    static constexpr int Z_HEAL_LAYER = 16;
    static constexpr int Z_NAME_LAYER = 20;
    static constexpr fb::Vector2 CARD_SIZE{180.0f, 180.0f};
    // Take-back and information popup after a press held this long.
    static constexpr double LONG_PRESS_SECONDS = 0.75;
    // A drag this far from the card cancels the popup.
    static constexpr float POPUP_CANCEL_DRAG = 100.0f;
    static constexpr double ACK_WAIT_ANIMATED = 0.6;
    static constexpr double ACK_WAIT_STILL = 0.5;
    static constexpr double DEATH_MARK_FADE = 1.2;
    static constexpr double HURT_MARK_FADE = 1.0;
    static constexpr double FLASH_SECONDS = 0.5;
    static constexpr const char* LAYOUT = "page/fight/fight_cell";

    FightCell();

    // ---- fields set by the page before the slot is shown
    std::shared_ptr<ForceFight> force_fight;
    int index = 0;
    int power_type = 0;
    bool drag_drop_flag = false;
    bool assumption_flag = false;
    // seconds of the process clock, 0 while not running
    double press_start_time = 0.0;
    double press_start_time_two = 0.0;

    // ---- notifications
    fb::Signal<std::shared_ptr<fb::Control>> copy;
    fb::Signal<fb::Vector2, std::shared_ptr<ForceFight>> drop_sig;
    fb::Signal<> ack_action_finished;
    fb::Signal<> ack_completed;

    // ---- display (the redraw runs when shown and after every change)
    void setup_display();
    void update_num();
    void update_ack();
    void update_hp(int change);
    void refresh_hp_display() override;
    void play_heal_animation(int amount);
    void play_white_flash(const std::shared_ptr<fb::Control>& panel);
    void play_green_flash(const std::shared_ptr<fb::Control>& panel);

    // ---- board moves
    // The drop of a hand stack at a screen point (only the slot holding the point acts).
    void has_position(fb::Vector2 now_position, std::shared_ptr<ForceFight> now_force_fight);
    fb::Task<> place() override;
    // Casts the slot's chips in the order laid, each over before the next.
    fb::Task<> spell_place();
    fb::Task<bool> add_force_fight(std::shared_ptr<ForceFight> now_force_fight, int now_power_type) override;
    // Settles what the first run of a doubled pre-attack did and answers the
    // defender its repeat strikes (null: the opposing hero).
    using PreAttackSettle = std::function<fb::Task<std::shared_ptr<ForceFight>>()>;
    // The pre-attack on the defender's stack (null: the hero); a doubled one
    // repeats on what `settle` answers, or on the same defender without it.
    fb::Task<> ack_start(std::shared_ptr<ForceFight> enemy_force, PreAttackSettle settle = {});
    // The slot's unit may strike: it stands in its side's board table under
    // this slot with hp above 0.
    bool unit_can_strike() const;
    void prepare_ack(std::shared_ptr<ForceFight> enemy_force);
    void resolve_ack();
    fb::Task<int> ack(std::shared_ptr<ForceFight> enemy_force) override;
    void force_finish_pending_anim();
    fb::Task<bool> check_die(std::shared_ptr<ForceFight> enemy_force) override;
    void die() override;
    // Takes back the pending unit and the chips not yet being cast (energy
    // capped at its maximum).
    void take_back();

    // ---- the seam the rules use
    bool slot_alive() const override;
    int slot_index() const override { return index; }
    int slot_side() const override { return power_type; }
    fb::Vector2 slot_global_position() const override { return global_position(); }
    std::shared_ptr<ForceFight> slot_force_fight() const override { return force_fight; }
    bool has_pending_unit() const override { return assumption_flag; }

    // ---- for the page and tests
    const std::vector<std::shared_ptr<SpellPanel>>& chips() const { return chips_; }
    void remove_chip(const SpellPanel* chip);
    // Lays a chip with a deep copy of the spell (a drop or an enemy deployment).
    void add_chip(const std::shared_ptr<Spell>& spell, int side);
    AnimMode anim_mode() const { return anim_mode_; }
    int anim_frame() const { return anim_frame_; }
    std::shared_ptr<Force> bound_unit() const { return bound_.lock(); }
    std::shared_ptr<Force> shown_unit() const;
    // Children the page and tests read.
    std::shared_ptr<fb::Label> ack_label() const { return ack_text_; }
    std::shared_ptr<fb::Label> hp_label() const { return hp_text_; }
    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> cost_label() const { return cost_text_; }
    std::shared_ptr<fb::Label> num_label() const { return num_text_; }
    std::shared_ptr<fb::Control> hurt_mark() const { return hurt_; }
    std::shared_ptr<fb::Control> death_mark() const { return dead_; }
    std::shared_ptr<fb::Control> heal_mark() const { return heal_; }
    std::shared_ptr<fb::TextureRect> sprite() const { return sprite_; }
    std::shared_ptr<fb::TextureRect> still_image() const { return still_; }
    std::shared_ptr<fb::Control> drag_clone() const { return clone_.lock(); }

    // The name line: "name LVn", the name cut to 7 characters.
    static std::string name_line_text(const std::string& name, int level);

    void _ready() override;
    void _process(double delta) override;
    void _gui_input(fb::InputEvent& e) override;
    void _exit_tree() override;

  private:
    fb::Task<> run_entry(std::shared_ptr<ForceFight> stack, int side, bool from_hand);
    fb::Task<> repeat_ack_start(std::shared_ptr<Force> unit, std::shared_ptr<ForceFight> enemy_force,
                                PreAttackSettle settle);
    void bind_unit(const std::shared_ptr<Force>& unit);
    void unbind_unit();
    void apply_stat_colours();
    std::shared_ptr<Force> live_unit() const;
    void start_sheet(const std::string& path, bool loop);
    void start_idle();
    void start_attack_anim();
    void stop_anim();
    void finish_attack();
    void show_frame();
    void step_anim(double delta);
    // Per-frame work runs only while something needs every frame (an attack,
    // a timed press, a drag); the idle loop steps at its own frame rate on a
    // clock all the board's slots share, so a board between turns wakes the
    // window once an idle frame, whatever the number of units.
    bool needs_frames() const;
    void wake();
    void rest();
    void leave_idle_clock();
    void idle_tick();
    void layout_still(const std::shared_ptr<fb::Texture>& tex);
    void show_death_mark();
    void raise_pacing_flag();
    void open_info_popup();
    double now() const;

    std::shared_ptr<fb::Panel> frame_;
    std::shared_ptr<fb::Control> inner_;
    std::shared_ptr<fb::TextureRect> still_;
    std::shared_ptr<fb::TextureRect> sprite_;
    std::shared_ptr<fb::TextureRect> spell_image_;
    std::shared_ptr<fb::Control> ack_panel_;
    std::shared_ptr<fb::Label> ack_text_;
    std::shared_ptr<fb::Control> hp_panel_;
    std::shared_ptr<fb::Label> hp_text_;
    std::shared_ptr<fb::Control> cost_panel_;
    std::shared_ptr<fb::Label> cost_text_;
    std::shared_ptr<fb::Control> num_panel_;
    std::shared_ptr<fb::Label> num_text_;
    std::shared_ptr<fb::Control> hurt_;
    std::shared_ptr<fb::Label> hurt_text_;
    std::shared_ptr<fb::Control> dead_;
    std::shared_ptr<fb::Control> heal_;
    std::shared_ptr<fb::Label> heal_text_;
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Container> chip_row_;
    std::shared_ptr<fb::StyleBox> unit_frame_style_;
    std::shared_ptr<fb::StyleBox> spell_frame_style_;

    std::weak_ptr<Force> bound_;
    std::vector<fb::Connection> unit_connections_;
    std::weak_ptr<ForceFight> num_stack_;
    fb::Connection num_connection_;
    std::vector<std::shared_ptr<SpellPanel>> chips_;
    std::shared_ptr<ForceFight> target_;
    // The attack being prepared comes from a unit that may strike.
    bool armed_ = false;
    std::shared_ptr<ForceFight> dead_stack_;

    AnimMode anim_mode_ = AnimMode::NONE;
    int anim_frame_ = 0;
    double anim_time_ = 0.0;
    bool anim_loop_ = false;
    std::shared_ptr<fb::Texture> sheet_;
    std::shared_ptr<fb::SharedClock> idle_clock_;  // while the idle loop runs
    std::uint64_t idle_clock_id_ = 0;

    std::weak_ptr<fb::Control> clone_;
    bool dragging_ = false;
    fb::Vector2 grab_offset_;

    std::shared_ptr<fb::Tween> hurt_tween_;
    std::shared_ptr<fb::Tween> death_tween_;
    std::shared_ptr<fb::Tween> heal_tween_;
    std::shared_ptr<fb::Tween> ack_flash_;
    std::shared_ptr<fb::Tween> hp_flash_;
};
