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
class MapEntity;
class WildCampMap;

// The page of a wild camp, opened over the map for the hero who visited it:
// the camp's stock (units at a wild barracks, spells at a wild library) and
// the hero's army. The hero takes cards from the stock and puts carried
// cards back, free of charge, within its carry limits. Every change is made
// in the run state and the camp at once; leaving the page sends `departure`.
class WildMapPage : public fb::Control {
  public:
    FB_CLASS_NAME(WildMapPage)
    static constexpr const char* LAYOUT = "page/info/wild_map_page";
    static constexpr const char* ARMY_CAPTION_FORMAT = "英雄携带的部队（%s/%s）";
    static constexpr const char* STOCK_CAPTION_FORMAT = "库存：%s";
    static constexpr const char* NO_HERO_TEXT = "请先选择英雄";
    static constexpr const char* LIMIT_TEXT = "英雄携带部队数量已到达上限";
    static constexpr const char* KIND_LIMIT_TEXT = "一个英雄最多携带10种不同的部队和法术";
    static constexpr int MAX_KINDS = 10;
    static constexpr int MIN_COST = 0;
    static constexpr int MAX_COST = 10;

    WildMapPage();

    // Set by the main screen before the page is shown (or through setup).
    std::shared_ptr<MapEntity> map_entity;
    std::shared_ptr<Hero> select_hero;
    // Card id -> the stock row shown for it.
    fb::OrderedMap<std::string, std::shared_ptr<BattleEntityItem>> battle_entity_item;
    // Card id -> the stack of the carried card shown for it.
    fb::OrderedMap<std::string, std::shared_ptr<ForceFight>> ff_dic;

    // Sent once, when the page leaves the screen however it was closed.
    fb::Signal<> departure;

    // Sets both fields; a page already shown opens again on them.
    void setup(std::shared_ptr<MapEntity> camp, std::shared_ptr<Hero> hero);

    void update_focre_list();
    void update_hero_list();
    void update_hero(const std::shared_ptr<Hero>& hero);
    void update_hero_battle();
    // A stock row asks for one card of the camp for the hero.
    void add_batt(const std::shared_ptr<BattleEntity>& object);
    // A carried card changed by one.
    void update_num_sig(const std::shared_ptr<BattleEntity>& battle);
    void close();
    bool closing() const { return closing_; }

    // The camp's count of a card: the count at its first entry, 0 when unlisted.
    static int camp_count(const WildCampMap& camp, const std::string& id);

    std::shared_ptr<fb::Label> title_label() const { return title_; }
    std::shared_ptr<fb::Label> stock_label() const { return stock_; }
    std::shared_ptr<fb::Label> army_caption() const { return army_caption_; }
    std::shared_ptr<fb::Button> list_button() const { return list_button_; }
    std::shared_ptr<fb::Button> close_button() const { return close_button_; }
    std::vector<std::shared_ptr<BattleEntityItem>> stock_rows() const;
    std::vector<std::shared_ptr<HaveBattleEntityItem>> army_items() const;
    std::shared_ptr<HeroSelectItem> hero_item() const { return hero_item_; }

    void _ready() override;
    void _exit_tree() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void open_page();
    // Moves cards of the other kind home and drops ids the run does not know.
    void _sanitize_map_inventory();
    void _update_header_and_stock();
    void refresh_caption();
    std::shared_ptr<WildCampMap> camp() const;
    // Whether a card is of the kind the camp stocks.
    bool of_camp_kind(const BattleEntity& card) const;

    bool closing_ = false;
    bool departed_ = false;
    std::shared_ptr<fb::Label> title_;
    std::shared_ptr<fb::Label> stock_;
    std::shared_ptr<fb::Label> army_caption_;
    std::shared_ptr<fb::Button> list_button_;
    std::shared_ptr<fb::Button> close_button_;
    std::shared_ptr<fb::Container> stock_list_;
    std::shared_ptr<fb::Container> hero_list_;
    std::shared_ptr<fb::Container> army_list_;
    std::shared_ptr<HeroSelectItem> hero_item_;
};
