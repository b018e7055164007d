#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/all.h"

// The information popup: one view for the object it is given (a map entity,
// a unit, a spell, a treasure or a name and description), over a backdrop
// whose left press closes it. It is built once, when it opens.
class InfoPage : public fb::Control {
  public:
    FB_CLASS_NAME(InfoPage)
    static constexpr const char* LAYOUT = "page/info/info_page";

    // Set before the popup is added, or right after (as the property "object").
    std::shared_ptr<fb::Object> object;

    static std::shared_ptr<InfoPage> make();

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;

    // The view shown, or null.
    std::shared_ptr<fb::Control> view() const { return view_.lock(); }
    // The view for an object (null for anything else); its field is set, it is not added.
    static std::shared_ptr<fb::Control> make_view(const std::shared_ptr<fb::Object>& object);

    void close();

  private:
    void build_view();

    fb::Ref<fb::Control> view_;
    bool built_ = false;
};
