/*
 * Declares the hero page with its text formats, its potion strengths and the state that its
 * handlers share. Drawing and drinking both work from select_hero, so a change of hero should go
 * through update_hero, which redraws along with it. The accessors hand out the bound widgets,
 * which are null until _ready has run.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/ui/all.h"

// Declarations are enough here, since the header only holds or passes shared pointers to these
// types.
class ForceFight;
class HaveBattleEntityItem;
class Hero;
class HeroSelectItem;

// The hero information page, opened over the exploration screen: every
// living hero of the run (the barracks too), the chosen one's hp, mp, level
// and experience, its army read-only, and the run's treatment and magic
// potions to drink. A press on the backdrop closes it.
class HeroInfo : public fb::Control {
  public:
    FB_CLASS_NAME(HeroInfo)
    static constexpr const char* LAYOUT = "page/hero/hero_info";
    // The first number is what the hero carries now, the second the most it can carry.
    static constexpr const char* ARMY_CAPTION_FORMAT = "英雄携带的部队（%s/%s）";
    static constexpr const char* BAR_FORMAT = "%s/%s";
    static constexpr const char* LEVEL_FORMAT = "LV%s:";
    static constexpr const char* POTION_FORMAT = "剩余数量：%s";
    static constexpr const char* NO_TREATMENT_TEXT = "治疗药水不足";
    static constexpr const char* NO_MAGIC_TEXT = "魔法药水不足";
    // Added per potion, before any limit that add_hp applies.
    static constexpr int TREATMENT_HP = 100;
    static constexpr int MAGIC_MP = 50;

    HeroInfo();

    // Null until a living hero has been selected.
    std::shared_ptr<Hero> select_hero;
    // Card id -> the stack of the carried card shown for it.
    fb::OrderedMap<std::string, std::shared_ptr<ForceFight>> ff_dic;

    // Rebuilding forgets the current choice and selects the first hero of the sorted list again.
    void update_hero_list();
    // A null hero is ignored and the previous choice stays.
    void update_hero(const std::shared_ptr<Hero>& hero);
    // Works from select_hero, so that has to be set first.
    void update_hero_battle();
    void use_treatment_potion();
    void use_magic_potion();
    void close();

    const std::vector<std::shared_ptr<HeroSelectItem>>& hero_items() const { return hero_items_; }
    // Builds a new vector on each call, so hold on to the result when looping.
    std::vector<std::shared_ptr<HaveBattleEntityItem>> army_items() const;
    std::shared_ptr<fb::ProgressBar> hp_bar() const { return hp_bar_; }
    std::shared_ptr<fb::ProgressBar> mp_bar() const { return mp_bar_; }
    std::shared_ptr<fb::ProgressBar> exp_bar() const { return exp_bar_; }
    std::shared_ptr<fb::Label> level_label() const { return level_; }
    std::shared_ptr<fb::Label> treatment_count() const { return treatment_count_; }
    std::shared_ptr<fb::Label> magic_count() const { return magic_count_; }
    std::shared_ptr<fb::Button> treatment_button() const { return treatment_button_; }
    std::shared_ptr<fb::Button> magic_button() const { return magic_button_; }
    std::shared_ptr<fb::Label> army_caption() const { return army_caption_; }
    std::shared_ptr<fb::CanvasItem> stats_area() const { return stats_; }
    std::shared_ptr<fb::CanvasItem> potions_area() const { return potions_; }

    void _ready() override;

  private:
    // Called on selection and again after each potion drunk, as hp or mp may have changed.
    void draw_bars();
    void draw_potions();

    std::shared_ptr<fb::Container> hero_list_;
    std::shared_ptr<fb::Container> army_list_;
    std::shared_ptr<fb::Label> army_caption_;
    std::shared_ptr<fb::CanvasItem> stats_;
    std::shared_ptr<fb::CanvasItem> potions_;
    std::shared_ptr<fb::ProgressBar> hp_bar_;
    std::shared_ptr<fb::ProgressBar> mp_bar_;
    std::shared_ptr<fb::ProgressBar> exp_bar_;
    std::shared_ptr<fb::Label> level_;
    std::shared_ptr<fb::Label> treatment_count_;
    std::shared_ptr<fb::Label> magic_count_;
    std::shared_ptr<fb::Button> treatment_button_;
    std::shared_ptr<fb::Button> magic_button_;
    // The same rows as in hero_list_, kept with their type so that update_hero can call them
    // without a cast.
    std::vector<std::shared_ptr<HeroSelectItem>> hero_items_;
};
