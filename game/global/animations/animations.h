#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/variant.h"
#include "engine/ui/all.h"

// The shared effect node: a hidden template whose copies play the ranged
// projectile ("yuan_cheng") and named one-shot effects at screen points.
// Copies remove themselves when done; the template never plays.
class Animations : public fb::Node2D {
  public:
    FB_CLASS_NAME(Animations)
    static constexpr const char* LAYOUT = "global/animations/animations";
    static constexpr const char* SPRITE = "all_animation";
    static constexpr const char* PROJECTILE = "yuan_cheng";
    static constexpr double DEFAULT_SPEED = 0.25;

    // "box" (Object: parent; default the effect layer), "position" (Vector2),
    // "end_position" (Vector2), "scale" (Vector2 or real), "speed" (real,
    // seconds of flight), "ani_name" (string), "duration" (real, seconds).
    using Options = fb::OrderedMap<std::string, fb::Variant>;

    Animations();

    // The projectile from "position" to "end_position" in "speed" seconds.
    void yuan_cheng_play(const Options& options);
    // The animation "ani_name" once at "position", stretched to "duration".
    void run_animation(const Options& options);

    // The game's template, made (hidden, under the tree's root) when the
    // game has none yet; null without a tree.
    static std::shared_ptr<Animations> shared_template();

  private:
    std::shared_ptr<fb::Node> box_of(const Options& options) const;
    std::shared_ptr<Animations> make_copy(const Options& options);
};
