#include "app/scene_drawer.h"

#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/anim/animator.h"
#include "engine/gfx/gfx.h"
#include "engine/input/ortho_camera.h"
#include "engine/physics/physics_components.h"
#include "engine/render/figure.h"

namespace qs::app {

namespace {

render::vec3 v(Vec3 a) { return {a.x, a.y, a.z}; }
render::quat q(Quat a) { return {a.x, a.y, a.z, a.w}; }
render::colour c(Color a) { return {a.r, a.g, a.b, a.a}; }

render::MeshShape shape_of(MeshShape s) {
    switch (s) {
        case MeshShape::box: return render::MeshShape::box;
        case MeshShape::sphere: return render::MeshShape::sphere;
        case MeshShape::capsule: return render::MeshShape::capsule;
        case MeshShape::cylinder: return render::MeshShape::cylinder;
        case MeshShape::cone: return render::MeshShape::cone;
        case MeshShape::plane: return render::MeshShape::plane;
    }
    return render::MeshShape::box;
}

void draw_object(GameObject& o, render::DrawList& list) {
    for (const auto& comp : o.components()) {
        Component* cp = comp.get();
        if (!cp->enabled() || cp->state().destroying) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(cp)) {
            Quat rot = o.rotation();
            Vec3 s = scale(m->size, o.lossy_scale());
            // A capsule mesh is 1 wide and 2 tall: halve the height to size it in metres.
            if (m->mesh == MeshShape::capsule) s.y *= 0.5f;
            render::Material mat;
            mat.tint = c(m->shown_color());
            mat.cast_shadows = m->cast_shadows;
            list.add_mesh(shape_of(m->mesh), v(o.transform_point(m->offset)), q(rot), v(s), mat);
        } else if (auto* f = dynamic_cast<FigureRenderer*>(cp)) {
            render::FigureDesc d;
            d.position = v(o.position());
            d.rotation = q(o.rotation());
            // The figure's pose comes from its animation state: it topples over as the
            // death clip plays, and bobs a little while walking or running.
            if (auto* anim = o.get_component<Animator>()) {
                const std::string& state = anim->current_state();
                if (state == "Dead") {
                    float t = std::min(1.0f, anim->normalized_time() * 2.0f);
                    d.rotation = q(o.rotation() * Quat::euler(-90.0f * t, 0, 0));
                    d.position.y += f->radius * t;
                } else if (state == "Walk" || state == "Run") {
                    float bob = std::sin(anim->cycle_fraction() * 2 * kPi * 2) * (state == "Run" ? 0.06f : 0.03f);
                    d.position.y += std::fabs(bob);
                }
            }
            d.height = f->height;
            d.radius = f->radius;
            d.body = c(f->body);
            d.head = c(f->head);
            d.marker = c(f->marker);
            render::append_figure(list, d);
        } else if (auto* l = dynamic_cast<LineRenderer*>(cp)) {
            for (std::size_t i = 1; i < l->positions.size(); ++i) {
                render::BeamDraw b;
                b.from = v(l->use_world_space ? l->positions[i - 1] : o.transform_point(l->positions[i - 1]));
                b.to = v(l->use_world_space ? l->positions[i] : o.transform_point(l->positions[i]));
                b.width = l->width;
                b.tint = c(l->color);
                b.scroll = l->scroll;
                list.add_beam(b);
            }
        } else if (auto* p = dynamic_cast<ParticleSystem*>(cp)) {
            p->effect().append_to(list);
        } else if (auto* t = dynamic_cast<TextMesh*>(cp)) {
            if (t->text.empty()) continue;
            render::TextDraw d;
            d.position = v(o.position());
            d.height = t->characterSize;
            d.tint = c(t->color);
            list.add_text(t->text, d);
        } else if (auto* r = dynamic_cast<RingRenderer*>(cp)) {
            render::RingDraw d;
            Vec3 at = o.position();
            d.centre = {at.x, 0.02f, at.z};
            d.radius = r->radius;
            // A ring beside a sphere volume shows the volume as it is now (the player's
            // detection sphere grows when running and shrinks when creeping).
            if (auto* sphere = o.get_component<SphereCollider>()) {
                Vec3 sc = o.lossy_scale();
                d.radius = sphere->radius * std::max(std::fabs(sc.x), std::max(std::fabs(sc.y), std::fabs(sc.z)));
                if (!sphere->enabled()) continue;
            }
            d.thickness = r->thickness;
            d.tint = c(r->color);
            list.add_ring(d);
        }
    }
}

void walk(GameObject& o, render::DrawList& list) {
    if (!o.active_in_hierarchy() || o.destroying()) return;
    draw_object(o, list);
    for (const auto& ch : o.children()) walk(*ch, list);
}

}  // namespace

void SceneDrawer::fill(World& world, render::DrawList& list) {
    list.clear();
    for (Scene* s : {&world.persistent_scene(), &world.active_scene()})
        for (const auto& r : s->roots()) walk(*r, list);
}

render::Camera SceneDrawer::camera(World& world, float aspect) {
    cameras_.clear();
    world.find_components<OrthoCamera>(cameras_);
    OrthoCamera* pick = nullptr;
    for (OrthoCamera* cam : cameras_) {
        if (!cam->active_and_enabled()) continue;
        if (!pick || (cam->object().compare_tag("MainCamera") && !pick->object().compare_tag("MainCamera"))) pick = cam;
    }
    render::Camera out;
    out.aspect = aspect;
    if (!pick) return render::Camera::look_at({16, 13, -17}, {0, 0, 0}, 9, aspect);
    out.position = v(pick->object().position());
    out.rotation = q(pick->object().rotation());
    out.orthographic_size = pick->orthographic_size;
    out.near_plane = pick->near_clip;
    out.far_plane = pick->far_clip;
    return out;
}

}  // namespace qs::app
