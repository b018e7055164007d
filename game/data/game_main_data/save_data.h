#pragma once

#include <string>

#include "engine/core/archive.h"

// Base of the records that the run save lists; `name` tells them apart.
class SaveData : public fb::Record {
  public:
    FB_CLASS_NAME(SaveData)

    std::string scene_path;
    std::string name;

    void serialize(fb::Archive& ar) override;
};
