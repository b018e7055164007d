#pragma once

#include <memory>

namespace fb {

class Control;

// A page that shows every kind of control with Chinese text, styles, a
// scrolling list, a progress bar and an animated sprite.
std::shared_ptr<Control> make_gallery();

}  // namespace fb
