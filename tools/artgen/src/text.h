#pragma once

#include <string>

#include "paint.h"

namespace art {

// Opens the CJK font (found through fontconfig). False when there is none.
bool text_init();
void text_shutdown();
const std::string& font_path();

struct TextStyle {
    float size = 32;
    Color fill{1, 1, 1, 1};
    Color fill_bottom{0.85f, 0.85f, 0.85f, 1};  // vertical gradient of the letters
    Color outline{0.08f, 0.05f, 0.04f, 1};
    float outline_px = 3;
    float shadow_blur = 4;
    float shadow_opacity = 0.6f;
    Vec shadow_off{2, 3};
    float max_width = 0;  // shrinks the size until the text fits (0: no limit)
};

// Draws UTF-8 text centred on `center`. Safe to call from any thread.
void draw_text(Image& img, const std::string& text, Vec center, const TextStyle& st);
// Vertical text, one character under the other, centred on `center`.
void draw_text_vertical(Image& img, const std::string& text, Vec center, const TextStyle& st);

}  // namespace art
