#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/all.h"

class Building;

// A building of the home-base screen: its picture with a caption over it,
// and the node's rectangle as the hit area. A left press asks the building
// for its page (Building::info).
class MainLandBuilding : public fb::Control {
  public:
    FB_CLASS_NAME(MainLandBuilding)
    // The caption looks this size whatever the node's scale.
    static constexpr int LABEL_VISUAL_FONT_SIZE = 34;
    // The caption's box when the node has no picture.
    static constexpr float NO_PICTURE_SIZE = 100.0f;

    // Set by the screen before force_ready.
    std::shared_ptr<Building> bu;

    // Styles the caption, draws, lays out and follows the building's level.
    void force_ready();
    // Redraws picture and caption; the base keeps what the layout gave.
    virtual void refresh_texture() {}

    // The caption's font size for a horizontal scale.
    static int caption_font_size(float scale_x);

    void _gui_input(fb::InputEvent& e) override;

  protected:
    // The level picture rule, and the caption `prefix` followed by the level.
    void draw_level(const std::string& prefix);

    std::shared_ptr<fb::TextureRect> picture() const;
    std::shared_ptr<fb::Label> caption() const;

  private:
    void layout_caption();

    fb::ScopedConnection level_connection_;
};
