/*
 * Fills the game's catalogues at start-up. init() runs the loaders in order; those for the tables
 * here share for_each_row(), which opens the document, wraps a row in a TableRow and hands it to a
 * small callback. The callback builds an entry from the fields, asks the TableRow whether a fault
 * occurred and only then stores it. A broken table therefore yields a log line and a shorter
 * catalogue instead of half-filled entries.
 */
#include "global/ItemManager/ItemManager.h"

#include "data/Difficulty.h"
#include "data/EnemySetting.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/shop/shop_data.h"
#include "data/talent/Talent.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "global/ItemManager/table_reader.h"

FB_REGISTER_SINGLETON(ItemManager, 40);

std::shared_ptr<ItemManager> ItemManager::instance() {
    return singletons::get<ItemManager>("ItemManager");
}

void ItemManager::init() {
    // The loaders append, so a second run would double the entries of list catalogues such as
    // enemy_hero_arr. The flag is set before loading and says nothing about whether the tables
    // were read successfully.
    if (loaded_) return;
    loaded_ = true;
    load_all_enemy_setting_data();
    load_all_battle_entity();
    load_all_spell();
    load_all_treasure();
    load_all_role();
    load_all_enemy_hero();
    load_all_shop_data_data();
    load_all_talent();
    load_all_talent_odds();
    load_all_difficulty();
    if (fb::textures::exists(ARMOR_ICON)) armor = fb::textures::load(ARMOR_ICON);
    if (fb::textures::exists(SPELL_HURT_BUFF_ICON))
        spell_hurt_buff = fb::textures::load(SPELL_HURT_BUFF_ICON);
}

std::string ItemManager::table_path(const char* rel) {
    return fb::files::asset_path(rel);
}

std::optional<fb::Json> ItemManager::load_json_file(const std::string& path) {
    if (!fb::files::exists(path)) {
        fb::log::error("文件路径错误");
        return std::nullopt;
    }
    auto text = fb::files::read_file(path);
    std::optional<fb::Json> doc;
    if (text) doc = fb::parse_json(*text);
    // A failed read, a failed parse and a top level that is not an object all end here with the
    // same message.
    if (!doc || !doc->is_object()) {
        fb::log::error("文件读写错误");
        return std::nullopt;
    }
    return doc;
}

namespace {

std::string pick_path(const std::string& given, const char* rel) {
    // A given path is used as it stands; only the packaged one goes through table_path().
    return given.empty() ? ItemManager::table_path(rel) : given;
}

// Walks the rows of a table, stopping at the first row whose reader
// reports a fault. `read` returns false when the row ended the reading.
template <class F>
void for_each_row(const std::string& path, const std::string& table, F&& read) {
    // What the callback returns is not used: the state of the TableRow decides. Rows stored before
    // a fault remain, so a fault in the third row keeps the first two and drops that row and the
    // rest.
    auto doc = ItemManager::load_json_file(path);
    const fb::Json* rows = table::rows_of(doc, table);
    if (!rows) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const fb::Json& row = (*rows)[i];
        TableRow r(row);
        if (!r.is_object()) {
            table::log_bad_row(table, i, "不是对象");
            return;
        }
        read(r);
        if (!r.ok()) {
            table::log_bad_row(table, i, r.error());
            return;
        }
    }
}

}  // namespace

void ItemManager::load_all_enemy_setting_data(const std::string& path) {
    for_each_row(pick_path(path, ENEMY_TABLE), "敌人配置表", [&](TableRow& r) {
        auto e = std::make_shared<EnemySetting>();
        e->id = r.integer("id");
        e->name = r.text("name");
        r.text_list("force_id_arr", e->force_id_arr);
        r.int_list("force_num_arr", e->force_num_arr);
        r.text_list_loose("spell_id_arr", e->spell_id_arr);
        r.int_list_loose("spell_num_arr", e->spell_num_arr);
        r.int_list_loose("treasure_id_arr", e->treasure_arr);
        e->intensity = r.integer("Intensity");
        e->hp = r.integer("hp");
        // Checked before storing, so that a row with a faulty field never enters the catalogue.
        // The other callbacks follow the same pattern.
        if (!r.ok()) return;
        // Several enemies can share an intensity, so each key holds a list, in row order.
        enemy_intensity_setting_dic[e->intensity].push_back(e);
    });
}

