#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/ui/all.h"

class Role;

// The last step before a new run: one card per difficulty of the table, of
// which those at most one level above the highest cleared difficulty can be
// chosen; the start builds the run for the chosen role and shows the opening
// story, the back button returns to role selection. The page builds all of
// its controls itself.
class DifficultySelectPage : public fb::Control {
  public:
    FB_CLASS_NAME(DifficultySelectPage)
    static constexpr const char* LAYOUT = "page/hero/difficulty_select_page";
    static constexpr const char* ROLE_SELECT_PAGE = "page/hero/role_select_page";
    static constexpr const char* STORY_SCREEN = "page/start_story/canvas_layer";
    static constexpr const char* TITLE_TEXT = "选择难度";
    static constexpr const char* TIP_TEXT = "未通关普通难度前，更高难度不可选择";
    static constexpr const char* LOCKED_TEXT = "未解锁\n需先通关上一难度";
    static constexpr const char* NO_ROLE_TEXT = "未选择角色";
    static constexpr fb::Color LOCKED_DIM{0.55f, 0.55f, 0.6f};
    static constexpr float SELECTED_BORDER = 5.0f;
    // Levels -1 to 3; other levels take the nearest colour.
    static constexpr std::array<fb::Color, 5> DIFFICULTY_COLORS = {
        fb::Color(0.55f, 0.85f, 0.55f), fb::Color(0.45f, 0.72f, 0.45f), fb::Color(0.85f, 0.70f, 0.30f),
        fb::Color(0.85f, 0.40f, 0.30f), fb::Color(0.70f, 0.25f, 0.85f)};
    static fb::Color difficulty_color(int level);

    DifficultySelectPage();

    // Set by the role selection page before the page is shown.
    std::shared_ptr<Role> role;
    int _selected_level = -1;
    // The cards by difficulty level.
    fb::OrderedMap<int, std::shared_ptr<fb::PanelContainer>> _cards;

    bool _is_unlocked(int level) const;
    void _select_level(int level);
    void press_start();
    void press_back();

    // Whether a card shows the highlight of the selected level.
    bool is_highlighted(int level) const;
    std::shared_ptr<fb::Button> start_button() const { return start_; }
    std::shared_ptr<fb::Button> back_button() const { return back_; }

    void _ready() override;

  private:
    void build();
    std::shared_ptr<fb::PanelContainer> make_card(int level, const std::string& name,
                                                  const std::string& desc);
    void style_card(int level, bool selected);

    std::shared_ptr<fb::Button> start_;
    std::shared_ptr<fb::Button> back_;
    bool leaving_ = false;
};
