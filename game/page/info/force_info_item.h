#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

class Force;

// The unit view of the information popup (also placed by the compendium):
// the base values of the unit's level, shown from a copy, so the unit that
// was passed in is never changed.
class ForceInfoItem : public fb::Control {
  public:
    FB_CLASS_NAME(ForceInfoItem)
    static constexpr const char* LAYOUT = "page/info/force_info_item";

    std::shared_ptr<Force> force;

    void _ready() override;

    // A unit description without its first two clauses (attack and hp).
    static std::string trimmed_desc(const std::string& desc);
    // Every entry key followed by one blank.
    static std::string entries_text(const Force& unit);
};
