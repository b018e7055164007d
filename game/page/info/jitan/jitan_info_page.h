#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/all.h"

class Hero;
class JitanBuilding;
class Role;

// The altar's page: every role of the catalogue with the level of its hero
// in the run (or locked), the details of the selected role, and the summon
// and revive buttons that spend the run's summon and resurrection items. A
// left press on the backdrop closes it.
class JitanInfoPage : public fb::Control {
  public:
    FB_CLASS_NAME(JitanInfoPage)
    static constexpr const char* LAYOUT = "page/info/jitan/jitan_info_page";
    static constexpr const char* ROW_LAYOUT = "page/info/jitan/jitan_role_item";
    static constexpr const char* CARD_ITEM = "page/hero/role_battle_show_item";
    static constexpr const char* TREASURE_ITEM = "page/hero/role_treasure_show_item";
    static constexpr const char* ROLE_PORTRAIT_DIR = "resource/role/";
    static constexpr fb::Vector2 LIST_PORTRAIT_MAX{68, 84};
    static constexpr fb::Vector2 DETAIL_PORTRAIT_MAX{130, 185};
    static constexpr float ITEM_SIZE = 46;

    // Set by the opener (also as the property "bu").
    std::shared_ptr<JitanBuilding> bu;
    std::shared_ptr<Role> selectBing;
    fb::Ref<fb::Panel> selectPannel;

    static std::shared_ptr<JitanInfoPage> make();

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;

    void load_unlock_bing();
    void update_bing_info();
    void select_role(const std::shared_ptr<Role>& role, const std::shared_ptr<fb::Panel>& highlight);
    void summon();
    void revive();
    void close();

    // The list rows, in their order (each row's name is its role's id).
    std::vector<std::shared_ptr<fb::Control>> rows() const;

  private:
    void fill_header();
    void fill_cards();
    void show_stats(const std::shared_ptr<Hero>& hero);
};
