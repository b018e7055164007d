#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/all.h"

// The text and picture fields that the views of the information popup fill
// (each missing field is logged once by the binder and then skipped).
namespace info_view {

void set_text(const fb::Node& view, const char* path, const std::string& text);
// Shows `texture`, or no picture when it is null.
void set_picture(const fb::Node& view, const char* path, std::shared_ptr<fb::Texture> texture);
// The picture at `path` (relative to the assets) when the path is set and the file exists.
std::shared_ptr<fb::Texture> picture_if_exists(const std::string& path);

}  // namespace info_view
