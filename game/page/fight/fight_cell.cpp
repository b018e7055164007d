/*
 * Drives one card slot of a fight: it draws the stack in force_fight, handles presses, drags and
 * drops on it, and takes its unit through entry, attack and death. State changes write force_fight
 * and the flags first and then call setup_display, which redraws the slot from them; between
 * redraws, signals from the bound unit and stack update single numbers. A dropped unit stays
 * pending under assumption_flag until place runs its entry, while spells wait as chips until
 * spell_place casts them. An attack goes through prepare_ack and then resolve_ack, with ack
 * running both around a wait. A death goes through check_die, which settles the effects, and then
 * die, which empties the slot. The battle steps are coroutines, so they hold the slot alive and
 * check its state again after waiting.
 */
#include "page/fight/fight_cell.h"

#include <algorithm>
#include <cmath>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/shared_clock.h"
#include "engine/scene/tween.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "page/fight/spell_panel.h"

FB_REGISTER_NODE(FightCell);

namespace {

const fb::Color STAT_GREEN = fb::Color::html("#00ff8c");
const fb::Color STAT_RED = fb::Color::html("#ff0000");
const fb::Color STAT_WHITE{1, 1, 1, 1};
const fb::Color FLASH_SKY{0.53f, 0.81f, 0.98f, 1.0f};
const fb::Color FLASH_GREEN{0.55f, 1.0f, 0.65f, 1.0f};
const fb::Color NAME_RED{0.92f, 0.18f, 0.18f, 1.0f};
const fb::Color SPELL_FRAME_BG{0.14f, 0.12f, 0.22f, 1.0f};
const fb::Color SPELL_FRAME_BORDER{0.68f, 0.38f, 0.95f, 1.0f};
constexpr float PENDING_ALPHA = 0.4f;

bool image_exists(const std::string& path) {
    return !path.empty() && fb::textures::exists(path);
}

// Characters of a UTF-8 text, cut after `n` characters.
std::string utf8_prefix(const std::string& s, int n, bool* cut) {
    // The lead byte of each character gives its length, so the cut falls between characters. For
    // "aéb" with n = 2, i goes 0, 1, 3 and the result is the three bytes of "aé", with cut set
    // because one byte is left.
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        i += len;
        ++count;
    }
    // A text that ends in the middle of a character can push i past the size. That counts as not
    // cut, and the whole text is returned.
    if (cut) *cut = i < s.size();
    return s.substr(0, std::min(i, s.size()));
}

// Writes the opacity and leaves the colour channels as they are, so a flash that is still
// returning to white keeps its tint. A null item is ignored.
void set_alpha(const std::shared_ptr<fb::CanvasItem>& item, float a) {
    if (!item) return;
    auto m = item->modulate();
    m.a = a;
    item->set_modulate(m);
}

// Tints the number panel and brings its colour back to white. Only the colour
// moves: the opacity stays the redraw's, so a flash that starts while the unit
// is pending does not keep the placed unit's number faint.
std::shared_ptr<fb::Tween> start_flash(const std::shared_ptr<fb::Control>& panel, fb::Color tint) {
    auto m = panel->modulate();
    panel->set_modulate({tint.r, tint.g, tint.b, m.a});
    auto tw = panel->create_tween();
    // The three channels have to run side by side; one after the other, the panel would pass
    // through odd colours and take three times as long.
    tw->set_parallel(true);
    for (const char* channel : {"modulate:r", "modulate:g", "modulate:b"})
        tw->tween_property(panel, channel, 1.0, FightCell::FLASH_SECONDS);
    return tw;
}

}  // namespace

FightCell::FightCell() : fb::Control("FightCell") {
    // An empty slot is a ForceFight without a card, not a null pointer. setup_display restores
    // that form if the pointer has been cleared.
    force_fight = std::make_shared<ForceFight>();
}

// The limit counts characters of the name alone and the level is added after the cut, so a long
// name cannot push the level out. A name within the limit, such as "Ada" at level 3, gives "Ada
// LV3".
std::string FightCell::name_line_text(const std::string& name, int level) {
    return fb::fmt("%s LV%s", utf8_prefix(name, MAX_FORCE_NAME_CHARS, nullptr), level);
}

// Asked after a wait: a coroutine's own reference keeps the object in memory, but the slot may
// have left the tree meanwhile and then needs no redraw.
bool FightCell::slot_alive() const {
    return is_alive() && is_inside_tree();
}

// Outside the tree the time comes from the global SceneTree instance, and it is 0 if there is
// none. Press timers and attack waits compare values of this one clock.
double FightCell::now() const {
    auto* t = tree() ? tree() : fb::SceneTree::instance();
    return t ? t->time() : 0.0;
}

// Flashes and attack animations raise this flag on the game, and ack lowers it after the blow has
// been resolved. Without a game instance nothing happens.
void FightCell::raise_pacing_flag() {
    if (auto g = Game::instance()) g->is_ack_stop = true;
}

void FightCell::_ready() {
    // These strings are node paths below the slot and must match the layout. The pointers are
    // tested before use in the drawing code.
    frame_ = fb::bind_node<fb::Panel>(*this, "Frame");
    inner_ = fb::bind_node<fb::Control>(*this, "Inner");
    still_ = fb::bind_node<fb::TextureRect>(*this, "Inner/Still");
    sprite_ = fb::bind_node<fb::TextureRect>(*this, "Sprite");
    spell_image_ = fb::bind_node<fb::TextureRect>(*this, "Inner/SpellImage");
    ack_panel_ = fb::bind_node<fb::Control>(*this, "Ack");
    ack_text_ = fb::bind_node<fb::Label>(*this, "Ack/Text");
    hp_panel_ = fb::bind_node<fb::Control>(*this, "Hp");
    hp_text_ = fb::bind_node<fb::Label>(*this, "Hp/Text");
    cost_panel_ = fb::bind_node<fb::Control>(*this, "Cost");
    cost_text_ = fb::bind_node<fb::Label>(*this, "Cost/Text");
    num_panel_ = fb::bind_node<fb::Control>(*this, "Num");
    num_text_ = fb::bind_node<fb::Label>(*this, "Num/Text");
    hurt_ = fb::bind_node<fb::Control>(*this, "Hurt");
    hurt_text_ = fb::bind_node<fb::Label>(*this, "Hurt/Text");
    dead_ = fb::bind_node<fb::Control>(*this, "Dead");
    heal_ = fb::bind_node<fb::Control>(*this, "Heal");
    heal_text_ = fb::bind_node<fb::Label>(*this, "Heal/Text");
    name_ = fb::bind_node<fb::Label>(*this, "NameLine");
    chip_row_ = fb::bind_node<fb::Container>(*this, "ChipRow");
    if (frame_) {
        unit_frame_style_ = frame_->get_theme_stylebox("panel");
        if (unit_frame_style_) {
            // Recolouring a duplicate keeps the unit frame's style unchanged. If the style is not
            // a flat box the cast fails, and spell cards keep the look of the unit frame.
            spell_frame_style_ = unit_frame_style_->duplicate();
            if (auto flat = std::dynamic_pointer_cast<fb::StyleBoxFlat>(spell_frame_style_)) {
                flat->bg_color = SPELL_FRAME_BG;
                flat->border_color = SPELL_FRAME_BORDER;
            }
        }
    }
    wake();
    setup_display();
}

