#include <memory>

#include "engine/app/app.h"
#include "engine/app/gallery.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "global/singletons.h"
#include "global/start_page.h"

int main(int argc, char** argv) {
    fb::AppOptions opts = fb::parse_app_args(argc, argv);
    fb::App app(opts);
    if (opts.gallery) {
        app.tree().set_scene(fb::make_gallery());
    } else if (!opts.layout.empty()) {
        // A page preview: the game's services run, then the one layout.
        singletons::create_all(app.tree());
        if (auto page = fb::layout::instantiate(opts.layout)) app.tree().set_scene(page);
    } else {
        singletons::create_all(app.tree());
        // The splash page leads to the title screen.
        StartPage::open_first_screen(app.tree());
    }
    return app.run();
}
