#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The registry of card and treasure classes. Every unit, spell and treasure
// class registers itself from its own .cpp file:
//
//   FB_REGISTER_UNIT(BNo1, "B1001");
//   FB_REGISTER_SPELL(Spell1, "SP1001");
//   FB_REGISTER_TREASURE(Treasure1, 200001);
//
// and the catalogue manager makes one prototype of each at start-up, in the
// game's catalogue order (units by family B, E, H, M, N, O, P and number;
// spells and treasures by number), whatever order the static initialisers
// ran in. The macros expand in the class's own .cpp file, where the class is
// complete, so this header needs only the names of the three bases.

class Force;
class Spell;
class Treasure;

namespace card_factory {

// What the catalogue needs to know of a freshly made prototype, read where
// the class is complete. The image paths are already set up.
struct UnitMade {
    std::shared_ptr<Force> card;
    std::string id;
    int costs = 0;
};
struct SpellMade {
    std::shared_ptr<Spell> card;
    std::string id;
    int objective = 0;
};
struct TreasureMade {
    std::shared_ptr<Treasure> card;
    int id = 0;
    std::vector<int> trigger_time;
};

using UnitMaker = std::function<UnitMade()>;
using SpellMaker = std::function<SpellMade()>;
using TreasureMaker = std::function<TreasureMade()>;

// Registration; a second registration of one key replaces the first.
bool register_unit(const std::string& id, UnitMaker make);
bool register_spell(const std::string& id, SpellMaker make);
bool register_treasure(int id, TreasureMaker make);

struct UnitEntry {
    std::string id;
    UnitMaker make;
};
struct SpellEntry {
    std::string id;
    SpellMaker make;
};
struct TreasureEntry {
    int id = 0;
    TreasureMaker make;
};

// The registered classes in catalogue order.
std::vector<UnitEntry> units();
std::vector<SpellEntry> spells();
std::vector<TreasureEntry> treasures();

// Catalogue order of unit ids: family letter in the order B, E, H, M, N, O,
// P (other letters after them, alphabetically), then the member number.
bool unit_id_before(const std::string& a, const std::string& b);
// Spell ids by their number ("SP1002" before "SP1010"), then as text.
bool spell_id_before(const std::string& a, const std::string& b);

// Test hook: forgets one registration (returns whether it existed).
bool unregister_unit(const std::string& id);
bool unregister_spell(const std::string& id);
bool unregister_treasure(int id);

template <class C>
UnitMade make_unit() {
    auto c = std::make_shared<C>();
    c->setup_animation_imgs();
    return UnitMade{c, c->id, c->costs};
}
template <class C>
SpellMade make_spell() {
    auto c = std::make_shared<C>();
    c->setup_spell_img();
    return SpellMade{c, c->id, c->objective};
}
template <class C>
TreasureMade make_treasure() {
    auto c = std::make_shared<C>();
    c->setup_treasure_img();
    return TreasureMade{c, c->id, c->trigger_time};
}

}  // namespace card_factory

#define FB_REGISTER_UNIT(Class, id)                                 \
    [[maybe_unused]] static const bool fb_registered_unit_##Class = \
        ::card_factory::register_unit(id, &::card_factory::make_unit<Class>)
#define FB_REGISTER_SPELL(Class, id)                                 \
    [[maybe_unused]] static const bool fb_registered_spell_##Class = \
        ::card_factory::register_spell(id, &::card_factory::make_spell<Class>)
#define FB_REGISTER_TREASURE(Class, id)                                 \
    [[maybe_unused]] static const bool fb_registered_treasure_##Class = \
        ::card_factory::register_treasure(id, &::card_factory::make_treasure<Class>)
