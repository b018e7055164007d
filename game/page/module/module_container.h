#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/all.h"

class Cell;
class Hero;
class MapEntity;

// One cell of the map board on the exploration main screen. It draws its
// map cell (fog, the entity's picture and level, a living hero with hp and
// mp bars, the danger tint, the ring border, a wild camp's stock) and turns
// presses on it into the map's actions: a click reveals fog, moves a hero,
// meets an enemy or runs the entity's `chick`; a press held for more than a
// second opens the information popup for the entity.
class ModuleContainer : public fb::Control {
  public:
    FB_CLASS_NAME(ModuleContainer)
    static constexpr const char* LAYOUT = "page/module/module_container";
    static constexpr const char* INFO_PAGE = "page/info/info_page";
    static constexpr const char* MAP_TEXTURE_DIR = "resource/ui/map/";
    static constexpr const char* COMMON_ENEMY_TEXTURE = "putongdiren.png";
    static constexpr const char* ELITE_ENEMY_TEXTURE = "jyingdiren.png";
    static constexpr const char* RESOURCE_BOX_TEXTURE = "ziyuanbaox.png";
    static constexpr const char* BOSS_TEXTURE = "boss.png";

    static constexpr fb::Color DEFAULT_PANEL_BG{0.2015f, 0.2015f, 0.2015f, 1.0f};
    static constexpr fb::Color DANGER_PANEL_BG{0.42f, 0.24f, 0.24f, 1.0f};
    static constexpr fb::Color INNER_RING_BORDER{0.0f, 1.0f, 0.235f, 1.0f};
    static constexpr fb::Color MIDDLE_RING_BORDER{0.922f, 0.0f, 0.11f, 1.0f};
    static constexpr fb::Color OUTER_RING_BORDER{0.0f, 0.0f, 0.0f, 1.0f};

    // A press held longer than this (strictly) opens the information popup.
    static constexpr long long LONG_PRESS_MSEC = 1000;
    static constexpr int REVEAL_EP = 10;
    static constexpr int MOVE_EP_PER_STEP = 5;
    static constexpr int ESCAPE_EP = 10;

    // Entity name -> picture file in MAP_TEXTURE_DIR.
    static const fb::OrderedMap<std::string, std::string>& MAP_TEXTURES();
    // The picture path the board shows for an entity; empty for none.
    static std::string map_texture_path(const std::shared_ptr<MapEntity>& entity);
    // The ring border colour of a coordinate.
    static fb::Color ring_border_color(fb::Vector2i coordinate);

    ModuleContainer();

    // Set by the main screen before the board cell enters the tree.
    std::shared_ptr<Cell> cell;
    // The living hero drawn on the cell, or none.
    std::shared_ptr<Hero> hero;
    // Seconds (ticks / 1000) at which a press on a found cell began; 0: none.
    double press_start_time = 0.0;
    bool is_press_start = false;
    bool is_handling_click() const { return _is_handling_click; }

    // Re-sent pointer events of move mode (the board takes no action then).
    fb::Signal<fb::InputEvent&> map_input;

    void update_cell_show();
    void update_map_point_show();
    void update_danger_zone();
    // The same with the danger zone already worked out.
    void apply_danger_zone(const fb::OrderedMap<fb::Vector2i, bool>& zone);
    // update_danger_zone on every board cell beside this one (itself included).
    void _refresh_danger_zones();
    void update_hero();
    void update_hero_hp();
    void update_hero_mp();
    void del_map(const std::shared_ptr<MapEntity>& map_entity);

    // Stop, or Pass where presses go on to the scrolling map behind (move
    // mode, found empty ground); the main screen calls it on a mode change.
    void apply_input_filter();

    // The click road; the input handler starts it without waiting.
    fb::Task<> click_road();

    // Pieces of the drawing, for the main screen and tests.
    std::shared_ptr<fb::Control> fog() const { return fog_; }
    std::shared_ptr<fb::Control> entity_area() const { return entity_area_; }
    std::shared_ptr<fb::TextureRect> picture() const { return picture_; }
    std::shared_ptr<fb::Label> level_label() const { return level_label_; }
    std::shared_ptr<fb::Label> name_label() const { return name_label_; }
    std::shared_ptr<fb::Label> stock_label() const { return stock_label_; }
    std::shared_ptr<fb::TextureRect> portrait() const { return portrait_; }
    std::shared_ptr<fb::Control> status_panel() const { return status_; }
    std::shared_ptr<fb::ProgressBar> hp_bar() const { return hp_bar_; }
    std::shared_ptr<fb::ProgressBar> mp_bar() const { return mp_bar_; }
    std::shared_ptr<fb::Panel> background() const { return background_; }
    fb::Color background_color() const;
    fb::Color border_color() const;

    void _ready() override;
    void _process(double delta) override;

  private:
    void on_input(fb::InputEvent& e);
    void on_click();
    void _update_wild_stock_label();
    void watch_entity();
    void watch_hero(const std::shared_ptr<Hero>& shown);
    void open_info_popup();
    long long now_msec() const;

    fb::Task<> _try_reveal_fog(std::shared_ptr<Hero> by);
    // The mover, or none when the move was refused.
    std::shared_ptr<Hero> _move_hero_to_cell(fb::Vector2i from);
    fb::Task<> _check_enemies_after_move(std::shared_ptr<Hero> mover);
    // The encounter dialog for `enemy` and `with`, then its answer.
    fb::Task<> _handle_enemy_encounter(std::shared_ptr<MapEntity> enemy, std::shared_ptr<Hero> with);

    bool _is_handling_click = false;
    long long press_start_msec_ = 0;
    std::shared_ptr<MapEntity> watched_entity_;
    fb::ScopedConnection entity_conn_;
    std::shared_ptr<Hero> watched_hero_;
    fb::ScopedConnection hero_hp_conn_;
    fb::ScopedConnection hero_mp_conn_;

    std::shared_ptr<fb::Panel> background_;
    std::shared_ptr<fb::Control> fog_;
    std::shared_ptr<fb::Control> entity_area_;
    std::shared_ptr<fb::TextureRect> picture_;
    std::shared_ptr<fb::Label> level_label_;
    std::shared_ptr<fb::Label> name_label_;
    std::shared_ptr<fb::Label> stock_label_;
    std::shared_ptr<fb::TextureRect> portrait_;
    std::shared_ptr<fb::Control> status_;
    std::shared_ptr<fb::ProgressBar> hp_bar_;
    std::shared_ptr<fb::ProgressBar> mp_bar_;
};
