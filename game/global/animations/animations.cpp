/*
 * Plays one-shot effects by duplicating a hidden template node, so several effects can run at once
 * without touching each other. Both players get their copy from make_copy, which takes a parent
 * from box_of and applies scale and position before anything plays. The flying projectile is
 * driven by a tween and a named effect by its sprite, and each frees its copy when done. The game
 * controller holds the reference through which shared_template finds the template again.
 */
#include "global/animations/animations.h"

#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "global/game/game.h"

FB_REGISTER_NODE(Animations);

Animations::Animations() : fb::Node2D("Animations") {}

std::shared_ptr<Animations> Animations::shared_template() {
    auto game = Game::instance();
    if (game) {
        if (auto t = std::dynamic_pointer_cast<Animations>(game->animation_scene_obj.lock())) return t;
    }
    auto* tree = fb::SceneTree::instance();
    if (!tree) return nullptr;
    // With a controller the new template is remembered below and reused; without one, another call
    // builds another template.
    auto t = fb::layout::instantiate_as<Animations>(LAYOUT);
    t->hide();
    tree->root()->add_child(t);
    if (game) game->animation_scene_obj = fb::Ref<fb::Node>(t);
    return t;
}

// Tries the caller's "box", then the controller's effect layer, then the tree's root. A "box" that
// holds no node falls through to the next choice instead of failing.
std::shared_ptr<fb::Node> Animations::box_of(const Options& options) const {
    if (options.contains("box")) {
        if (auto n = std::dynamic_pointer_cast<fb::Node>(options.at("box").to_object())) return n;
    }
    if (auto game = Game::instance()) {
        if (auto layer = game->duplicate_node.lock()) return layer;
    }
    auto* tree = fb::SceneTree::instance();
    return tree ? tree->root() : nullptr;
}

std::shared_ptr<Animations> Animations::make_copy(const Options& options) {
    auto box = box_of(options);
    if (!box) return nullptr;
    auto copy = std::dynamic_pointer_cast<Animations>(fb::layout::duplicate(*this));
    if (!copy) return nullptr;
    // Parented before the position is set, because a global position only has meaning relative to
    // the parent's transform.
    box->add_child(copy);
    // The template is hidden, so its duplicate has to be shown explicitly.
    copy->show();
    fb::Vector2 scale{1, 1};
    if (options.contains("scale")) {
        const auto& v = options.at("scale");
        if (v.type() == fb::Variant::Type::Vector2) {
            scale = v.to_vector2();
        } else {
            // A single number scales both axes alike: 1.5 becomes (1.5, 1.5).
            const float s = static_cast<float>(v.to_real());
            scale = {s, s};
        }
    }
    copy->set_scale(scale);
    if (options.contains("position")) copy->set_global_position(options.at("position").to_vector2());
    return copy;
}

// Without "end_position" the end is the copy's own place, so the projectile stays there for the
// flight time and is then freed.
void Animations::yuan_cheng_play(const Options& options) {
    auto copy = make_copy(options);
    if (!copy) return;
    const double speed = options.contains("speed") ? options.at("speed").to_real() : DEFAULT_SPEED;
    const fb::Vector2 end =
        options.contains("end_position") ? options.at("end_position").to_vector2() : copy->global_position();
    if (auto sprite = fb::bind_node<fb::AnimatedSprite2D>(*copy, SPRITE)) sprite->play(PROJECTILE);
    // the copy's position is in its parent's units; the end point is on the screen
    const fb::Vector2 delta = end - copy->global_position();
    auto tween = copy->create_tween();
    // From (100, 200) to (400, 200) on the screen the delta is (300, 0), so a local position of
    // (60, 150) ends at (360, 150).
    tween->tween_property(copy, "position", copy->position() + delta, speed);
    // The callback holds the copy weakly, so a copy freed early with its parent is simply skipped.
    std::weak_ptr<Animations> weak = copy;
    tween->tween_callback([weak] {
        if (auto c = weak.lock()) c->queue_free();
    });
}

void Animations::run_animation(const Options& options) {
    if (!options.contains("ani_name")) return;
    const std::string name = options.at("ani_name").to_string();
    if (name.empty()) return;
    auto copy = make_copy(options);
    if (!copy) return;
    auto sprite = fb::bind_node<fb::AnimatedSprite2D>(*copy, SPRITE);
    if (!sprite || !sprite->sprite_frames || !sprite->sprite_frames->has_animation(name)) {
        // make_copy has already put the copy in the tree, so leaving without freeing it would
        // strand a visible node there.
        copy->queue_free();
        return;
    }
    // The frames are duplicated first, so that turning off looping stays with this copy.
    auto frames = sprite->sprite_frames->duplicate();
    auto* anim = frames->get(name);
    anim->loop = false;
    sprite->sprite_frames = frames;
    sprite->speed_scale = 1.0;
    const double duration = options.contains("duration") ? options.at("duration").to_real() : 0.0;
    const int count = static_cast<int>(anim->frames.size());
    // Twelve frames at 10 fps last 1.2 s; for a duration of 0.6 the scale is 12 / (10 * 0.6) = 2.
    // The checks keep zero out of the divisor.
    if (duration > 0 && count > 0 && anim->fps > 0) sprite->speed_scale = count / (anim->fps * duration);
    std::weak_ptr<Animations> weak = copy;
    // Connected before play, so the end of even a very short animation finds its cleanup in place.
    sprite->animation_finished.connect(copy, [weak] {
        if (auto c = weak.lock()) c->queue_free();
    });
    sprite->play(name);
}
