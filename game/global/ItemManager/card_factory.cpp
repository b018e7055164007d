/*
 * Keeps three registries of makers, for units, spells and treasures, and hands out their entries
 * sorted in catalogue order. Classes register during static initialisation, and the loaders ask
 * for the lists later. Each listing sorts afresh, so registration order has no effect on the
 * result.
 */
#include "global/ItemManager/card_factory.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/ordered_map.h"

namespace card_factory {

namespace {

// A function-local static is built at the first call. A map at namespace level might not be
// constructed yet when another source file's initialiser registers its class.
fb::OrderedMap<std::string, UnitMaker>& unit_makers() {
    static fb::OrderedMap<std::string, UnitMaker> m;
    return m;
}
fb::OrderedMap<std::string, SpellMaker>& spell_makers() {
    static fb::OrderedMap<std::string, SpellMaker> m;
    return m;
}
fb::OrderedMap<int, TreasureMaker>& treasure_makers() {
    static fb::OrderedMap<int, TreasureMaker> m;
    return m;
}

// The trailing decimal number of an id, or -1 when it has none.
long long trailing_number(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    // Fifteen digits fit a long long, so the loop below cannot overflow; a longer run counts as no
    // number. "B1001" gives 1001, "B12x" gives -1.
    if (i == s.size() || s.size() - i > 15) return -1;
    long long n = 0;
    for (std::size_t k = i; k < s.size(); ++k) n = n * 10 + (s[k] - '0');
    return n;
}

int family_rank(const std::string& id) {
    // The position here is the rank, so B is 0 and P is 6. An id starting with A gets 100 + 65 =
    // 165, and an empty id sorts last with 1000.
    static constexpr std::string_view order = "BEHMNOP";
    if (id.empty()) return 1000;
    auto pos = order.find(id[0]);
    if (pos != std::string_view::npos) return static_cast<int>(pos);
    return 100 + static_cast<unsigned char>(id[0]);
}

}  // namespace

bool unit_id_before(const std::string& a, const std::string& b) {
    int fa = family_rank(a), fb_ = family_rank(b);
    if (fa != fb_) return fa < fb_;
    // Compared as values, so "B999" precedes "B1001", which text order would reverse. Ids without
    // a number come first in their family.
    auto na = trailing_number(a), nb = trailing_number(b);
    if (na != nb) return na < nb;
    // Ids such as "B1" and "B01" share a number; comparing their text keeps distinct ids from
    // tying.
    return a < b;
}

bool spell_id_before(const std::string& a, const std::string& b) {
    auto na = trailing_number(a), nb = trailing_number(b);
    if (na != nb) return na < nb;
    return a < b;
}

// The constant result lets the registration macro run this call as the initialiser of a static
// bool.
bool register_unit(const std::string& id, UnitMaker make) {
    unit_makers().set(id, std::move(make));
    return true;
}
bool register_spell(const std::string& id, SpellMaker make) {
    spell_makers().set(id, std::move(make));
    return true;
}
bool register_treasure(int id, TreasureMaker make) {
    treasure_makers().set(id, std::move(make));
    return true;
}

bool unregister_unit(const std::string& id) {
    return unit_makers().erase(id);
}
bool unregister_spell(const std::string& id) {
    return spell_makers().erase(id);
}
bool unregister_treasure(int id) {
    return treasure_makers().erase(id);
}

std::vector<UnitEntry> units() {
    std::vector<UnitEntry> out;
    // The makers are copied, so a list already handed out is unaffected by later registrations or
    // removals.
    for (auto& [id, make] : unit_makers()) out.push_back({id, make});
    std::stable_sort(out.begin(), out.end(),
                     [](const UnitEntry& a, const UnitEntry& b) { return unit_id_before(a.id, b.id); });
    return out;
}

std::vector<SpellEntry> spells() {
    std::vector<SpellEntry> out;
    for (auto& [id, make] : spell_makers()) out.push_back({id, make});
    std::stable_sort(out.begin(), out.end(),
                     [](const SpellEntry& a, const SpellEntry& b) { return spell_id_before(a.id, b.id); });
    return out;
}

std::vector<TreasureEntry> treasures() {
    std::vector<TreasureEntry> out;
    for (auto& [id, make] : treasure_makers()) out.push_back({id, make});
    std::stable_sort(out.begin(), out.end(),
                     [](const TreasureEntry& a, const TreasureEntry& b) { return a.id < b.id; });
    return out;
}

}  // namespace card_factory
