/*
 * Defines the technology table and carries a run's research from the first check to its effects.
 * research() tests the conditions, charges the cost, records the id and then has the Buff derived
 * again from the full set of researched ids. Turn income is later paid from that Buff, not from
 * the technologies. Level caps, hero life and the one-time resource reward take their own paths
 * beside the Buff sums. After a load, sync_after_load() has to run so that the table, the
 * researched ids and the Buff agree again.
 */
#include "data/technology/technology_tree.h"

#include <algorithm>

#include "data/battle/force.h"
#include "data/building/building_collection.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"

#include "engine/core/format.h"

namespace {

// Effect keys are matched as text, so this must stay identical to the key used in tech_rows(). The
// same goes for HERO_HP_KEY.
const char* const LEVEL_CAP_KEY = "兵种等级上限";
const char* const HERO_HP_KEY = "英雄生命";
// The troop level cap while no researched technology raises it.
constexpr int BASE_LEVEL_CAP = 3;

// The rows are brace-initialised by position, so the order of these members must match the order
// of values in tech_rows().
struct TechRow {
    const char* id;
    const char* name;
    TreeLine line;
    std::vector<std::string> prerequisites;
    int min_map_level;
    Technology::Amounts cost;
    Technology::Amounts effect;
    bool hidden;
    const char* desc;
};

// Effects work through their keys: a new key does nothing until reapply_unlocked_tech_effects() or
// another consumer handles it. Prerequisites refer to other rows by id. A row that depends on a
// hidden one cannot normally be opened, since research() refuses hidden technologies.
std::vector<TechRow> tech_rows() {
    using L = TreeLine;
    return {
        {"TECH_R001",
         "基础采集术",
         L::RESOURCE,
         {},
         0,
         {{"石头", 20}, {"木头", 20}},
         {{"木头", 3}, {"石头", 3}, {"食物", 3}},
         false,
         "每回合额外获得 3 点木头、3 点石头、3 点食物。"},
        {"TECH_R002",
         "高效伐木",
         L::RESOURCE,
         {"TECH_R001"},
         0,
         {{"石头", 50}, {"木头", 50}},
         {{"木头", 10}},
         false,
         "每回合额外获得 10 点木头。"},
        {"TECH_R003",
         "采石工艺",
         L::RESOURCE,
         {"TECH_R001"},
         0,
         {{"石头", 50}, {"木头", 50}},
         {{"石头", 10}},
         false,
         "每回合额外获得 10 点石头。"},
        {"TECH_R004",
         "冶金技术",
         L::RESOURCE,
         {"TECH_R002", "TECH_R003"},
         0,
         {{"石头", 120}, {"木头", 120}},
         {{"铁矿", 5}, {"铁锭", 2}},
         false,
         "每回合额外获得 5 点铁矿和 2 点铁锭。"},
        {"TECH_R005",
         "富矿勘察",
         L::RESOURCE,
         {"TECH_R004"},
         0,
         {{"木头", 300}, {"石头", 300}, {"铁矿", 50}},
         {{"金矿", 3}, {"铁锭", 3}},
         false,
         "每回合额外获得 3 点金矿和 3 点铁锭。"},
        {"TECH_R006",
         "精耕细作",
         L::RESOURCE,
         {"TECH_R001"},
         0,
         {{"石头", 60}, {"食物", 60}},
         {{"食物", 5}},
         false,
         "每回合额外获得 5 点食物。"},
        {"TECH_R007",
         "魔法精粹",
         L::RESOURCE,
         {"TECH_R005"},
         0,
         {{"铁锭", 200}, {"金矿", 150}},
         {{"魔力存储", 10}},
         false,
         "每回合魔法塔自动积累 10 点储存魔力，可用于制造和升级法术卷轴。"},
        {"TECH_B001",
         "基础战术",
         L::COMBAT,
         {},
         0,
         {{"石头", 200}, {"木头", 200}},
         {{"英雄生命", 50}},
         false,
         "永久提升所有英雄的最大生命值 +50。"},
        {"TECH_B002",
         "扩军编制",
         L::COMBAT,
         {"TECH_B001"},
         0,
         {{"石头", 500}, {"木头", 500}},
         {{"携带上限", 10}},
         false,
         "每位英雄可携带出战的兵种数量上限永久 +10。"},
        {"TECH_B003",
         "能量学说",
         L::COMBAT,
         {"TECH_B001"},
         0,
         {{"石头", 150}, {"铁矿", 20}},
         {{"初始能量", 1}},
         true,
         "每场战斗开始时，初始能量永久 +1，可提前使用需要能量的技能。"},
        {"TECH_B004",
         "淬炼武器",
         L::COMBAT,
         {"TECH_B002"},
         0,
         {{"石头", 700}, {"木头", 700}, {"铁锭", 300}, {"金矿", 300}},
         {{"兵种攻击", 5}},
         false,
         "所有兵种的攻击力永久 +5。"},
        {"TECH_B005",
         "加固盔甲",
         L::COMBAT,
         {"TECH_B001"},
         0,
         {{"石头", 700}, {"木头", 700}, {"铁锭", 400}, {"金矿", 300}},
         {{"兵种生命", 5}},
         false,
         "所有兵种的最大生命值永久 +5。"},
        {"TECH_B006",
         "战争荣耀",
         L::COMBAT,
         {"TECH_B004", "TECH_B005"},
         0,
         {{"铁矿", 700}, {"铁锭", 300}, {"金矿", 200}},
         {{"胜利徽章", 20}},
         false,
         "每次战斗胜利后获得的徽章奖励额外增加 20%。"},
        {"TECH_B007",
         "精英练兵",
         L::COMBAT,
         {},
         2,
         {{"石头", 500}, {"木头", 500}},
         {{"兵种等级上限", 6}},
         false,
         "解锁兵种等级上限至 6 级。解锁时已满经验的兵种自动晋升。"},
        {"TECH_B008",
         "百炼成钢",
         L::COMBAT,
         {"TECH_B007"},
         3,
         {{"铁矿", 500}, {"铁锭", 300}},
         {{"兵种等级上限", 9}},
         false,
         "解锁兵种等级上限至 9 级。解锁时已满经验的兵种自动晋升。"},
        {"TECH_B009",
         "传说军团",
         L::COMBAT,
         {"TECH_B008"},
         4,
         {{"铁锭", 1000}, {"金矿", 800}},
         {{"兵种等级上限", 10}},
         false,
         "解锁兵种等级上限至 10 级。解锁时已满经验的兵种自动晋升。"},
    };
}

// The run's stock of a resource key; -1 for a key that is not a resource.
int stock_of(const GameMainData& run, const std::string& key) {
    // The keys are the ones used in research_cost. A real stock of 0 stays distinct from the -1 of
    // an unknown key, which can_research() relies on.
    if (key == "木头") return run.get_wood();
    if (key == "石头") return run.get_stone();
    if (key == "金矿") return run.get_jin();
    if (key == "铁矿") return run.get_iron_ore();
    if (key == "铁锭") return run.get_iron_ingot();
    if (key == "食物") return run.get_food();
    return -1;
}

// Null when the run has no building collection or no tower, so callers test the result before
// adding magic.
std::shared_ptr<MagicTowerBuilding> magic_tower_of(const GameMainData& run) {
    return run.building_collection ? run.building_collection->magicTwoerBuilding : nullptr;
}

}  // namespace

