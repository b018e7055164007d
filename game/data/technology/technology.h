#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"

class TechnologyTree;

enum class TreeLine { RESOURCE = 0, COMBAT = 1 };

// One technology of the research tree.
class Technology : public fb::Record {
  public:
    FB_CLASS_NAME(Technology)
    using Amounts = fb::OrderedMap<std::string, int>;

    std::string id;
    std::string name;
    std::string desc;
    TreeLine tree_line = TreeLine::RESOURCE;
    std::string image_path;
    std::vector<std::string> prerequisite_ids;
    // Above 1: the run's map level must be at least this.
    int min_map_level = 0;
    Amounts research_cost;
    Amounts effect;
    // Never listed, never named as a prerequisite, never researched.
    bool hidden = false;

    // "资源", "战斗" or empty.
    std::string get_tree_line_name() const;
    // The visible prerequisites' names and the map-level condition, or "无".
    std::string get_prerequisite_names(const TechnologyTree& tree) const;
    // "免费", or "key:amount" pairs joined by two blanks.
    std::string get_cost_text() const;
    std::string get_effect_text() const;
    // The image path when it names an existing file, else empty.
    std::string get_image_texture() const;

    void serialize(fb::Archive& ar) override;
};
