// Prints the game's own card catalogue (every registered unit, spell and
// treasure class) in the shape of the art manifest, so that the art tool
// paints a card as soon as its class is added to the game.

#include <cstdio>
#include <string>

#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "engine/core/json.h"
#include "global/ItemManager/card_factory.h"

namespace {

std::string family_of(const std::string& id) {
    switch (id.empty() ? ' ' : id[0]) {
        case 'B': return "beast";
        case 'E': return "element";
        case 'H': return "human";
        case 'M': return "monster";
        case 'N': return "neutral";
        case 'O': return "orc";
        case 'P': return "plant";
        default: return "neutral";
    }
}

}  // namespace

int main() {
    fb::Json out = {{"units", fb::Json::array()}, {"spells", fb::Json::array()}, {"treasures", fb::Json::array()}};
    for (auto& e : card_factory::units()) {
        auto made = e.make();
        if (!made.card || made.card->name.empty()) continue;
        out["units"].push_back(
            {{"id", made.id}, {"name", made.card->name}, {"cost", made.costs}, {"family", family_of(made.id)}});
    }
    for (auto& e : card_factory::spells()) {
        auto made = e.make();
        if (!made.card || made.card->name.empty()) continue;
        out["spells"].push_back({{"id", made.id}, {"name", made.card->name}, {"cost", made.card->costs}});
    }
    for (auto& e : card_factory::treasures()) {
        auto made = e.make();
        if (!made.card || made.card->name.empty()) continue;
        out["treasures"].push_back({{"id", made.id}, {"name", made.card->name}});
    }
    std::string text = out.dump(1);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
