#pragma once

#include <string>

#include "paint.h"

namespace art {

// Draws a named object icon (axe, potion, chest, heart...) centred on `c`
// in a box of `size` pixels. Unknown names draw a glowing orb.
void draw_glyph(Image& img, const std::string& name, Vec c, float size, uint32_t seed);

}  // namespace art
