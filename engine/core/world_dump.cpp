/*
 * Turns a running world into JSON text: the scene name, time and frame count, then one flat list
 * of objects. dump_world_json walks the roots of the persistent scene and then of the active one;
 * dump_tree adds an object before its children, and dump_object records its state and its
 * components' fields. One DumpContext serves the whole walk and turns references into text.
 */
#include "engine/core/game_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/value.h"
#include "engine/core/world.h"

namespace qs {

namespace {

class DumpContext : public FieldContext {
public:
    Object* resolve(const Value&) override { return nullptr; }
    void write_ref(Value& out, const Object* target) override {
        // A null target gives a default Value, not a ref with empty text.
        if (!target) {
            out = Value{};
            return;
        }
        out = Value{};
        out.kind = Value::Kind::ref;
        // An object is written as its path, a component as "path:type". A target that is neither
        // stays a ref without text.
        if (auto* o = dynamic_cast<const GameObject*>(target)) out.text = o->path();
        else if (auto* c = dynamic_cast<const Component*>(target)) out.text = c->object().path() + ":" + c->type_name();
    }
    void error(int, const std::string&) override {}
};

Value dump_object(GameObject& o, DumpContext& ctx) {
    Value v = Value::make_record();
    v.set("path", Value::make_string(o.path()));
    v.set("active", Value::make_bool(o.active_in_hierarchy()));
    v.set("active_self", Value::make_bool(o.active_self()));
    v.set("tag", Value::make_string(o.tag()));
    v.set("layer", Value::make_number(o.layer(), true));
    Vec3 p = o.position();
    Value pos = Value::make_tuple();
    for (float c : {p.x, p.y, p.z}) pos.items.push_back(Value::make_number(c, false));
    v.set("position", pos);
    Value comps = Value::make_list();
    for (const auto& c : o.components()) {
        Value cv = Value::make_record();
        cv.set("type", Value::make_string(c->type_name()));
        cv.set("enabled", Value::make_bool(c->enabled()));
        Value fields = Value::make_record();
        Fields f(Fields::Mode::write, fields, ctx, c->type_name());
        // The component's own fields() fills the record, so a member it does not list is absent
        // from the dump. The record is moved into cv only after this call.
        c->fields(f);
        cv.set("fields", std::move(fields));
        comps.items.push_back(std::move(cv));
    }
    v.set("components", std::move(comps));
    return v;
}

void dump_tree(GameObject& o, DumpContext& ctx, Value& list) {
    list.items.push_back(dump_object(o, ctx));
    for (const auto& c : o.children()) dump_tree(*c, ctx, list);
}

}  // namespace

std::string dump_world_json(World& world) {
    DumpContext ctx;
    Value root = Value::make_record();
    root.set("scene", Value::make_string(world.active_scene().name()));
    root.set("time", Value::make_number(world.time(), false));
    root.set("frame", Value::make_number(static_cast<double>(world.frame_count()), true));
    Value objects = Value::make_list();
    for (Scene* s : {&world.persistent_scene(), &world.active_scene()})
        for (const auto& r : s->roots()) dump_tree(*r, ctx, objects);
    root.set("objects", std::move(objects));
    std::string out;
    write_json(out, root, 1);
    out.push_back('\n');
    return out;
}

}  // namespace qs
