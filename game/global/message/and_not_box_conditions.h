#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

// A question with the conditions it depends on: one row per condition (met
// or not), remarks under them, and two buttons that answer true (the first)
// or false (the second) once through selectResult, then close the box.
class AndNotBoxConditions : public fb::Control {
  public:
    FB_CLASS_NAME(AndNotBoxConditions)
    static constexpr const char* LAYOUT = "global/message/and_not_box_conditions";
    static std::shared_ptr<AndNotBoxConditions> make();

    // Rows the panel holds at its layout height; each further row and each
    // remark line makes it taller.
    static constexpr int BASE_ROWS = 2;
    static constexpr float ROW_HEIGHT = 64.0f;
    static constexpr int REMARK_FONT_SIZE = 20;
    static constexpr float REMARK_MIN_HEIGHT = 25.0f;
    static constexpr const char* REMARK_COLOR = "#f3f100";

    // Condition text to whether it is met, shown in this order.
    fb::OrderedMap<std::string, bool> conditions;
    std::string success_message;
    std::string fail_message;
    std::vector<std::string> remarks_arr;

    fb::Signal<bool> selectResult;

    void _ready() override;
    void choose(bool result);
    bool answered() const { return answered_; }

  private:
    bool answered_ = false;
};
