#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

// A slider bound to one audio bus by name: it shows the bus's linear volume
// and every change of its value (each step of a drag) sets the bus and
// writes the settings file.
class VolumeSlider : public fb::HSlider {
  public:
    FB_CLASS_NAME(VolumeSlider)
    static constexpr const char* LAYOUT = "music/volume_slider";
    static constexpr const char* DEFAULT_BUS = "Master";

    VolumeSlider();

    const std::string& bus() const { return bus_; }
    // Binds the slider to the bus of that name and shows its volume.
    void set_bus(const std::string& name);
    // The bus index, -1 for a name that is no bus.
    int bus_index() const { return bus_index_; }

    void _ready() override;

    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void refresh_from_bus();
    void _on_value_changed(double value);

    std::string bus_ = DEFAULT_BUS;
    int bus_index_ = 0;
};
