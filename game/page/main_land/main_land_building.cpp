/*
 * Draws one home-base building and turns a left press on it into a call to its info. The screen
 * sets bu and calls force_ready, which styles the caption, draws through the virtual
 * refresh_texture and places the caption. Each level signal afterwards repeats the drawing and the
 * placing, in that order, because the caption's box depends on the picture just chosen.
 */
#include "page/main_land/main_land_building.h"

#include <algorithm>
#include <cmath>

#include "data/building/building.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"

FB_REGISTER_NODE(MainLandBuilding);

namespace {

const fb::Color CAPTION_RED = fb::Color::html("#ff3b30");
const fb::Color CAPTION_OUTLINE = fb::Color::html("#5a0a0a");
constexpr int CAPTION_OUTLINE_SIZE = 3;

}  // namespace

// Divides out the node's scale: 0.5 gives 68 and 2 gives 17. The sign is dropped for mirrored
// nodes, and the floor of 0.01 avoids a division by zero, capping the size at 3400.
int MainLandBuilding::caption_font_size(float scale_x) {
    const float scale = std::max(0.01f, std::fabs(scale_x));
    return static_cast<int>(std::lround(LABEL_VISUAL_FONT_SIZE / scale));
}

std::shared_ptr<fb::TextureRect> MainLandBuilding::picture() const {
    return get_node_as<fb::TextureRect>("Picture");
}

std::shared_ptr<fb::Label> MainLandBuilding::caption() const {
    return get_node_as<fb::Label>("Caption");
}

void MainLandBuilding::force_ready() {
    set_mouse_filter(fb::MouseFilter::Stop);
    if (auto label = caption()) {
        label->set_font_color(CAPTION_RED);
        label->set_outline(CAPTION_OUTLINE_SIZE, CAPTION_OUTLINE);
        label->set_font_size(caption_font_size(scale().x));
        // Caption and picture ignore the mouse so that presses reach the building node itself.
        label->set_mouse_filter(fb::MouseFilter::Ignore);
        label->set_property("horizontal_alignment", "center");
        label->set_property("vertical_alignment", "center");
    }
    if (auto pic = picture()) pic->set_mouse_filter(fb::MouseFilter::Ignore);
    refresh_texture();
    layout_caption();
    // Drops the earlier connection even when bu is now null, so a repeated call doesn't keep
    // following the old building.
    level_connection_ = {};
    if (bu) {
        level_connection_ = bu->update_level.connect(this, [this] {
            refresh_texture();
            layout_caption();
        });
    }
}

void MainLandBuilding::draw_level(const std::string& prefix) {
    if (!bu) return;
    if (auto pic = picture()) {
        const auto path = bu->get_level_texture();
        // An empty or unknown path clears the picture, and layout_caption then uses its fallback
        // box.
        pic->texture = path.empty() || !fb::textures::exists(path) ? nullptr : fb::textures::load(path);
    }
    if (auto label = caption()) label->set_text(prefix + std::to_string(bu->level()));
}

void MainLandBuilding::layout_caption() {
    auto label = caption();
    if (!label) return;
    auto pic = picture();
    fb::Rect2 box;
    if (pic && pic->texture) {
        box = pic->rect();
    } else {
        const fb::Vector2 s{NO_PICTURE_SIZE, NO_PICTURE_SIZE};
        // Centers the box in the node: a size of 300 by 200 puts it at (100, 50).
        box = {(size() - s) * 0.5f, s};
    }
    label->set_anchors_preset(fb::LayoutPreset::TopLeft);
    label->set_position(box.position);
    label->set_size(box.size);
}

void MainLandBuilding::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    // The press is consumed even when the node has no building.
    accept_event();
    if (bu) bu->info();
}
