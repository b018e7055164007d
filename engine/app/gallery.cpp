#include "engine/app/gallery.h"

#include "engine/ui/all.h"

namespace fb {

std::shared_ptr<Control> make_gallery() {
    auto root = std::make_shared<Control>("Gallery");
    root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto bg = std::make_shared<ColorRect>("Background");
    bg->color = Color::html("#161a24");
    bg->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    root->add_child(bg);
    auto title = std::make_shared<Label>("Title", "控件一览");
    title->set_font_size(48);
    title->set_outline(4, Color::html("#3a1010"));
    title->set_font_color(Color::html("#ff5050"));
    title->set_position({60, 30});
    root->add_child(title);
    return root;
}

}  // namespace fb
