/*
 * Turns a JSON document of store and advertising ids into a ServiceSettings value and answers id
 * lookups from it. load_default() picks the path, load_file() parses that file and from_json()
 * copies over what has the expected type. Whatever is absent or of the wrong type stays empty, so
 * callers get a value to use in each case.
 */
#include "platform/services/service_settings.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace fb::platform {

namespace {

// A missing key or a non-object leaves `out` as it was; a bad entry costs only itself.
void read_text_map(const Json& doc, const char* key, OrderedMap<std::string, std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_object()) return;
    for (auto& [k, v] : it->items()) {
        if (v.is_string()) out.set(k, v.get<std::string>());
    }
}

}  // namespace

// Levels are looked up as decimal text: 2 finds "2".
std::string ServiceSettings::leaderboard_id(int difficulty_level) const {
    return leaderboards.get(std::to_string(difficulty_level), std::string());
}

std::string ServiceSettings::achievement_id(const std::string& key) const {
    return achievements.get(key, std::string());
}

ServiceSettings ServiceSettings::from_json(const Json& doc) {
    ServiceSettings s;
    if (!doc.is_object()) return s;
    if (auto ad = doc.find("rewarded_video"); ad != doc.end() && ad->is_object()) {
        if (auto id = ad->find("ad_unit_id"); id != ad->end() && id->is_string())
            s.ad_unit_id = id->get<std::string>();
    }
    read_text_map(doc, "leaderboards", s.leaderboards);
    read_text_map(doc, "achievements", s.achievements);
    return s;
}

ServiceSettings ServiceSettings::load_file(const std::string& path) {
    std::string err;
    auto doc = load_json_file(path, &err);
    if (!doc) {
        log::error(fmt("service settings unreadable (%s): %s", path, err));
        return {};
    }
    return from_json(*doc);
}

ServiceSettings ServiceSettings::load_default() {
    return load_file(files::asset_path("config/services.json"));
}

}  // namespace fb::platform
