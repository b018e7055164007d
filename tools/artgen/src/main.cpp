// The art tool: paints every picture and synthesises every sound that the
// game loads, into the build's assets folder.
//
//   fb_artgen --manifest tools/artgen/manifest.json --out build/assets
//             [--roles assets/data/JSON/角色.json] [--catalogue list.json]
//             [--stamp file] [--jobs N] [--only text]
//
// --catalogue takes a list in the manifest's own shape (units, spells,
// treasures, roles...) and adds every entry the manifest lacks, so the game
// can hand over its catalogues and a new card gets its art by being added
// to the game.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "jobs.h"
#include "paint.h"
#include "text.h"

namespace {

using art::Json;

bool read_json(const std::string& path, Json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = Json::parse(ss.str(), nullptr, false);
    return !out.is_discarded();
}

// Adds entries of `extra` to `manifest` section by section, keyed by name
// (units also by id), keeping the manifest's entry where both have one.
void merge_list(Json& manifest, const Json& extra) {
    if (!extra.is_object()) return;
    for (auto& [section, list] : extra.items()) {
        if (!list.is_array()) continue;
        Json& target = manifest[section];
        if (!target.is_array()) target = Json::array();
        std::set<std::string> known;
        for (auto& e : target)
            if (e.is_object() && e.contains("name") && e["name"].is_string())
                known.insert(e["name"].get<std::string>());
        for (auto& e : list) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
            if (known.insert(e["name"].get<std::string>()).second) target.push_back(e);
        }
    }
}

// The role table of the game: rows with "name", as a list, an object of
// rows, or either of them under a key (the shipped table keeps its list
// under "data").
void merge_roles(Json& manifest, const Json& table) {
    Json extra = {{"roles", Json::array()}};
    std::function<void(const Json&)> add = [&](const Json& row) {
        if (row.is_object() && row.contains("name") && row["name"].is_string()) {
            Json r = {{"name", row["name"]}};
            if (row.contains("id")) r["id"] = row["id"].is_string() ? row["id"] : Json(row["id"].dump());
            extra["roles"].push_back(r);
        } else if (row.is_array()) {
            for (auto& r : row) add(r);
        } else if (row.is_object()) {
            for (auto& [k, r] : row.items()) add(r);
        }
    };
    add(table);
    merge_list(manifest, extra);
}

}  // namespace

namespace art {
int contact_sheet(const std::string& out, const std::vector<std::string>& inputs, int cell);
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--contact") {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        const char* cell = std::getenv("ARTGEN_CONTACT_CELL");
        return art::contact_sheet(argv[2], std::vector<std::string>(argv + 3, argv + argc),
                                  cell ? std::atoi(cell) : 256);
    }
    std::string manifest_path, out, stamp, only;
    std::vector<std::string> roles, catalogues;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--manifest")
            manifest_path = next();
        else if (a == "--out")
            out = next();
        else if (a == "--stamp")
            stamp = next();
        else if (a == "--roles")
            roles.push_back(next());
        else if (a == "--catalogue")
            catalogues.push_back(next());
        else if (a == "--only")
            only = next();
        else if (a == "--jobs")
            threads = unsigned(std::max(1, std::atoi(next().c_str())));
        else {
            std::fprintf(stderr, "fb_artgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (manifest_path.empty() || out.empty()) {
        std::fprintf(
            stderr,
            "usage: fb_artgen --manifest FILE --out DIR [--roles FILE] [--catalogue FILE] [--stamp FILE]\n");
        return 2;
    }
    Json manifest;
    if (!read_json(manifest_path, manifest) || !manifest.is_object()) {
        std::fprintf(stderr, "fb_artgen: cannot read the manifest %s\n", manifest_path.c_str());
        return 1;
    }
    for (auto& r : roles) {
        Json t;
        if (read_json(r, t))
            merge_roles(manifest, t);
        else
            std::fprintf(stderr, "fb_artgen: skipping unreadable role table %s\n", r.c_str());
    }
    for (auto& c : catalogues) {
        Json t;
        if (!read_json(c, t)) {
            std::fprintf(stderr, "fb_artgen: cannot read the catalogue %s\n", c.c_str());
            return 1;
        }
        merge_list(manifest, t);
    }

    if (!art::text_init()) {
        std::fprintf(stderr, "fb_artgen: no Chinese font found (install fonts-wqy-microhei)\n");
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    std::vector<art::Job> jobs;
    art::add_unit_jobs(manifest, jobs);
    art::add_item_jobs(manifest, jobs);
    art::add_world_jobs(manifest, jobs);
    art::add_ui_jobs(manifest, jobs);
    art::add_sound_jobs(manifest, jobs);
    // Two entries that would write the same file are a fault of the lists.
    std::set<std::string> seen;
    for (auto& j : jobs)
        if (!seen.insert(j.path).second) {
            std::fprintf(stderr, "fb_artgen: two entries make %s\n", j.path.c_str());
            return 1;
        }
    if (!only.empty()) {
        std::vector<art::Job> kept;
        for (auto& j : jobs)
            if (j.path.find(only) != std::string::npos || j.kind == only) kept.push_back(j);
        jobs.swap(kept);
    }

    // The longest jobs first, so that no thread is left with one at the end.
    auto weight = [](const art::Job& j) {
        if (j.kind == "background" || j.kind == "music") return 0;
        if (j.kind == "unit_attack") return 1;
        if (j.kind == "unit_idle" || j.kind == "effect") return 2;
        return 3;
    };
    std::stable_sort(jobs.begin(), jobs.end(),
                     [&](const art::Job& a, const art::Job& b) { return weight(a) < weight(b); });

    auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::mutex err_mutex;
    std::vector<std::string> failed;
    auto worker = [&]() {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            std::string full = out + "/" + jobs[i].path;
            bool ok = art::make_parent_dirs(full) && jobs[i].run(full);
            if (!ok) {
                std::lock_guard<std::mutex> lock(err_mutex);
                failed.push_back(jobs[i].path);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<size_t>(threads, jobs.size()); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (auto& f : failed) std::fprintf(stderr, "fb_artgen: failed to make %s\n", f.c_str());
    if (!failed.empty()) return 1;

    if (only.empty()) {
        Json index = {{"files", Json::array()}};
        for (auto& j : jobs) index["files"].push_back({{"path", j.path}, {"kind", j.kind}});
        std::ofstream idx(out + "/art_index.json", std::ios::binary);
        idx << index.dump(1);
        if (!idx) {
            std::fprintf(stderr, "fb_artgen: cannot write the index\n");
            return 1;
        }
    }
    std::printf("fb_artgen: %zu files in %.1f s on %u threads\n", jobs.size(), secs, threads);
    art::text_shutdown();
    IMG_Quit();
    if (!stamp.empty()) {
        art::make_parent_dirs(stamp);
        std::ofstream s(stamp);
        s << jobs.size() << "\n";
    }
    return 0;
}
