#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
};

Options parse_args(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::strtol(argv[++i], nullptr, 10);
        }
    }
    return o;
}

int run_headless(const Options& o) {
    fb::SceneTree tree;
    long frames = o.frames < 0 ? 1 : o.frames;
    for (long i = 0; i < frames && !tree.quit_requested(); ++i) tree.step(1.0 / 60.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse_args(argc, argv);
    if (o.headless) return run_headless(o);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fb::log::error(std::string("SDL_Init: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("雾境", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                       SDL_WINDOW_RESIZABLE);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    fb::SceneTree tree;
    bool running = win && ren;
    long frame = 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
        }
        tree.step(1.0 / 60.0);
        SDL_SetRenderDrawColor(ren, 24, 28, 40, 255);
        SDL_RenderClear(ren);
        SDL_RenderPresent(ren);
        SDL_Delay(16);
        if (o.frames >= 0 && ++frame >= o.frames) running = false;
    }
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