// The unit and the stack can outlive the slot, so their connections are cut here. The drag copy is
// never added as a child by this class, which is why it is queued for deletion separately.
void FightCell::_exit_tree() {
    leave_idle_clock();
    unbind_unit();
    num_connection_.disconnect();
    if (auto c = clone_.lock()) c->queue_free();
}

// ---- display -------------------------------------------------------------------

std::shared_ptr<Force> FightCell::shown_unit() const {
    // The unit in the slot's own stack; null for a spell or an empty slot.
    return force_fight ? force_fight->unit() : nullptr;
}

// The record battle_tools resolves for this stack, from which the displayed attack and hp are
// read. It can be null, so callers either return or fall back to shown_unit.
std::shared_ptr<Force> FightCell::live_unit() const {
    if (!force_fight || !force_fight->force) return nullptr;
    return battle_tools().get_force_from_fight_ff(force_fight);
}

// Full redraw from force_fight, drag_drop_flag, assumption_flag and power_type. It may run at any
// time after _ready, before which frame_ is null and it returns. Repeating it neither doubles the
// signal connections nor restarts a running animation.
void FightCell::setup_display() {
    if (!frame_) return;
    // 1. overlays
    for (auto& [item, z] :
         std::initializer_list<std::pair<std::shared_ptr<fb::Control>, int>>{{sprite_, Z_SPRITE_LAYER},
                                                                             {ack_panel_, Z_STATS_LAYER},
                                                                             {hp_panel_, Z_STATS_LAYER},
                                                                             {cost_panel_, Z_STATS_LAYER},
                                                                             {num_panel_, Z_STATS_LAYER},
                                                                             {hurt_, Z_HURT_LAYER},
                                                                             {dead_, Z_HURT_LAYER},
                                                                             {heal_, Z_HEAL_LAYER},
                                                                             {name_, Z_NAME_LAYER}}) {
        if (item) item->set_z_index(z);
    }
    if (heal_) {
        heal_->set_size(HEAL_SHOW_SIZE);
        // With the pivot in the middle, the mark grows from its centre when play_heal_animation
        // scales it.
        heal_->set_pivot_offset(HEAL_SHOW_SIZE * 0.5f);
        heal_->set_scale({1, 1});
    }
    // 2. name line
    if (name_) {
        name_->set_size({140, 22});
        // Centred across the card. The line is 22 high and starts at -11, so it lies half above
        // and half below the card's top edge.
        name_->set_position({(CARD_SIZE.x - 140) / 2, -11});
        name_->horizontal_alignment = fb::HAlign::Center;
        name_->set_font_size(FORCE_NAME_LEVEL_FONT_SIZE);
        name_->set_font_color(NAME_RED);
        name_->set_outline(3, {0.08f, 0.02f, 0.02f, 1});
    }
    // 3. a missing stack becomes an empty one
    if (!force_fight) force_fight = std::make_shared<ForceFight>();
    // 4. empty slot
    if (!force_fight->force) {
        // Cut the connections first, so that a unit which has left the slot can no longer change
        // its numbers or play flashes on it.
        unbind_unit();
        for (auto& c : {ack_panel_, hp_panel_, cost_panel_, num_panel_, hurt_, heal_, dead_,
                        std::static_pointer_cast<fb::Control>(name_)})
            if (c) c->hide();
        if (spell_image_) spell_image_->hide();
        stop_anim();
        if (sprite_) {
            sprite_->texture = nullptr;
            sprite_->hide();
        }
        if (still_) {
            still_->texture = nullptr;
            still_->hide();
        }
        if (spell_image_) spell_image_->texture = nullptr;
        if (name_) name_->set_text("");
        tooltip_text.clear();
        // The slot may have held a spell before, and then the frame still has the spell style.
        frame_->add_theme_stylebox_override("panel", unit_frame_style_);
        return;
    }
    // 5. hover text
    tooltip_text = force_fight->force->get_desc();
    // 6. count notification, once per stack
    if (num_stack_.lock() != force_fight) {
        // The previous stack may live on elsewhere, so its connection has to go before the new one
        // is made; otherwise its count would still trigger updates here.
        num_connection_.disconnect();
        num_stack_ = force_fight;
        // The callback holds the slot weakly, so a stack that outlives the slot does not keep it
        // in memory.
        std::weak_ptr<FightCell> weak = std::static_pointer_cast<FightCell>(shared_from_this());
        num_connection_ = force_fight->update_num.connect(self(), [weak] {
            if (auto c = weak.lock()) c->update_num();
        });
    }
    const auto& card = force_fight->force;
    if (name_) {
        name_->set_visible(!card->name.empty());
        name_->set_text(card->name.empty() ? std::string() : name_line_text(card->name, card->level));
    }
    if (cost_text_) cost_text_->set_text(fb::fmt("%s", card->costs));
    if (num_text_) num_text_->set_text(fb::fmt("X%s", force_fight->get_num()));
    if (auto unit = force_fight->unit()) {
        // 7. unit card
        bind_unit(unit);
        // Cost and count matter while a card can still be played. They disappear once the unit is
        // marked as fighting, which includes a pending one, but a draggable card keeps showing
        // them.
        const bool on_board = unit->fight_flag && !drag_drop_flag;
        if (ack_panel_) ack_panel_->show();
        if (hp_panel_) hp_panel_->show();
        if (cost_panel_) cost_panel_->set_visible(!on_board);
        if (num_panel_) num_panel_->set_visible(!on_board);
        if (spell_image_) spell_image_->hide();
        frame_->add_theme_stylebox_override("panel", unit_frame_style_);
        auto live = live_unit();
        // When no live record is found, the stack's own unit supplies the numbers.
        if (!live) live = unit;
        if (ack_text_) ack_text_->set_text(fb::fmt("%s", live->get_ack()));
        // Damage beyond the remaining hp leaves a negative value, shown as 0: an hp of -3 reads
        // "0".
        if (hp_text_) hp_text_->set_text(fb::fmt("%s", std::max(0, live->get_hp())));
        apply_stat_colours();
        // 10. images
        if (drag_drop_flag) {
            stop_anim();
            // setup_animation_imgs is called to fill in the paths when back_img is empty. The
            // still then falls back from back_img to head_img, and to no picture if neither
            // exists.
            if (unit->back_img.empty()) unit->setup_animation_imgs();
            std::string path = image_exists(unit->back_img)   ? unit->back_img
                               : image_exists(unit->head_img) ? unit->head_img
                                                              : std::string();
            if (sprite_) sprite_->hide();
            layout_still(path.empty() ? nullptr : fb::textures::load(path));
        } else {
            if (still_) still_->hide();
            // Idle starts only when no sheet is running. A redraw in the middle of an attack must
            // not replace the attack sheet, and one during idle must not jump back to the first
            // frame.
            if (anim_mode_ == AnimMode::NONE || !sheet_) start_idle();
            show_frame();
        }
    } else {
        // 8. spell card
        unbind_unit();
        stop_anim();
        if (sprite_) sprite_->hide();
        if (still_) still_->hide();
        if (ack_panel_) ack_panel_->hide();
        if (hp_panel_) hp_panel_->hide();
        if (cost_panel_) cost_panel_->show();
        if (num_panel_) num_panel_->show();
        frame_->add_theme_stylebox_override("panel",
                                            spell_frame_style_ ? spell_frame_style_ : unit_frame_style_);
        if (spell_image_) {
            std::shared_ptr<fb::Texture> tex;
            if (auto spell = force_fight->spell()) {
                tex = spell->get_spell_texture();
            }
            spell_image_->texture = tex;
            spell_image_->set_visible(tex != nullptr);
            if (tex) {
                const float box_h = ANIM_SPRITE_SIZE.y - 2 * SPELL_IMAGE_INSET;
                // The picture is scaled to the height of the box: 100 by 200 in a box 160 high
                // becomes 80 wide. A wider result is capped at box_w, and the stretch mode then
                // shrinks the picture inside it. The lower bound of 1 keeps a texture of zero
                // height from dividing by zero.
                const float w = tex->size().x * box_h / std::max(1.0f, tex->size().y);
                const float box_w = ANIM_SPRITE_SIZE.x - 2 * SPELL_IMAGE_INSET;
                const float fw = std::min(w, box_w);
                spell_image_->stretch_mode = fb::StretchMode::KeepAspectCentered;
                spell_image_->set_position({SPELL_IMAGE_INSET + (box_w - fw) / 2, SPELL_IMAGE_INSET});
                spell_image_->set_size({fw, box_h});
            }
        }
    }
    // 9. pending units are drawn faint
    const float a = assumption_flag ? PENDING_ALPHA : 1.0f;
    // The same pass restores full opacity once assumption_flag is cleared, so a redraw has to
    // follow each change of that flag.
    for (auto& c :
         {std::static_pointer_cast<fb::Control>(still_), std::static_pointer_cast<fb::Control>(sprite_),
          std::static_pointer_cast<fb::Control>(spell_image_), std::static_pointer_cast<fb::Control>(name_),
          ack_panel_, hp_panel_})
        set_alpha(c, a);
}

