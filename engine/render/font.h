#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

typedef struct _TTF_Font TTF_Font;

namespace fb {

class Texture;

// One face at one pixel size (and outline width). Advances are cached per
// code point; kerning is off, so a line's width is the sum of its advances
// and measuring agrees with drawing.
class Font {
  public:
    Font(TTF_Font* f, int size, int outline);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* ttf() const { return font_; }
    int size() const { return size_; }
    int outline() const { return outline_; }
    int height() const;
    int ascent() const;
    float advance(char32_t cp);
    // The distance between tab stops: four spaces.
    float tab_stop();
    // A tab moves the pen to the next tab stop, counted from the line start.
    float text_width(std::string_view utf8);

  private:
    TTF_Font* font_;
    int size_;
    int outline_;
    int height_ = 0;
    int bold_extra_ = 0;  // what the bold style adds to each glyph's advance
    std::vector<float> ascii_;
    std::vector<std::pair<char32_t, float>> wide_;  // sorted
};

namespace fonts {
// The font file: set_font_path (the settings), else the CJK font that
// fontconfig finds for zh-cn.
void set_font_path(std::string path);
const std::string& font_path();
// The face at that size (clamped to 1..512), or null when no font loads
// (then text is measured approximately and drawn as nothing).
Font* get(int size, int outline = 0, bool bold = false);
// Measures without a font: CJK counts a full size, others half (a tab
// moves to the next stop of four spaces).
float fallback_width(std::string_view utf8, int size);
void clear();
}  // namespace fonts

// UTF-8 helpers.
namespace utf8 {
// Decodes the code point at `i` and moves `i` past it; bad bytes give U+FFFD.
char32_t next(std::string_view s, std::size_t& i);
std::size_t length(std::string_view s);
// The first `n` code points.
std::string left(std::string_view s, std::size_t n);
bool is_cjk(char32_t cp);
// Closing punctuation that must not start a line.
bool no_line_start(char32_t cp);
// Opening punctuation that must not end a line.
bool no_line_end(char32_t cp);
}  // namespace utf8

struct TextStyle {
    int size = 24;
    int outline = 0;
    bool bold = false;
};

// Where a tab at `x` (from the line start) moves the pen: the next multiple
// of `stop`, never staying put.
float after_tab(float x, float stop);

// Breaks text into lines no wider than `width` (width <= 0: only at line
// feeds). Chinese breaks between any two characters, Latin text at spaces
// (a word longer than the line is broken where it must).
std::vector<std::string> wrap_text(std::string_view text, const TextStyle& style, float width);
float measure_text(std::string_view text, const TextStyle& style);
int line_height(const TextStyle& style);
// Cuts the line to fit `width`, ending in "…".
std::string ellipsize(std::string_view line, const TextStyle& style, float width);

// Renders one line in `color` (its alpha is left to the drawing) or, with
// outline_pass, its outline. Null for empty text or without a font. A tab
// draws nothing and leaves the space up to the next tab stop.
std::shared_ptr<Texture> render_text_line(std::string_view line, const TextStyle& style, bool outline_pass,
                                          Color color = {1, 1, 1, 1});

}  // namespace fb
