#include "music/volume_slider.h"

#include "engine/audio/audio.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "global/saveGame/save_game_manager.h"
#include "music/music_manager.h"

FB_REGISTER_NODE(VolumeSlider);

VolumeSlider::VolumeSlider() {
    set_name("VolumeSlider");
    // The slider's own signal: no owner needed (and none can be named before
    // the slider is held by a shared pointer).
    value_changed.connect([this](double v) { _on_value_changed(v); });
}

void VolumeSlider::set_bus(const std::string& name) {
    bus_ = name;
    bus_index_ = fb::audio::bus_index(name);
    if (bus_index_ < 0) fb::log::warning(fb::fmt("音量滑块的总线不存在: %s", name));
    if (is_ready()) refresh_from_bus();
}

void VolumeSlider::_ready() {
    refresh_from_bus();
}

void VolumeSlider::refresh_from_bus() {
    auto music = MusicManager::instance();
    if (!music || bus_index_ < 0) return;
    // Showing the bus's volume is no change of it: nothing is written.
    set_value_no_signal(music->get_volume(bus_index_));
}

void VolumeSlider::_on_value_changed(double value) {
    // A slider without a bus moves no bus and writes nothing, and neither
    // does a value that a layout file sets while the page is being built.
    if (bus_index_ < 0 || !is_ready()) return;
    if (auto music = MusicManager::instance()) music->set_volume(bus_index_, value);
    if (auto saves = SaveGameManager::instance()) saves->save_config();
}

bool VolumeSlider::set_prop(const std::string& key, const fb::Variant& value) {
    if (key == "bus") {
        set_bus(value.to_string());
        return true;
    }
    return fb::HSlider::set_prop(key, value);
}

bool VolumeSlider::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "bus") {
        out = fb::Variant(bus_);
        return true;
    }
    return fb::HSlider::get_prop(key, out);
}

void VolumeSlider::list_properties(std::vector<std::string>& out) const {
    fb::HSlider::list_properties(out);
    out.emplace_back("bus");
}
