/*
 * Fills the home-base screen from the current run and opens pages on top of it. On ready it
 * enrolls on the event bus, follows the run's six resource signals and gives the building nodes
 * their buildings. Bus events come back by method name through call_method, which unpacks the
 * building and passes it to a show method, and those share open_building_page. Leaving the tree
 * withdraws the enrollment, and a hero's departure frees the screen.
 */
#include "page/main_land/main_land.h"

#include <string>
#include <utility>
#include <vector>

#include "data/building/building_collection.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/game/game.h"
#include "page/hero/hero_fight_setting.h"
#include "page/main_land/main_land_building.h"

FB_REGISTER_NODE(MainLand);

namespace {

constexpr const char* WHO = "MainLand";

// Pairs a bus event with the method name that call_method is to receive for it.
struct EventHandler {
    EventManager::eventNameEnum event;
    const char* method;
};

// Enrolling and withdrawing both walk this table, so an event added here is covered by both. Each
// method name must also be a key in call_method, since the two are matched as strings and the
// compiler can't check them.
constexpr std::array<EventHandler, 5> HANDLERS = {{
    {EventManager::RESOURCE_BUILDING_INFO, "show_resource_info"},
    {EventManager::BINGYING_BUILDING_INFO, "show_bingying_info"},
    {EventManager::MAGIC_BUILDING_INFO, "show_magic_info"},
    {EventManager::JITAN_BUILDING_INFO, "show_jitan_info"},
    {EventManager::RESEARCH_BUILDING_INFO, "show_research_info"},
}};

// Gives null for an empty argument list or an object that isn't a Building; open_building_page
// then returns without opening anything.
std::shared_ptr<Building> building_arg(const fb::VariantArray& args) {
    if (args.empty()) return nullptr;
    return std::dynamic_pointer_cast<Building>(args[0].to_object());
}

}  // namespace

std::shared_ptr<MainLand> MainLand::make() {
    return fb::layout::instantiate_as<MainLand>(LAYOUT);
}

// The method table is static, so it is built on the first call and shared by all screens. That is
// why the lambdas capture nothing and take the screen as a parameter.
bool MainLand::call_method(const std::string& method, const fb::VariantArray& args) {
    static const EventMethods<MainLand> methods{
        {"show_resource_info", [](MainLand& m, auto& a) { m.show_resource_info(building_arg(a)); }},
        {"show_bingying_info", [](MainLand& m, auto& a) { m.show_bingying_info(building_arg(a)); }},
        {"show_magic_info", [](MainLand& m, auto& a) { m.show_magic_info(building_arg(a)); }},
        {"show_jitan_info", [](MainLand& m, auto& a) { m.show_jitan_info(building_arg(a)); }},
        {"show_research_info", [](MainLand& m, auto& a) { m.show_research_info(building_arg(a)); }},
    };
    return methods.call(*this, method, args);
}

std::shared_ptr<MainLandBuilding> MainLand::building_node(const std::string& name) const {
    return get_node_as<MainLandBuilding>("Buildings/" + name);
}

void MainLand::_ready() {
    enroll_events();

    // A run assigned before the screen is ready is kept; the game's current run is only the
    // fallback.
    if (!game_main_data) {
        if (auto game = Game::instance()) game_main_data = game->game_main_data;
    }
    if (game_main_data) {
        auto& run = *game_main_data;
        // The order must follow ResourceType, because the index becomes the type to refresh: entry
        // 4 is update_jin, and JIN is 4.
        std::array<fb::Signal<>*, RESOURCE_COUNT> signals = {&run.update_wood,     &run.update_stone,
                                                             &run.update_iron_ore, &run.update_iron_ingot,
                                                             &run.update_jin,      &run.update_food};
        // The type is captured by value, so each connection keeps its own number after the loop
        // has moved on.
        for (int type = 0; type < RESOURCE_COUNT; ++type)
            signals[static_cast<std::size_t>(type)]->connect(this, [this, type] { update_resource(type); });
    }
    // Draws the counts once without waiting for a signal; with no run they all show 0.
    for (int type = 0; type < RESOURCE_COUNT; ++type) update_resource(type);

    auto buildings = game_main_data ? game_main_data->building_collection : nullptr;
    if (buildings) {
        // The names are the node names under "Buildings" in the layout, while the buildings come
        // from differently named fields, such as "Ronglu" from tiedingBuilding. A building may be
        // null here.
        const std::pair<const char*, std::shared_ptr<Building>> nodes[] = {
            {"Stone", buildings->stoneBuilding},
            {"Wood", buildings->woodBuilding},
            {"Gold", buildings->goldBuilding},
            {"Tiekuang", buildings->tieBuilding},
            {"Nongtian", buildings->foodBuilding},
            {"Ronglu", buildings->tiedingBuilding},
            {"Bingying", buildings->bingyingBuilding},
            {"Magic", buildings->magicTwoerBuilding},
            {"Shitang", buildings->shitangBuilding},
            {"Jitan", buildings->jitanBuilding},
            {"Research", buildings->researchInstituteBuilding},
        };
        // The pictures of all buildings are decoded together before each
        // building node takes its own.
        std::vector<std::string> pictures;
        for (const auto& entry : nodes)
            if (entry.second) pictures.push_back(entry.second->get_level_texture());
        fb::textures::preload(pictures);
        for (const auto& [name, building] : nodes) {
            auto node = fb::bind_node<MainLandBuilding>(*this, std::string("Buildings/") + name, WHO);
            if (!node) continue;
            // The building has to be in place first, as force_ready draws from it and connects to
            // its level signal. A null building still gets its node styled, but with no level
            // drawn.
            node->bu = building;
            node->force_ready();
        }
    }

    if (auto button = fb::bind_node<fb::BaseButton>(*this, "HeroArmy", WHO))
        button->pressed.connect(this, [this] { open_hero_army(); });

    if (auto game = Game::instance()) game->try_show_beginner_guide();
}

