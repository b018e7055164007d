#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "engine/ui/all.h"

// The yes/no box. The caller sets the fields before adding it; either
// button reports (answer, data) once through selectResult and closes it.
class AndNotBox : public fb::Control {
  public:
    FB_CLASS_NAME(AndNotBox)
    static constexpr const char* LAYOUT = "global/message/and_not_box";
    static std::shared_ptr<AndNotBox> make();

    std::string message;
    // Handed back unchanged with the answer.
    fb::VariantArray data;
    // Shows the blocking backdrop of the layout.
    bool must_click = false;

    fb::Signal<bool, fb::VariantArray> selectResult;

    void _ready() override;
    // What the two buttons do.
    void choose(bool result);
    bool answered() const { return answered_; }

  private:
    bool answered_ = false;
};
