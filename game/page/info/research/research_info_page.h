#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/technology/technology.h"
#include "engine/ui/all.h"

class ResearchInstituteBuilding;
class TechItem;
class TechnologyTree;

// The research institute's page: the building's header, one tab per tree
// line, the technologies of the line shown and the detail of the selected
// one with its research button. A left press on the backdrop closes it.
class ResearchInfoPage : public fb::Control {
  public:
    FB_CLASS_NAME(ResearchInfoPage)
    static constexpr const char* LAYOUT = "page/info/research/research_info_page";

    // Set by the opener (also as the property "bu"); the run's own when none is given.
    std::shared_ptr<ResearchInstituteBuilding> bu;
    TreeLine current_line = TreeLine::RESOURCE;
    std::shared_ptr<Technology> select_tech;
    fb::Ref<TechItem> select_item;

    static std::shared_ptr<ResearchInfoPage> make();

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;

    void update_tech_list();
    void update_tech_info();
    void _on_tech_selected(const std::shared_ptr<Technology>& tech, int index,
                           const std::shared_ptr<TechItem>& item);
    void research();
    void switch_line(TreeLine line);
    void close();

    std::shared_ptr<fb::Control> list() const;
    std::vector<std::shared_ptr<TechItem>> rows() const;

  private:
    void fill_header();
    void style_tabs();
    void select_after_build();
    std::shared_ptr<TechnologyTree> tree_of_run() const;

    // Bumped on every rebuild, so a selection queued for an older list is dropped.
    int build_serial_ = 0;
};
