/*
 * Checks how EventManager delivers events to receivers enrolled under a method name. Listener
 * objects write their calls into one log owned by the fixture, so comparing the log shows who was
 * called, in what order and with which arguments. The tests cover the order of entries, removal,
 * receivers that have gone, and lists that change during a send.
 */
#include "global/event_manager/event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// Writes every call into a shared log as "<tag>.<method>(<args>)".
class Listener : public fb::Node, public EventReceiver {
  public:
    // Holds a plain pointer to the log and does not own it, so the log has to outlive any call
    // made to the listener.
    Listener(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(&log) {}
    bool call_method(const std::string& method, const fb::VariantArray& args) override {
        // One table serves all listeners, which is why the handlers take the listener as a
        // parameter and capture nothing.
        static const EventMethods<Listener> methods{
            {"open_main_land", [](Listener& l, const fb::VariantArray& a) { l.note("open_main_land", a); }},
            {"open_wild_map", [](Listener& l, const fb::VariantArray& a) { l.note("open_wild_map", a); }},
        };
        // Runs before the method is looked up, so a test can change the event lists in the middle
        // of a send, before this call is logged.
        if (on_call) on_call();
        return methods.call(*this, method, args);
    }
    std::function<void()> on_call;

  private:
    void note(const std::string& method, const fb::VariantArray& args) {
        std::string s = tag_ + "." + method + "(";
        // Arguments are joined by commas without spaces: tag "a" with 7 and "hero" gives
        // "a.open_wild_map(7,hero)".
        for (std::size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + args[i].to_string();
        log_->push_back(s + ")");
    }
    std::string tag_;
    std::vector<std::string>* log_;
};

class EventBus : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        bus = EventManager::instance();
        ASSERT_TRUE(bus);
    }
    // The caller has to keep the returned pointer. Enrolling does not keep a receiver alive, and
    // one that has been destroyed is skipped by send().
    std::shared_ptr<Listener> make(const std::string& tag) { return std::make_shared<Listener>(tag, log); }
    std::shared_ptr<EventManager> bus;
    std::vector<std::string> log;
};

TEST_F(EventBus, EventsAreNumberedInTheirFixedOrder) {
    EXPECT_EQ(EventManager::READ_GAME_SAVE, 0);
    EXPECT_EQ(EventManager::OPEN_MAIN_LAND, 6);
    EXPECT_EQ(EventManager::SWITCH_MODE, 9);
    EXPECT_EQ(EventManager::EXPLORATION_NEXT_TURN, 11);
}

TEST_F(EventBus, SendCallsInEnrolmentOrderAndRemoveTakesTheLastEntry) {
    auto a = make("a"), b = make("b");
    bus->enroll(EventManager::OPEN_MAIN_LAND, a, "open_main_land");
    bus->enroll(EventManager::OPEN_MAIN_LAND, b, "open_main_land");
    // The same receiver may be enrolled twice for one event. Its second entry is placed after b
    // and is not merged with the first.
    bus->enroll(EventManager::OPEN_MAIN_LAND, a, "open_wild_map");
    bus->send(EventManager::OPEN_MAIN_LAND);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.open_main_land()", "b.open_main_land()", "a.open_wild_map()"}));

    log.clear();
    // remove() is given no method name, so the receiver alone decides; of its two entries the one
    // enrolled last goes.
    bus->remove(EventManager::OPEN_MAIN_LAND, a);  // the later entry of a goes, the earlier stays
    bus->send(EventManager::OPEN_MAIN_LAND);
    EXPECT_EQ(log, (std::vector<std::string>{"a.open_main_land()", "b.open_main_land()"}));
}

TEST_F(EventBus, RemoveOfAStrangerOrAnEmptyEventChangesNothing) {
    auto a = make("a"), stranger = make("x");
    bus->enroll(EventManager::TRAVELING_MERCHANT_MAP, a, "open_main_land");
    bus->remove(EventManager::TRAVELING_MERCHANT_MAP, stranger);
    bus->remove(EventManager::SWITCH_MODE, a);
    // Removing from an event that nobody enrolled for must not create an empty list as a side
    // effect.
    EXPECT_FALSE(bus->has_list(EventManager::SWITCH_MODE));
    EXPECT_EQ(bus->entries(EventManager::TRAVELING_MERCHANT_MAP).size(), 1u);
    bus->send(EventManager::READ_GAME_SAVE);
    bus->send(EventManager::SWITCH_MODE);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, ReceiversThatAreGoneAreSkipped) {
    auto a = make("a"), b = make("b"), c = make("c");
    // The tree and the local pointer both still hold b when send() runs, so b is skipped for being
    // queued for deletion and not for having been destroyed.
    tree->root()->add_child(b);
    for (auto& r : {a, b, c}) bus->enroll(EventManager::OPEN_MAIN_LAND, r, "open_main_land");
    a.reset();        // destroyed
    b->queue_free();  // queued for freeing counts as gone already
    bus->send(EventManager::OPEN_MAIN_LAND);
    EXPECT_EQ(log, (std::vector<std::string>{"c.open_main_land()"}));
    // Sending skips dead receivers but does not tidy them away: one call was made, yet three
    // entries remain.
    EXPECT_EQ(bus->entries(EventManager::OPEN_MAIN_LAND).size(), 3u);  // entries stay
}

TEST_F(EventBus, ArgumentsArriveInOrder) {
    auto a = make("a");
    auto entity = std::make_shared<fb::Node>("entity");
    bus->enroll(EventManager::WILD_FORCE_MAP, a, "open_wild_map");
    bus->send(EventManager::WILD_FORCE_MAP, {fb::Variant(7), fb::Variant("hero")});
    EXPECT_EQ(log, (std::vector<std::string>{"a.open_wild_map(7,hero)"}));
}

TEST_F(EventBus, AReceiverMayChangeTheListsWhileItRuns) {
    auto a = make("a"), b = make("b");
    bus->enroll(EventManager::OPEN_MAIN_LAND, a, "open_main_land");
    bus->enroll(EventManager::OPEN_MAIN_LAND, b, "open_main_land");
    // Captures by reference, so the callback stored in a does not hold a shared pointer to a and
    // keep it alive.
    a->on_call = [&] {
        bus->remove(EventManager::OPEN_MAIN_LAND, b);
        bus->enroll(EventManager::OPEN_MAIN_LAND, a, "open_main_land");
    };
    // b is removed before its turn and is still called, while the new entry of a waits for a later
    // send. Afterwards the list holds 2 - 1 + 1 = 2 entries, both for a.
    bus->send(EventManager::OPEN_MAIN_LAND);  // this send keeps to the entries it began with
    EXPECT_EQ(log, (std::vector<std::string>{"a.open_main_land()", "b.open_main_land()"}));
    EXPECT_EQ(bus->entries(EventManager::OPEN_MAIN_LAND).size(), 2u);
}

}  // namespace