TechnologyTree::TechnologyTree() {
    _init_all_techs();
}

void TechnologyTree::_init_all_techs() {
    // Replaces the whole table with fresh objects; a Technology pointer fetched earlier no longer
    // belongs to the tree afterwards.
    all_tech_dic.clear();
    for (auto& row : tech_rows()) {
        auto tech = std::make_shared<Technology>();
        tech->id = row.id;
        tech->name = row.name;
        tech->desc = row.desc;
        tech->tree_line = row.line;
        // The picture is found by line folder and display name, so renaming a technology also
        // changes the file it looks for.
        tech->image_path = fb::fmt("resource/Research/%s/%s.png",
                                   row.line == TreeLine::RESOURCE ? "ziyuan" : "zhandou", row.name);
        tech->prerequisite_ids = row.prerequisites;
        tech->min_map_level = row.min_map_level;
        tech->research_cost = row.cost;
        tech->effect = row.effect;
        tech->hidden = row.hidden;
        all_tech_dic.set(tech->id, tech);
    }
}

std::vector<std::shared_ptr<Technology>> TechnologyTree::get_techs_by_line(TreeLine line) const {
    std::vector<std::shared_ptr<Technology>> out;
    for (auto& [tech_id, tech] : all_tech_dic)
        if (tech && tech->tree_line == line && !tech->hidden) out.push_back(tech);
    // Ids compare as text, which gives numeric order only because the numbers are zero-padded:
    // "TECH_R002" sorts before "TECH_R010", but "TECH_R2" would sort after "TECH_R10".
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return out;
}

