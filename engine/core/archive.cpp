/*
 * Saves a graph of records as JSON and loads it back, using ids so that a record shared by several
 * owners stays one object. A record's serialize serves both directions, working through an Archive
 * for its own JSON object, while one Context carries ids, errors and output across the nesting.
 * Saving has two routes, a JSON tree for indented output and direct text for compact output, and a
 * change to the format has to be made in both. Loading creates records by class name and calls
 * after_load once the whole graph has been read.
 */
#include "engine/core/archive.h"

#include <charconv>

#include "engine/core/log.h"

namespace fb {

// Built on first use, so static initialisers elsewhere can register classes in whatever order they
// run.
RecordRegistry& RecordRegistry::instance() {
    static RecordRegistry r;
    return r;
}

bool RecordRegistry::add(const std::string& name, Factory f) {
    factories_.set(name, std::move(f));
    return true;
}

// An unknown name gives null, which read_record reports as a load error.
std::shared_ptr<Record> RecordRegistry::create(const std::string& name) const {
    auto* f = factories_.get_ptr(name);
    if (!f) return nullptr;
    return (*f)();
}

Json Archive::write_record(const std::shared_ptr<Record>& r) {
    if (!r) return nullptr;
    auto it = ctx_->written.find(r.get());
    if (it != ctx_->written.end()) return Json{{"$ref", it->second}};
    int id = ctx_->next_id++;
    // Noted before serialize runs, so a record that reaches itself again writes a $ref and does
    // not recurse without end. A record held twice is written in full once, then as {"$ref": id}.
    ctx_->written.emplace(r.get(), id);
    Json obj = Json::object();
    obj["$class"] = r->class_name();
    obj["$id"] = id;
    Archive sub(*ctx_, obj);
    r->serialize(sub);
    return obj;
}

// out changes only on success, and a JSON null counts as success and clears it. On errors the
// comma expression records the message and then yields false.
bool Archive::read_record(const Json& j, std::shared_ptr<Record>& out, const char* key) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return fail_at(key, "expected a record"), false;
    if (j.contains("$ref")) {
        if (!j["$ref"].is_number_integer()) return fail_at(key, "bad reference"), false;
        int id = j["$ref"].get<int>();
        // Has to precede the lookup: a record being read is already in the read map, and without
        // this test a half-filled one would be handed out.
        if (ctx_->in_progress.contains(id)) return fail_at(key, "cyclic reference"), false;
        auto it = ctx_->read.find(id);
        if (it == ctx_->read.end()) return fail_at(key, "dangling reference"), false;
        out = it->second;
        return true;
    }
    if (!j.contains("$class") || !j["$class"].is_string())
        return fail_at(key, "record without a class"), false;
    if (!j.contains("$id") || !j["$id"].is_number_integer())
        return fail_at(key, "record without an id"), false;
    std::string cls = j["$class"].get<std::string>();
    int id = j["$id"].get<int>();
    if (ctx_->read.contains(id)) return fail_at(key, "duplicate record id"), false;
    auto r = RecordRegistry::instance().create(cls);
    if (!r) return fail_at(key, "unknown class " + cls), false;
    // Bounds the recursion through serialize, so a deeply nested document ends in an error and not
    // in a stack overflow.
    if (ctx_->depth > 64) return fail_at(key, "records nested too deeply"), false;
    // Entered before its fields are read, so a nested record that repeats the id is caught as a
    // duplicate.
    ctx_->read.emplace(id, r);
    ctx_->in_progress.insert(id);
    ++ctx_->depth;
    // Reading never writes to the node.
    Archive sub(*ctx_, const_cast<Json&>(j));
    r->serialize(sub);
    --ctx_->depth;
    ctx_->in_progress.erase(id);
    // Appended after its own fields, so records nested inside come earlier in the list and get
    // after_load before their owner.
    ctx_->loaded_order.push_back(r);
    // Errors inside serialize are noted in the context, so they are checked here, after depth and
    // in_progress have been restored.
    if (!ok()) return false;
    out = r;
    return true;
}

// ---------------------------------------------------------------- text

void Archive::text_key(const char* key) {
    std::string& out = *ctx_->text;
    // first_ belongs to one Archive, hence to one JSON object, so nested objects do not disturb
    // each other's commas.
    if (!first_) out.push_back(',');
    first_ = false;
    text_string(key);
    out.push_back(':');
}

