// A contact sheet of pictures, for looking at many of them at once:
//   fb_artgen --contact out.png a.png b.jpg ...

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "paint.h"

namespace art {

// Lays the pictures out row by row and returns a process exit code, 0 when the sheet was saved.
int contact_sheet(const std::string& out, const std::vector<std::string>& inputs, int cell) {
    int cols = cell > 600 ? 2 : 6;
    // Rounds up: 7 pictures in 6 columns give (7 + 5) / 6 = 2 rows.
    int rows = int((inputs.size() + cols - 1) / cols);
    Image sheet(cols * cell, std::max(1, rows) * cell);
    sheet.clear(hex("#303038"));
    for (size_t i = 0; i < inputs.size(); ++i) {
        SDL_Surface* raw = IMG_Load(inputs[i].c_str());
        // An unreadable picture leaves its cell empty, since positions come from i.
        if (!raw) continue;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) continue;
        Image img(s->w, s->h);
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch because SDL may pad them.
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                float a = row[x * 4 + 3] / 255.0f;
                float* p = img.at(x, y);
                // Image pixels hold colour premultiplied by alpha, while the surface holds it
                // straight.
                p[0] = row[x * 4] / 255.0f * a;
                p[1] = row[x * 4 + 1] / 255.0f * a;
                p[2] = row[x * 4 + 2] / 255.0f * a;
                p[3] = a;
            }
        }
        SDL_FreeSurface(s);
        // The longer side is fitted to the cell less 8 px, leaving a gap between neighbours.
        float k = float(cell - 8) / float(std::max(img.width(), img.height()));
        Vec c{float(int(i) % cols * cell) + cell * 0.5f, float(int(i) / cols * cell) + cell * 0.5f};
        draw_image(sheet, img, {img.width() * 0.5f, img.height() * 0.5f}, c, k, k, 0);
    }
    return save_png(sheet, out) ? 0 : 1;
}

}  // namespace art