void ItemManager::load_all_enemy_hero(const std::string& path) {
    // A second pass over the table that load_all_enemy_setting_data() reads, taking other keys
    // into a separate list of templates.
    for_each_row(pick_path(path, ENEMY_TABLE), "敌人配置表（领主模板）", [&](TableRow& r) {
        auto h = std::make_shared<EnemyHero>();
        r.text_list("force_arr", h->force_arr);
        r.int_list("treasure_arr", h->treasure_arr);
        r.text_list("spell_arr", h->spell_arr);
        if (!r.ok()) return;
        enemy_hero_arr.push_back(h);
    });
}

void ItemManager::load_all_shop_data_data(const std::string& path) {
    for_each_row(pick_path(path, SHOP_TABLE), "商店商品", [&](TableRow& r) {
        auto s = std::make_shared<ShopData>();
        // The row's "id" becomes item_no, the catalogue key; shop_no is a field of its own.
        // buy_num is not read and keeps its default of 0.
        s->item_no = r.integer("id");
        s->data_name = r.text("data_name");
        s->data_desc = r.text("data_desc");
        s->rarity = r.integer("rarity");
        s->price = r.integer("price");
        s->price_up_ratio = r.real("price_up_ratio");
        s->type = r.integer("type");
        s->buff_name = r.text("buff_name");
        s->buff_num = r.real("buff_num");
        s->open_level = r.integer("open_level");
        // The fields read with an "_or" call have a fallback; for max_price it is 0, which means
        // no limit.
        s->only_one = r.boolean_or("only_one", false);
        s->shop_no = r.integer("shop_no");
        s->fixed_flag = r.boolean_or("fixed_flag", false);
        s->max_price = r.integer_or("max_price", 0);
        if (!r.ok()) return;
        shop_data_all_dic.set(s->item_no, s);
    });
}

void ItemManager::load_all_talent(const std::string& path) {
    for_each_row(pick_path(path, TALENT_TABLE), "天赋", [&](TableRow& r) {
        auto t = std::make_shared<Talent>();
        t->id = r.integer("id");
        t->name = r.text("name");
        t->desc = r.text("desc");
        t->rarity = r.integer("rarity");
        if (!r.ok()) return;
        talent_all_dic.set(t->id, t);
        // The rarity index holds ids alone; the talent itself is found through talent_all_dic.
        talent_by_rarity_dic[t->rarity].push_back(t->id);
    });
}

void ItemManager::load_all_talent_odds(const std::string& path) {
    static constexpr const char* keys[6] = {"develop_0_odds", "develop_1_odds", "develop_2_odds",
                                            "develop_3_odds", "develop_4_odds", "develop_5_odds"};
    for_each_row(pick_path(path, TALENT_ODDS_TABLE), "天赋概率", [&](TableRow& r) {
        int level = r.integer("odd_level");
        std::vector<int> weights;
        // The order of keys fixes the position of a weight: "develop_2_odds" lands at index 2.
        // Reordering the array would shift the odds without any error.
        for (auto* k : keys) weights.push_back(r.integer(k));
        if (!r.ok()) return;
        talent_odds_dic.set(level, std::move(weights));
    });
}

void ItemManager::load_all_difficulty(const std::string& path) {
    for_each_row(pick_path(path, DIFFICULTY_TABLE), "难度", [&](TableRow& r) {
        auto d = std::make_shared<Difficulty>();
        d->id = r.integer("id");
        d->level = r.integer("level");
        d->name = r.text("name");
        d->desc = r.text("desc");
        if (!r.ok()) return;
        // Keyed by level, not by id, so lookups must pass the difficulty's level.
        difficulty_all_dic.set(d->level, d);
    });
}
