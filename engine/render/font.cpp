/*
 * Opens the text font through SDL_ttf in the sizes and styles asked for, and measures, wraps and
 * renders lines with it. Measuring and drawing have to agree: kerning is off, bold advances are
 * corrected, and tabs go through the same stop arithmetic in both. Faces are opened on demand and
 * kept in shared state, which owns them; callers get plain pointers that end when the faces are
 * cleared. When no font can be opened, widths and heights are estimated from the size so layout
 * goes on, while rendering yields null.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace fb {

Font::Font(TTF_Font* f, int size, int outline) : font_(f), size_(size), outline_(outline) {
    // With kerning off, a line's width is the sum of its characters' advances, which wrap_text and
    // ellipsize rely on as they add them one at a time.
    TTF_SetFontKerning(font_, 0);
    height_ = TTF_FontHeight(font_);
    // -1 marks a character not measured yet; 0 is a real result.
    ascii_.assign(128, -1.0f);
    if (TTF_GetFontStyle(font_) & TTF_STYLE_BOLD) {
        // The bold style widens every glyph's advance by its emboldening,
        // while a drawn line advances by the plain amount (the widening shows
        // once, at the end). Measure as the line is drawn.
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0, one = 0, two = 0, h = 0;
        // "MM" minus "M" is one plain advance, as the extra at the end cancels out. With an
        // advance of 12 and widths of 13 and 23, the plain step is 10 and the excess 2.
        if (TTF_GlyphMetrics32(font_, 'M', &minx, &maxx, &miny, &maxy, &adv) == 0 &&
            TTF_SizeUTF8(font_, "M", &one, &h) == 0 && TTF_SizeUTF8(font_, "MM", &two, &h) == 0)
            bold_extra_ = std::max(0, adv - (two - one));
    }
}

Font::~Font() {
    // A face that outlives SDL_ttf is not closed, since TTF_CloseFont needs the library running.
    // Call fonts::clear before shutting it down.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

int Font::height() const {
    return height_;
}

int Font::ascent() const {
    return TTF_FontAscent(font_);
}

// Measures a character once and remembers it: the first 128 code points in a flat table, the
// others in `wide_`, a vector kept sorted by code point for binary search.
float Font::advance(char32_t cp) {
    if (cp < 128 && ascii_[cp] >= 0) return ascii_[cp];
    if (cp >= 128) {
        auto it = std::lower_bound(wide_.begin(), wide_.end(), cp,
                                   [](const auto& e, char32_t v) { return e.first < v; });
        if (it != wide_.end() && it->first == cp) return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A glyph that cannot be measured keeps width 0, and that is remembered too.
    float a = 0.0f;
    if (cp == '\t') {
        a = tab_stop();  // from the line start; text_width places it at its stop
    } else if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) {
        a = static_cast<float>(std::max(0, adv - bold_extra_));
    }
    if (cp < 128) {
        ascii_[cp] = a;
    } else {
        auto it = std::lower_bound(wide_.begin(), wide_.end(), cp,
                                   [](const auto& e, char32_t v) { return e.first < v; });
        // Inserted at the lower bound to keep the order the search above depends on.
        wide_.insert(it, {cp, a});
    }
    return a;
}

float Font::tab_stop() {
    return advance(' ') * 4;
}

float Font::text_width(std::string_view s) {
    float w = 0.0f;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = utf8::next(s, i);
        // A tab does not add a fixed width but moves to the next stop, so the result depends on
        // the text before it.
        w = cp == '\t' ? after_tab(w, tab_stop()) : w + advance(cp);
    }
    return w;
}

float after_tab(float x, float stop) {
    // Written as a negation so that NaN is caught along with zero; a tab then adds no width.
    if (!(stop > 0)) return x;
    // A pen a hair short of a stop (sums of advances) counts as on it.
    return (std::floor(x / stop + 1e-3f) + 1.0f) * stop;
}

namespace utf8 {
// Decodes the character at `i` and moves `i` past it. `i` must be less than the size. It moves at
// least one byte even on malformed input, so loops over a text come to an end.
char32_t next(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // `n` is the number of bytes that follow the lead byte, read from its top bits: 0xE4 >> 4 is
    // 14, so two follow. -1 means the byte cannot start a character.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n == 0) {
        ++i;
        return c;
    }
    // A sequence cut off by the end of the text is caught here, before its missing bytes are read.
    if (n < 0 || i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        // Skips just the lead byte, so the byte that broke the sequence is read next as a possible
        // start of its own.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n + 1;
    return cp;
}

// Counts code points and not bytes; a malformed byte counts as one.
std::size_t length(std::string_view s) {
    std::size_t n = 0, i = 0;
    while (i < s.size()) {
        next(s, i);
        ++n;
    }
    return n;
}

// Cuts between characters, never inside one: left("中a", 1) keeps the three bytes of "中". If `n`
// exceeds the length, the whole text is returned.
std::string left(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) next(s, i);
    return std::string(s.substr(0, i));
}

// Decides where wrap_text may break without a space and which characters count as full width in
// estimates. Full-width punctuation is included; curly quotes and "…" fall outside these ranges.
bool is_cjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF) ||
           (cp >= 0x3000 && cp <= 0x303F);
}

bool no_line_start(char32_t cp) {
    static const char32_t list[] = {U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）',
                                    U'」', U'』', U'》', U'〉', U'】', U'”',  U'’',  U'…',
                                    U',',  U'.',  U'!',  U'?',  U';',  U':',  U')'};
    for (char32_t c : list)
        if (c == cp) return true;
    return false;
}
bool no_line_end(char32_t cp) {
    static const char32_t list[] = {U'（', U'「', U'『', U'《', U'〈', U'【', U'“', U'‘', U'(', U'['};
    for (char32_t c : list)
        if (c == cp) return true;
    return false;
}
}  // namespace utf8

namespace fonts {
namespace {
// The font file in use and the faces opened from it. `path_resolved` tells "not looked up yet"
// from "looked up, nothing found", and `warned` keeps a missing font from being logged at each
// request.
struct State {
    std::string path;
    bool path_resolved = false;
    bool warned = false;
    // A null face records a size and style that failed to open.
    std::unordered_map<int, std::unique_ptr<Font>> faces;
};
State& state() {
    static State s;
    return s;
}

// Asks fontconfig for a font that covers zh-cn and returns its file, or an empty string when there
// is none.
std::string find_with_fontconfig() {
    std::string out;
    // A configuration of our own, destroyed afterwards (the library's global
    // one would stay allocated for the whole process).
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) return out;
    FcPattern* pat = FcPatternCreate();
    FcLangSet* ls = FcLangSetCreate();
    FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pat, FC_LANG, ls);
    // Both substitutions have to be applied to the pattern before FcFontMatch is called.
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        FcLangSet* have = nullptr;
        // FcFontMatch gives the nearest font, even one lacking the language, so the match is
        // checked for zh-cn before it is accepted.
        bool zh = FcPatternGetLangSet(match, FC_LANG, 0, &have) == FcResultMatch &&
                  FcLangSetHasLang(have, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
        // `file` points into `match`, so the text is copied before the pattern is destroyed.
        if (zh && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            out = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcLangSetDestroy(ls);
    FcPatternDestroy(pat);
    FcConfigDestroy(cfg);
    return out;
}
}  // namespace

void set_font_path(std::string path) {
    auto& s = state();
    // Frees the faces opened from the old path, so a Font pointer obtained from get earlier must
    // not be used after this.
    s.faces.clear();
    s.path = std::move(path);
    // The given path is taken as final, even an empty one: font_path will not search again.
    s.path_resolved = true;
    s.warned = false;
}

// Where the font fontconfig found is remembered, so later starts do not ask
// it again (its configuration costs more than the rest of a start); a
// remembered font no longer there is looked up afresh.
namespace {
std::string remembered_font_file() {
    return files::user_path("font_path.txt");
}
}  // namespace

const std::string& font_path() {
    auto& s = state();
    if (!s.path_resolved) {
        // Set before the search, so an unsuccessful one is not repeated on the next call.
        s.path_resolved = true;
        // The environment variable comes first and is not written to the remembered file. A
        // remembered path must be a single line naming an existing file; with a newline in it,
        // fontconfig is asked again.
        if (const char* env = std::getenv("FOGBOUND_FONT"); env && *env) {
            s.path = env;
        } else if (auto kept = files::read_file(remembered_font_file());
                   kept && !kept->empty() && kept->find('\n') == std::string::npos && files::exists(*kept)) {
            s.path = *kept;
        } else {
            s.path = find_with_fontconfig();
            if (!s.path.empty()) files::write_file_atomic_in_background(remembered_font_file(), s.path);
        }
    }
    return s.path;
}

// Returns the face for a size, outline and weight, opening it on first use. The state keeps
// ownership; null means text has to be estimated and cannot be drawn.
Font* get(int size, int outline, bool bold) {
    size = std::clamp(size, 1, 512);
    outline = std::clamp(outline, 0, 64);
    // Packs the three values into one number: size 16, outline 2, bold gives 4096 + 4 + 1 = 4101.
    // The clamps above keep the parts from overlapping, as an outline of 64 takes up 128, below
    // the 256 where size begins.
    int key = (size << 8) | (outline << 1) | (bold ? 1 : 0);
    auto& s = state();
    // Also finds null entries, so a face that failed is not opened again until the faces are
    // cleared.
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second.get();
    const std::string& path = font_path();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!s.warned) log::error(std::string("TTF_Init: ") + TTF_GetError());
        s.warned = true;
        // Nothing is stored for a failed TTF_Init, so the next call tries again.
        return nullptr;
    }
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) {
        if (!s.warned) log::error(fmt("字体加载失败: %s", path.empty() ? std::string("(zh-cn)") : path));
        s.warned = true;
        s.faces.emplace(key, nullptr);
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // The style has to be set before the Font is built, because its constructor reads the style to
    // work out the bold correction.
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    auto* raw = new Font(f, size, outline);
    s.faces.emplace(key, std::unique_ptr<Font>(raw));
    return raw;
}

// Estimates a width without a font: a full `size` for CJK, half for other characters, tab stops
// every two sizes. "中a" at size 20 comes to 30.
float fallback_width(std::string_view text, int size) {
    float w = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = utf8::next(text, i);
        w = cp == '\t' ? after_tab(w, size * 2.0f) : w + (utf8::is_cjk(cp) ? size : size * 0.5f);
    }
    return w;
}

void clear() {
    // Closes the faces but keeps the path, so the next get reopens them without a new search.
    state().faces.clear();
}
}  // namespace fonts

float measure_text(std::string_view text, const TextStyle& style) {
    // Measured with outline 0, so an outlined text takes the same room in layout as a plain one.
    Font* f = fonts::get(style.size, 0, style.bold);
    return f ? f->text_width(text) : fonts::fallback_width(text, style.size);
}

int line_height(const TextStyle& style) {
    Font* f = fonts::get(style.size, 0, style.bold);
    // The estimate is cut to a whole number: size 18 gives 22.
    return f ? f->height() : static_cast<int>(style.size * 1.25f);
}

namespace {
// The width `cp` adds to a line that is `x` wide so far.
float cp_width(Font* f, char32_t cp, int size, float x) {
    // A tab's width depends on where it stands, hence `x`: with stops every 20, a tab at 30 adds
    // 10.
    if (cp == '\t') return after_tab(x, f ? f->tab_stop() : size * 2.0f) - x;
    if (f) return f->advance(cp);
    return utf8::is_cjk(cp) ? static_cast<float>(size) : size * 0.5f;
}
}  // namespace

// Splits at newlines first, then fills each paragraph on its own. Empty text gives one empty line,
// and a newline at the end adds an empty line after it.
std::vector<std::string> wrap_text(std::string_view text, const TextStyle& style, float width) {
    std::vector<std::string> lines;
    Font* f = fonts::get(style.size, 0, style.bold);
    std::size_t pos = 0;
    while (true) {
        std::size_t nl = text.find('\n', pos);
        std::string_view para =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Without a positive width there is nothing to fill, so each paragraph stays whole.
        if (width <= 0) {
            lines.emplace_back(para);
        } else {
            // Greedy fill. `brk` is the last place the line may end; a line
            // never starts with closing punctuation nor ends with opening.
            std::size_t start = 0;
            // One pass per output line, starting at `start`.
            while (true) {
                float w = 0;
                // `brk` is where this line ends and `brk_next` where the next begins; they differ
                // at a space, which belongs to neither.
                std::size_t i = start, brk = std::string_view::npos, brk_next = 0;
                bool overflow = false;
                char32_t prev = 0;
                while (i < para.size()) {
                    std::size_t at = i;
                    char32_t cp = utf8::next(para, i);
                    const char32_t before = prev;
                    prev = cp;
                    float cw = cp_width(f, cp, style.size, w);
                    // Spaces are not tested for overflow. They may run past the edge, and are
                    // trimmed if the line breaks there.
                    if (cp == ' ') {
                        brk = at;
                        brk_next = i;
                        w += cw;
                        continue;
                    }
                    // `at > start` keeps at least one character on a line, so a width narrower
                    // than a glyph still makes progress.
                    if (w + cw > width && at > start) {
                        overflow = true;
                        // Breaks right before this character if it may start a line and the one
                        // before may end it. Otherwise an earlier break is used: at 10 per
                        // character and width 30, "中文字。" becomes "中文" and "字。", so the full stop
                        // takes "字" along.
                        if (utf8::is_cjk(cp) && !utf8::no_line_start(cp) && !utf8::no_line_end(before)) {
                            brk = at;
                            brk_next = at;
                        } else if (brk == std::string_view::npos) {
                            // One long word (or punctuation with nothing before it): cut here,
                            // keeping a closing mark on this line.
                            if (utf8::no_line_start(cp)) {
                                // The mark stays even though the line then exceeds the width.
                                brk = i;
                                brk_next = i;
                            } else {
                                brk = at;
                                brk_next = at;
                            }
                        }
                        break;
                    }
                    w += cw;
                    if (utf8::is_cjk(cp)) {
                        // May break after a CJK character unless the next one must not start a line.
                        std::size_t j = i;
                        // Looks ahead through a copy of the index, so the next character is still
                        // measured in its turn. At the end of the paragraph 0 stands in, which is
                        // in neither punctuation list.
                        char32_t nx = j < para.size() ? utf8::next(para, j) : 0;
                        if (!utf8::no_line_start(nx) && !utf8::no_line_end(cp)) {
                            brk = i;
                            brk_next = i;
                        }
                    }
                }
                if (!overflow) {
                    lines.emplace_back(para.substr(start));
                    break;
                }
                std::string_view line = para.substr(start, brk - start);
                while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                lines.emplace_back(line);
                start = brk_next;
                while (start < para.size() && para[start] == ' ') ++start;
                // Only spaces were left, so no blank line is added for them.
                if (start >= para.size()) break;
            }
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

std::string ellipsize(std::string_view line, const TextStyle& style, float width) {
    if (measure_text(line, style) <= width) return std::string(line);
    Font* f = fonts::get(style.size, 0, style.bold);
    const std::string dots = "…";
    // The room for the dots is counted from the start, so the cut leaves space for them.
    float dw = cp_width(f, U'…', style.size, 0);
    float w = 0;
    std::size_t i = 0, cut = 0;
    while (i < line.size()) {
        float cw = cp_width(f, utf8::next(line, i), style.size, w);
        // With 10 per character, 10 for the dots and width 35, two characters stay: a third would
        // need 40. If not even one fits, the dots are returned alone, whatever their width.
        if (w + cw + dw > width) break;
        w += cw;
        cut = i;
    }
    std::string out(line.substr(0, cut));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + dots;
}

namespace {
// A line with tabs: the pieces between them rendered one by one and laid
// side by side, each where measuring puts it.
SDL_Surface* render_with_tabs(std::string_view line, const TextStyle& style, Font* f, SDL_Color c) {
    // Positions come from the face without outline, so the outline pass and the fill pass put
    // their pieces at the same x.
    Font* measure = fonts::get(style.size, 0, style.bold);
    if (!measure) return nullptr;
    // A rendered piece and its left edge. The surface is owned by this function and freed at the
    // end.
    struct Piece {
        int x;
        SDL_Surface* s;
    };
    std::vector<Piece> pieces;
    float x = 0;
    int w = 0, h = f->height();
    std::size_t start = 0;
    // `<=` allows a last, empty piece after a tab that ends the line.
    while (start <= line.size()) {
        std::size_t tab = line.find('\t', start);
        std::string_view text =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (!text.empty()) {
            std::string piece(text);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f->ttf(), piece.c_str(), c);
            // The merge below reads pixels as 32-bit values with alpha in the top byte, so other
            // formats are converted first.
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = conv;
            }
            if (s) {
                int px = static_cast<int>(std::lround(x));
                pieces.push_back({px, s});
                w = std::max(w, px + s->w);
                h = std::max(h, s->h);
            }
            // Moves on by the measured width, not the surface's, even if the piece failed to
            // render; the pieces after it keep their places.
            x += measure->text_width(text);
        }
        if (tab == std::string_view::npos) break;
        x = after_tab(x, measure->tab_stop());
        start = tab + 1;
    }
    SDL_Surface* out = nullptr;
    // A line of nothing but tabs has no pieces, so the result is null.
    if (!pieces.empty() && w > 0) out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        // Where two pieces touch (a glyph's overhang) the stronger ink stays.
        for (auto& p : pieces) {
            for (int y = 0; y < p.s->h && y < h; ++y) {
                auto* src =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p.s->pixels) + y * p.s->pitch);
                auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
                for (int k = 0; k < p.s->w; ++k) {
                    int dx = p.x + k;
                    if (dx < 0 || dx >= w) continue;
                    // The top byte is alpha, so the more opaque pixel is kept whole instead of the
                    // two being blended.
                    if ((src[k] >> 24) > (dst[dx] >> 24)) dst[dx] = src[k];
                }
            }
        }
    }
    // Runs even when the output surface could not be made, so the pieces do not leak.
    for (auto& p : pieces) SDL_FreeSurface(p.s);
    return out;
}
}  // namespace

std::shared_ptr<Texture> render_text_line(std::string_view line, const TextStyle& style, bool outline_pass,
                                          Color color) {
    if (line.empty()) return nullptr;
    if (outline_pass && style.outline <= 0) return nullptr;
    Font* f = fonts::get(style.size, outline_pass ? style.outline : 0, style.bold);
    if (!f) return nullptr;
    // Clamps to 0..1 and rounds to the nearest step: 0.5 becomes 128.
    auto to8 = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    // Drawn fully opaque; the alpha of `color` is not used here.
    SDL_Color c{to8(color.r), to8(color.g), to8(color.b), 255};
    SDL_Surface* surf = nullptr;
    if (line.find('\t') != std::string_view::npos) {
        surf = render_with_tabs(line, style, f, c);
    } else {
        // SDL_ttf expects text ending in a zero byte, which a string_view does not promise, so the
        // line is copied.
        std::string s(line);
        surf = TTF_RenderUTF8_Blended(f->ttf(), s.c_str(), c);
    }
    if (!surf) return nullptr;
    return Texture::from_surface(surf);
}

}  // namespace fb