// Scales the picture to the full height and centres it across the width. In a box of 172 by 172, a
// picture of 200 by 100 becomes 344 wide at x = -86, so it hangs over both sides equally. A null
// texture hides the still.
void FightCell::layout_still(const std::shared_ptr<fb::Texture>& tex) {
    if (!still_) return;
    still_->texture = tex;
    still_->region = {};
    still_->set_visible(tex != nullptr);
    if (!tex) return;
    const float h = ANIM_SPRITE_SIZE.y;
    const float w = tex->size().x * h / std::max(1.0f, tex->size().y);
    still_->stretch_mode = fb::StretchMode::Scale;
    still_->set_size({w, h});
    still_->set_position({(ANIM_SPRITE_SIZE.x - w) / 2, 0});
}

// Compares the live values with the unit's base values: with a base of 5, a 6 is green, a 4 is red
// and a 5 is white. The hp compared is the raw one, which may be below zero.
void FightCell::apply_stat_colours() {
    auto unit = live_unit();
    if (!unit) return;
    auto colour = [](int v, int base) { return v > base ? STAT_GREEN : v < base ? STAT_RED : STAT_WHITE; };
    if (ack_text_) ack_text_->set_font_color(colour(unit->get_ack(), unit->base_ack));
    if (hp_text_) hp_text_->set_font_color(colour(unit->get_hp(), unit->base_hp));
}

void FightCell::bind_unit(const std::shared_ptr<Force>& unit) {
    // setup_display calls this on each redraw. Without this test the same unit would be connected
    // again every time and each change would be handled several times over.
    if (bound_.lock() == unit) return;
    unbind_unit();
    bound_ = unit;
    std::weak_ptr<FightCell> weak = std::static_pointer_cast<FightCell>(shared_from_this());
    unit_connections_.push_back(unit->update_ack.connect(self(), [weak] {
        if (auto c = weak.lock()) c->update_ack();
    }));
    unit_connections_.push_back(unit->update_hp.connect(self(), [weak](int change) {
        if (auto c = weak.lock()) c->update_hp(change);
    }));
    unit_connections_.push_back(unit->healed.connect(self(), [weak](int amount) {
        auto c = weak.lock();
        // The heal mark is decoration, so it is dropped while fight animations are skipped. The hp
        // number does not depend on it.
        if (!c || fight_anim_skipped() || amount <= 0) return;
        c->play_heal_animation(amount);
    }));
}

void FightCell::unbind_unit() {
    for (auto& c : unit_connections_) c.disconnect();
    unit_connections_.clear();
    bound_.reset();
}

void FightCell::update_num() {
    if (num_text_ && force_fight) num_text_->set_text(fb::fmt("X%s", force_fight->get_num()));
}

// Each notification rewrites the number, its colour and the flash, whether the value went up or
// down.
void FightCell::update_ack() {
    if (!force_fight || !force_fight->force) return;
    auto unit = live_unit();
    if (!unit) return;
    if (ack_text_) ack_text_->set_text(fb::fmt("%s", unit->get_ack()));
    apply_stat_colours();
    play_white_flash(ack_panel_);
}

