#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

namespace fb {
class Texture;
}

// A number with an icon (armor, spell damage on the battle page). It frees
// itself whenever it would show 0, so a page keeps it only through a weak
// handle and makes a new one when the value comes back.
class BuffItem : public fb::Control {
  public:
    FB_CLASS_NAME(BuffItem)
    static constexpr const char* LAYOUT = "global/item/buff_item";
    static std::shared_ptr<BuffItem> make();

    BuffItem();

    std::string buff_name;
    int buff_num = 0;
    // The icon; none keeps the layout's own.
    std::shared_ptr<fb::Texture> texture;

    // Stores and shows the number; 0 frees the item.
    void update_num(int num);
    // The toast of a press: "护甲+5", "护甲-5", "护甲0".
    std::string toast_text() const;

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    void show_num();

    std::shared_ptr<fb::TextureRect> icon_;
    std::shared_ptr<fb::Label> num_;
};
