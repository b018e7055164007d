#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

// A row of text in a list; a press hands back the record it stands for.
class DungeonItem : public fb::Control {
  public:
    FB_CLASS_NAME(DungeonItem)
    static constexpr const char* LAYOUT = "global/item/dungeon_item";
    static std::shared_ptr<DungeonItem> make();

    DungeonItem();

    std::string text;
    std::shared_ptr<fb::Record> object;

    // A left press: the row's object.
    fb::Signal<std::shared_ptr<fb::Record>> select;

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    std::shared_ptr<fb::Label> text_label_;
};
