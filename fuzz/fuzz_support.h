#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/scene_tree.h"

// What every fuzz target shares: the process is set up once with a user
// folder and an asset folder of its own (the shipped assets, linked, with
// the tables and a layout folder that the targets may overwrite), quiet
// logs, and the game's singletons on a scene tree.
namespace fuzz {

// Once, from LLVMFuzzerInitialize (defined here for every target).
void start();
fb::SceneTree& tree();
// A fresh tree with every singleton made and initialised, as at start-up.
void restart_game();

// Writes an input over a file, plainly (no flush: the folder is in memory).
void put_file(const std::string& path, const std::uint8_t* data, std::size_t size);
std::string user_file(const char* name);
// The private asset folder and the shipped one it links to.
std::string asset_file(const std::string& rel);
std::string shipped_asset_file(const std::string& rel);

// After each input: the screens it opened are closed, waiting tasks are
// dropped and the frame's frees run, so inputs do not pile up.
void settle();

// Stops the process as a failed case (libFuzzer keeps the input).
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