// change is the signed difference. A loss of 3 arrives as -3 and shows "3" on the hurt mark; a
// gain rewrites the number and colour here, and its mark comes from the healed signal instead.
void FightCell::update_hp(int change) {
    auto unit = live_unit();
    if (!unit) return;
    if (hp_text_) hp_text_->set_text(fb::fmt("%s", std::max(0, unit->get_hp())));
    if (change < 0 && hurt_) {
        // An earlier fade that is still running would go on lowering the opacity of the new mark,
        // so it is stopped before the opacity is set back to 1.
        if (hurt_tween_) hurt_tween_->kill();
        set_alpha(hurt_, 1.0f);
        if (hurt_text_) hurt_text_->set_text(fb::fmt("%s", -change));
        hurt_->show();
        hurt_tween_ = hurt_->create_tween();
        hurt_tween_->tween_property(hurt_, "modulate:a", 0.0, HURT_MARK_FADE);
        play_white_flash(hp_panel_);
    }
    apply_stat_colours();
}

// Like update_hp but without mark, flash or pacing flag, for a number that has to be brought up to
// date quietly.
void FightCell::refresh_hp_display() {
    auto unit = live_unit();
    if (!unit) return;
    if (hp_text_) hp_text_->set_text(fb::fmt("%s", std::max(0, unit->get_hp())));
    apply_stat_colours();
}

// Growth and fade overlap. With a duration of 0.8 s, the mark reaches its peak size at 0.28 s,
// starts to fade at 0.2 s and is gone at 1.0 s, which is 1.25 times the duration.
void FightCell::play_heal_animation(int amount) {
    if (!heal_) return;
    if (heal_tween_) heal_tween_->kill();
    if (heal_text_) heal_text_->set_text(fb::fmt("+%s", amount));
    heal_->set_scale({static_cast<float>(HEAL_ANIM_START_SCALE), static_cast<float>(HEAL_ANIM_START_SCALE)});
    set_alpha(heal_, 1.0f);
    heal_->show();
    heal_tween_ = heal_->create_tween();
    heal_tween_->set_parallel(true);
    heal_tween_
        ->tween_property(
            heal_, "scale",
            fb::Vector2{static_cast<float>(HEAL_ANIM_PEAK_SCALE), static_cast<float>(HEAL_ANIM_PEAK_SCALE)},
            HEAL_ANIM_DURATION * 0.35)
        .set_trans(fb::Trans::Back)
        .set_ease(fb::Ease::Out);
    heal_tween_->tween_property(heal_, "modulate:a", 0.0, HEAL_ANIM_DURATION)
        .set_delay(HEAL_ANIM_DURATION * 0.25);
    std::weak_ptr<fb::Control> mark = heal_;
    heal_tween_->finished.connect(heal_, [mark] {
        if (auto m = mark.lock()) m->hide();
    });
    play_green_flash(hp_panel_);
}

void FightCell::play_white_flash(const std::shared_ptr<fb::Control>& panel) {
    // Raised before the null test, so the battle's pacing does not depend on the panel being in
    // the layout.
    raise_pacing_flag();
    if (!panel) return;
    // A reference to the tween kept for this panel; a panel other than the attack one uses the hp
    // tween. Two running tweens would fight over the same colour channels, so the old one is
    // killed first.
    auto& tw = panel == ack_panel_ ? ack_flash_ : hp_flash_;
    if (tw) tw->kill();
    tw = start_flash(panel, FLASH_SKY);
}

void FightCell::play_green_flash(const std::shared_ptr<fb::Control>& panel) {
    raise_pacing_flag();
    if (!panel) return;
    // White and green flashes share the tween of a panel, so a heal right after damage takes over
    // from the white flash.
    auto& tw = panel == ack_panel_ ? ack_flash_ : hp_flash_;
    if (tw) tw->kill();
    tw = start_flash(panel, FLASH_GREEN);
}

// ---- sprite animation -------------------------------------------------------------

void FightCell::stop_anim() {
    leave_idle_clock();
    anim_mode_ = AnimMode::NONE;
    anim_frame_ = 0;
    anim_time_ = 0.0;
    anim_loop_ = false;
    sheet_ = nullptr;
}

// Replaces whatever was running. A missing image leaves both sprite and still empty with the mode
// at NONE, so a later redraw tries to start idle again.
void FightCell::start_sheet(const std::string& path, bool loop) {
    stop_anim();
    if (!image_exists(path)) {
        if (sprite_) {
            sprite_->texture = nullptr;
            sprite_->hide();
        }
        layout_still(nullptr);
        return;
    }
    sheet_ = fb::textures::load(path);
    if (!sheet_) return;
    anim_loop_ = loop;
    anim_mode_ = loop ? AnimMode::IDLE : AnimMode::ATTACK;
    // The first frame is drawn at once. The wake after it lets _process step an attack, or hand an
    // idle loop over to the shared clock through rest.
    show_frame();
    wake();
}

void FightCell::start_idle() {
    if (drag_drop_flag) return;
    auto unit = shown_unit();
    if (!unit) return;
    // Image paths are set up on first need; an empty path after that ends in the missing-image
    // branch of start_sheet.
    if (unit->idel_img.empty()) unit->setup_animation_imgs();
    start_sheet(unit->idel_img, true);
}

void FightCell::start_attack_anim() {
    if (drag_drop_flag) {
        // Without an attack sheet finish_attack will not be reached, so the pacing flag is raised
        // right away here and in the fallback below.
        raise_pacing_flag();
        return;
    }
    auto unit = shown_unit();
    if (unit && image_exists(unit->ack_img)) {
        start_sheet(unit->ack_img, false);
        return;
    }
    raise_pacing_flag();
    start_idle();
}

// The order matters: the attack state is cleared and idle is started before the signal goes out. A
// listener may start something new on this slot, and an idle loop started afterwards would replace
// it.
void FightCell::finish_attack() {
    stop_anim();
    raise_pacing_flag();
    if (shown_unit() && !drag_drop_flag) start_idle();
    ack_action_finished.emit();
}

