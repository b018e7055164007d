#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/ui/canvas_item.h"

namespace fb {

class Texture;

// A world-space item: position, rotation (radians) and scale.
class Node2D : public CanvasItem {
  public:
    using CanvasItem::CanvasItem;
    std::string class_name() const override { return "Node2D"; }

    Vector2 position() const { return position_; }
    void set_position(Vector2 p) { position_ = p; }
    float rotation() const { return rotation_; }
    void set_rotation(float r) { rotation_ = r; }
    Vector2 scale() const { return scale_; }
    void set_scale(Vector2 s) { scale_ = s; }
    Vector2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vector2 p);
    Transform2D local_transform() const override { return Transform2D::make(position_, rotation_, scale_); }

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    Vector2 position_;
    float rotation_ = 0.0f;
    Vector2 scale_{1, 1};
};

// One image (or a region of it, or one frame of a grid of frames).
class Sprite2D : public Node2D {
  public:
    using Node2D::Node2D;
    std::string class_name() const override { return "Sprite2D"; }

    std::shared_ptr<Texture> texture;
    bool centered = true;
    Vector2 offset;
    bool flip_h = false;
    bool flip_v = false;
    bool region_enabled = false;
    Rect2 region_rect;
    int hframes = 1;
    int vframes = 1;
    int frame = 0;

    // The part of the texture shown, in texture pixels.
    Rect2 source_rect() const;
    // Own units, before the transform.
    Rect2 get_rect() const;
    void _draw(Renderer& r) override;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

// Named frame animations: each a list of frames (a texture and a region
// of it), a speed in frames per second and a loop flag.
class SpriteFrames : public Object {
  public:
    std::string class_name() const override { return "SpriteFrames"; }
    struct Frame {
        std::shared_ptr<Texture> texture;
        Rect2 region;           // size 0: whole texture
        double duration = 1.0;  // relative
    };
    struct Animation {
        std::vector<Frame> frames;
        double fps = 5.0;
        bool loop = true;
    };
    void add_animation(const std::string& name, double fps = 5.0, bool loop = true);
    bool has_animation(const std::string& name) const { return anims_.contains(name); }
    void add_frame(const std::string& name, std::shared_ptr<Texture> tex, Rect2 region = {},
                   double duration = 1.0);
    // Cuts a sheet of columns x rows frames, read row by row (count 0: all).
    void add_sheet(const std::string& name, std::shared_ptr<Texture> tex, int columns, int rows,
                   int count = 0);
    Animation* get(const std::string& name);
    const Animation* get(const std::string& name) const;
    std::vector<std::string> names() const { return anims_.keys(); }
    std::shared_ptr<SpriteFrames> duplicate() const { return std::make_shared<SpriteFrames>(*this); }

  private:
    OrderedMap<std::string, Animation> anims_;
};

class AnimatedSprite2D : public Node2D {
  public:
    using Node2D::Node2D;
    std::string class_name() const override { return "AnimatedSprite2D"; }

    std::shared_ptr<SpriteFrames> sprite_frames;
    std::string animation = "default";
    bool autoplay = false;
    bool centered = true;
    Vector2 offset;
    bool flip_h = false;
    bool flip_v = false;
    double speed_scale = 1.0;

    // Plays `name` (empty: the current one) from the start, or from where it
    // is when it is already playing. `once` plays a looping animation one pass.
    void play(const std::string& name = {}, bool once = false);
    void stop();
    void pause() {
        playing_ = false;
        set_process(false);
    }
    bool is_playing() const { return playing_; }
    int frame() const { return frame_; }
    void set_frame(int f);
    int frame_count() const;

    void _ready() override;
    void _process(double dt) override;
    void _draw(Renderer& r) override;

    Signal<> animation_finished;
    Signal<> animation_looped;
    Signal<> frame_changed;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    bool playing_ = false;
    bool once_ = false;
    int frame_ = 0;
    double elapsed_ = 0.0;
};

// The view onto layer 0: the camera's position is shown at the canvas
// centre, magnified by `zoom` (2 shows things twice as large).
class Camera2D : public Node2D {
  public:
    using Node2D::Node2D;
    std::string class_name() const override { return "Camera2D"; }
    Vector2 zoom{1, 1};
    Vector2 offset;
    bool enabled = true;
    // Makes this the camera of its viewport.
    void make_current();
    bool is_current() const;
    Transform2D canvas_transform_for(Vector2 canvas_size) const;
    // The world point shown at a screen point.
    Vector2 screen_to_world(Vector2 screen, Vector2 canvas_size) const {
        return canvas_transform_for(canvas_size).inverse().xform(screen);
    }
    void _enter_tree() override;
    void _exit_tree() override;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

// A clickable world-space rectangle (own units, centred on the node when
// `centered`). Pointer events that no control took reach the topmost one
// under the pointer.
class HitArea2D : public Node2D {
  public:
    using Node2D::Node2D;
    std::string class_name() const override { return "HitArea2D"; }
    Vector2 size{100, 100};
    bool centered = true;
    bool input_pickable = true;
    bool has_point(Vector2 local) const;
    Signal<InputEvent&> input_event;

    bool set_prop(const std::string& key, const Variant& value) override;
    bool get_prop(const std::string& key, Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;
};

}  // namespace fb
