/*
 * Draws a laid spell and ends its stay in one of two ways: battlecry casts it, counts the use and
 * starts the units' reactions, while cancel returns the card and its energy. The first sets
 * `casting_` and the second checks it, so a chip whose cast has begun can't also be refunded. Both
 * finish through leave.
 */
#include "page/fight/spell_panel.h"

#include <algorithm>

#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "page/fight/fight_cell.h"

FB_REGISTER_NODE(SpellPanel);

SpellPanel::SpellPanel() : fb::Control("SpellPanel") {}

void SpellPanel::_ready() {
    image_ = fb::bind_node<fb::TextureRect>(*this, "Image");
    setup_display();
}

void SpellPanel::setup_display() {
    if (!image_) return;
    std::shared_ptr<fb::Texture> tex;
    if (spell) {
        tex = spell->get_spell_texture();
    }
    image_->texture = tex;
    image_->set_visible(tex != nullptr);
}

fb::Task<> SpellPanel::battlecry(int index) {
    auto keep = self();
    casting_ = true;
    auto fight = current_fight();
    auto card = spell;
    if (fight && card) {
        // Side and ownership are copied before the first wait, so the whole cast works with the
        // values it began with.
        const int side = power_type;
        const bool mine = is_my;
        const int counter = side == 1 ? fight->my_spell_16 : fight->you_spell_16;
        // A non-zero counter runs cheaper spells twice: at 3, a cost of 2 casts twice and a cost
        // of 3 once. The tallies below still rise by one.
        if (counter != 0 && card->costs < counter) {
            auto extra = keep_alive(card, card->use_spll(index, side, mine));
            co_await std::move(extra);
        }
        auto cast = keep_alive(card, card->use_spll(index, side, mine));
        co_await std::move(cast);
        if (side == 1) {
            fight->my_use_spell_num += 1;
            fight->my_use_spell_id_and_num[card->id] += 1;
        } else {
            battle_services().show_error_message(fb::fmt("敌方使用了法术：%s", card->name));
            fight->you_use_spell_num += 1;
        }
        for (const auto& unit : fight->units(side)) run_detached(unit, unit->use_spell(index, side));
    }
    leave();
}

void SpellPanel::cancel() {
    if (casting_) return;
    auto keep = self();
    auto fight = current_fight();
    if (fight && spell && is_my) {
        for (const auto& s : fight->my_force) {
            if (s && s->force && s->force->id == spell->id) {
                s->set_num(s->get_num() + 1);
                break;
            }
        }
        const int raised = fight->get_my_energy() + spell->costs;
        // The inner max protects energy already above the maximum: with a maximum of 10 and a cost
        // of 3, 9 becomes 10 and 12 stays 12.
        fight->set_my_energy(std::min(raised, std::max(fight->get_my_energy(), fight->max_my_energy)));
    }
    leave();
}

void SpellPanel::leave() {
    if (auto c = cell.lock()) {
        c->remove_chip(this);
    } else {
        queue_free();
    }
}