void FightCell::show_frame() {
    if (!sprite_) return;
    if (anim_mode_ == AnimMode::NONE || !sheet_) {
        sprite_->hide();
        return;
    }
    // frames read row by row; the sheet decides the frame size
    const float fw = sheet_->size().x / FRAME_COLUMNS;
    const float fh = sheet_->size().y / FRAME_ROWS;
    // With four columns, for example, frame 7 is column 3 of row 1, both counted from 0.
    const int col = anim_frame_ % FRAME_COLUMNS;
    const int row = anim_frame_ / FRAME_COLUMNS;
    // cover the 172 box keeping the aspect, cutting what overflows
    const float cover = std::max(ANIM_SPRITE_SIZE.x / fw, ANIM_SPRITE_SIZE.y / fh);
    const float src_w = ANIM_SPRITE_SIZE.x / cover;
    const float src_h = ANIM_SPRITE_SIZE.y / cover;
    sprite_->texture = sheet_;
    sprite_->region = {{col * fw + (fw - src_w) / 2, row * fh + (fh - src_h) / 2}, {src_w, src_h}};
    sprite_->stretch_mode = fb::StretchMode::Scale;
    const float size = ANIM_SPRITE_SIZE.x * static_cast<float>(SPRITE_OVERFLOW_SCALE);
    // Side 2 faces the other way, so its horizontal offset is reversed along with the flip below.
    const float shift = power_type == 2 ? -SPRITE_ANIM_OFFSET_X : SPRITE_ANIM_OFFSET_X;
    sprite_->set_size({size, size});
    sprite_->set_position({(CARD_SIZE.x - size) / 2 + shift, (CARD_SIZE.y - size) / 2});
    sprite_->flip_h = power_type == 2;
    sprite_->show();
}

// ---- per frame ------------------------------------------------------------------------

bool FightCell::needs_frames() const {
    // Idle is left out on purpose of this list, because it runs on the shared clock; the slot can
    // therefore stop processing while its idle loop goes on.
    return anim_mode_ == AnimMode::ATTACK || press_start_time > 0 || press_start_time_two > 0 || dragging_;
}

void FightCell::wake() {
    set_process(true);
}

// Leaves per-frame work; an idle loop goes on on the board's idle clock.
void FightCell::rest() {
    set_process(false);
    // The idle_clock_ test keeps a slot from joining twice. Without a tree there is no clock to
    // join.
    if (anim_mode_ != AnimMode::IDLE || idle_clock_ || !tree()) return;
    idle_clock_ = fb::SharedClock::of(*tree(), IDLE_ANIM_FPS);
    // The callback uses this directly, so the slot has to leave the clock before it goes;
    // _exit_tree and stop_anim both see to that.
    idle_clock_id_ = idle_clock_->join(shared_from_this(), [this] { idle_tick(); });
}

void FightCell::leave_idle_clock() {
    // The id has meaning only while idle_clock_ is set, so the two are used together and a second
    // call does nothing.
    if (!idle_clock_) return;
    idle_clock_->leave(idle_clock_id_);
    idle_clock_.reset();
}

// One idle frame on, with every other slot of the board.
void FightCell::idle_tick() {
    if (anim_mode_ != AnimMode::IDLE || !sheet_) return;
    if (++anim_frame_ >= FRAME_COUNT) anim_frame_ = 0;
    show_frame();
}

void FightCell::step_anim(double delta) {
    // The idle loop steps on its clock, pressed or not.
    if (anim_mode_ == AnimMode::ATTACK) {
        anim_time_ += delta;
        const double duration = ATTACK_ANIM_DURATION / FRAME_COUNT;
        bool changed = false;
        // One long frame can cover several animation frames. At 0.05 s each, a delta of 0.12 moves
        // on by two and keeps 0.02 for the next call. The small tolerance accepts a sum that
        // rounding left just under the limit.
        while (anim_mode_ != AnimMode::NONE && anim_time_ + 1e-9 >= duration) {
            anim_time_ -= duration;
            ++anim_frame_;
            changed = true;
            if (anim_frame_ >= FRAME_COUNT) {
                if (anim_loop_) {
                    anim_frame_ = 0;
                } else {
                    finish_attack();
                    // finish_attack has already reset the counters and may have drawn the first
                    // idle frame, so nothing of the old sheet may be stepped or shown after it.
                    changed = false;
                    break;
                }
            }
        }
        if (changed) show_frame();
    }
}

void FightCell::_process(double delta) {
    step_anim(delta);
    const double t = now();
    // information popup
    if (press_start_time_two > 0 && t - press_start_time_two > LONG_PRESS_SECONDS) {
        // Cleared before the popup opens, so one press opens it once.
        press_start_time_two = 0;
        open_info_popup();
    }
    // take-back
    if (press_start_time > 0 && t - press_start_time > LONG_PRESS_SECONDS) {
        press_start_time = 0;
        take_back();
    }
    // drag
    if (dragging_) {
        if (auto clone = clone_.lock()) {
            fb::Vector2 pointer = get_global_mouse_position();
            // The copy's centre follows the pointer at the distance where it was grabbed. With the
            // pointer at x = 500, an offset of 10 and a width of 100 at scale 1.05, the left edge
            // is 500 - 10 - 52.5 = 437.5.
            fb::Vector2 pos = pointer - grab_offset_ - clone->size() * clone->scale() * 0.5f;
            clone->set_global_position(pos);
            // Once the copy has moved far enough from the slot the gesture is a drag, and the
            // information popup must not open during it.
            if ((pos - global_position()).length() > POPUP_CANCEL_DRAG) press_start_time_two = 0;
        }
    }
    // Comes last because the steps above can end an attack or clear a timer, and the answer
    // depends on both.
    if (!needs_frames()) rest();
}

void FightCell::_gui_input(fb::InputEvent& e) {
    if (e.is_press()) {
        accept_event();
        wake();
        // Zero means "not pressed", so a press at time 0 is stored as a tiny positive value.
        press_start_time_two = std::max(now(), 1e-6);
        if (!drag_drop_flag && power_type == 1) press_start_time = std::max(now(), 1e-6);
        if (drag_drop_flag && !clone_.lock()) {
            auto clone = std::dynamic_pointer_cast<fb::Control>(fb::layout::duplicate(*this));
            if (!clone) return;
            auto cell = std::dynamic_pointer_cast<FightCell>(clone);
            if (cell) {
                // The copy shares the stack and does not own a second one. A real copy of the
                // record is made where it is dropped, in has_position.
                cell->force_fight = force_fight;
                cell->drag_drop_flag = true;
            }
            // The copy lies under the pointer and would otherwise take the input meant for the
            // slots below it.
            clone->set_mouse_filter(fb::MouseFilter::Ignore);
            set_alpha(clone, 0.7f);
            clone->set_scale(scale() * 1.05f);
            clone->set_z_index(100);
            clone->set_top_level(true);
            grab_offset_ = e.global_position - get_global_rect().center();
            clone_ = clone;
            copy.emit(clone);
            // Must follow the copy signal. setup_display does nothing until _ready has bound the
            // nodes, and that needs a listener to have put the copy in the tree.
            if (cell) cell->setup_display();
            dragging_ = true;
            fb::Vector2 pos = e.global_position - grab_offset_ - clone->size() * clone->scale() * 0.5f;
            clone->set_global_position(pos);
        }
    } else if (e.is_release()) {
        accept_event();
        press_start_time_two = 0;
        if (auto clone = clone_.lock()) {
            dragging_ = false;
            clone_.reset();
            // The drag state is cleared and the stack is held locally before drop_sig goes out,
            // because a listener may change this slot.
            auto stack = force_fight;
            clone->queue_free();
            drop_sig.emit(e.global_position, stack);
        }
        dragging_ = false;
    }
}