// Changes nothing and shows no message, so it can be called freely to test a technology;
// research() works out the reason for a refusal itself.
bool TechnologyTree::can_research(const std::string& tech_id) const {
    if (is_unlocked(tech_id)) return false;
    auto* found = all_tech_dic.get_ptr(tech_id);
    if (!found || !*found) return false;
    const auto& tech = **found;
    if (tech.hidden) return false;
    // Every prerequisite is required, not just one: TECH_R004 needs both TECH_R002 and TECH_R003.
    for (auto& pre_id : tech.prerequisite_ids)
        if (!is_unlocked(pre_id)) return false;
    auto run = HomeServices::get().run();
    // Levels 0 and 1 set no condition. TECH_B007 asks for 2, so it is refused on map level 1 and
    // passes from 2 on.
    if (tech.min_map_level > 1 && (!run || run->map_level < tech.min_map_level)) return false;
    if (!run) return false;
    for (auto& [key, amount] : tech.research_cost) {
        int stock = stock_of(*run, key);
        // A key that is not a resource yields -1 and is passed over here, leaving the decision to
        // resource_cost(). An amount exactly equal to the stock is enough.
        if (stock >= 0 && stock < amount) return false;
    }
    return true;
}

bool TechnologyTree::research(const std::string& tech_id) {
    auto& services = HomeServices::get();
    auto run = services.run();
    if (!run) return false;
    auto* found = all_tech_dic.get_ptr(tech_id);
    if (!can_research(tech_id)) {
        // The first matching reason wins. With TECH_B007 not researched and the run on map level
        // 2, TECH_B008 reports the missing layer 3 rather than the prerequisite.
        if (is_unlocked(tech_id)) {
            services.show_error_message("科技已解锁");
        } else if (found && *found && (*found)->min_map_level > 1 &&
                   (*found)->min_map_level > run->map_level) {
            services.show_error_message(fb::fmt("需先进入探索第%s层", (*found)->min_map_level));
        } else {
            services.show_error_message("前置科技或材料不足");
        }
        return false;
    }
    // can_research() has returned true, which proves that the entry exists and is not null.
    auto tech = *found;
    // The charge comes before the id is recorded, so a refusal here leaves the research state and
    // the Buff untouched.
    if (!services.resource_cost(tech->research_cost)) {
        services.show_error_message("材料不足");
        return false;
    }
    // Read before the id is recorded, to tell whether this technology raises the cap. With nothing
    // researched, TECH_B007 moves it from 3 to 6 and the troops are checked; TECH_B001 leaves it
    // at 3 and they are not.
    int cap_before = _get_unlocked_level_cap();
    unlocked_tech_dic.set(tech_id, 1);
    reapply_unlocked_tech_effects();
    // Hero life is handed over once, at the moment of research. reapply_unlocked_tech_effects()
    // has no branch for this key, so deriving the Buff again does not add the 50 of TECH_B001 a
    // second time.
    if (auto* hp = tech->effect.get_ptr(HERO_HP_KEY))
        services.buff_update({{HERO_HP_KEY, static_cast<double>(*hp)}}, 1);
    int cap_after = _get_unlocked_level_cap();
    if (cap_after > cap_before) _auto_level_up_troops(cap_after);
    // Resource technologies also pay one round of their effect at once, separate from the turn
    // bonus: TECH_R001 gives 3 wood, 3 stone and 3 food right away.
    if (tech->tree_line == TreeLine::RESOURCE) _grant_immediate_resource_rewards(tech->effect);
    // Emitted after the Buff, troop levels and rewards are updated, so listeners see the finished
    // state.
    tech_unlocked.emit(tech_id);
    services.play_upgrade_sfx();
    services.show_error_message(fb::fmt("科技解锁成功：%s", tech->name));
    return true;
}

