/*
 * Shared base for tests of the home pages: it prepares a run and offers helpers that search the
 * node tree and read widgets by path. The reading helpers accept a missing node and answer with a
 * fixed result.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/run_fixture.h"
#include "engine/input/test_input.h"
#include "engine/ui/all.h"

// A run on the real pages of the home base: toasts of the buildings and
// pages are noted by RunFixture; pages are found in the tree.
class HomePageTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Marked as shown so that the guide does not come up over the pages under test.
        Game::instance()->beginner_guide_shown = true;
        fb::Viewport::of(*tree);
    }

    // Walks the tree depth first and returns the first living node of type T, or null if there is
    // none.
    template <class T>
    std::shared_ptr<T> find() const {
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto t = std::dynamic_pointer_cast<T>(n); t && t->is_alive() && !found) found = t;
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
    // A missing node, or one that is neither label nor button, gives a text with its path, so a
    // failed comparison names it.
    static std::string text(const std::shared_ptr<fb::Node>& from, const std::string& path) {
        auto n = from ? from->get_node(path) : nullptr;
        if (auto label = std::dynamic_pointer_cast<fb::Label>(n)) return label->text();
        if (auto button = std::dynamic_pointer_cast<fb::Button>(n)) return button->text();
        return "<missing " + path + ">";
    }
    // A missing button counts as disabled.
    static bool disabled(const std::shared_ptr<fb::Node>& from, const std::string& path) {
        auto b = from ? from->get_node_as<fb::BaseButton>(path) : nullptr;
        return !b || b->is_disabled();
    }
    int toast_count(const std::string& t) const {
        int n = 0;
        for (auto& x : toasts) n += x == t;
        return n;
    }
};
