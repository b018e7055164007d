#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace art {

using Json = nlohmann::ordered_json;

// One file to make. `run` gets the full output path and reports success.
struct Job {
    std::string path;  // relative to the assets folder
    std::string kind;  // what it is, for the index (unit_head, spell, music...)
    std::function<bool(const std::string& full_path)> run;
};

// Each painter adds its jobs from the manifest.
void add_unit_jobs(const Json& manifest, std::vector<Job>& jobs);
void add_item_jobs(const Json& manifest, std::vector<Job>& jobs);
void add_world_jobs(const Json& manifest, std::vector<Job>& jobs);
void add_ui_jobs(const Json& manifest, std::vector<Job>& jobs);
void add_sound_jobs(const Json& manifest, std::vector<Job>& jobs);

// Family data of the manifest, with fallbacks for an unknown family.
struct Family {
    std::string tag;
    std::string emblem = "eye";
    unsigned light = 0xe0d0ff, mid = 0x6a5a8a, dark = 0x141020;
};
Family family_of(const Json& manifest, const std::string& name);

}  // namespace art
