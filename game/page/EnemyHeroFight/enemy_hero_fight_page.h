#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/all.h"

class EnemyHero;
class EnemySetting;
class Hero;
class Treasure;

// The lord-war preparation page: the run's enemy lord (treasures, army, the
// turns left until the war). In query mode it only informs and closes on the
// query button or a press on its background; in fight mode the player picks
// a living hero and the fight button starts the lord war (the page closes
// then, also when the battle is refused). A re-roll, paid with one ad ticket,
// draws a new lord in either mode.
class EnemyHeroFightPage : public fb::Control {
  public:
    FB_CLASS_NAME(EnemyHeroFightPage)
    static constexpr const char* LAYOUT = "page/EnemyHeroFight/enemy_hero_fight_page";
    static constexpr const char* INFO_PAGE = "page/info/info_page";
    static constexpr const char* HERO_ITEM = "global/item/hero_select_item";
    static constexpr const char* TITLE_FORMAT = "下一场对决领主信息\n剩余%s回合对决开始";
    static constexpr const char* NO_HERO_TEXT = "请先选择英雄";
    static constexpr const char* WAR_DONE_TEXT = "本场领主战争已完成";
    // Every unit and spell of the lord comes ten at a time.
    static constexpr int LORD_CARD_COUNT = 10;
    static constexpr float TREASURE_ITEM_SIZE = 80.0f;
    static constexpr float ARMY_ROW_HEIGHT = 50.0f;

    EnemyHeroFightPage();

    // false: query mode; true: fight mode.
    bool fight = false;
    std::shared_ptr<Hero> select_hero;

    // Fills treasures, army, mode and text from the run's enemy lord (making
    // one first when the run has none yet).
    void refresh();
    // Pays one ad ticket, then draws a new lord and fills the page again.
    void reroll();
    void press_fight();
    void press_query();
    void select(const std::shared_ptr<Hero>& hero);
    // The line-up the lord war is fought against.
    static std::shared_ptr<EnemySetting> build_enemy_setting(const EnemyHero& lord);
    bool closing() const { return closing_; }

    std::shared_ptr<fb::Label> title_label() const { return title_; }
    std::shared_ptr<fb::Container> treasure_grid() const { return treasure_grid_; }
    std::shared_ptr<fb::Container> army_grid() const { return army_grid_; }
    std::shared_ptr<fb::Container> hero_list() const { return hero_list_; }
    std::shared_ptr<fb::Button> fight_button() const { return fight_button_; }
    std::shared_ptr<fb::Button> query_button() const { return query_button_; }
    std::shared_ptr<fb::Button> reroll_button() const { return reroll_button_; }
    // The portrait items of the hero list, in list order.
    const std::vector<std::shared_ptr<fb::Control>>& hero_items() const { return hero_items_; }

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void fill_treasures(const EnemyHero& lord);
    void fill_army(const EnemyHero& lord);
    void fill_mode();
    void fill_heroes();
    void fill_text();
    void show_treasure_info(const std::shared_ptr<Treasure>& treasure);
    void on_background_input(fb::InputEvent& e);
    fb::Task<> reroll_async();
    void close();

    bool closing_ = false;
    bool rerolling_ = false;
    std::shared_ptr<fb::Label> title_;
    std::shared_ptr<fb::Container> treasure_grid_;
    std::shared_ptr<fb::Container> army_grid_;
    std::shared_ptr<fb::CanvasItem> hero_section_;
    std::shared_ptr<fb::Container> hero_list_;
    std::shared_ptr<fb::Button> fight_button_;
    std::shared_ptr<fb::Button> query_button_;
    std::shared_ptr<fb::Button> reroll_button_;
    std::vector<std::shared_ptr<fb::Control>> hero_items_;
    std::vector<std::shared_ptr<Hero>> listed_heroes_;
};
