#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

class VolumeSlider;

// The settings dialog: music and effects volumes (and the master volume),
// the automatic-turn and treasure-tip toggles, the guide and the
// compendium, saving and returning to the title, and gift codes.
class SettingUi : public fb::Control {
  public:
    FB_CLASS_NAME(SettingUi)
    static constexpr const char* LAYOUT = "music/setting_ui";
    static constexpr const char* COMPENDIUM_PAGE = "page/compendium/compendium_page";
    // The refusal of a gift code pressed while no run is loaded.
    static constexpr const char* NO_RUN_GIFT_TEXT = "请在游戏中兑换礼包码";

    // The text of the gift-code field.
    std::string gift_bag_code;

    void _ready() override;

    void _on_add_law_toggled(bool on);
    void _on_treasure_tip_toggled(bool on);
    void _on_guide_pressed();
    void _on_compendium_pressed();
    void _on_return_pressed();
    void _on_gift_pressed();
    // The store's answer to a gift code: a JSON object with "error",
    // "content_obj" (on success) and "message" (on failure).
    void _on_gift_result(int code, const std::string& message);
    void close();

    std::shared_ptr<VolumeSlider> music_slider() const;
    std::shared_ptr<VolumeSlider> sfx_slider() const;
};
