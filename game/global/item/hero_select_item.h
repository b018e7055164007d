#pragma once

#include <memory>

#include "engine/core/archive.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

// A hero's portrait in a hero list. With is_show_border on, the row framed
// is the chosen one: a press frames it, and close_show_border with the
// chosen hero leaves only that row framed.
class HeroSelectItem : public fb::Control {
  public:
    FB_CLASS_NAME(HeroSelectItem)
    static constexpr const char* LAYOUT = "global/item/hero_select_item";
    static std::shared_ptr<HeroSelectItem> make();

    HeroSelectItem();

    // A Hero; anything else shows no portrait.
    std::shared_ptr<fb::Record> object;
    bool is_show_border = false;

    // A left press: the row's object.
    fb::Signal<std::shared_ptr<fb::Record>> select;

    // Frames this row exactly when it shows the chosen record and framing is on.
    void close_show_border(const std::shared_ptr<fb::Record>& selected);
    bool border_shown() const;

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    void bind();

    std::shared_ptr<fb::TextureRect> portrait_;
    std::shared_ptr<fb::CanvasItem> border_;
};