int TechnologyTree::_get_unlocked_level_cap() const {
    int cap = BASE_LEVEL_CAP;
    for (auto& [tech_id, flag] : unlocked_tech_dic) {
        auto* found = all_tech_dic.get_ptr(tech_id);
        if (!found || !*found) continue;
        // Caps replace one another instead of adding up: with TECH_B007 (6) and TECH_B008 (9)
        // researched the result is 9, not 15. Ids the table does not hold are skipped.
        if (auto* value = (*found)->effect.get_ptr(LEVEL_CAP_KEY)) cap = std::max(cap, *value);
    }
    return cap;
}

int TechnologyTree::_get_bingying_carry_bonus() const {
    auto run = HomeServices::get().run();
    if (!run || !run->building_collection || !run->building_collection->bingyingBuilding) return 0;
    // The first level gives nothing and each further one 10, so level 3 gives 20. The lower bound
    // turns the -10 of a level 0 building into 0.
    return std::max(0, (run->building_collection->bingyingBuilding->level() - 1) * 10);
}

// Clears the derived fields and sums them afresh, so repeated calls give the same result. Whatever
// other code added to these fields is lost on the next call; Buff fields not reset here keep their
// values.
void TechnologyTree::reapply_unlocked_tech_effects() {
    auto run = HomeServices::get().run();
    if (!run) return;
    if (!run->buff) run->buff = std::make_shared<Buff>();
    auto& buff = *run->buff;
    buff.all_resource_production_bonus = 0;
    buff.wood_production_bonus = 0;
    buff.stone_production_bonus = 0;
    buff.iron_ore_production_bonus = 0;
    buff.iron_ingot_production_bonus = 0;
    buff.jin_production_bonus = 0;
    buff.food_production_bonus = 0;
    buff.magic_store_bonus = 0;
    buff.fight_start_energy_bonus = 0;
    buff.force_attack_bonus = 0;
    buff.force_hp_bonus = 0;
    buff.win_badge_bonus_percent = 0;
    // The carry limit starts from the barracks instead of zero, and technologies add to it: a
    // level 2 barracks with TECH_B002 gives 10 + 10 = 20.
    buff.hero_carry_force_max_num = _get_bingying_carry_bonus();
    buff.force_level_cap = BASE_LEVEL_CAP;

    for (auto& [tech_id, flag] : unlocked_tech_dic) {
        auto* found = all_tech_dic.get_ptr(tech_id);
        if (!found || !*found) continue;
        // Amounts under the same key add up: TECH_R001 and TECH_R002 together give 3 + 10 = 13
        // wood a turn.
        for (auto& [key, amount] : (*found)->effect) {
            if (key == "木头")
                buff.wood_production_bonus += amount;
            else if (key == "石头")
                buff.stone_production_bonus += amount;
            else if (key == "食物")
                buff.food_production_bonus += amount;
            else if (key == "铁矿")
                buff.iron_ore_production_bonus += amount;
            else if (key == "铁锭")
                buff.iron_ingot_production_bonus += amount;
            else if (key == "金矿")
                buff.jin_production_bonus += amount;
            else if (key == "全资源")
                buff.all_resource_production_bonus += amount;
            else if (key == "魔力存储")
                buff.magic_store_bonus += amount;
            else if (key == "携带上限")
                buff.hero_carry_force_max_num += amount;
            else if (key == "初始能量")
                buff.fight_start_energy_bonus += amount;
            else if (key == "兵种攻击")
                buff.force_attack_bonus += amount;
            else if (key == "兵种生命")
                buff.force_hp_bonus += amount;
            else if (key == "胜利徽章")
                buff.win_badge_bonus_percent += amount;
        }
    }
    // The cap is a maximum over the researched technologies, so it is taken separately and not
    // summed in the loop above.
    buff.force_level_cap = _get_unlocked_level_cap();
}

