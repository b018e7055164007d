/*
 * Describes rewards for display, adds treasures to the run and unlocks random troop or spell
 * cards. An unlock gathers the locked ids, picks one, marks it, shows a message and returns the
 * id; an empty id means nothing was unlocked, and the bool versions only test for that. Troops are
 * marked by a flag on the card, spells by a key in unlock_spell1_dic, and the run score reads the
 * same two marks.
 */
#include <algorithm>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/reward.h"
#include "engine/core/archive.h"
#include "engine/core/format.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

// Treasures as rewards, and the random unlocking of cards.

namespace {

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

}  // namespace

fb::OrderedMap<std::string, fb::Variant> ToolManager::get_reward_display_info(
    const std::shared_ptr<Reward>& reward) {
    std::string name = "未知";
    std::string icon;
    // A null reward is treated as number 0. The treasure case reads through reward, so
    // REWARD_TREASURE must not be 0.
    int no = reward ? reward->resource_no : 0;
    switch (no) {
        case REWARD_FOOD:
            name = "食物";
            icon = "image/ground/resource/资源-食物.png";
            break;
        case REWARD_WOOD:
            name = "木头";
            icon = "image/ground/resource/资源-木头.png";
            break;
        case REWARD_STONE:
            name = "石头";
            icon = "image/ground/resource/资源-石头.png";
            break;
        case REWARD_IRON_ORE:
            name = "铁矿";
            icon = "image/ground/resource/资源-铁矿.png";
            break;
        case REWARD_JIN:
            name = "金矿";
            icon = "image/ground/resource/资源-金矿.png";
            break;
        case REWARD_TREASURE: {
            name = "宝物";
            auto im = ItemManager::instance();
            // For a treasure, resource_num is a catalogue id, not an amount. If the id is not
            // found, the general name stays and the icon path is empty.
            auto* t = im ? im->treasure_all_dic.get_ptr(reward->resource_num) : nullptr;
            if (t && *t) {
                name = (*t)->name;
                // The picture is found by the treasure's name, so renaming a treasure also changes
                // the file it needs.
                icon = fb::fmt("resource/baowu/%s.png", (*t)->name);
            }
            break;
        }
        default:
            break;
    }
    fb::OrderedMap<std::string, fb::Variant> info;
    info.set("name", name);
    info.set("amount", get_reward_grant_amount(reward));
    info.set("icon_path", icon);
    info.set("is_treasure", no == REWARD_TREASURE);
    return info;
}

// ---- treasures --------------------------------------------------------------

void ToolManager::add_treasure(int treasure_id) {
    auto run = current_run();
    auto im = ItemManager::instance();
    if (!run || !im) return;
    auto* proto = im->treasure_all_dic.get_ptr(treasure_id);
    if (!proto || !*proto) return;  // not a treasure of the catalogue
    if (!run->treasure_trigger) run->treasure_trigger = std::make_shared<TreasureTrigger>();
    // Each call makes its own deep copy, so the run never holds the catalogue's object and a
    // doubled treasure is two separate objects.
    auto give = [&] {
        if (auto copy = fb::Archive::deep_copy(*proto)) run->treasure_trigger->add_new_treasure(copy);
    };
    give();
    // The copy chance is rolled once per treasure and the copy gets no roll of its own, so one
    // call gives at most two. Without the talent no random number is drawn.
    const double chance = get_talent_treasure_copy_chance();
    if (chance > 0.0 && fb::random().randf() < chance) give();
}

// ---- random unlocks ---------------------------------------------------------

bool ToolManager::has_locked_bing() {
    auto run = current_run();
    if (!run) return false;
    for (auto& [id, card] : run->bing_all_dic)
        if (card && !card->un_lock) return true;
    return false;
}

bool ToolManager::has_locked_spell() {
    auto run = current_run();
    if (!run) return false;
    for (auto& [id, card] : run->spell1_all_dic)
        if (card && !run->unlock_spell1_dic.contains(id)) return true;
    return false;
}

std::string ToolManager::unlock_random_bing_id() {
    auto run = current_run();
    std::vector<std::string> locked;
    if (run) {
        for (auto& [id, card] : run->bing_all_dic)
            if (card && !card->un_lock) locked.push_back(id);
    }
    // With no run the list is empty too, so the null pick also keeps run from being used below.
    // The pick points into locked, which must stay unchanged until the return.
    const std::string* pick = fb::random().pick(locked);
    if (!pick) {
        toast("已全部解锁兵种");
        return "";
    }
    auto& card = run->bing_all_dic.at(*pick);
    card->un_lock = true;
    toast(fb::fmt("解锁兵种：%s", card->name));
    return *pick;
}

std::string ToolManager::unlock_random_spell_id() {
    auto run = current_run();
    std::vector<std::string> locked;
    if (run) {
        for (auto& [id, card] : run->spell1_all_dic)
            if (card && !run->unlock_spell1_dic.contains(id)) locked.push_back(id);
    }
    const std::string* pick = fb::random().pick(locked);
    if (!pick) {
        toast("已全部解锁法术");
        return "";
    }
    // The presence of the key is what marks the spell as unlocked; the checks here do not read the
    // value 1.
    run->unlock_spell1_dic.set(*pick, 1);
    toast(fb::fmt("解锁法术：%s", run->spell1_all_dic.at(*pick)->name));
    return *pick;
}

bool ToolManager::random_unlock_bing() {
    return !unlock_random_bing_id().empty();
}

bool ToolManager::random_unlock_spell() {
    return !unlock_random_spell_id().empty();
}
