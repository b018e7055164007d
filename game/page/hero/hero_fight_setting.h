#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

class BattleEntity;
class BattleEntityItem;
class ForceFight;
class HaveBattleEntityItem;
class Hero;
class HeroSelectItem;

// The hero army setting page, opened on top of the home base: pick a hero
// waiting in the barracks, move unit and spell cards one at a time between
// the home stock and the hero's army, and send the hero out onto the
// territory cell. Every change is made in the run state at once; the page
// saves nothing and closing it (a press on the backdrop) undoes nothing.
class HeroFightSetting : public fb::Control {
  public:
    FB_CLASS_NAME(HeroFightSetting)
    static constexpr const char* LAYOUT = "page/hero/hero_fight_setting";
    static constexpr const char* MAIN_SCREEN = "page/main";
    static constexpr const char* ARMY_CAPTION_FORMAT = "英雄携带的部队（%s/%s）";
    static constexpr const char* NO_HERO_TEXT = "请先选择英雄";
    static constexpr const char* LIMIT_TEXT = "英雄携带部队数量已到达上限";
    static constexpr const char* KIND_LIMIT_TEXT = "一个英雄最多携带10种不同的部队和法术";
    static constexpr const char* DEAD_HERO_TEXT = "英雄已阵亡，请先在祭坛复活";
    static constexpr int MAX_KINDS = 10;
    static constexpr int MIN_COST = 0;
    static constexpr int MAX_COST = 10;

    HeroFightSetting();

    std::shared_ptr<Hero> select_hero;
    // Card id -> the stock row shown for it (only the list on show).
    fb::OrderedMap<std::string, std::shared_ptr<BattleEntityItem>> battle_entity_item;
    // Card id -> the stack of the carried card shown for it.
    fb::OrderedMap<std::string, std::shared_ptr<ForceFight>> ff_dic;

    // Sent when the hero departs, before the exploration screen is made.
    fb::Signal<> departure;

    void update_focre_list();
    void update_spell_list();
    bool showing_spells() const { return showing_spells_; }
    void update_hero_list();
    void update_hero(const std::shared_ptr<Hero>& hero);
    void update_hero_battle();
    // A stock row asks for one card for the selected hero.
    void add_batt(const std::shared_ptr<BattleEntity>& object);
    // A carried card changed by one.
    void update_num_sig(const std::shared_ptr<BattleEntity>& battle);
    void press_departure();
    void close();
    bool closing() const { return closing_; }

    std::shared_ptr<fb::Container> stock_list() const { return stock_list_; }
    std::shared_ptr<fb::Container> hero_list() const { return hero_list_; }
    std::shared_ptr<fb::Container> army_list() const { return army_list_; }
    std::shared_ptr<fb::Label> army_caption() const { return army_caption_; }
    std::shared_ptr<fb::Button> unit_tab() const { return unit_tab_; }
    std::shared_ptr<fb::Button> spell_tab() const { return spell_tab_; }
    std::shared_ptr<fb::Button> departure_button() const { return departure_button_; }
    const std::vector<std::shared_ptr<HeroSelectItem>>& hero_items() const { return hero_items_; }
    // The carried cards in list order.
    std::vector<std::shared_ptr<HaveBattleEntityItem>> army_items() const;

    void _ready() override;

  private:
    void build_stock(bool spells);
    void refresh_caption();

    bool closing_ = false;
    bool showing_spells_ = false;
    std::shared_ptr<fb::Container> stock_list_;
    std::shared_ptr<fb::Container> hero_list_;
    std::shared_ptr<fb::Container> army_list_;
    std::shared_ptr<fb::Label> army_caption_;
    std::shared_ptr<fb::Button> unit_tab_;
    std::shared_ptr<fb::Button> spell_tab_;
    std::shared_ptr<fb::Button> departure_button_;
    std::vector<std::shared_ptr<HeroSelectItem>> hero_items_;
};
