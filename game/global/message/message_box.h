#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/ui/all.h"

// A message with an optional title: rich text (colour and size markup) in a
// scrolling area. It closes on its close or confirm button, on a press on
// its backdrop, or when its timer fires.
class MessageBox : public fb::Control {
  public:
    FB_CLASS_NAME(MessageBox)
    static constexpr const char* LAYOUT = "global/message/message_box";
    static std::shared_ptr<MessageBox> make();

    // An empty title hides the title bar.
    std::string title;
    std::string text;

    void _ready() override;
    void close();
};
