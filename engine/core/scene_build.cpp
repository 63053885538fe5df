#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/internal/scene_text.h"
#include "engine/core/log.h"
#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

// Builds objects from the parsed tree: properties, components, their fields (read once
// every object of the file exists, so references may point anywhere in it) and what each
// component needs beside it.

namespace qs {
namespace scene_text {

namespace {

struct PendingFields {
    Component* component;
    const Value* record;
};

class FileContext : public FieldContext {
public:
    FileContext(std::vector<std::string>& errors, const std::string& file) : errors_(errors), file_(file) {
        from_data = true;
    }

    std::vector<GameObject*> roots;
    std::unordered_map<int, GameObject*> ids;
    std::function<bool(const std::string&, Vec3&)> cell;

    Object* resolve(const Value& ref) override {
        std::string path = ref.text;
        std::string type;
        auto colon = path.find(':');
        if (colon != std::string::npos) {
            type = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        GameObject* o = nullptr;
        if (!path.empty() && path[0] == '#') {
            // Ids are at most a million (atoi past an int's range is undefined).
            char* end = nullptr;
            long id = std::strtol(path.c_str() + 1, &end, 10);
            auto it = id >= 0 && id <= static_cast<long>(kMostDataMagnitude) ? ids.find(static_cast<int>(id)) : ids.end();
            if (it != ids.end()) o = it->second;
        } else {
            // Every object the path names counts: a reference that could mean two of
            // them is the designer's to settle, not the loader's to guess.
            int matches = 0;
            for (GameObject* r : roots) match_path(r, path, o, matches);
            if (matches > 1) {
                error(ref.line, "reference '@" + ref.text + "' matches " + std::to_string(matches) +
                                    " objects named '" + path + "'; give them different names");
                return nullptr;
            }
        }
        if (!o) {
            error(ref.line, "dangling reference '@" + ref.text + "': no object '" + path + "' in this file");
            return nullptr;
        }
        if (type.empty()) return o;
        Component* c = o->get_component(type);
        if (!c) error(ref.line, "dangling reference '@" + ref.text + "': '" + path + "' has no " + type);
        return c;
    }
    void write_ref(Value& out, const Object*) override { out = Value{}; }
    void error(int line, const std::string& message) override {
        errors_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
    }
    void note(int line, const std::string& message) override { notes.push_back(file_ + ":" + std::to_string(line) + ": " + message); }

    std::vector<std::string> notes;      ///< this file's own, logged with it
    std::vector<std::string> passed_on;  ///< of the templates it placed, logged with them

private:
    // Counts the objects below (and including) o that the path "a/b/c" names, keeping the first.
    static void match_path(GameObject* o, std::string_view path, GameObject*& first, int& matches) {
        auto slash = path.find('/');
        if (o->name() != path.substr(0, slash) || o->destroying()) return;
        if (slash == std::string_view::npos) {
            if (!first) first = o;
            ++matches;
            return;
        }
        for (const auto& c : o->children()) match_path(c.get(), path.substr(slash + 1), first, matches);
    }

    std::vector<std::string>& errors_;
    const std::string& file_;
};

bool read_props(GameObject& o, const Value& props, FileContext& ctx, bool is_at) {
    bool ok = true;
    for (const auto& field : props.fields) {
        // Named, not bound: lambdas may not capture structured bindings in clang 14.
        const std::string& key = field.first;
        const Value& v = field.second;
        // A whole number from lo to hi.
        auto integer = [&](int& out, int lo, int hi) {
            if (v.kind != Value::Kind::number || !v.integral || v.number < lo || v.number > hi) {
                ctx.error(v.line, "'" + key + "' needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
                ok = false;
                return false;
            }
            out = static_cast<int>(v.number);
            return true;
        };
        auto vec = [&](Vec3& out) {
            if (v.kind != Value::Kind::tuple || v.items.size() != 3) {
                ctx.error(v.line, "'" + key + "' needs a vector (x, y, z)");
                ok = false;
                return false;
            }
            for (const auto& i : v.items)
                if (i.kind != Value::Kind::number || !(std::fabs(i.number) <= kMostDataMagnitude)) {
                    ctx.error(v.line, "'" + key + "' needs numbers between -1e6 and 1e6");
                    ok = false;
                    return false;
                }
            out = {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number),
                   static_cast<float>(v.items[2].number)};
            return true;
        };
        int n;
        Vec3 p;
        if (key == "tag") {
            if (v.kind != Value::Kind::string) {
                ctx.error(v.line, "'tag' needs a quoted string");
                ok = false;
            } else {
                o.set_tag(v.text);
            }
        } else if (key == "layer") {
            if (integer(n, 0, GameObject::kLayerCount - 1)) o.set_layer(n);
        } else if (key == "id" && !is_at) {
            if (integer(n, 0, static_cast<int>(kMostDataMagnitude))) o.set_file_id(n);
        } else if (key == "active") {
            if (v.kind != Value::Kind::boolean) {
                ctx.error(v.line, "'active' needs true or false");
                ok = false;
            } else {
                o.set_active(v.boolean);
            }
        } else if (key == "position") {
            if (vec(p)) o.set_local_position(p);
        } else if (key == "rotation") {
            if (vec(p)) o.set_local_euler_angles(p);
        } else if (key == "scale") {
            if (vec(p)) o.set_local_scale(p);
        } else if (key == "build_instances_when_activated" && !is_at) {
            // Read by the builder, before the children are made.
            if (v.kind != Value::Kind::boolean) {
                ctx.error(v.line, "'build_instances_when_activated' needs true or false");
                ok = false;
            }
        } else if (key == "cell" && ctx.cell) {
            // Levels place objects on a letter of their floor plan.
            if (v.kind != Value::Kind::string) {
                ctx.error(v.line, "'cell' needs a map letter in quotes");
                ok = false;
            } else if (Vec3 at; ctx.cell(v.text, at)) {
                o.set_local_position(at);
            } else {
                ctx.error(v.line, "no cell '" + v.text + "' on the map");
                ok = false;
            }
        } else {
            ctx.error(v.line, "unknown object property '" + key + "'");
            ok = false;
        }
    }
    return ok;
}

class Builder {
public:
    Builder(World& world, FileContext& ctx, std::vector<std::string>& errors, const std::string& file)
        : world_(world), ctx_(ctx), errors_(errors), file_(file) {}

