#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "paint.h"

namespace art {

// How a creature or object looks; read from a "look" entry of the manifest.
struct Look {
    std::string body = "humanoid";  // humanoid, quadruped, spirit, object
    std::string kind;               // quadruped or object kind
    std::string race = "human";     // humanoid race
    std::string head;               // headgear
    std::string weapon;
    std::string mount;
    std::string element = "fire";
    Color color{0.5f, 0.5f, 0.6f, 1};
    Color trim{0.85f, 0.7f, 0.3f, 1};
    Color leaf{0.4f, 0.7f, 0.3f, 1};
    Color hair{0.25f, 0.18f, 0.12f, 1};
    Color aura{0, 0, 0, 0};
    bool has_aura = false;
    bool has_hair = false;
    bool crown = false;
    bool shield = false;
    bool robe = false;
    int tier = 1;
    float scale = 1.0f;
    std::string emblem;
};

Look parse_look(const nlohmann::ordered_json& j);
// A look for a role or unit the manifest does not describe, picked from its name.
Look default_look(const std::string& name);

// Draws the figure facing right, its feet at `foot`; `s` = 1 makes a
// standing figure about 190 px tall. `pose` 0..1 lifts the front arm (attack).
void draw_figure(Image& img, const Look& look, Vec foot, float s, uint32_t seed, float pose = 0.0f);

// Family emblems: claw, rune, shield, fang, eye, tusk, leaf.
void draw_emblem(Image& img, const std::string& kind, Vec c, float size, Color col, uint32_t seed);

// A cost gem with the number inside.
void draw_gem(Image& img, Vec c, float r, int number, Color col);

// Shared helpers for other painters.
Fill body_fill(Color c, uint32_t seed, float bevel = 12.0f);
// Paints a part with a dark edge line around it.
void part(Image& img, const Shape& s, Color c, uint32_t seed, float line = 2.2f, float bevel = 12.0f);
void part_fill(Image& img, const Shape& s, const Fill& f, Color line_col, float line = 2.2f);

}  // namespace art
