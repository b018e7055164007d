#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../global/game/controller_fixture.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/layout/layout.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"

// The front-end screens on the real tree: fake store services (no store by
// default, as on the desktop), no files of earlier tests, toasts recorded,
// and a finder for the live node of a class.
class FrontFixture : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        store->has_services = false;
        game->beginner_guide_shown = true;
        game->fight_guide_shown = true;
        log_id = record_toasts(toasts, [this](fb::log::Level, const std::string& line) {
            static const std::string missing = "layout missing: ";
            if (auto at = line.find(missing); at != std::string::npos)
                missing_layouts.push_back(line.substr(at + missing.size()));
        });
    }
    void TearDown() override {
        fb::log::remove_listener(log_id);
        game->game_main_data = nullptr;
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }

    // The live node of class T nearest the end of the tree, or null.
    template <class T>
    std::shared_ptr<T> find() const {
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto t = std::dynamic_pointer_cast<T>(n); t && t->is_alive()) found = t;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    template <class T>
    int count() const {
        int n = 0;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk =
            [&](const std::shared_ptr<fb::Node>& node) {
                if (auto t = std::dynamic_pointer_cast<T>(node); t && t->is_alive()) ++n;
                for (auto& c : node->children()) walk(c);
            };
        walk(tree->root());
        return n;
    }
    template <class T>
    std::shared_ptr<T> open(const char* layout) {
        auto page = fb::layout::instantiate_as<T>(layout);
        tree->root()->add_child(page);
        step();
        return page;
    }

    // How often `path` was opened: live root nodes made from it, or, while
    // its layout is not there yet, the logged attempts.
    int screens_shown(const std::string& path) const {
        int n = 0;
        for (auto& c : tree->root()->children())
            if (c->is_alive() && fb::layout::source_of(*c) == path) ++n;
        for (auto& m : missing_layouts) n += m == path;
        return n;
    }
    bool screen_asked(const std::string& path) const { return screens_shown(path) > 0; }

    std::vector<std::string> toasts;
    std::vector<std::string> missing_layouts;
    int log_id = -1;
};