    std::vector<PendingFields> pending;

    std::unique_ptr<GameObject> build(const ObjectNode& n, bool defer = false) {
        std::unique_ptr<GameObject> o;
        if (n.kind == ObjectNode::instance && defer && deferrable(n)) {
            // Built when first activated; until then only its place, name and switch.
            std::string why;
            if (!content_file_exists(n.file, why)) {
                errors_.push_back(file_ + ":" + std::to_string(n.line) + ": template '" + n.file + "': " + why);
                return nullptr;
            }
            o = world_.create_detached(n.name);
            o->set_deferred_template(n.file);
            read_props(*o, n.props, ctx_, false);
            return o;
        }
        if (n.kind == ObjectNode::instance) {
            LoadErrors sub;
            const GameObject* proto = load_template(world_, n.file, &sub);
            if (!proto) {
                errors_.push_back(file_ + ":" + std::to_string(n.line) + ": template '" + n.file + "' could not be loaded");
                for (auto& l : sub.lines) errors_.push_back("  " + l);
                return nullptr;
            }
            ctx_.passed_on.insert(ctx_.passed_on.end(), sub.notes.begin(), sub.notes.end());
            o = world_.clone_detached(*proto);
            if (!n.name.empty()) o->set_name(n.name);
            // A mistake in a placed copy is the placing line's to fix (a guard without
            // waypoints); a block that changes a component names its own line below.
            mark_origin(*o, file_ + ":" + std::to_string(n.line));
        } else {
            o = world_.create_detached(n.name);
        }
        apply(*o, n, n.kind == ObjectNode::instance);
        return o;
    }

private:
    // An instance that changes nothing but its switch can wait to be built: nothing in
    // the file can refer into it, and nothing of its own needs the file to be read.
    static bool deferrable(const ObjectNode& n) {
        if (n.name.empty() || !n.components.empty() || !n.children.empty()) return false;
        for (const auto& field : n.props.fields)
            if (field.first != "active") return false;
        return true;
    }

    static void mark_origin(GameObject& o, const std::string& origin) {
        for (const auto& c : o.components()) c->set_origin(origin);
        for (const auto& ch : o.children()) mark_origin(*ch, origin);
    }

