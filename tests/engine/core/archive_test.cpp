/*
 * Checks that the text Archive saves equals the print of a Json tree built from the same record,
 * and that loading it restores values, sharing and weak links. sample() builds a graph of records
 * that point at each other, tree_text() gives the reference text, and two of the tests compare the
 * two before reading back. The remaining cases feed in values JSON cannot hold, such as NaN and
 * broken UTF-8, and expect a save that still loads.
 */
#include "engine/core/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace fb;

namespace {

// The small record that samples share. Its owner link is weak, so a leaf can point back at its
// holder without the two keeping each other alive.
class ArchiveLeaf : public Record {
  public:
    FB_CLASS_NAME(ArchiveLeaf)
    std::string label;
    std::weak_ptr<Record> owner;
    void serialize(Archive& ar) override { ar.field("label", label).weak_field("owner", owner); }
};
FB_REGISTER_RECORD(ArchiveLeaf);

// Every kind of field a save holds.
class ArchiveSample : public Record {
  public:
    FB_CLASS_NAME(ArchiveSample)
    bool flag = true;
    int small = -42;
    // The lowest 64-bit value has no positive counterpart, so a writer that negates before
    // printing would overflow here.
    std::int64_t big = std::numeric_limits<std::int64_t>::min();
    // Above 2147483647, so a detour through a signed 32-bit int would show.
    unsigned count = 4000000000u;
    std::vector<double> reals;
    float ratio = 0.1f;
    std::string text;
    Vector2 at{1.5f, -0.25f};
    Vector2i cell{-3, 11};
    Color tint{0.2f, 0.4f, 0.6f, 0.8f};
    std::vector<std::string> names;
    OrderedMap<std::string, int> counts;
    OrderedMap<Vector2i, std::vector<std::shared_ptr<ArchiveLeaf>>> board;
    std::optional<int> none, some = 7;
    std::shared_ptr<ArchiveLeaf> first, again, missing;
    // sample() never sets `gone`, which covers the weak link without a target.
    std::weak_ptr<ArchiveLeaf> later, gone;
    std::shared_ptr<ArchiveLeaf> last;

    void serialize(Archive& ar) override {
        // Order matters for shared records: in sample() the board holds both leaves and goes out
        // before `first`, `again`, `later` and `last`, which then refer to records already met.
        ar.field("flag", flag)
            .field("small", small)
            .field("big", big)
            .field("count", count)
            .field("reals", reals)
            .field("ratio", ratio)
            .field("text", text)
            .field("at", at)
            .field("cell", cell)
            .field("tint", tint)
            .field("names", names)
            .field("counts", counts)
            .field("board", board)
            .field("none", none)
            .field("some", some)
            .field("first", first)
            .field("again", again)
            .field("missing", missing)
            .weak_field("later", later)  // not written yet: written here in full
            .weak_field("gone", gone)
            .field("last", last);
    }
};
FB_REGISTER_RECORD(ArchiveSample);

std::shared_ptr<ArchiveSample> sample() {
    auto s = std::make_shared<ArchiveSample>();
    // -0.0 tests the sign, 10.0 a real without a fraction, and 5e-324 is the smallest positive
    // double.
    s->reals = {0.0, -0.0, 10.0, 0.1, 12.5, 1e-5, 1e-7, -123456789.125, 5e-324, 999999999999999.0};
    // Mixes characters that JSON must escape (quotes, backslash, those below 0x20) with ones it
    // may leave raw, such as 0x7F and multi-byte characters.
    s->text = "攻击\t\"引号\" \\ 反斜杠\n\r\b\f\x01\x1f\x7f é 🂡";
    s->names = {"", "骑士", "a\"b"};
    s->counts.set("BNo1", 4);
    s->counts.set("火球", -1);
    s->first = std::make_shared<ArchiveLeaf>();
    s->first->label = "共享";
    s->first->owner = s;  // back to the record being written
    s->again = s->first;
    auto later = std::make_shared<ArchiveLeaf>();
    later->label = "later";
    // A weak link alone would not keep the leaf past this function; `last` and the board own it.
    s->later = later;
    s->last = later;  // the full copy went out through the weak field
    s->board.set({0, 11}, {s->first, later});
    // A cell with an empty list, whose key must still be written.
    s->board.set({2, 3}, {});
    return s;
}

// The document as a tree, printed compactly.
std::string tree_text(const std::shared_ptr<Record>& root) {
    Archive::Context ctx;
    Json doc = Json::object();
    Archive ar(ctx, doc);
    std::shared_ptr<Record> r = root;
    // The key "root" is part of the compared text, so it has to match the one Archive::save()
    // writes.
    ar.field("root", r);
    return doc.dump();
}

}  // namespace

