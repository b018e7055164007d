#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

class Technology;
class TechnologyTree;

// One technology row of the research page: icon, name and status as the
// tree reads when the row is made. A left press announces `select`.
class TechItem : public fb::Panel {
  public:
    FB_CLASS_NAME(TechItem)
    static constexpr const char* LAYOUT = "page/info/research/tech_item";
    static constexpr fb::Vector2 ITEM_SIZE{450, 72};
    static constexpr fb::Vector2 ICON_SIZE{56, 56};

    static constexpr fb::Color RESEARCHED_COLOR{0.28f, 0.76f, 0.49f, 1.0f};
    static constexpr fb::Color AVAILABLE_COLOR{1.0f, 0.8f, 0.0f, 1.0f};
    static constexpr fb::Color LOCKED_COLOR{0.32f, 0.30f, 0.28f, 1.0f};
    // The locked status on the selected row's dark blue, where the dark grey would not show.
    static constexpr fb::Color LOCKED_SELECTED_COLOR{0.66f, 0.70f, 0.78f, 1.0f};

    TechItem();
    static std::shared_ptr<TechItem> make();

    std::shared_ptr<Technology> tech;
    int index = 0;
    bool is_selected = false;

    // (technology, index, row) on a left press.
    fb::Signal<std::shared_ptr<Technology>, int, std::shared_ptr<TechItem>> select;

    // Fills the row from `tech` and the tree, then gives it the unselected look.
    void setup(const std::shared_ptr<Technology>& technology, int at, const TechnologyTree* tree);
    void set_selected(bool selected);

    void _gui_input(fb::InputEvent& e) override;

  private:
    bool locked_ = true;
};