void Archive::text_int(std::int64_t v) {
    // The longest value, the lowest 64-bit integer, takes 20 characters with its sign.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    ctx_->text->append(buf, res.ptr);
}

void Archive::text_real(double v) {
    // JSON has no form for NaN or infinity, so they are saved as 0.
    if (!std::isfinite(v)) v = 0.0;
    // The tree's own number printing, so both ways give the same text.
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    ctx_->text->append(buf, end);
}

namespace {
// Length of the well-formed UTF-8 sequence at s[i] (1..4), or 0.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    std::size_t n;
    // Limits for the second byte alone; some lead bytes narrow them. E0 80 80 is refused because
    // 80 is below A0: it would be an overlong form.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is malformed, and the bytes past the end are not
    // read.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}
}  // namespace

void Archive::text_string(std::string_view s) {
    std::string& out = *ctx_->text;
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        // Runs of plain characters are copied whole.
        std::size_t run = i;
        while (run < s.size()) {
            auto c = static_cast<unsigned char>(s[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++run;
        }
        out.append(s.data() + i, run - i);
        i = run;
        if (i >= s.size()) break;
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (std::size_t n = utf8_sequence(s, i)) {
                out.append(s.data() + i, n);
                i += n;
            } else {
                // A broken byte cannot be written as text: it becomes U+FFFD
                // rather than making the whole document unreadable.
                out.append("\xEF\xBF\xBD");
                // Skips one byte only, so good text right after it survives: C3 41 becomes U+FFFD
                // followed by A.
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                out.append(esc, 6);
            }
        }
        ++i;
    }
    out.push_back('"');
}

void Archive::text_record(const std::shared_ptr<Record>& r) {
    std::string& out = *ctx_->text;
    if (!r) {
        out.append("null");
        return;
    }
    auto it = ctx_->written.find(r.get());
    if (it != ctx_->written.end()) {
        out.append("{\"$ref\":");
        text_int(it->second);
        out.push_back('}');
        return;
    }
    int id = ctx_->next_id++;
    ctx_->written.emplace(r.get(), id);
    out.append("{\"$class\":");
    text_string(r->class_name());
    out.append(",\"$id\":");
    text_int(id);
    Archive sub(*ctx_, ctx_->scratch);
    // $class and $id are already written, so the record's first field needs a comma in front.
    sub.first_ = false;
    r->serialize(sub);
    out.push_back('}');
}

std::string Archive::save(const std::shared_ptr<Record>& root, int indent) {
    Context ctx;
    ctx.loading = false;
    std::shared_ptr<Record> r = root;
    if (indent >= 0) {
        // Laid out for reading: through the tree.
        Json doc = Json::object();
        Archive ar(ctx, doc);
        ar.field("root", r);
        // Replaces malformed UTF-8, where the default handler would throw.
        return doc.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
    // The size of the last document is a good guess for the next one.
    static thread_local std::size_t last_size = 16 * 1024;
    std::string text;
    // An eighth of headroom lets a slightly larger document fit without growing: the first guess
    // of 16384 reserves 18432 bytes.
    text.reserve(last_size + last_size / 8);
    ctx.text = &text;
    ctx.written.reserve(256);
    Json unused;
    Archive ar(ctx, unused);
    // The outer braces are added by hand, since the text route has no tree object to supply them.
    text.push_back('{');
    ar.field("root", r);
    text.push_back('}');
    last_size = text.size();
    return text;
}

std::shared_ptr<Record> Archive::load_record(const std::string& text, std::string* error) {
    auto doc = parse_json(text, error);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("root")) {
        if (error) *error = "not a save document";
        return nullptr;
    }
    Context ctx;
    ctx.loading = true;
    Archive ar(ctx, *doc);
    std::shared_ptr<Record> r;
    ar.field("root", r);
    // A null root is valid JSON but no usable save, so it is refused with a message of its own.
    if (!ctx.error.empty() || !r) {
        if (error) *error = ctx.error.empty() ? "empty save" : ctx.error;
        return nullptr;
    }
    // Runs only when everything was read without error, so after_load may follow links to other
    // records.
    for (auto& rec : ctx.loaded_order) rec->after_load();
    return r;
}

}  // namespace fb