void TechnologyTree::_auto_level_up_troops(int new_cap) {
    auto& services = HomeServices::get();
    auto run = services.run();
    if (!run) return;
    auto exp_table = services.battle_exp_arr();
    bool any_rose = false;
    for (auto& [unit_id, card] : run->bing_all_dic) {
        if (!card) continue;
        // One card can rise several levels. At level 3 with 250 experience, a threshold of 100,
        // new_cap 6 and max_level 10, it reaches level 4 with 150 left; if exp_table[4] is 120, it
        // goes on to level 5 with 30 left. Both the new cap and the card's own max_level end the
        // climb.
        while (card->now_exp >= card->max_exp && card->level < new_cap && card->level < card->max_level) {
            card->now_exp -= card->max_exp;
            card->level += 1;
            any_rose = true;
            // The table is indexed by the level just reached. At max_level, or where the table has
            // no entry, the old threshold stays.
            if (card->level < card->max_level && card->level >= 0 &&
                card->level < static_cast<int>(exp_table.size()))
                card->max_exp = exp_table[static_cast<std::size_t>(card->level)];
        }
    }
    if (any_rose) services.play_upgrade_sfx();
}

void TechnologyTree::_grant_immediate_resource_rewards(const Technology::Amounts& effect) {
    auto run = HomeServices::get().run();
    if (!run || effect.empty()) return;
    // The "全资源" amount goes to wood, stone and food; ore, ingots and gold take just their own
    // keys. apply_turn_resource_bonuses() splits it the same way.
    int base = effect.get("全资源", 0);
    if (effect.contains("木头") || base > 0) run->set_wood(run->get_wood() + effect.get("木头", 0) + base);
    if (effect.contains("石头") || base > 0) run->set_stone(run->get_stone() + effect.get("石头", 0) + base);
    if (effect.contains("食物") || base > 0) run->set_food(run->get_food() + effect.get("食物", 0) + base);
    if (effect.contains("铁矿")) run->set_iron_ore(run->get_iron_ore() + effect.get("铁矿", 0));
    if (effect.contains("铁锭")) run->set_iron_ingot(run->get_iron_ingot() + effect.get("铁锭", 0));
    if (effect.contains("金矿")) run->set_jin(run->get_jin() + effect.get("金矿", 0));
    if (effect.contains("魔力存储")) {
        // Without a magic tower this magic is not granted and not kept for later.
        if (auto tower = magic_tower_of(*run)) tower->store_magic += effect.get("魔力存储", 0);
    }
}

// Pays what the Buff holds, so the Buff must have been derived since the last change to research
// or barracks.
void TechnologyTree::apply_turn_resource_bonuses() {
    auto run = HomeServices::get().run();
    if (!run || !run->buff) return;
    const auto& buff = *run->buff;
    int base = buff.all_resource_production_bonus;
    run->set_wood(run->get_wood() + buff.wood_production_bonus + base);
    run->set_stone(run->get_stone() + buff.stone_production_bonus + base);
    run->set_food(run->get_food() + buff.food_production_bonus + base);
    run->set_iron_ore(run->get_iron_ore() + buff.iron_ore_production_bonus);
    run->set_iron_ingot(run->get_iron_ingot() + buff.iron_ingot_production_bonus);
    run->set_jin(run->get_jin() + buff.jin_production_bonus);
    if (buff.magic_store_bonus > 0) {
        if (auto tower = magic_tower_of(*run)) tower->store_magic += buff.magic_store_bonus;
    }
}

void TechnologyTree::sync_after_load() {
    // Copied first because the dictionary is cleared and refilled below; walking the copy keeps
    // the order of research.
    auto researched = unlocked_tech_dic;
    _init_all_techs();
    unlocked_tech_dic.clear();
    for (auto& [tech_id, flag] : researched)
        if (all_tech_dic.contains(tech_id)) unlocked_tech_dic.set(tech_id, 1);
    // Must follow the filtering, since it sums over unlocked_tech_dic. Neither the one-time
    // rewards nor hero life are given again.
    reapply_unlocked_tech_effects();
}

void TechnologyTree::serialize(fb::Archive& ar) {
    // The table is written with the run but never read back: it always comes
    // from the definitions above.
    if (!ar.loading()) ar.field("all_tech_dic", all_tech_dic);
    // Right after a load this may hold ids unknown to the table, until sync_after_load() drops
    // them.
    ar.field("unlocked_tech_dic", unlocked_tech_dic);
}

FB_REGISTER_RECORD(TechnologyTree);
