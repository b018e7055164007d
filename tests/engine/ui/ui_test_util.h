/*
 * Gives each UI test its own scene tree and viewport, helpers that put controls under the root,
 * and a record of error lines logged between SetUp and TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/all.h"

// A fresh tree with its viewport, and the error lines logged meanwhile.
struct UiFixture : ::testing::Test {
    fb::SceneTree tree;
    // Bound to the tree above, so it must stay declared after it: members initialise in
    // declaration order.
    fb::Viewport& vp = fb::Viewport::of(tree);
    std::vector<std::string> errors;
    int listener = 0;

    void SetUp() override {
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        listener = fb::log::add_listener([this](fb::log::Level l, const std::string& s) {
            if (l == fb::log::Level::Error) errors.push_back(s);
        });
    }
    void TearDown() override { fb::log::remove_listener(listener); }

    // Adds a full-screen page to the root.
    std::shared_ptr<fb::Control> page() {
        auto p = std::make_shared<fb::Control>("Page");
        p->set_anchors_and_offsets_preset(fb::LayoutPreset::FullRect);
        p->set_mouse_filter(fb::MouseFilter::Ignore);
        tree.root()->add_child(p);
        return p;
    }
    template <class T>
    std::shared_ptr<T> add(const std::shared_ptr<fb::Node>& parent, const std::string& name, fb::Rect2 r) {
        // T needs a default constructor; the rectangle is set before the node joins its parent.
        auto n = std::make_shared<T>();
        n->set_name(name);
        n->set_position(r.position);
        n->set_size(r.size);
        parent->add_child(n);
        return n;
    }
    bool logged(const std::string& part) const {
        for (auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};
