/*
 * Changes the run's stock of resources, treasures and items, for gains as well as payments.
 * buffUpdate turns named bonuses into whole amounts and sends random treasures and resources
 * through obtain_reward, which converts and books them. resource_cost is the opposite path and
 * reaches the stock through a table of getters and setters. Stock changes made here go through
 * add_clamped, so that large sums do not wrap around.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

// Rewards, resource costs, named bonuses and the random unlocking of cards.

namespace {

// The sum is formed in 64 bits, where two int-sized values cannot overflow, and a double holds a
// sum of that size exactly. Zero is not a lower limit here: callers must check for themselves that
// enough is there.
int add_clamped(int current, std::int64_t change) {
    return fb::clamp_to_int(static_cast<double>(static_cast<std::int64_t>(current) + change));
}

// The six resource keys of a cost dictionary.
struct ResourceField {
    const char* key;
    int (GameMainData::*get)() const;
    void (GameMainData::*set)(int);
};
constexpr ResourceField kResourceFields[] = {
    {"木头", &GameMainData::get_wood, &GameMainData::set_wood},
    {"石头", &GameMainData::get_stone, &GameMainData::set_stone},
    {"金矿", &GameMainData::get_jin, &GameMainData::set_jin},
    {"铁矿", &GameMainData::get_iron_ore, &GameMainData::set_iron_ore},
    {"铁锭", &GameMainData::get_iron_ingot, &GameMainData::set_iron_ingot},
    {"食物", &GameMainData::get_food, &GameMainData::set_food},
};

// Returns null for a key outside the table; resource_cost relies on this to pass over such
// entries.
const ResourceField* resource_field(const std::string& key) {
    for (auto& f : kResourceFields)
        if (key == f.key) return &f;
    return nullptr;
}

}  // namespace

// ---- rewards ----------------------------------------------------------------

int ToolManager::granted_resource_amount(int resource_no, int amount) {
    // Food, wood and stone are granted one for one. For ore and jin the amount is a value that is
    // divided by the price of one piece, and the remainder is lost: at a price of 5, an amount of
    // 12 would give 2. Treasures are not amounts and fall to 0.
    switch (resource_no) {
        case REWARD_FOOD:
        case REWARD_WOOD:
        case REWARD_STONE:
            return amount;
        case REWARD_IRON_ORE:
            return amount / IRON_ORE_VALUE;
        case REWARD_JIN:
            return amount / JIN_VALUE;
        default:
            return 0;
    }
}

int ToolManager::get_reward_grant_amount(const std::shared_ptr<Reward>& reward) {
    if (!reward) return 0;
    // For a treasure resource_num holds its id, not a quantity, so the amount to show is always
    // one.
    if (reward->resource_no == REWARD_TREASURE) return 1;
    return granted_resource_amount(reward->resource_no, reward->resource_num);
}

void ToolManager::obtain_reward(const std::vector<std::shared_ptr<Reward>>& rewards) {
    auto run = current_run();
    if (!run) return;
    for (auto& reward : rewards) {
        if (!reward) continue;
        const int amount = granted_resource_amount(reward->resource_no, reward->resource_num);
        switch (reward->resource_no) {
            case REWARD_FOOD:
                run->set_food(add_clamped(run->get_food(), amount));
                break;
            case REWARD_WOOD:
                run->set_wood(add_clamped(run->get_wood(), amount));
                break;
            case REWARD_STONE:
                run->set_stone(add_clamped(run->get_stone(), amount));
                break;
            case REWARD_IRON_ORE:
                run->set_iron_ore(add_clamped(run->get_iron_ore(), amount));
                break;
            case REWARD_JIN:
                run->set_jin(add_clamped(run->get_jin(), amount));
                break;
            case REWARD_TREASURE:
                add_treasure(reward->resource_num);
                break;
            default:
                break;
        }
    }
}

// ---- costs ------------------------------------------------------------------

bool ToolManager::resource_cost(const fb::OrderedMap<std::string, int>& costs) {
    auto run = current_run();
    if (!run) return false;
    // All costs are checked before the second loop takes anything, so a refusal leaves the stock
    // untouched: with 5 wood and 2 stone, a price of 5 wood and 3 stone returns false and keeps
    // both. Keys that name no resource neither block the payment nor cost anything.
    for (auto& [key, amount] : costs) {
        auto* f = resource_field(key);
        if (f && ((*run).*(f->get))() < amount) return false;
    }
    for (auto& [key, amount] : costs) {
        auto* f = resource_field(key);
        // Widened before the sign is changed, because negating the smallest int would overflow.
        if (f) ((*run).*(f->set))(add_clamped(((*run).*(f->get))(), -static_cast<std::int64_t>(amount)));
    }
    return true;
}

// ---- named bonuses ----------------------------------------------------------

const std::vector<std::string>& ToolManager::named_bonus_keys() {
    // Each key here needs its branch in buffUpdate, spelled the same. A key without a branch has
    // no effect, and a branch whose key is missing here is never reached.
    static const std::vector<std::string> keys = {
        "英雄生命", "英雄魔力",     "英雄复活道具", "随机宝物",     "英雄召唤道具", "治疗药水",
        "魔法药水", "万能宝物模组", "随机兵种图纸", "随机法术图纸", "随机资源"};
    return keys;
}

bool ToolManager::is_named_bonus(const std::string& key) {
    auto& keys = named_bonus_keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<int> ToolManager::named_bonus_total(double amount, int rate) {
    // Negative, infinite and NaN amounts give no total, which buffUpdate logs and skips. The rate
    // is not checked, so a negative rate gives a negative total.
    if (!std::isfinite(amount) || amount < 0.0) return std::nullopt;
    double a = std::min(amount, NAMED_BONUS_LIMIT);
    // Fractions are cut after multiplying, not before: 2.5 at rate 3 is 7.5 and becomes 7. The
    // limit is applied again before the cast, since converting a double outside the int range is
    // undefined.
    double total = std::trunc(a * static_cast<double>(rate));
    total = std::clamp(total, -NAMED_BONUS_LIMIT, NAMED_BONUS_LIMIT);
    return static_cast<int>(total);
}

void ToolManager::buffUpdate(const fb::OrderedMap<std::string, double>& bonuses, int rate) {
    auto run = current_run();
    if (!run) return;
    for (auto& [key, amount] : bonuses) {
        if (!is_named_bonus(key)) continue;
        auto total = named_bonus_total(amount, rate);
        if (!total) {
            fb::log::warning(fb::fmt("奖励 %s 的数量无效，已忽略", key));
            continue;
        }
        int n = *total;
        if (key == "英雄生命" || key == "英雄魔力") {
            bool life = key == "英雄生命";
            for (auto& [coord, heroes] : run->play_map_point) {
                for (auto& h : heroes) {
                    // Fallen heroes get nothing, so this bonus cannot bring one back. For the
                    // living, the maximum and the current value both rise by n.
                    if (!h || !h->is_alive()) continue;
                    if (life) {
                        h->max_hp = add_clamped(h->max_hp, n);
                        h->set_hp(add_clamped(h->get_hp(), n));
                    } else {
                        h->max_mp = add_clamped(h->max_mp, n);
                        h->set_mp(add_clamped(h->get_mp(), n));
                    }
                }
            }
        } else if (key == "英雄复活道具") {
            run->hero_resurrection_num = add_clamped(run->hero_resurrection_num, n);
        } else if (key == "英雄召唤道具") {
            run->hero_summon_num = add_clamped(run->hero_summon_num, n);
        } else if (key == "治疗药水") {
            run->treatment_potion_num = add_clamped(run->treatment_potion_num, n);
        } else if (key == "魔法药水") {
            run->magic_potion_num = add_clamped(run->magic_potion_num, n);
        } else if (key == "万能宝物模组") {
            run->universal_treasure_module_num = add_clamped(run->universal_treasure_module_num, n);
        } else if (key == "随机宝物") {
            auto im = ItemManager::instance();
            const int* id = im ? fb::random().pick_key(im->treasure_all_dic) : nullptr;
            // The second argument is the treasure's id, as obtain_reward expects for this kind of
            // reward. With no treasure to draw from, the bonus lapses.
            if (id) obtain_reward({std::make_shared<Reward>(REWARD_TREASURE, *id)});
        } else if (key == "随机兵种图纸" || key == "随机法术图纸") {
            bool units = key == "随机兵种图纸";
            // The limit keeps a huge total from running the loop for very long. A total of zero or
            // below unlocks nothing.
            int tries = std::min(n, BLUEPRINT_LIMIT);
            for (int i = 0; i < tries; ++i) units ? random_unlock_bing() : random_unlock_spell();
        } else if (key == "随机资源") {
            // One kind is drawn for the whole total, which relies on the reward numbers from food
            // to jin all being resources. For ore and jin, n is still divided by the piece price,
            // so a small total can yield none.
            int no = static_cast<int>(fb::random().range(REWARD_FOOD, REWARD_JIN));
            obtain_reward({std::make_shared<Reward>(no, n)});
        }
    }
}
