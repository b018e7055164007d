#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "engine/scene/scene_tree.h"
#include "global/singletons.h"

// A fresh scene tree with every singleton created and initialised, the
// global generator seeded. step() runs frames on the fake clock.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        fb::random().seed(12345);
        tree = std::make_unique<fb::SceneTree>();
        singletons::create_all(*tree);
    }
    void TearDown() override { tree.reset(); }

    void step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) tree->step(dt);
    }

    std::unique_ptr<fb::SceneTree> tree;
};
