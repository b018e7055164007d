/*
 * Builds the display texts of one technology and stores or restores its fields. The text methods
 * change nothing; prerequisite names are looked up in the tree passed in, because a technology
 * holds just their ids. Serialization carries the line as a plain integer and checks it on
 * reading.
 */
#include "data/technology/technology.h"

#include "data/technology/technology_tree.h"
#include "engine/core/files.h"
#include "engine/core/format.h"

std::string Technology::get_tree_line_name() const {
    switch (tree_line) {
        case TreeLine::RESOURCE:
            return "资源";
        case TreeLine::COMBAT:
            return "战斗";
    }
    return {};
}

std::string Technology::get_prerequisite_names(const TechnologyTree& tree) const {
    std::vector<std::string> parts;
    for (auto& pre_id : prerequisite_ids) {
        auto* tech = tree.all_tech_dic.get_ptr(pre_id);
        // Unknown ids drop out just as hidden ones do, so the result can be "无" although
        // prerequisite_ids is not empty.
        if (tech && *tech && !(*tech)->hidden) parts.push_back((*tech)->name);
    }
    // 0 and 1 both mean no map condition. For TECH_B008 the parts join to "精英练兵、进入第3层".
    if (min_map_level > 1) parts.push_back(fb::fmt("进入第%s层", min_map_level));
    if (parts.empty()) return "无";
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += "、";
        out += parts[i];
    }
    return out;
}

std::string Technology::get_cost_text() const {
    if (research_cost.empty()) return "免费";
    std::string out;
    for (auto& [key, amount] : research_cost) {
        if (!out.empty()) out += "  ";
        out += fb::fmt("%s:%s", key, amount);
    }
    return out;
}

std::string Technology::get_effect_text() const {
    std::string out;
    for (auto& [key, amount] : effect) {
        if (!out.empty()) out += "、";
        if (amount > 0) {
            out += fb::fmt("%s+%s", key, amount);
        } else if (amount < 0) {
            // A negative amount prints its own minus sign; a zero amount shows the key alone.
            out += fb::fmt("%s%s", key, amount);
        } else {
            out += key;
        }
    }
    return out;
}

std::string Technology::get_image_texture() const {
    if (image_path.empty()) return {};
    return fb::files::exists(fb::files::asset_path(image_path)) ? image_path : std::string{};
}

void Technology::serialize(fb::Archive& ar) {
    int line = static_cast<int>(tree_line);
    ar.field("id", id)
        .field("name", name)
        .field("desc", desc)
        .field("tree_line", line)
        .field("image_path", image_path)
        .field("prerequisite_ids", prerequisite_ids)
        .field("min_map_level", min_map_level)
        .field("research_cost", research_cost)
        .field("effect", effect)
        .field("hidden", hidden);
    if (ar.loading()) {
        // Any other stored number has no TreeLine enumerator, so the load is reported as failed.
        if (line != 0 && line != 1) ar.fail("unknown technology line");
        tree_line = static_cast<TreeLine>(line);
    }
}

FB_REGISTER_RECORD(Technology);