void FightCell::open_info_popup() {
    if (!force_fight || !force_fight->force) return;
    static constexpr const char* INFO_PAGE = "page/info/info_page";
    // Without the page's layout file the long press has no effect.
    if (!fb::files::exists(fb::files::asset_path(std::string("layout/") + INFO_PAGE + ".json"))) return;
    auto g = Game::instance();
    if (!g) return;
    // The page gets its own copy of the card, so nothing done there reaches the record in play.
    auto copy_card = deep_copy_record(force_fight->force);
    if (auto page = g->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(copy_card));
}

// ---- drop and take-back -------------------------------------------------------------------

void FightCell::has_position(fb::Vector2 now_position, std::shared_ptr<ForceFight> now_force_fight) {
    // A drop outside this slot's rectangle is ignored without a message.
    if (!get_global_rect().has_point(now_position)) return;
    fb::log::info(fb::fmt("鼠标在%s内", index));
    auto fight = current_fight();
    if (!fight || !now_force_fight || !now_force_fight->force) return;
    const auto& card = now_force_fight->force;
    auto toast = [](const std::string& m) { battle_services().show_error_message(m); };
    const bool holds_unit = force_fight && force_fight->unit();
    // From here the checks change nothing; energy, count and slot are touched only after they
    // pass. An occupied slot refuses a unit but can still take a spell.
    if (now_force_fight->unit() && holds_unit) return toast("格子已被占据");
    if (fight->get_my_energy() < card->costs) return toast("能量不足");
    std::shared_ptr<ForceFight> hand_stack;
    for (const auto& s : fight->my_force) {
        // The payment comes from the stack in my_force with the same card id, not from the dropped
        // pointer. take_back finds the stack to refund in the same way.
        if (s && s->force && s->force->id == card->id) {
            hand_stack = s;
            break;
        }
    }
    if (!hand_stack) return toast("部队不存在");
    if (hand_stack->get_num() <= 0) return toast("数量不足");
    if (now_force_fight->unit()) {
        power_type = 1;
        // The slot gets its own record, so setting fight_flag here leaves the card in hand
        // unmarked. The unit is not in the fight's table yet; place puts it there.
        force_fight = deep_copy_record(now_force_fight);
        if (auto u = force_fight->unit()) u->fight_flag = true;
        assumption_flag = true;
        // Paid at the drop, before the unit is really placed: with 5 energy, a cost of 3 and 2
        // copies, 2 energy and 1 copy remain. take_back gives both back.
        fight->set_my_energy(fight->get_my_energy() - card->costs);
        hand_stack->set_num(hand_stack->get_num() - 1);
    } else if (auto spell = now_force_fight->spell()) {
        // An objective of 1 needs a unit in this slot; spells with other values may be dropped on
        // an empty one.
        if (spell->objective == 1 && !holds_unit) return toast("目标不存在");
        add_chip(spell, 1);
        fight->set_my_energy(fight->get_my_energy() - card->costs);
        hand_stack->set_num(hand_stack->get_num() - 1);
    } else {
        return;
    }
    setup_display();
}

void FightCell::take_back() {
    auto fight = current_fight();
    if (fight && assumption_flag && force_fight && force_fight->unit()) {
        const auto id = force_fight->force->id;
        for (const auto& s : fight->my_force) {
            if (s && s->force && s->force->id == id) {
                s->set_num(s->get_num() + 1);
                const int raised = fight->get_my_energy() + s->force->costs;
                // The refund stops at the maximum but never lowers the current energy. With 4
                // energy, a cost of 3 and a maximum of 5, the result is 5; with 8 energy and the
                // same maximum it stays 8.
                fight->set_my_energy(
                    std::min(raised, std::max(fight->get_my_energy(), fight->max_my_energy)));
                break;
            }
        }
        force_fight = std::make_shared<ForceFight>();
        assumption_flag = false;
    }
    // Loops over a copy, because remove_chip erases from chips_ and a cancel that leads there
    // would break a loop over the member itself.
    auto chips = chips_;
    for (const auto& chip : chips) chip->cancel();
    setup_display();
}

void FightCell::add_chip(const std::shared_ptr<Spell>& spell, int side) {
    auto chip = fb::layout::instantiate_as<SpellPanel>(SpellPanel::LAYOUT);
    // Each chip has its own copy of the spell, so casting or cancelling it does not touch the
    // record it came from.
    chip->spell = deep_copy_record(spell);
    chip->power_type = side;
    chip->is_my = side == 1;
    chip->cell = std::static_pointer_cast<FightCell>(shared_from_this());
    chips_.push_back(chip);
    if (chip_row_) chip_row_->add_child(chip);
    chip->setup_display();
}

void FightCell::remove_chip(const SpellPanel* chip) {
    auto it = std::find_if(chips_.begin(), chips_.end(), [chip](const auto& c) { return c.get() == chip; });
    if (it == chips_.end()) return;
    // Erasing may drop the last other reference to the chip, so this one keeps it valid until
    // queue_free has been called.
    auto keep = *it;
    chips_.erase(it);
    keep->queue_free();
}

// ---- entering the board ---------------------------------------------------------------------