void MainLand::_exit_tree() {
    withdraw_events();
}

// The flag keeps a second call from enrolling the handlers twice. It is set only after enrolling,
// so a call that finds no bus or no owning shared pointer leaves the screen free to try again.
void MainLand::enroll_events() {
    auto bus = EventManager::instance();
    if (!bus || enrolled_) return;
    auto self = weak_from_this().lock();
    if (!self) return;
    for (const auto& h : HANDLERS) bus->enroll(h.event, self, h.method);
    enrolled_ = true;
}

void MainLand::withdraw_events() {
    auto bus = EventManager::instance();
    auto self = weak_from_this().lock();
    if (!bus || !enrolled_ || !self) return;
    for (const auto& h : HANDLERS) bus->remove(h.event, self);
    enrolled_ = false;
}

// Rereads one count from the run and writes it to its label; a missing label ends the call
// quietly.
void MainLand::update_resource(int type) {
    // RESOURCE_COUNT itself is refused too, since it would index one past the end of
    // RESOURCE_FIELDS.
    if (type < 0 || type >= RESOURCE_COUNT) return;
    auto label = fb::bind_node<fb::Label>(*this, RESOURCE_FIELDS[static_cast<std::size_t>(type)], WHO);
    if (!label) return;
    int value = 0;
    if (auto& run = game_main_data) {
        switch (type) {
            case WOOD:
                value = run->get_wood();
                break;
            case STONE:
                value = run->get_stone();
                break;
            case IRON_ORE:
                value = run->get_iron_ore();
                break;
            case IRON_INGOT:
                value = run->get_iron_ingot();
                break;
            case JIN:
                value = run->get_jin();
                break;
            // The range check above leaves only FOOD for this branch.
            default:
                value = run->get_food();
                break;
        }
    }
    label->set_text(std::to_string(value));
}

// The building goes into the page through a property named by the caller, so the field must be one
// the page accepts. It is set before the page joins the root, so the page already has its building
// when it enters the tree.
void MainLand::open_building_page(const char* path, const char* field,
                                  const std::shared_ptr<Building>& building) {
    if (!building || !is_alive()) return;
    auto* t = tree();
    if (!t || !t->root()) return;
    auto page = fb::layout::instantiate(path);
    if (!page) return;  // logged by the loader
    // A refused field is only logged; the page still opens, without its building.
    if (!page->set_property(field, fb::Variant(building)))
        fb::log::warning(fb::fmt("%s: 页面不接受字段 %s", path, field));
    t->root()->add_child(page);
}

void MainLand::show_resource_info(const std::shared_ptr<Building>& building) {
    open_building_page(RESOURCE_PAGE, "bu", building);
}

void MainLand::show_bingying_info(const std::shared_ptr<Building>& building) {
    open_building_page(BINGYING_PAGE, "bu", building);
}

// This page takes its building in the field "magic", where the other four use "bu".
void MainLand::show_magic_info(const std::shared_ptr<Building>& building) {
    open_building_page(MAGIC_PAGE, "magic", building);
}

void MainLand::show_jitan_info(const std::shared_ptr<Building>& building) {
    open_building_page(JITAN_PAGE, "bu", building);
}

void MainLand::show_research_info(const std::shared_ptr<Building>& building) {
    open_building_page(RESEARCH_PAGE, "bu", building);
}

// A page that isn't a HeroFightSetting stays open, but its departure isn't followed and this
// screen remains beneath it.
void MainLand::open_hero_army() {
    auto game = Game::instance();
    if (!game) return;
    auto page = game->open_on_top(HERO_ARMY_PAGE);
    if (!page) return;
    if (auto army = std::dynamic_pointer_cast<HeroFightSetting>(page))
        army->departure.connect(this, [this] { on_departure(); });
}

void MainLand::on_departure() {
    if (is_alive()) queue_free();
}
