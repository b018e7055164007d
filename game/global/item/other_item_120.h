#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

// A row with name, level and image: a treasure (as the treasure page lists
// them) or, for any other record, just a name.
class OtherItem120 : public fb::Control {
  public:
    FB_CLASS_NAME(OtherItem120)
    static constexpr const char* LAYOUT = "global/item/other_item_120";
    static std::shared_ptr<OtherItem120> make();

    OtherItem120();

    static constexpr fb::Color NORMAL_NAME_COLOR{0.32f, 0.3f, 0.28f, 1.0f};
    static constexpr fb::Color SELECTED_NAME_COLOR{0.301961f, 0.65098f, 1.0f, 1.0f};

    std::string text;
    // A Treasure, or any other record (shown by `text`).
    std::shared_ptr<fb::Record> object;
    bool is_show_border = false;

    // A left press: the row's object.
    fb::Signal<std::shared_ptr<fb::Record>> select;

    // A treasure's name, "LV<level>" and image; else `text` alone; else nothing.
    void refresh_display();
    // Any other choice than this row's object unframes it and greys its name.
    void close_show_border(const std::shared_ptr<fb::Record>& selected);
    bool border_shown() const;

    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> level_label() const { return level_; }
    std::shared_ptr<fb::TextureRect> image() const { return image_; }

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    void bind();

    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> level_;
    std::shared_ptr<fb::TextureRect> image_;
    std::shared_ptr<fb::CanvasItem> border_;
};
