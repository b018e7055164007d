/*
 * Delivers events to receivers by method name, from lists kept per event. Enrolling appends,
 * removing drops one entry, and sending walks a copy of the list on the caller's stack.
 */
#include "global/event_manager/event_manager.h"

#include "engine/core/format.h"
#include "engine/core/log.h"

std::shared_ptr<EventManager> EventManager::instance() {
    return singletons::get<EventManager>("EventManager");
}

void EventManager::enroll(eventNameEnum event, const std::shared_ptr<fb::Object>& receiver,
                          const std::string& func_name) {
    eventMap[event].push_back(Entry{fb::Ref<fb::Object>(receiver), func_name});
}

void EventManager::remove(eventNameEnum event, const std::shared_ptr<fb::Object>& receiver) {
    auto* list = eventMap.get_ptr(event);
    if (!list || !receiver) return;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->body.lock_any() == receiver) {
            // A reverse iterator's base lies one element further on: for a match at index 2,
            // it.base() is index 3 and next(it).base() is index 2.
            list->erase(std::next(it).base());
            return;
        }
    }
}

void EventManager::send(eventNameEnum event, const fb::VariantArray& args) {
    auto* list = eventMap.get_ptr(event);
    if (!list) return;
    // Receivers may enrol or remove while they run; this send keeps to the
    // entries as they stood when it began.
    auto snapshot = *list;
    for (auto& e : snapshot) {
        // The strong reference keeps the receiver alive through its call. One removed during this
        // send is still called; one enrolled during it waits for the next.
        auto body = e.body.lock();
        if (!body) continue;
        auto* receiver = dynamic_cast<EventReceiver*>(body.get());
        if (!receiver || !receiver->call_method(e.func_name, args))
            fb::log::error(fb::fmt("事件接收者没有方法: %s", e.func_name));
    }
}

std::vector<EventManager::Entry> EventManager::entries(eventNameEnum event) const {
    auto* list = eventMap.get_ptr(event);
    return list ? *list : std::vector<Entry>{};
}

FB_REGISTER_SINGLETON(EventManager, 30);