fb::Task<> FightCell::run_entry(std::shared_ptr<ForceFight> stack, int side, bool from_hand) {
    auto fight = current_fight();
    auto unit = stack ? stack->unit() : nullptr;
    if (!fight || !unit) co_return;
    auto& table = fight->fight_cell(side);
    table.erase(index);
    // The unit is entered in the table before its battlecry, so effects that look at the board
    // find it there.
    table.set(index, stack);
    const int idx = index;
    co_await unit->battlecry(idx, side);
    // Rolled whether or not the turn's animations play: skipping them must
    // not change what a battle comes to.
    std::function<fb::Task<>()> again = [unit, idx, side] { return unit->battlecry(idx, side); };
    auto doubled = battle_tools().try_double_force_effect_async(side, "battlecry", again);
    co_await std::move(doubled);
    auto run = current_run();
    if (side == 1) {
        // Deploys are recorded for hand plays alone; a unit that arrives through add_force_fight
        // runs the rest of the entry but is not counted here.
        if (from_hand) battle_tools().record_fight_deploy(unit->id);
        battle_tools().apply_difficulty_deploy_bonus(unit);
        // Each trigger sees the entry from its own side. For a unit of side 1, the run's trigger
        // gets the "my" call and the opponent's gets the "you" call; for side 2 they are swapped.
        if (run && run->treasure_trigger) run->treasure_trigger->my_force_battlecry(unit, 1);
        if (fight->you_treasure_trigger) fight->you_treasure_trigger->you_force_battlecry(unit, 1);
        fight->my_summoningl_num += 1;
    } else {
        if (run && run->treasure_trigger) run->treasure_trigger->you_force_battlecry(unit, 2);
        if (fight->you_treasure_trigger) fight->you_treasure_trigger->my_force_battlecry(unit, 2);
        fight->you_summoningl_num += 1;
    }
    if (slot_alive()) setup_display();
}

fb::Task<> FightCell::place() {
    // Keeps the slot object in memory while the coroutine is suspended, as in the other coroutines
    // below.
    auto keep = self();
    if (!assumption_flag) co_return;
    // Cleared before the first wait, so a second call during the entry returns at once and the
    // battlecry is not run again.
    assumption_flag = false;
    auto stack = force_fight;
    // A side that was never set is 0 and counts as side 1.
    const int side = power_type == 0 ? 1 : power_type;
    co_await run_entry(stack, side, true);
}

fb::Task<> FightCell::spell_place() {
    auto keep = self();
    auto chips = chips_;
    for (const auto& chip : chips) {
        // one taken back while an earlier cast ran is not cast
        if (std::find(chips_.begin(), chips_.end(), chip) == chips_.end()) continue;
        auto casting = chip->battlecry(index);
        co_await std::move(casting);
    }
    if (slot_alive()) setup_display();
}

// Returns true when the stack was taken and false when it is empty or not valid. A unit runs its
// whole entry before the result comes back, while a spell is only queued as a chip.
fb::Task<bool> FightCell::add_force_fight(std::shared_ptr<ForceFight> now_force_fight, int now_power_type) {
    auto keep = self();
    if (!now_force_fight || !now_force_fight->force) co_return false;
    if (now_force_fight->unit()) {
        // The copy is what enters the board, so the same source record can be used for several
        // units.
        auto copy = deep_copy_record(now_force_fight);
        auto unit = copy ? copy->unit() : nullptr;
        if (!unit) co_return false;
        bool valid;
        // A derived unit is judged by its numbers: one of max hp, hp or attack must be above 0. If
        // all are 0 but ack_num has text, init_attribute runs and the numbers are tested once
        // more. Other units need just an id, a cost or an ack_num.
        if (unit->derivatives_flag) {
            valid = unit->max_hp > 0 || unit->get_hp() > 0 || unit->get_ack() > 0;
            if (!valid && !unit->ack_num.empty()) {
                unit->init_attribute();
                valid = unit->max_hp > 0 || unit->get_hp() > 0 || unit->get_ack() > 0;
            }
        } else {
            valid = !unit->id.empty() || unit->costs > 0 || !unit->ack_num.empty();
        }
        if (!valid) co_return false;
        if (unit->idel_img.empty()) unit->setup_animation_imgs();
        unit->fight_flag = true;
        power_type = now_power_type;
        force_fight = copy;
        // setup_display keeps a running sheet, so the previous occupant's animation has to be
        // stopped here for the new unit's own to start.
        stop_anim();
        setup_display();
        co_await run_entry(copy, now_power_type, false);
        co_return true;
    }
    if (auto spell = now_force_fight->spell()) {
        add_chip(spell, now_power_type);
        co_return true;
    }
    co_return false;
}

// ---- attack --------------------------------------------------------------------------------

bool FightCell::unit_can_strike() const {
    // True for a living unit in a fight that still stands in the table under this side and index.
    // Being shown in the slot is not enough, since the table entry can go first.
    auto fight = current_fight();
    auto unit = shown_unit();
    if (!fight || !unit || drag_drop_flag) return false;
    return unit->get_hp() > 0 && fight->still_on_board(power_type, index, force_fight);
}

// Runs the effects that come before the blow. The target is null when enemy_force is missing or
// has no unit.
fb::Task<> FightCell::ack_start(std::shared_ptr<ForceFight> enemy_force, PreAttackSettle settle) {
    auto keep = self();
    auto unit = shown_unit();
    // a unit at 0 hp, or one that left the board, makes no attack of any kind
    if (!unit || !unit_can_strike()) co_return;
    std::shared_ptr<Force> target = enemy_force ? enemy_force->unit() : nullptr;
    co_await unit->ack_start(index, target, power_type);
    auto cell = std::static_pointer_cast<FightCell>(keep);
    // The callback owns the slot and the unit, so both last until a possible repeat has run.
    std::function<fb::Task<>()> again = [cell, unit, enemy_force, settle] {
        return cell->repeat_ack_start(unit, enemy_force, settle);
    };
    auto doubled = battle_tools().try_double_force_effect_async(power_type, "pre_attack", again);
    co_await std::move(doubled);
}

fb::Task<> FightCell::repeat_ack_start(std::shared_ptr<Force> unit, std::shared_ptr<ForceFight> enemy_force,
                                       PreAttackSettle settle) {
    auto keep = self();
    // the deaths of the first run are resolved before the repeat picks its target
    if (settle) {
        auto settling = settle();
        // The result of settle replaces the target, since the first run may have killed the old
        // one.
        enemy_force = co_await std::move(settling);
    }
    // Settling may have killed the attacker or put another unit in its slot, so both are tested
    // again.
    if (shown_unit() != unit || !unit_can_strike()) co_return;
    std::shared_ptr<Force> target = enemy_force ? enemy_force->unit() : nullptr;
    co_await unit->ack_start(index, target, power_type);
}

void FightCell::prepare_ack(std::shared_ptr<ForceFight> enemy_force) {
    target_ = std::move(enemy_force);
    // whether it may strike is decided here: a unit killed by the other half
    // of a paired attack still strikes, one already dead never does
    armed_ = unit_can_strike();
    // With nothing to wait for, the finished signal goes out immediately. For an animated attack
    // finish_attack sends it when the sheet ends, so a listener is answered in either case.
    if (fight_anim_skipped() || !armed_) {
        ack_action_finished.emit();
        return;
    }
    auto unit = shown_unit();
    const bool animated = !drag_drop_flag && image_exists(unit->ack_img);
    start_attack_anim();
    set_rotation(0);
    set_scale({1, 1});
    if (!animated) ack_action_finished.emit();
}

