#pragma once

#include <string>

#include "engine/core/archive.h"

// A name and a description for the information page.
class InfoShow : public fb::Record {
  public:
    FB_CLASS_NAME(InfoShow)

    InfoShow() = default;
    InfoShow(std::string n, std::string d) : name(std::move(n)), desc(std::move(d)) {}

    std::string name;
    std::string desc;

    void serialize(fb::Archive& ar) override;
};
