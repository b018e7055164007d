#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/all.h"

class Hero;
class HeroSelectItem;
class HoldRepeat;
class MagicItem;
class MagicTowerBuilding;
class Spell;

// The magic tower's page: the tower's level, production and upgrade, the
// living heroes, and the spells the tower offers. Making a spell card adds
// one to the home stock; levelling a spell raises the run's card. Both are
// paid in magic, from the selected hero's mana first, then from the tower's
// store. A left press on the backdrop closes it.
class MagicTower : public fb::Control {
  public:
    FB_CLASS_NAME(MagicTower)
    static constexpr const char* LAYOUT = "page/info/magic/magic_tower";

    // Set by the opener (also as the property "magic"); the run's own tower
    // is taken again when the page opens.
    std::shared_ptr<MagicTowerBuilding> magic;
    std::shared_ptr<Hero> select_hero;
    std::shared_ptr<Spell> select_spell;
    int selectindex = 0;
    fb::Ref<fb::Control> selectPanel;

    static std::shared_ptr<MagicTower> make();

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;

    void update_magic_tower();
    void update_magic_line();
    void update_hero_list();
    void update_hero(const std::shared_ptr<Hero>& hero);
    void update_spell_list();
    void update_spell(const std::shared_ptr<Spell>& spell, int index,
                      const std::shared_ptr<fb::Control>& frame);
    void update_spell_info();

    void up_tower();
    int _get_available_magic() const;
    // Pays `price` (hero first, then the tower); false with "魔力不足" when short.
    bool _consume_magic(int price);
    bool _try_create_spell();
    void up_spell_level();
    void close();

    // The spell ids the page lists, in their order.
    std::vector<std::string> spell_ids() const;
    std::vector<std::shared_ptr<MagicItem>> spell_rows() const;
    std::vector<std::shared_ptr<HeroSelectItem>> hero_items() const;
    std::shared_ptr<HoldRepeat> make_hold() const;

  private:
    void use_run_tower();
    std::shared_ptr<MagicItem> selected_row() const;

    fb::Ref<HoldRepeat> make_hold_;
};
