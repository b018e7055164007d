#pragma once

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/ui/all.h"
#include "global/event_manager/event_receiver.h"

// The guide dialog: a title and one long rich text in a scrolling area.
// Without a text handed in it shows the general guide.
class BeginnerGuide : public fb::Control, public EventReceiver {
  public:
    FB_CLASS_NAME(BeginnerGuide)
    static constexpr const char* LAYOUT = "music/beginner_guide";

    // The general guide: the game, the territory, the map, the battle.
    static const std::string GUIDE_TEXT;
    // The battle guide shown before the first battle.
    static const std::string FIGHT_GUIDE_TEXT;

    static std::shared_ptr<BeginnerGuide> make();

    // Title and text applied when the page is ready (at once when it is).
    // An empty title keeps the layout's; an empty text gives GUIDE_TEXT.
    void setup(const std::string& title, const std::string& text);

    // The values handed in, kept until the page is ready.
    std::string _pending_title;
    std::string _pending_text;

    void _ready() override;
    void close();

    // "setup" (title, text), as the game controller calls it.
    bool call_method(const std::string& method, const fb::VariantArray& args) override;
    // "FIGHT_GUIDE_TEXT" and "GUIDE_TEXT" can be read by name.
    bool get_prop(const std::string& key, fb::Variant& out) const override;

  private:
    void apply_pending();
};
