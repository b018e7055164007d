#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/core/variant.h"
#include "global/event_manager/event_receiver.h"
#include "global/singletons.h"

// The event bus: per event a list of (receiver, method name) entries in
// enrolment order. Receivers are held weakly; one that is gone stays in the
// list and is skipped.
class EventManager : public SingletonNode {
  public:
    std::string class_name() const override { return "EventManager"; }

    enum eventNameEnum : int {
        READ_GAME_SAVE = 0,
        RESOURCE_BUILDING_INFO,
        MAGIC_BUILDING_INFO,
        BINGYING_BUILDING_INFO,
        JITAN_BUILDING_INFO,
        RESEARCH_BUILDING_INFO,
        OPEN_MAIN_LAND,
        WILD_FORCE_MAP,
        TRAVELING_MERCHANT_MAP,
        SWITCH_MODE,
        NEXT_MAP,
        EXPLORATION_NEXT_TURN,
    };

    struct Entry {
        fb::Ref<fb::Object> body;
        std::string func_name;
    };

    static std::shared_ptr<EventManager> instance();

    // Appends an entry; the same receiver may enrol several times.
    void enroll(eventNameEnum event, const std::shared_ptr<fb::Object>& receiver,
                const std::string& func_name);
    // Removes the last entry of that receiver for the event, if any.
    void remove(eventNameEnum event, const std::shared_ptr<fb::Object>& receiver);
    // Calls every living receiver's method, in enrolment order, synchronously.
    void send(eventNameEnum event, const fb::VariantArray& args = {});

    // The event's entries (empty when it has none), for inspection.
    std::vector<Entry> entries(eventNameEnum event) const;
    bool has_list(eventNameEnum event) const { return eventMap.contains(event); }

  private:
    fb::OrderedMap<int, std::vector<Entry>> eventMap;
};
