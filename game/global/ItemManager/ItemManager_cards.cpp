/*
 * Fills the unit, spell and treasure catalogues by running the makers that card_factory lists and
 * storing one prototype per id. Each loader also builds a narrower index beside the full
 * catalogue: units by cost, spells with objective 0, treasures by trigger time. Makers that yield
 * no card are passed over.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "global/ItemManager/ItemManager.h"
#include "global/ItemManager/card_factory.h"

// The card and treasure catalogues, made from the registered classes.

void ItemManager::load_all_battle_entity() {
    std::vector<std::pair<std::shared_ptr<Force>, int>> made;
    for (auto& entry : card_factory::units()) {
        auto m = entry.make();
        if (!m.card) continue;
        if (m.id != entry.id) {
            fb::log::warning(fb::fmt("兵种 %s 的编号为 %s", entry.id, m.id));
        }
        // Keyed by the prototype's own id, so after a mismatch the card is not found under the
        // registered one.
        battle_entity_all_dic.set(m.id, m.card);
        made.emplace_back(m.card, m.costs);
    }
    // Grouped by cost once all are in, in catalogue order; a card that
    // replaced an earlier one of its id is grouped once.
    for (auto& [id, card] : battle_entity_all_dic) {
        auto it = std::find_if(made.begin(), made.end(), [&card = card](auto& p) { return p.first == card; });
        if (it != made.end()) battle_entity_by_costs_dic[it->second].push_back(card);
    }
}

void ItemManager::load_all_spell() {
    for (auto& entry : card_factory::spells()) {
        auto m = entry.make();
        if (!m.card) continue;
        spell1_all_dic.set(m.id, m.card);
        if (m.objective == 0) {
            spell_objective_0_dic.set(m.id, m.card);
        } else {
            // Drops an entry left by an earlier spell of the same id, so the index agrees with
            // spell1_all_dic.
            spell_objective_0_dic.erase(m.id);
        }
    }
}

void ItemManager::load_all_treasure() {
    for (auto& entry : card_factory::treasures()) {
        auto m = entry.make();
        if (!m.card) continue;
        treasure_all_dic.set(m.id, m.card);
        // One matching trigger is enough: {1, 4} goes in, while {1, 5} or an empty list stays out.
        bool fights = std::any_of(m.trigger_time.begin(), m.trigger_time.end(),
                                  [](int t) { return t == 2 || t == 3 || t == 4 || t == 7; });
        if (fights) {
            treasure_fight_dic.set(m.id, m.card);
        } else {
            treasure_fight_dic.erase(m.id);
        }
    }
}
