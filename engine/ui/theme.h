#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/style_box.h"

namespace fb {

// Looks by control type: style boxes, colours, font sizes and constants,
// each under (type, name), e.g. ("Button", "hover"), ("Label", "font_color").
// A theme set on a control applies to it and everything below it; the
// default theme answers the rest. Copy a theme (duplicate) to change it for
// one screen only.
class Theme : public Object {
  public:
    std::string class_name() const override { return "Theme"; }
    std::shared_ptr<Theme> duplicate(bool deep_styles = true) const;

    void set_stylebox(const std::string& type, const std::string& name, std::shared_ptr<StyleBox> sb);
    void set_color(const std::string& type, const std::string& name, Color c);
    void set_font_size(const std::string& type, const std::string& name, int size);
    void set_constant(const std::string& type, const std::string& name, int value);

    std::shared_ptr<StyleBox> get_stylebox(const std::string& type, const std::string& name) const;
    std::optional<Color> get_color(const std::string& type, const std::string& name) const;
    std::optional<int> get_font_size(const std::string& type, const std::string& name) const;
    std::optional<int> get_constant(const std::string& type, const std::string& name) const;

    // Used when a type has no entry of its own.
    int default_font_size = 24;

    static std::shared_ptr<Theme> default_theme();

    // Raised by every change of any theme or control override: cached text
    // layouts compare it to know whether to measure again.
    static std::uint64_t generation();
    static void bump_generation();

  private:
    static std::string key(const std::string& t, const std::string& n) { return t + "/" + n; }
    std::unordered_map<std::string, std::shared_ptr<StyleBox>> styles_;
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, int> font_sizes_;
    std::unordered_map<std::string, int> constants_;
};

}  // namespace fb
