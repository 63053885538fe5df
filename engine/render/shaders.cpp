#include "engine/render/shaders.h"

namespace qs::render::shaders {

// Each mesh is an instance: what differs between meshes comes per instance (MeshInstance),
// so a run of meshes of one shape and look is one draw.
const char* const lit_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
layout(location = 7) in mat3 a_normal_matrix;
layout(location = 10) in vec4 a_tint;
layout(location = 11) in vec4 a_uv_transform;
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_shadow;
flat out vec4 v_tint;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_normal = a_normal_matrix * a_normal;
    v_uv = a_uv * a_uv_transform.xy + a_uv_transform.zw;
    v_shadow = (u_light_matrix * world).xyz;
    v_tint = a_tint;
    gl_Position = u_view_projection * world;
}
)";

// Built with TEXTURED (0 or 1) and SHADOW_TAPS (1 or 5) defined. A software rasteriser
// runs both sides of a branch, masked, so what a mesh does not need is compiled out
// rather than skipped: the colour-only meshes fetch no texel, and one tap of the linear
// compare (2 x 2 texels, smoothed) serves the cheaper steps.
const char* const lit_fragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_shadow;
flat in vec4 v_tint;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_to_light;
uniform vec3 u_light;
uniform vec3 u_ambient;
uniform float u_shadow_strength;
uniform vec2 u_shadow_texel;
uniform vec2 u_shadow_bias;
layout(location = 0) out vec4 o_colour;

float light_reaching(float n_dot_l) {
    if (u_shadow_strength <= 0.0 || any(lessThan(v_shadow, vec3(0.0))) || any(greaterThan(v_shadow, vec3(1.0))))
        return 1.0;
    // Grazing surfaces need more bias before they stop shadowing themselves.
    float z = v_shadow.z - mix(u_shadow_bias.y, u_shadow_bias.x, n_dot_l);
#if SHADOW_TAPS > 1
    vec2 t = u_shadow_texel;
    float sum = texture(u_shadow_map, vec3(v_shadow.xy, z));
    sum += texture(u_shadow_map, vec3(v_shadow.xy + vec2(-t.x, -t.y), z));
    sum += texture(u_shadow_map, vec3(v_shadow.xy + vec2(t.x, -t.y), z));
    sum += texture(u_shadow_map, vec3(v_shadow.xy + vec2(-t.x, t.y), z));
    sum += texture(u_shadow_map, vec3(v_shadow.xy + vec2(t.x, t.y), z));
    return sum * 0.2;
#else
    return texture(u_shadow_map, vec3(v_shadow.xy, z));
#endif
}

void main() {
#if TEXTURED
    vec4 base = texture(u_texture, v_uv) * v_tint;
#else
    vec4 base = v_tint;
#endif
    vec3 n = normalize(v_normal);
    float n_dot_l = max(dot(n, u_to_light), 0.0);
    float shade = n_dot_l > 0.0 ? 1.0 - u_shadow_strength * (1.0 - light_reaching(n_dot_l)) : 1.0;
    // Brighter from the sky than from the ground, so the sides of boxes read apart.
    vec3 ambient = u_ambient * (0.85 + 0.15 * n.y);
    o_colour = vec4(base.rgb * (ambient + u_light * (n_dot_l * shade)), base.a);
}
)";

// Markers, glowing bits and silhouettes show their colour as it is: no light, no shadow.
const char* const unlit_fragment = R"(
in vec2 v_uv;
flat in vec4 v_tint;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = texture(u_texture, v_uv) * v_tint;
}
)";

const char* const depth_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 a_model;
uniform mat4 u_light_view_projection;
void main() {
    gl_Position = u_light_view_projection * (a_model * vec4(a_position, 1.0));
}
)";

const char* const depth_fragment = R"(
void main() {}
)";

const char* const sprite_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const sprite_fragment = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = texture(u_texture, v_uv) * v_colour;
}
)";

const char* const ui_vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* const ui_fragment = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = v_colour * texture(u_texture, v_uv);
}
)";

}  // namespace qs::render::shaders
