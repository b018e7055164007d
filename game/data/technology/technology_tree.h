#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/technology/technology.h"
#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"

// The research of one run: the fixed table of technologies and the ids
// researched so far. On a load only the researched ids count; the table is
// rebuilt and the run's Buff derived again (sync_after_load).
class TechnologyTree : public fb::Record {
  public:
    FB_CLASS_NAME(TechnologyTree)

    TechnologyTree();

    fb::OrderedMap<std::string, std::shared_ptr<Technology>> all_tech_dic;
    // id -> 1, in the order of research.
    fb::OrderedMap<std::string, int> unlocked_tech_dic;

    fb::Signal<std::string> tech_unlocked;

    // Visible technologies of a line, by id.
    std::vector<std::shared_ptr<Technology>> get_techs_by_line(TreeLine line) const;
    bool is_unlocked(const std::string& tech_id) const { return unlocked_tech_dic.contains(tech_id); }
    bool can_research(const std::string& tech_id) const;
    // True when researched; false after one refusal toast.
    bool research(const std::string& tech_id);
    // Derives the run's Buff from the researched technologies and the barracks.
    void reapply_unlocked_tech_effects();
    // The per-turn production and magic bonuses.
    void apply_turn_resource_bonuses();
    // Rebuilds the table, keeps the researched ids that it still holds and
    // derives the Buff again.
    void sync_after_load();

    void serialize(fb::Archive& ar) override;

  private:
    void _init_all_techs();
    int _get_unlocked_level_cap() const;
    int _get_bingying_carry_bonus() const;
    void _auto_level_up_troops(int new_cap);
    void _grant_immediate_resource_rewards(const Technology::Amounts& effect);
};