    void apply(GameObject& o, const ObjectNode& n, bool in_instance) {
        read_props(o, n.props, ctx_, false);
        // An id that two objects carry would make every @#id to it a guess.
        if (o.file_id() != 0 && n.kind == ObjectNode::object && !ctx_.ids.emplace(o.file_id(), &o).second)
            errors_.push_back(file_ + ":" + std::to_string(n.line) + ": two objects have id " + std::to_string(o.file_id()));
        for (const auto& c : n.components) {
            Component* existing = in_instance ? o.get_component(c.type) : nullptr;
            if (existing) {
                existing->set_origin(file_ + ":" + std::to_string(c.line));
                pending.push_back({existing, &c.record});
                continue;
            }
            const ComponentRegistry::Entry* e = ComponentRegistry::get().find(c.type);
            if (!e) {
                errors_.push_back(file_ + ":" + std::to_string(c.line) + ": unknown component '" + c.type + "'");
                continue;
            }
            Component& made = o.add_component(e->make(), e->phases);
            made.set_origin(file_ + ":" + std::to_string(c.line));
            pending.push_back({&made, &c.record});
        }
        // A parent of which only one instanced child is ever kept (the levels) builds
        // each one when it is first activated, not all of them with the file.
        bool defer = false;
        if (const Value* d = n.props.find("build_instances_when_activated"))
            defer = d->kind == Value::Kind::boolean && d->boolean;
        for (const auto& ch : n.children) {
            if (ch.kind == ObjectNode::at) {
                if (!in_instance) {
                    errors_.push_back(file_ + ":" + std::to_string(ch.line) + ": 'at' only changes children of an instance");
                    continue;
                }
                GameObject* target = o.find(ch.name);
                if (!target) {
                    errors_.push_back(file_ + ":" + std::to_string(ch.line) + ": the instance has no child '" + ch.name + "'");
                    continue;
                }
                apply(*target, ch, true);
                continue;
            }
            auto child = build(ch, defer);
            if (!child) continue;
            o.add_child_detached(std::move(child));
        }
    }

    World& world_;
    FileContext& ctx_;
    std::vector<std::string>& errors_;
    const std::string& file_;
};

void collect_roots(const std::vector<std::unique_ptr<GameObject>>& built, FileContext& ctx) {
    for (const auto& r : built) ctx.roots.push_back(r.get());
}

}  // namespace

bool build(World& world, const std::string& text, const std::string& name, LoadErrors* errors,
           std::vector<std::unique_ptr<GameObject>>& out, const BuildHooks& hooks, bool log) {
    std::vector<std::string> errs;
    std::vector<ObjectNode> nodes = parse(text, errs, name);
    std::vector<std::unique_ptr<GameObject>> built;
    FileContext ctx(errs, name);
    ctx.world = &world;
    ctx.cell = hooks.cell;
    ctx.roots = hooks.extra_roots;
    if (errs.empty()) {
        Builder builder(world, ctx, errs, name);
        for (const auto& n : nodes)
            if (auto o = builder.build(n)) built.push_back(std::move(o));
        collect_roots(built, ctx);
        // Fields are read once every object exists, so references can point anywhere in the file.
        for (const auto& p : builder.pending) {
            Value& rec = const_cast<Value&>(*p.record);
            if (const Value* en = rec.find("enabled")) {
                en->used = true;
                if (en->kind == Value::Kind::boolean) p.component->set_enabled(en->boolean);
                else ctx.error(en->line, "'enabled' needs true or false");
            }
            Fields f(Fields::Mode::read, rec, ctx, p.component->type_name());
            p.component->fields(f);
            for (const auto& [k, v] : rec.fields)
                if (!v.used)
                    ctx.error(v.line, std::string("unknown field '") + k + "' of " + p.component->type_name());
        }
        // Once every field is in (a collider's isTrigger), what each component needs beside it.
        for (const auto& p : builder.pending) {
            Needs needs(p.component->object());
            p.component->needs(needs);
            for (const auto& what : needs.missing())
                ctx.error(p.record->line, std::string(p.component->type_name()) + " needs " + what + " on its object");
        }
    }
    if (!errs.empty()) {
        if (log)
            for (const auto& e : errs) Log::error(e);
        if (errors) errors->lines.insert(errors->lines.end(), errs.begin(), errs.end());
        return false;
    }
    for (const auto& n : ctx.notes) Log::warning(n);
    if (errors) {
        errors->notes.insert(errors->notes.end(), ctx.passed_on.begin(), ctx.passed_on.end());
        errors->notes.insert(errors->notes.end(), ctx.notes.begin(), ctx.notes.end());
    }
    out = std::move(built);
    return true;
}


}  // namespace scene_text

bool load_scene_text(World& world, Scene& scene, const std::string& text, const std::string& name, LoadErrors* errors) {
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!scene_text::build(world, text, name, errors, roots)) return false;
    for (auto& r : roots) world.add_root_detached(scene, std::move(r));
    return true;
}

bool load_scene_file(World& world, Scene& scene, const std::string& file, LoadErrors* errors) {
    std::string text, why;
    if (!read_content(file, text, why)) {
        std::string line = file + ":0: " + why;
        Log::error(line);
        if (errors) errors->lines.push_back(line);
        return false;
    }
    return load_scene_text(world, scene, text, file, errors);
}

bool build_objects_from_text(World& world, const std::string& text, const std::string& name, const BuildHooks& hooks,
                             LoadErrors* errors, std::vector<std::unique_ptr<GameObject>>& out) {
    return scene_text::build(world, text, name, errors, out, hooks, false);
}

}  // namespace qs
