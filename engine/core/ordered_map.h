/*
 * Combines a linked list with a hash index. The pairs live in items_, which sets the iteration
 * order, and index_ maps each key to its list node, which serves the lookups. Every key must be in
 * both: set adds to both, erase and clear remove from both, and operator[] and copying go through
 * set.
 */
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fb {

// A map that remembers insertion order. Assigning an existing key keeps its
// place; erasing and inserting again moves the key to the end. Iteration
// yields std::pair<const K, V>& in insertion order.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
    using List = std::list<std::pair<const K, V>>;

  public:
    using value_type = std::pair<const K, V>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    // A key listed twice keeps its first place and takes the last value.
    OrderedMap(std::initializer_list<value_type> init) {
        for (auto& kv : init) set(kv.first, kv.second);
    }
    OrderedMap(const OrderedMap& o) { *this = o; }
    // Moving a list hands over its nodes, so the iterators in the moved index stay valid.
    OrderedMap(OrderedMap&& o) noexcept = default;
    OrderedMap& operator=(const OrderedMap& o) {
        // Without this test, clear would empty the source of a self-assignment.
        if (this == &o) return *this;
        clear();
        // Rebuilt entry by entry, because a copied index would still point into the other map's
        // list.
        for (auto& kv : o.items_) set(kv.first, kv.second);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& o) noexcept = default;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const K& k) const { return index_.find(k) != index_.end(); }
    bool has(const K& k) const { return contains(k); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    iterator find(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator find(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? items_.end() : const_iterator(it->second);
    }

    // Inserts or assigns; an existing key keeps its position.
    V& set(const K& k, V v) {
        auto it = index_.find(k);
        if (it != index_.end()) {
            it->second->second = std::move(v);
            return it->second->second;
        }
        items_.emplace_back(k, std::move(v));
        auto last = std::prev(items_.end());
        index_.emplace(k, last);
        return last->second;
    }

    // A missing key is inserted with a default value, so even a read can grow the map; get_ptr and
    // find look without inserting.
    V& operator[](const K& k) {
        auto it = index_.find(k);
        if (it != index_.end()) return it->second->second;
        return set(k, V{});
    }

    V& at(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) throw std::out_of_range("OrderedMap::at");
        return it->second->second;
    }
    const V& at(const K& k) const {
        auto it = index_.find(k);
        if (it == index_.end()) throw std::out_of_range("OrderedMap::at");
        return it->second->second;
    }

    // The value or a default when the key is missing.
    V get(const K& k, V fallback = V{}) const {
        auto it = index_.find(k);
        return it == index_.end() ? fallback : it->second->second;
    }
    // Null when the key is missing. List nodes do not move, so the pointer holds through later
    // insertions, until this entry is erased or the map is cleared.
    V* get_ptr(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* get_ptr(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    bool erase(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        // The node goes first, while the index entry still says where it is. Both removals use
        // iterators, so k is not read again and may refer to the key inside the erased node.
        items_.erase(it->second);
        index_.erase(it);
        return true;
    }

    void clear() {
        index_.clear();
        items_.clear();
    }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(items_.size());
        for (auto& kv : items_) out.push_back(kv.first);
        return out;
    }
    std::vector<V> values() const {
        std::vector<V> out;
        out.reserve(items_.size());
        for (auto& kv : items_) out.push_back(kv.second);
        return out;
    }

    // Order counts: the same pairs inserted in another order compare unequal. Equal sizes are
    // settled first, so b cannot run past its end.
    bool operator==(const OrderedMap& o) const {
        if (size() != o.size()) return false;
        auto a = items_.begin();
        auto b = o.items_.begin();
        for (; a != items_.end(); ++a, ++b) {
            if (!(a->first == b->first) || !(a->second == b->second)) return false;
        }
        return true;
    }

  private:
    List items_;
    // Iterators into items_; they stay valid when other entries come and go, which a vector could
    // not offer.
    std::unordered_map<K, iterator, Hash> index_;
};

}  // namespace fb
