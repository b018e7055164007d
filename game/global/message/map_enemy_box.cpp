#include "global/message/map_enemy_box.h"

#include <vector>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/map_entity.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/ItemManager/ItemManager.h"

FB_REGISTER_NODE(MapEnemyBox);

namespace {

std::string join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

template <class Dic>
std::string card_name(const Dic& dic, const std::string& id) {
    if (auto* card = dic.get_ptr(id); card && *card) return (*card)->name;
    return id;
}

// "name xcount" per entry; ids and counts are paired by position.
template <class Dic>
std::vector<std::string> counted(const Dic& dic, const std::vector<std::string>& ids,
                                 const std::vector<int>& nums) {
    std::vector<std::string> out;
    for (size_t i = 0; i < ids.size(); ++i) {
        int num = i < nums.size() ? nums[i] : 0;
        out.push_back(fb::fmt("%s x%s", card_name(dic, ids[i]), num));
    }
    return out;
}

std::shared_ptr<EnemySetting> line_up_of(const std::shared_ptr<MapEntity>& entity) {
    if (auto beast = std::dynamic_pointer_cast<BaseBeastMap>(entity)) return beast->enemy;
    if (auto boss = std::dynamic_pointer_cast<BossMap>(entity)) return boss->enemy;
    return nullptr;
}

}  // namespace

std::string MapEnemyBox::enemy_info_text(const std::shared_ptr<MapEntity>& entity) {
    if (!entity) return {};
    std::string desc = entity->get_desc();
    auto enemy = line_up_of(entity);
    if (!enemy) return desc;

    auto items = ItemManager::instance();
    std::vector<std::string> lines;
    lines.push_back(fb::fmt("名称：%s", enemy->name));
    lines.push_back(fb::fmt("等级：LV%s", enemy->level));
    lines.push_back(fb::fmt("生命：%s", enemy->hp));
    std::vector<std::string> forces, spells, treasures;
    if (items) {
        forces = counted(items->battle_entity_all_dic, enemy->force_id_arr, enemy->force_num_arr);
        spells = counted(items->spell1_all_dic, enemy->spell_id_arr, enemy->spell_num_arr);
    } else {
        fb::OrderedMap<std::string, std::shared_ptr<Force>> none;
        forces = counted(none, enemy->force_id_arr, enemy->force_num_arr);
        fb::OrderedMap<std::string, std::shared_ptr<Spell>> no_spells;
        spells = counted(no_spells, enemy->spell_id_arr, enemy->spell_num_arr);
    }
    for (int id : enemy->treasure_arr) {
        const std::shared_ptr<Treasure>* t = items ? items->treasure_all_dic.get_ptr(id) : nullptr;
        treasures.push_back(t && *t ? (*t)->name : fb::fmt("%s", id));
    }
    if (!forces.empty()) lines.push_back("部队：" + join(forces, "、"));
    if (!spells.empty()) lines.push_back("法术：" + join(spells, "、"));
    if (!treasures.empty()) lines.push_back("宝物：" + join(treasures, "、"));
    if (!desc.empty()) lines.push_back(desc);
    return join(lines, "\n");
}

void MapEnemyBox::_ready() {
    auto title = fb::bind_node<fb::Label>(*this, "Panel/Title", "MapEnemyBox");
    auto message = fb::bind_node<fb::Label>(*this, "Panel/Message", "MapEnemyBox");
    if (map_entity) {
        if (title) title->set_text(map_entity->address_name);
        if (message) message->set_text(enemy_info_text(map_entity));
    } else if (title) {
        title->set_text(DEFAULT_TITLE);
    }
    if (auto escape = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Escape", "MapEnemyBox")) {
        escape->set_text(ESCAPE_TEXT);
        escape->pressed.connect(this, [this] { choose("escape"); });
    }
    if (auto fight = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Fight", "MapEnemyBox")) {
        fight->set_text(FIGHT_TEXT);
        fight->pressed.connect(this, [this] { choose("fight"); });
    }
}

void MapEnemyBox::choose(const std::string& choice) {
    if (answered_) return;
    answered_ = true;
    auto keep = self();
    choice_closed.emit(choice);
    queue_free();
}
