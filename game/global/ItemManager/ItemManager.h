#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/ordered_map.h"
#include "global/singletons.h"

class Force;
class Spell;
class Treasure;
class Role;
class EnemySetting;
class EnemyHero;
class ShopData;
class Talent;
class Difficulty;
class RoleTalentData;
namespace fb {
class Texture;
}

// The catalogue manager: every catalogue the game looks things up in, built
// once when the singleton initialises. The JSON tables live in data/JSON of
// the packaged data; cards and treasures come from their classes through
// the card registry (global/ItemManager/card_factory.h).
//
// Catalogue entries are prototypes: nothing changes them after start-up.
// Whoever needs an entry that can change makes a deep copy first.
//
// The operations are spread over several .cpp files by area:
//   ItemManager.cpp          frame, init, load_json_file, the table loaders
//   ItemManager_cards.cpp    the card and treasure catalogues
//   ItemManager_talents.cpp  talent slots and role unlocks
class ItemManager : public SingletonNode {
  public:
    FB_CLASS_NAME(ItemManager)

    static std::shared_ptr<ItemManager> instance();

    void init() override;

    // ---- the catalogues (keys in table row order or class order)
    fb::OrderedMap<int, std::vector<std::shared_ptr<EnemySetting>>> enemy_intensity_setting_dic;
    fb::OrderedMap<std::string, std::shared_ptr<Force>> battle_entity_all_dic;
    fb::OrderedMap<int, std::vector<std::shared_ptr<Force>>> battle_entity_by_costs_dic;
    fb::OrderedMap<std::string, std::shared_ptr<Spell>> spell1_all_dic;
    fb::OrderedMap<std::string, std::shared_ptr<Spell>> spell_objective_0_dic;
    fb::OrderedMap<int, std::shared_ptr<Treasure>> treasure_all_dic;
    fb::OrderedMap<int, std::shared_ptr<Treasure>> treasure_fight_dic;
    fb::OrderedMap<std::string, std::shared_ptr<Role>> role_all_dic;
    std::vector<std::shared_ptr<EnemyHero>> enemy_hero_arr;
    fb::OrderedMap<int, std::shared_ptr<ShopData>> shop_data_all_dic;
    fb::OrderedMap<int, std::shared_ptr<Talent>> talent_all_dic;
    fb::OrderedMap<int, std::vector<int>> talent_by_rarity_dic;
    fb::OrderedMap<int, std::vector<int>> talent_odds_dic;
    fb::OrderedMap<int, std::shared_ptr<Difficulty>> difficulty_all_dic;

    // Icons of the battle page: armor and the spell-damage bonus, loaded
    // once with the singleton (null when the image is missing).
    static constexpr const char* ARMOR_ICON = "image/fight/armor.png";
    static constexpr const char* SPELL_HURT_BUFF_ICON = "image/fight/spell_hurt_buff.png";
    std::shared_ptr<fb::Texture> armor;
    std::shared_ptr<fb::Texture> spell_hurt_buff;

    // ---- table files (relative to the packaged data root)
    static constexpr const char* ENEMY_TABLE = "data/JSON/敌人配置表.json";
    static constexpr const char* ROLE_TABLE = "data/JSON/角色.json";
    static constexpr const char* SHOP_TABLE = "data/JSON/商店商品.json";
    static constexpr const char* TALENT_TABLE = "data/JSON/天赋.json";
    static constexpr const char* TALENT_ODDS_TABLE = "data/JSON/天赋概率.json";
    static constexpr const char* DIFFICULTY_TABLE = "data/JSON/难度.json";
    static std::string table_path(const char* rel);

    // The top-level object of the JSON document at `path`, or nothing: a
    // missing file logs "文件路径错误", content that is not a JSON object
    // logs "文件读写错误".
    static std::optional<fb::Json> load_json_file(const std::string& path);

    // The loaders, in start-up order. Each appends to its catalogue; an
    // empty path reads the packaged table. Only init() calls them in the
    // game; tests point them at their own files.
    void load_all_enemy_setting_data(const std::string& path = "");
    void load_all_battle_entity();
    void load_all_spell();
    void load_all_treasure();
    void load_all_role(const std::string& path = "");
    void load_all_enemy_hero(const std::string& path = "");
    void load_all_shop_data_data(const std::string& path = "");
    void load_all_talent(const std::string& path = "");
    void load_all_talent_odds(const std::string& path = "");
    void load_all_difficulty(const std::string& path = "");

    bool is_loaded() const { return loaded_; }

    // ---- talents and role unlocks (ItemManager_talents.cpp)
    static constexpr const char* SHARED_TALENT_KEY = "__shared__";
    static constexpr int TALENT_SLOT_MAX = 4;
    static constexpr int TALENT_SLOT_UNLOCK_COSTS[TALENT_SLOT_MAX] = {10, 100, 1000, 10000};
    static constexpr const char* DEFAULT_UNLOCKED_ROLE_ID = "100001";
    static constexpr int ROLE_UNLOCK_COST = 1;

    // The shared set, made empty (and stored) when there is none; no save.
    std::shared_ptr<RoleTalentData> get_shared_talent_data();
    // Every role shares one set: the id is ignored.
    std::shared_ptr<RoleTalentData> get_role_talent_data(const std::string& _role_id);
    // Fills the open slots without a talent; saves when one was added.
    bool refresh_shared_talents();
    // One talent drawn at the odds level, or 0.
    int roll_talent(int odds_level);
    int get_talent_odds_max_level() const;
    static int get_talent_odds_upgrade_cost(int odds_level);
    bool upgrade_talent_odds();
    bool unlock_role_talent_slot(const std::string& _role_id);
    int get_role_talent_reroll_cost(const std::string& _role_id);
    bool reroll_role_talents(const std::string& _role_id);
    // Fills, then rerolls the free slots at no cost; the caller saves.
    void reroll_talents_after_win();
    void toggle_role_talent_lock(const std::string& _role_id, int slot_index);
    // Older progress saves kept one set per role: keeps the best as the
    // shared set. The next progress write stores it.
    void migrate_role_talents_to_shared();
    bool is_role_unlocked(const std::string& role_id) const;
    bool unlock_role(const std::string& role_id);

  private:
    bool loaded_ = false;
};
