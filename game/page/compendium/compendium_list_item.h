#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/all.h"

class BattleEntity;

// One card of the compendium list: its cost, its name, a status line (level,
// and the home stock while a run is loaded) and its picture. A card the run
// has not unlocked is dimmed. A left press announces the card.
class CompendiumListItem : public fb::Control {
  public:
    FB_CLASS_NAME(CompendiumListItem)
    static constexpr const char* LAYOUT = "page/compendium/compendium_list_item";
    // How much a locked card is dimmed (colour only, opacity unchanged).
    static constexpr float LOCKED_DIM = 0.55f;

    CompendiumListItem();

    // Set before the item enters the tree.
    std::shared_ptr<BattleEntity> entity;
    int owned_count = 0;
    bool is_unlocked = true;

    fb::Signal<std::shared_ptr<BattleEntity>> selected;

    // The status line: "LV1 · 拥有(3)" with a run loaded, "LV1" without.
    static std::string status_text(int level, int owned_count, bool run_loaded);
    // The image shown as the card's icon (its path set up on the card first
    // when it has none yet); empty for a card of no kind shown here.
    static std::string icon_path(const std::shared_ptr<BattleEntity>& card);

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;
};
