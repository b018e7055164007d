#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/ui/all.h"
#include "global/event_manager/event_manager.h"
#include "global/event_manager/event_receiver.h"

class GameMainData;
class Building;
class MainLandBuilding;

// The home-base screen: the eleven buildings of the run, a bar with six
// resource counts and the button to the hero army setting page. A press on
// a building opens that building's page on top of the whole screen.
class MainLand : public fb::Control, public EventReceiver {
  public:
    FB_CLASS_NAME(MainLand)
    static constexpr const char* LAYOUT = "page/main_land/main_land";

    // Pages opened from here, by layout path.
    static constexpr const char* RESOURCE_PAGE = "page/info/resource_building_info_page";
    static constexpr const char* BINGYING_PAGE = "page/info/binying_info_page";
    static constexpr const char* MAGIC_PAGE = "page/info/magic/magic_tower";
    static constexpr const char* JITAN_PAGE = "page/info/jitan/jitan_info_page";
    static constexpr const char* RESEARCH_PAGE = "page/info/research/research_info_page";
    static constexpr const char* HERO_ARMY_PAGE = "page/hero/hero_fight_setting";

    // The six resource fields of the bar, in their order.
    enum ResourceType : int { WOOD = 0, STONE, IRON_ORE, IRON_INGOT, JIN, FOOD, RESOURCE_COUNT };
    static constexpr std::array<const char*, RESOURCE_COUNT> RESOURCE_FIELDS = {
        "ResourceBar/Wood/Value",      "ResourceBar/Stone/Value", "ResourceBar/IronOre/Value",
        "ResourceBar/IronIngot/Value", "ResourceBar/Jin/Value",   "ResourceBar/Food/Value"};

    // Camera limits, for a view that pans or zooms (this one does neither).
    fb::Ref<fb::Node> cam;
    double min_zoom = 0.5;
    double max_zoom = 2.5;
    double zoom_sensi = 0.12;

    std::shared_ptr<GameMainData> game_main_data;

    static std::shared_ptr<MainLand> make();

    void _ready() override;
    void _exit_tree() override;
    bool call_method(const std::string& method, const fb::VariantArray& args) override;

    // Event handlers: each opens a page with the building on top of everything.
    void show_resource_info(const std::shared_ptr<Building>& building);
    void show_bingying_info(const std::shared_ptr<Building>& building);
    void show_magic_info(const std::shared_ptr<Building>& building);
    void show_jitan_info(const std::shared_ptr<Building>& building);
    void show_research_info(const std::shared_ptr<Building>& building);

    void update_resource(int type);
    // The hero army setting page, listened to for `departure`.
    void open_hero_army();
    // A hero has left: the screen frees itself.
    void on_departure();

    // The building node at `path` under "Buildings" (e.g. "Nongtian").
    std::shared_ptr<MainLandBuilding> building_node(const std::string& name) const;

  private:
    void enroll_events();
    void withdraw_events();
    void open_building_page(const char* path, const char* field, const std::shared_ptr<Building>& building);

    bool enrolled_ = false;
};
