#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/ui/all.h"

// One row of the conditions box: the condition's text and a mark, the met
// mark of the layout or the closed mark when the condition is not met.
class AndNotBoxConditionsItem : public fb::HBoxContainer {
  public:
    FB_CLASS_NAME(AndNotBoxConditionsItem)
    static constexpr const char* LAYOUT = "global/message/and_not_box_conditions_item";
    static constexpr const char* CLOSED_MARK = "resource/ui/guanbi2.png";
    static std::shared_ptr<AndNotBoxConditionsItem> make();

    std::string message;
    bool success = false;

    void _ready() override;
    // The image the mark shows ("" while it keeps the layout's).
    const std::string& mark_path() const { return mark_path_; }

  private:
    std::string mark_path_;
};