void FightCell::resolve_ack() {
    auto unit = shown_unit();
    // Does not test the hp again: the permission to strike was fixed in prepare_ack. ack_completed
    // goes out on this path too, so a waiting listener is not left hanging.
    if (!unit || !armed_) {
        armed_ = false;
        target_.reset();
        ack_completed.emit();
        return;
    }
    // Used up before the blow, so one prepare_ack allows at most one strike.
    armed_ = false;
    std::shared_ptr<Force> target;
    // Resolved at the moment of the blow, not at preparation, because the target's record may have
    // changed during the wait. carry_ack also gets called with a null target.
    if (target_ && target_->force) target = battle_tools().get_force_from_fight_ff(target_);
    target_.reset();
    unit->carry_ack(target, index, power_type);
    if (target) battle_tools().refresh_force_hp_display(target);
    ack_completed.emit();
}

fb::Task<int> FightCell::ack(std::shared_ptr<ForceFight> enemy_force) {
    auto keep = self();
    auto unit = shown_unit();
    // Taken before prepare_ack starts the sheet; it chooses which of the two waits below applies.
    const bool animated = unit && !drag_drop_flag && image_exists(unit->ack_img);
    prepare_ack(enemy_force);
    if (armed_ && !fight_anim_skipped()) {
        const double start = now();
        std::weak_ptr<FightCell> weak = std::static_pointer_cast<FightCell>(shared_from_this());
        if (animated) {
            std::function<bool()> until_0 = [weak, start] {
                auto c = weak.lock();
                // The wait ends when the attack sheet is over, when animations are skipped, when
                // the slot is gone or when the time limit is reached, whichever comes first. A
                // sheet that stalls therefore cannot hold up the battle.
                return !c || c->anim_mode_ != AnimMode::ATTACK || fight_anim_skipped() ||
                       c->now() - start >= ACK_WAIT_ANIMATED - 1e-9;
            };
            auto waiting_0 = fb::wait_until(std::move(until_0));
            co_await std::move(waiting_0);
        } else {
            std::function<bool()> until_1 = [weak, start] {
                auto c = weak.lock();
                return !c || fight_anim_skipped() || c->now() - start >= ACK_WAIT_STILL - 1e-9;
            };
            auto waiting_1 = fb::wait_until(std::move(until_1));
            co_await std::move(waiting_1);
        }
    }
    resolve_ack();
    // Lowered after the blow, because the flashes of the strike itself may have raised the flag
    // again.
    if (auto g = Game::instance()) g->is_ack_stop = false;
    co_return 0;
}

void FightCell::force_finish_pending_anim() {
    // Goes through the normal ending, so the idle loop returns and ack_action_finished is still
    // sent.
    if (anim_mode_ == AnimMode::ATTACK) finish_attack();
}

// ---- death ---------------------------------------------------------------------------------

fb::Task<bool> FightCell::check_die(std::shared_ptr<ForceFight> enemy_force) {
    auto keep = self();
    auto fight = current_fight();
    // The stack, side and index are held locally, because the slot may take in another unit while
    // the effects below run.
    auto victim_stack = force_fight;
    auto victim = victim_stack ? victim_stack->unit() : nullptr;
    if (!fight || !victim) co_return false;
    if (victim->get_hp() > 0) co_return false;
    const int side = power_type;
    const int idx = index;
    // a unit that already left the board had its death resolved elsewhere
    if (!fight->still_on_board(side, idx, victim_stack)) co_return false;
    if (enemy_force && enemy_force->force) {
        if (auto killer = enemy_force->unit()) {
            // A unit has to have survived to use its kill effect. A killer that is not a unit,
            // such as a spell, has no hp to test.
            if (killer->get_hp() > 0) {
                run_detached(killer, killer->kill(victim, side));
                // The kill counts for the killer's side, which is the opposite of the victim's.
                battle_tools().try_double_force_effect(other_side(side), "kill", [killer, victim, side] {
                    return keep_alive(killer, killer->kill(victim, side));
                });
            }
        } else {
            auto card = enemy_force->force;
            run_detached(card, card->kill(victim, side));
        }
    }
    // Derived units are not entered in the death count of their side.
    if (!victim->derivatives_flag) {
        auto& deaths = side == 1 ? fight->my_die_id_and_num : fight->you_die_id_and_num;
        deaths[victim->id] += 1;
    }
    // Leaves the table before the deathrattle, so its effects find the place free and a second
    // check_die stops at still_on_board.
    fight->fight_cell(side).erase(idx);
    dead_stack_ = victim_stack;
    co_await victim->die(idx, side);
    std::function<fb::Task<>()> again = [victim, idx, side] { return victim->die(idx, side); };
    auto doubled = battle_tools().try_double_force_effect_async(side, "deathrattle", again);
    co_await std::move(doubled);
    auto shown = shown_unit();
    // Looks at the slot again after the waits. If a deathrattle has put a living unit here the
    // answer is false; true means the dead unit is still shown.
    co_return shown && shown->get_hp() <= 0;
}

void FightCell::die() {
    // a unit that entered this slot after the death stays
    if (force_fight && force_fight->force && dead_stack_ && force_fight != dead_stack_) return;
    if (auto fight = current_fight()) {
        // The entry is erased only if it still belongs to this stack; another stack registered at
        // this index stays.
        if (fight->fight_cell(power_type).get(index) == force_fight)
            fight->fight_cell(power_type).erase(index);
    }
    const bool had_card = force_fight && force_fight->force;
    // Clears the card in the shared stack too, so other holders of that stack see it as empty.
    if (force_fight) force_fight->force = nullptr;
    force_fight = std::make_shared<ForceFight>();
    dead_stack_ = nullptr;
    assumption_flag = false;
    setup_display();
    // Has to follow the redraw, because the empty-slot branch of setup_display hides the mark. A
    // slot that was already empty shows none.
    if (had_card) show_death_mark();
}

void FightCell::show_death_mark() {
    if (!dead_) return;
    if (death_tween_) death_tween_->kill();
    set_alpha(dead_, 1.0f);
    dead_->show();
    death_tween_ = dead_->create_tween();
    death_tween_->tween_property(dead_, "modulate:a", 0.0, DEATH_MARK_FADE);
    std::weak_ptr<fb::Control> mark = dead_;
    // Added after the fade as the next step of the tween, so the mark is hidden once it has become
    // invisible.
    death_tween_->tween_callback([mark] {
        if (auto m = mark.lock()) m->hide();
    });
}