TEST(ArchiveText, IsTheSameTextAsTheTreePrintsAndReadsBack) {
    auto s = sample();
    // Numbers a save never reads back are still printed alike.
    s->reals.insert(s->reals.end(), {1e15, 1e16, 1e20, 1e21, 1.7976931348623157e308, -2.5e-300});
    EXPECT_EQ(Archive::save(s), tree_text(s));
    // Takes off exactly the six numbers added above; a change to that list has to change this
    // count.
    s->reals.resize(s->reals.size() - 6);

    std::string text = Archive::save(s);
    EXPECT_EQ(text, tree_text(s));
    // The laid-out form is the same document.
    EXPECT_EQ(Json::parse(Archive::save(s, 2)), Json::parse(text));

    std::string err;
    auto back = Archive::load<ArchiveSample>(text, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->big, s->big);
    EXPECT_EQ(back->count, s->count);
    EXPECT_EQ(back->reals, s->reals);
    // 0.0 and -0.0 compare equal, so the comparison of the lists cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(back->reals[1]));
    EXPECT_EQ(back->text, s->text);
    EXPECT_EQ(back->names, s->names);
    EXPECT_EQ(back->tint.a, s->tint.a);
    EXPECT_EQ(back->counts.keys(), s->counts.keys());
    EXPECT_FALSE(back->none);
    EXPECT_EQ(back->some, 7);
    EXPECT_FALSE(back->missing);
    EXPECT_FALSE(back->gone.lock());
    // One record per shared one, back references included.
    ASSERT_TRUE(back->first);
    EXPECT_EQ(back->first, back->again);
    // The cycle must close on the newly loaded root, not on `s`, which is still alive here.
    EXPECT_EQ(back->first->owner.lock(), back);
    EXPECT_EQ(back->later.lock(), back->last);
    ASSERT_EQ(back->board.get_ptr({0, 11})->size(), 2u);
    EXPECT_EQ((*back->board.get_ptr({0, 11}))[0], back->first);
    EXPECT_EQ((*back->board.get_ptr({0, 11}))[1], back->last);
    // Written again from what was read: the same text.
    EXPECT_EQ(Archive::save(back), text);
}

TEST(ArchiveText, NumbersThatAreNotFiniteAreWrittenAsZeroEverywhere) {
    auto s = sample();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    s->reals = {inf, -inf};
    s->ratio = nan;
    s->at = {nan, 2};
    s->tint = {1, nan, 0, static_cast<float>(inf)};
    std::string text = Archive::save(s);
    EXPECT_EQ(text, tree_text(s));
    std::string err;
    auto back = Archive::load<ArchiveSample>(text, &err);
    ASSERT_TRUE(back) << err;  // a stray NaN does not cost the whole save
    EXPECT_EQ(back->reals, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(back->ratio, 0.0f);
    // Only the bad component is replaced: {nan, 2} comes back as (0, 2).
    EXPECT_EQ(back->at, Vector2(0, 2));
    EXPECT_EQ(back->tint.g, 0.0f);
    EXPECT_EQ(back->tint.a, 0.0f);
}

TEST(ArchiveText, BrokenUtf8BecomesReplacementCharactersInsteadOfFailing) {
    struct Case {
        std::string in, out;
    };
    const std::string bad = "\xEF\xBF\xBD";
    // Each byte that fits no valid sequence gives its own replacement: C0 AF gives two, ED A0 80
    // three. The first literal is split because "\xFFcd" would be read as one long hex escape.
    const Case cases[] = {
        {"ab\xFF"
         "cd",
         "ab" + bad + "cd"},
        {"\xC3", bad},                                   // cut short at the end
        {"\xC0\xAF", bad + bad},                         // overlong
        {"\xED\xA0\x80", bad + bad + bad},               // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},     // past U+10FFFF
        {"骑\x80士", "骑" + bad + "士"},                 // a stray continuation byte
        {"\xF0\x9F\x82\xA1 ok", "\xF0\x9F\x82\xA1 ok"},  // four bytes, well formed
    };
    for (const auto& c : cases) {
        auto leaf = std::make_shared<ArchiveLeaf>();
        leaf->label = c.in;
        std::string err;
        auto back = Archive::load<ArchiveLeaf>(Archive::save(leaf), &err);
        ASSERT_TRUE(back) << err;
        EXPECT_EQ(back->label, c.out);
        // Saved with indentation as well, since the repair may not depend on the layout.
        auto pretty = Archive::load<ArchiveLeaf>(Archive::save(leaf, 1), &err);
        ASSERT_TRUE(pretty) << err;
        EXPECT_EQ(pretty->label, c.out);
    }
}
