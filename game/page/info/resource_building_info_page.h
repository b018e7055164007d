#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

class Building;

// The page of a producing building (farm, gold mine, quarry, iron mine,
// furnace, lumber yard) or the canteen: title, picture, what it does now and
// at the next level, the upgrade price and the upgrade button. It is filled
// from the building every time; a left press on the backdrop closes it.
class ResourceBuildingInfoPage : public fb::Control {
  public:
    FB_CLASS_NAME(ResourceBuildingInfoPage)
    static constexpr const char* LAYOUT = "page/info/resource_building_info_page";

    // Set by the opener before the page is added (also as the property "bu").
    std::shared_ptr<Building> bu;

    static std::shared_ptr<ResourceBuildingInfoPage> make();

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;

    void fill();
    void up_level();
    void close();

  private:
    std::shared_ptr<fb::Button> button() const;

    std::string button_caption_;
};
