#include "engine/core/archive.h"

#include "engine/core/log.h"

namespace fb {

RecordRegistry& RecordRegistry::instance() {
    static RecordRegistry r;
    return r;
}

bool RecordRegistry::add(const std::string& name, Factory f) {
    factories_.set(name, std::move(f));
    return true;
}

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
    ctx_->written.emplace(r.get(), id);
    Json obj = Json::object();
    obj["$class"] = r->class_name();
    obj["$id"] = id;
    Archive sub(*ctx_, obj);
    r->serialize(sub);
    return obj;
}

bool Archive::read_record(const Json& j, std::shared_ptr<Record>& out, const char* key) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return fail_at(key, "expected a record"), false;
    if (j.contains("$ref")) {
        if (!j["$ref"].is_number_integer()) return fail_at(key, "bad reference"), false;
        int id = j["$ref"].get<int>();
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
    if (ctx_->depth > 64) return fail_at(key, "records nested too deeply"), false;
    ctx_->read.emplace(id, r);
    ctx_->in_progress.insert(id);
    ++ctx_->depth;
    // Reading never writes to the node.
    Archive sub(*ctx_, const_cast<Json&>(j));
    r->serialize(sub);
    --ctx_->depth;
    ctx_->in_progress.erase(id);
    ctx_->loaded_order.push_back(r);
    if (!ok()) return false;
    out = r;
    return true;
}

std::string Archive::save(const std::shared_ptr<Record>& root, int indent) {
    Context ctx;
    ctx.loading = false;
    Json doc = Json::object();
    Archive ar(ctx, doc);
    std::shared_ptr<Record> r = root;
    ar.field("root", r);
    return doc.dump(indent);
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
    if (!ctx.error.empty() || !r) {
        if (error) *error = ctx.error.empty() ? "empty save" : ctx.error;
        return nullptr;
    }
    for (auto& rec : ctx.loaded_order) rec->after_load();
    return r;
}

}  // namespace fb
