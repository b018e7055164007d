/*
 * Writes texts and pictures into named nodes of a view, looked up by path under the view's class
 * name; a node that is not found is skipped.
 */
#include "page/info/info_view_fields.h"

namespace info_view {

void set_text(const fb::Node& view, const char* path, const std::string& text) {
    auto node = fb::bind_node<fb::Control>(view, path, view.class_name());
    if (!node) return;
    if (auto label = std::dynamic_pointer_cast<fb::Label>(node)) {
        label->set_text(text);
        return;
    }
    // Controls other than a Label get the text through their property, so the layout may use
    // another type.
    node->set_property("text", text);
}

void set_picture(const fb::Node& view, const char* path, std::shared_ptr<fb::Texture> texture) {
    if (auto picture = fb::bind_node<fb::TextureRect>(view, path, view.class_name()))
        picture->texture = std::move(texture);
}

std::shared_ptr<fb::Texture> picture_if_exists(const std::string& path) {
    if (path.empty() || !fb::textures::exists(path)) return nullptr;
    return fb::textures::load(path);
}

}  // namespace info_view
