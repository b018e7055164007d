#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/core/variant.h"
#include "engine/ui/all.h"
#include "global/event_manager/event_receiver.h"

class GameMainData;
class Hero;
class MapEntity;
class ModuleContainer;

// The exploration main screen: the top bar (turn, map level, energy and the
// six resources), the toolbar, and the scrolling map board of board cells.
// It receives the map entities' bus events (home base, wild camp, traveling
// merchant) and the automatic next turn, and runs the next turn itself.
class MainPage : public fb::Control, public EventReceiver {
  public:
    FB_CLASS_NAME(MainPage)
    static constexpr const char* LAYOUT = "page/main";
    // Pages the screen opens.
    static constexpr const char* MAIN_LAND = "page/main_land/main_land";
    static constexpr const char* WILD_MAP_PAGE = "page/info/wild_map_page";
    static constexpr const char* TRAVELING_MERCHANT_PAGE = "page/shop/traveling_merchant_page";
    static constexpr const char* HERO_INFO_PAGE = "page/hero/hero_info";
    static constexpr const char* SHOP_PAGE = "page/shop/shop";
    static constexpr const char* TREASURE_PAGE = "page/info/my_treasure_info_page";
    static constexpr const char* SETTINGS_PAGE = "music/setting_ui";
    static constexpr const char* VIDEO_PAGE = "page/video_page";

    // Distance from one board cell to the next.
    static constexpr float CELL_PITCH = 180.0f;
    static constexpr const char* MODE_MOVE_TEXT = "模式\n移动";
    static constexpr const char* MODE_EXPLORE_TEXT = "模式\n探索";
    static constexpr const char* LORD_WAR_FORMAT = "%s回合后\n领主战争";
    static constexpr const char* LORD_WAR_PENDING_TOOLTIP = "请先完成领主战争";
    static constexpr fb::Color LORD_WAR_ALERT_COLOR{0.95f, 0.22f, 0.22f, 1.0f};
    static constexpr fb::Color TEXT_COLOR{1.0f, 0.96f, 0.86f, 1.0f};
    // The lord-war caption turns red from this many turns before the war.
    static constexpr int LORD_WAR_ALERT_ROUNDS = 2;

    MainPage();

    // The run shown, taken from the game controller when the screen opens.
    std::shared_ptr<GameMainData> game_main_data;

    void open_main_land();
    void open_wild_map(const std::shared_ptr<MapEntity>& map_entity, const std::shared_ptr<Hero>& hero);
    void open_traveling_merchant(const std::shared_ptr<MapEntity>& map_entity);
    void show_map();
    void _refresh_map_cell(fb::Vector2i coordinate);

    void update_bount();
    void update_map_level();
    void update_ep();
    void update_food();
    void update_wood();
    void update_stone();
    void update_iron_ore();
    void update_iron_ingot();
    void update_jin();

    void _update_lord_war_button();
    void _try_auto_lord_war();
    void _update_territory_button();
    // The next turn.
    void _on_next_button_pressed();
    // Switches between move and explore mode.
    void toggle_mode();

    bool call_method(const std::string& method, const fb::VariantArray& args) override;

    // The board cells, row by row.
    const std::vector<std::shared_ptr<ModuleContainer>>& board_cells() const { return board_cells_; }
    std::shared_ptr<ModuleContainer> board_cell_at(fb::Vector2i coordinate) const;
    std::shared_ptr<fb::ScrollContainer> map_scroll() const { return map_scroll_; }
    std::shared_ptr<fb::GridContainer> map_grid() const { return map_grid_; }
    std::shared_ptr<fb::Label> bount_label() const { return bount_label_; }
    std::shared_ptr<fb::Label> map_level_label() const { return map_level_label_; }
    std::shared_ptr<fb::Label> ep_label() const { return ep_label_; }
    std::shared_ptr<fb::Label> resource_label(const std::string& name) const;
    std::shared_ptr<fb::Button> button(const std::string& name) const;

    void _ready() override;

  private:
    void bind_controls();
    void enroll_events();
    void follow_run();
    void fill_top_bar();
    void set_value(const std::shared_ptr<fb::Label>& label, int value);
    void open_page(const char* path);
    void open_lord_war_page(bool fight_mode);
    void scroll_to_territory();
    // Adds a page made from `path` on top of the root; null (logged) when missing.
    std::shared_ptr<fb::Node> add_page(const std::string& path,
                                       const fb::OrderedMap<std::string, fb::Variant>& fields);
    void produce_home_resources();
    void heal_heroes();

    std::vector<std::shared_ptr<ModuleContainer>> board_cells_;
    fb::Ref<fb::Node> lord_war_page_;
    fb::Color lord_war_normal_color_ = TEXT_COLOR;
    std::shared_ptr<fb::ScrollContainer> map_scroll_;
    std::shared_ptr<fb::GridContainer> map_grid_;
    std::shared_ptr<fb::Label> bount_label_;
    std::shared_ptr<fb::Label> map_level_label_;
    std::shared_ptr<fb::Label> ep_label_;
    std::shared_ptr<fb::Label> food_label_;
    std::shared_ptr<fb::Label> wood_label_;
    std::shared_ptr<fb::Label> stone_label_;
    std::shared_ptr<fb::Label> iron_ore_label_;
    std::shared_ptr<fb::Label> iron_ingot_label_;
    std::shared_ptr<fb::Label> jin_label_;
    std::shared_ptr<fb::Button> territory_button_;
    std::shared_ptr<fb::Button> lord_war_button_;
    std::shared_ptr<fb::Button> hero_button_;
    std::shared_ptr<fb::Button> shop_button_;
    std::shared_ptr<fb::Button> treasure_button_;
    std::shared_ptr<fb::Button> mode_button_;
    std::shared_ptr<fb::Button> settings_button_;
    std::shared_ptr<fb::Button> support_button_;
    std::shared_ptr<fb::Button> next_button_;
};
