#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/all.h"

class BingyingBuilding;
class Force;
#include "page/hero/hold_repeat.h"

// The barracks page: raises the barracks, lists the unit cards it offers
// (locked or not) and, for the selected card, recruits units into the home
// stock and raises the card's level, both paid in food. A left press on the
// backdrop or the close button closes it.
class BinyingInfoPage : public fb::Control {
  public:
    FB_CLASS_NAME(BinyingInfoPage)
    static constexpr const char* LAYOUT = "page/info/binying_info_page";
    static constexpr const char* ROW_LAYOUT = "page/info/binying_force_item";
    static constexpr const char* FOOD = "食物";

    // The run's barracks (the page always uses the run's own).
    std::shared_ptr<BingyingBuilding> bu;
    std::shared_ptr<Force> selectBing;

    static std::shared_ptr<BinyingInfoPage> make();

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;

    // Title, header, upgrade area and the list.
    void fill();
    void build_list();
    void fill_detail();
    // Selects the row at `index`, counted from 1.
    void select_row(int index);

    void up_building();
    void up_unit_level();
    // One recruit; false when it failed.
    bool recruit();
    void close();

    // The carry-limit bonus the barracks gives at its level.
    int carry_bonus() const;
    // The barracks level at which a unit unlocks (-1 when no list names it).
    int unlock_level(const std::string& unit_id) const;

    int selected_row() const { return select_index_; }
    std::shared_ptr<fb::Control> list() const;
    std::shared_ptr<HoldRepeat> recruit_hold() const { return recruit_hold_.lock(); }

  private:
    struct Row {
        std::shared_ptr<Force> unit;
        fb::Ref<fb::Control> panel;
    };

    void use_run_barracks();
    void style_row(const Row& row, bool selected);
    void show_count(const Row& row);

    std::vector<Row> rows_;
    int select_index_ = 0;
    fb::Ref<HoldRepeat> recruit_hold_;
};
