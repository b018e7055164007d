/*
 * Turns UTF-8 strings into alpha masks with SDL_ttf and stamps them onto an image in up to three
 * layers: shadow, outline, letters. text_init must succeed first, since it sets the font path that
 * draw_text tests before doing anything. Fonts are opened per size on demand and kept until
 * text_shutdown. One mutex guards the path and the font cache while glyphs are rendered; painting
 * happens after it is released.
 */
#include "text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace art {

namespace {

std::mutex g_mutex;
std::string g_font_path;
std::map<int, TTF_Font*> g_fonts;

// Returns an empty string when fontconfig cannot start or no match covers zh-cn.
std::string find_cjk_font() {
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        FcLangSet* langs = nullptr;
        // FcFontMatch returns the nearest font even if the named family is not installed, so the
        // language coverage has to be checked separately.
        bool zh = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                  FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
        // The file name belongs to the match pattern, so it is copied before the pattern is
        // destroyed.
        if (zh && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return found;
}

// The caller must hold g_mutex. A failed open is cached as null too, so that size is not tried
// again.
TTF_Font* font_of(int size) {
    auto it = g_fonts.find(size);
    if (it != g_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(g_font_path.c_str(), size);
    g_fonts[size] = f;
    return f;
}

// Renders text to an alpha mask (0..1), with an optional outline width.
Mask render_mask(const std::string& text, int size, int outline_px) {
    Mask m;
    TTF_Font* f = font_of(size);
    if (!f || text.empty()) return m;
    TTF_SetFontOutline(f, outline_px);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The font is cached and shared by later calls, so the outline goes back to 0; otherwise
    // text_width would measure with it.
    TTF_SetFontOutline(f, 0);
    if (!s) return m;
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which is why alpha is read at x
    // * 4 + 3.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return m;
    m.w = c->w;
    m.h = c->h;
    m.v.resize(size_t(m.w) * m.h);
    for (int y = 0; y < m.h; ++y) {
        // Rows are stepped by pitch, as it may be larger than w * 4.
        const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch;
        for (int x = 0; x < m.w; ++x) m.v[size_t(y) * m.w + x] = float(row[x * 4 + 3]) / 255.0f;
    }
    SDL_FreeSurface(c);
    return m;
}

int text_width(const std::string& text, int size) {
    TTF_Font* f = font_of(size);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

void stamp(Image& img, const Mask& m, int x0, int y0, Color c, Color c2, float opacity) {
    for (int y = 0; y < m.h; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= img.height()) continue;
        // The colour runs from c on the first row to c2 on the last; a mask of one row takes c and
        // avoids dividing by zero.
        Color col = mix(c, c2, m.h > 1 ? float(y) / float(m.h - 1) : 0.0f);
        for (int x = 0; x < m.w; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= img.width()) continue;
            float v = m.v[size_t(y) * m.w + x];
            if (v > 0) img.blend(tx, ty, col, v * opacity);
        }
    }
}

}  // namespace

bool text_init() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A non-empty path marks success, so repeated calls return early and a failed call can be
    // retried.
    if (!g_font_path.empty()) return true;
    if (TTF_Init() != 0) return false;
    g_font_path = find_cjk_font();
    return !g_font_path.empty();
}

void text_shutdown() {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& [size, f] : g_fonts)
        if (f) TTF_CloseFont(f);
    g_fonts.clear();
}

const std::string& font_path() {
    return g_font_path;
}

void draw_text(Image& img, const std::string& text, Vec center, const TextStyle& st) {
    Mask body, edge;
    int op = std::max(0, int(std::lround(st.outline_px)));
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_font_path.empty()) return;
        int size = std::max(6, int(std::lround(st.size)));
        // The outline adds op pixels on both sides. Shrinking stops at 8, so very long text can
        // still exceed max_width.
        if (st.max_width > 0)
            while (size > 8 && text_width(text, size) + 2 * op > st.max_width) --size;
        body = render_mask(text, size, 0);
        if (op > 0) edge = render_mask(text, size, op);
    }
    if (body.w == 0) return;
    int bx = int(std::lround(center.x - body.w * 0.5f));
    int by = int(std::lround(center.y - body.h * 0.5f));
    const Mask& silhouette = op > 0 ? edge : body;
    // The outlined mask is op pixels larger on each side: with bx = 150 and op = 3 it starts at
    // 147, which keeps the letters centred in it.
    int sx = op > 0 ? bx - op : bx, sy = op > 0 ? by - op : by;
    if (st.shadow_opacity > 0) {
        Mask sh = silhouette;
        // The margin gives the blur room to spread past the glyphs; a blur of 4 gives 10 pixels
        // per side.
        int pad = int(st.shadow_blur * 2 + 2);
        Mask big;
        big.w = sh.w + 2 * pad;
        big.h = sh.h + 2 * pad;
        big.v.assign(size_t(big.w) * big.h, 0.0f);
        for (int y = 0; y < sh.h; ++y)
            for (int x = 0; x < sh.w; ++x)
                big.v[size_t(y + pad) * big.w + x + pad] = sh.v[size_t(y) * sh.w + x];
        blur_mask(big, st.shadow_blur);
        stamp(img, big, sx - pad + int(st.shadow_off.x), sy - pad + int(st.shadow_off.y), {0, 0, 0, 1},
              {0, 0, 0, 1}, st.shadow_opacity);
    }
    if (op > 0) stamp(img, edge, sx, sy, st.outline, st.outline, 1.0f);
    stamp(img, body, bx, by, st.fill, st.fill_bottom, 1.0f);
}

void draw_text_vertical(Image& img, const std::string& text, Vec center, const TextStyle& st) {
    // Split into UTF-8 characters.
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE9 >> 4 is 14, so three bytes are taken.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    float step = st.size * 1.05f;
    // Half the steps lie above the centre: three characters of size 32 have a step of 33.6, so the
    // first sits 33.6 above it.
    float y = center.y - step * (float(chars.size()) - 1) * 0.5f;
    for (auto& ch : chars) {
        draw_text(img, ch, {center.x, y}, st);
        y += step;
    }
}

}  // namespace art
