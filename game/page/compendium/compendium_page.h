#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/all.h"

class BattleEntity;
class GameMainData;

// The compendium: every unit card or every spell card of the catalogue,
// grouped by energy cost, with what the current run has unlocked and keeps
// in its home stock, and the detail of the chosen card in the unit or spell
// view of the information popup. It shows the catalogue cards, never the
// run's trained copies, and writes nothing. A left press on the backdrop
// closes it.
class CompendiumPage : public fb::Control {
  public:
    FB_CLASS_NAME(CompendiumPage)
    static constexpr const char* LAYOUT = "page/compendium/compendium_page";
    static constexpr const char* EMPTY_DETAIL_TITLE = "点击左侧条目查看详情";
    static constexpr const char* FORCE_DETAIL_TITLE = "兵种详情";
    static constexpr const char* SPELL_DETAIL_TITLE = "法术详情";
    static constexpr int MIN_COST = 0;
    static constexpr int MAX_COST = 10;
    static constexpr int HEADER_FONT_SIZE = 22;
    static constexpr int HEADER_OUTLINE_SIZE = 2;
    static constexpr const char* HEADER_COLOR = "#9fd8ff";
    static constexpr const char* HEADER_OUTLINE_COLOR = "#0f2f63";

    CompendiumPage();

    // The first card of the current list, or null.
    std::shared_ptr<BattleEntity> _first_entity;

    void _ready() override;

    // Rebuild the list with the unit cards (on opening and by the units tab)
    // or with the spell cards (by the spells tab); the detail goes to the
    // first card of the new list.
    void update_force_list();
    void update_spell_list();
    // Shows a unit or spell card in the detail area.
    void show_detail(const std::shared_ptr<BattleEntity>& entity);
    void close();

    // What the list shows of the run for a card id: the home stock only (cards
    // carried by heroes are not counted), 0 without a run.
    static int owned_count_of(const GameMainData* run, const std::string& id, bool is_unit);
    // Without a run every card counts as unlocked; with one, an id the run
    // does not have counts as locked.
    static bool is_unlocked_in(const GameMainData* run, const std::string& id, bool is_unit);

    std::shared_ptr<fb::ScrollContainer> list_scroll() const { return scroll_; }
    std::shared_ptr<fb::Container> list() const { return list_; }
    std::shared_ptr<fb::Control> detail() const { return detail_; }
    std::shared_ptr<fb::Label> detail_title() const { return detail_title_; }
    // The view in the detail area, or null.
    std::shared_ptr<fb::Control> detail_view() const { return detail_view_.lock(); }

  private:
    using Cards = std::vector<std::pair<std::string, std::shared_ptr<BattleEntity>>>;
    void build_list(const Cards& cards, bool is_unit);
    void clear_list();
    void clear_detail();

    std::shared_ptr<fb::ScrollContainer> scroll_;
    std::shared_ptr<fb::Container> list_;
    std::shared_ptr<fb::Control> detail_;
    std::shared_ptr<fb::Label> detail_title_;
    fb::Ref<fb::Control> detail_view_;
};
