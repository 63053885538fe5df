/*
 * Checks how a World copies object trees, loads them from scene text, dumps them and changes
 * between scenes. Linker is the probe: its fields hold plain values and references, so a test can
 * see where a reference ends up. Scene text reaches the loader through a scene entry whose
 * function calls load_scene_text, and open_scene_now runs that function; errors come back through
 * LoadErrors and the log. Templates are read from files below the content root. The last tests
 * step frames by hand to see a scene change take effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace qs {
namespace {

class Linker : public Component {
    QS_COMPONENT(Linker)
public:
    Ref<GameObject> target;
    Ref<Linker> peer;
    int count = 3;
    float speed = 1.5f;
    std::string label = "x";
    std::vector<Ref<GameObject>> list;
    // Not declared in fields, so it is no setting; awake alone sets it, which makes it proof that
    // the component was created.
    bool created_seen = false;
    void awake() override { created_seen = true; }
    // The names given here are the ones scene text uses, as in count = 4, and a name that is not
    // declared is refused as an unknown field.
    void fields(Fields& f) override {
        QS_SETTING(f, target);
        QS_SETTING(f, peer);
        QS_SETTING(f, count);
        QS_SETTING(f, speed);
        QS_SETTING(f, label);
        QS_SETTING(f, list);
    }
};

// The constructor of the constant below runs during static initialisation, so Linker is known by
// name before a test loads text that uses it. Without it the loader would report an unknown
// component.
struct Registered {
    Registered() { ComponentRegistry::get().add<Linker>(); }
};
const Registered registered;

TEST(Copy, ReferencesInsideTheCopyPointToTheCopiesAndOutsideStay) {
    World world;
    GameObject& outside = world.create_object("outside");
    GameObject& tmpl = world.create_object("tmpl");
    GameObject& inner = world.create_object("inner", &tmpl);
    auto& root_link = tmpl.add_component<Linker>();
    auto& inner_link = inner.add_component<Linker>();
    root_link.target = inner;
    root_link.peer = inner_link;
    // The list mixes both kinds: inner lies within the tree to be copied and outside does not, so
    // one entry must be redirected to the copy and the other kept.
    root_link.list = {Ref<GameObject>(inner), Ref<GameObject>(outside)};
    inner_link.target = outside;
    root_link.count = 7;

    GameObject& copy = world.instantiate(tmpl, {1, 2, 3}, Quat{});
    auto* c = copy.get_component<Linker>();
    ASSERT_NE(c, nullptr);
    GameObject* copy_inner = copy.find("inner");
    ASSERT_NE(copy_inner, nullptr);
    EXPECT_EQ(c->target.get(), copy_inner);
    EXPECT_EQ(c->peer.get(), copy_inner->get_component<Linker>());
    EXPECT_EQ(c->list[0].get(), copy_inner);
    EXPECT_EQ(c->list[1].get(), &outside);
    EXPECT_EQ(copy_inner->get_component<Linker>()->target.get(), &outside);
    EXPECT_EQ(c->count, 7);
    EXPECT_TRUE(c->created_seen) << "a copy's components are created during the copy";
    EXPECT_EQ(copy.position(), (Vec3{1, 2, 3}));
}

// Root's Linker names Root/Child before that object appears, so references can only be settled
// once the objects after them are known. @path names an object, @path:Linker a component on it,
// and @#12 the object whose id is 12, here the child itself.
const char* kScene = R"(
# a small scene
object Root {
    tag = "Player"
    position = (1, 0, 2)
    Linker { target = @Root/Child  peer = @Root/Child:Linker  count = 4  label = "hello" }
    object Child {
        id = 12
        active = false
        Linker { target = @#12 }
    }
}
)";

// The function is kept in the entry and called after text_scene has returned, so it captures name
// and text by value. The name with .scene added is passed to the loader as the file name.
SceneEntry text_scene(std::string name, int index, std::string text) {
    return {name, index, "", [name, text](World& w, Scene& s) { return load_scene_text(w, s, text, name + ".scene"); }};
}

TEST(SceneFile, BuildsObjectsComponentsAndReferences) {
    World world;
    world.add_scene(text_scene("Small", 0, kScene));
    ASSERT_TRUE(world.open_scene_now("Small"));
    GameObject* root = world.find("Root");
    ASSERT_NE(root, nullptr);
    GameObject* child = world.find("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_FALSE(child->active_self());
    auto* l = root->get_component<Linker>();
    EXPECT_EQ(l->target.get(), child);
    EXPECT_EQ(l->peer.get(), child->get_component<Linker>());
    EXPECT_EQ(l->count, 4);
    EXPECT_EQ(l->label, "hello");
    EXPECT_EQ(child->get_component<Linker>()->target.get(), child);
    EXPECT_TRUE(l->created_seen);
    EXPECT_FALSE(child->get_component<Linker>()->created_seen) << "inactive objects are not created yet";
}

TEST(SceneFile, BadFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"object A {\n  Nope { }\n}", "bad.scene:2: unknown component 'Nope'"},
        {"object A {\n  Linker {\n    wrong = 1\n  }\n}", "bad.scene:3: unknown field 'wrong' of Linker"},
        {"object A {\n  Linker { count = \"three\" }\n}", "bad.scene:2: expected an integer, found string"},
        {"object A {\n  Linker { count = 2.5 }\n}", "bad.scene:2: expected an integer, found a number with a fraction"},
        {"object A {\n  Linker {\n    target = @A/Missing\n  }\n}",
         "bad.scene:3: dangling reference '@A/Missing': no object 'A/Missing' in this file"},
        {"object A {\n  Linker { peer = @A }\n}", "bad.scene:2: reference 'A' does not point to a Linker"},
        {"object A {\n  position = (1, 2)\n}", "bad.scene:2: 'position' needs a vector (x, y, z)"},
        {"object A {\n  Linker { label = \"x }\n}", "bad.scene:2: a string must end on the line it starts"},
        {"object A {\n  tag = \"x\"\n", "bad.scene:3: missing '}' for the object that starts at line 1"},
    };
    for (const auto& c : cases) {
        World world;
        LogCapture log;
        LoadErrors errors;
        world.create_object("kept");
        world.add_scene({"Bad", 1, "", [&](World& w, Scene& s) { return load_scene_text(w, s, c.text, "bad.scene", &errors); }});
        EXPECT_FALSE(world.open_scene_now("Bad")) << c.text;
        ASSERT_FALSE(errors.lines.empty()) << c.text;
        EXPECT_EQ(errors.lines[0], c.error);
        EXPECT_TRUE(log.contains(c.error, LogLevel::error));
        EXPECT_NE(world.find("kept"), nullptr) << "the open scene stays when a file is refused";
    }
}

// Deep nesting is refused before it can exhaust the stack of the parser, or of the
// builder, copier and dump that walk the tree afterwards.
TEST(SceneFile, NestingThousandsDeepIsRefused) {
    std::string objects, lists = "object A {\n  Linker { label = ";
    // Brackets balance in both texts, so the refusal cannot come from an unclosed one. Objects and
    // list values are nested separately because both must respect the limit.
    for (int i = 0; i < 20000; ++i) objects += "object a {";
    objects += std::string(20000, '}');
    lists += std::string(20000, '[') + std::string(20000, ']') + " }\n}";
    for (const std::string& text : {objects, lists}) {
        World world;
        LogCapture log;
        LoadErrors errors;
        world.add_scene({"Deep", 1, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "deep.scene", &errors); }});
        EXPECT_FALSE(world.open_scene_now("Deep"));
        ASSERT_FALSE(errors.lines.empty());
        EXPECT_NE(errors.lines[0].find("nested more than 100 levels deep"), std::string::npos) << errors.lines[0];
    }
}

// A path named in data reads content only: never a device, a file elsewhere on the
// machine, or one reached by climbing out of the content folder.
TEST(SceneFile, TemplatePathsStayInsideTheContentFolder) {
    struct Case {
        const char* path;
        const char* why;
    } cases[] = {
        {"/dev/zero", "/dev/zero:0: content paths are relative to the content folder, and '/dev/zero' is not"},
        {"../../etc/passwd", "../../etc/passwd:0: content paths stay inside the content folder, and '../../etc/passwd' climbs out of it"},
        {"templates/../../x.tpl", "templates/../../x.tpl:0: content paths stay inside the content folder, and 'templates/../../x.tpl' climbs out of it"},
    };
    for (const auto& c : cases) {
        World world;
        LogCapture log;
        LoadErrors errors;
        const std::string text = std::string("instance \"") + c.path + "\"\n";
        world.add_scene({"Bad", 1, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "bad.scene", &errors); }});
        EXPECT_FALSE(world.open_scene_now("Bad"));
        ASSERT_EQ(errors.lines.size(), 2u) << c.path;
        EXPECT_EQ(errors.lines[0], std::string("bad.scene:1: template '") + c.path + "' could not be loaded");
        EXPECT_EQ(errors.lines[1], std::string("  ") + c.why);
    }
}

// A parent of slots only one of which is played builds a slot's template when the slot
// is first activated: the file opens at the cost of its own objects.
TEST(SceneFile, InstancesUnderADeferringParentAreBuiltWhenActivated) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "qs-deferred-instances";
    fs::create_directories(dir);
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before the world reads them.
    std::ofstream(dir / "slot.tpl") << "object Slot {\n  tag = \"Enemy\"\n  position = (1, 0, 0)\n"
                                       "  Linker { target = @Slot/Inner }\n"
                                       "  object Inner { Linker { target = @Slot } }\n}\n";
    std::ofstream(dir / "eager.tpl") << "object Eager { Linker { } }\n";
    std::ofstream(dir / "broken.tpl") << "object Broken {\n  Nope { }\n}\n";
    // The content root is shared by the whole process, so the old one is kept and put back at the
    // end for later tests.
    const std::string old_root = content_root();
    set_content_root(dir.string());
    {
        World world;
        LogCapture log;
        world.add_scene(text_scene("Slots", 0, R"(
object Levels {
    build_instances_when_activated = true
    instance "slot.tpl" as "Level 0" { active = false }
    instance "slot.tpl" as "Level 1" { active = false }
    instance "broken.tpl" as "Level 2" { active = false }
    instance "eager.tpl" as "Changed" { active = false  Linker { count = 9 } }
}
)"));
        ASSERT_TRUE(world.open_scene_now("Slots"));
        EXPECT_EQ(world.find_template("slot.tpl"), nullptr) << "no slot is built before it is played";
        GameObject* one = world.find("Levels/Level 1");
        ASSERT_NE(one, nullptr);
        // The slot can be found by name from the start, but has no components or children until it
        // is activated.
        EXPECT_TRUE(one->components().empty());
        EXPECT_EQ(one->child_count(), 0u);
        // One that changes its components is built with the file, as any instance is.
        ASSERT_NE(world.find("Levels/Changed"), nullptr);
        // Setting a Linker field on the placing line needs the component to exist, so this
        // instance is built even though it is inactive. The 9 replaces the default of 3.
        EXPECT_EQ(world.find("Levels/Changed")->get_component<Linker>()->count, 9);

        one->set_active(true);
        GameObject* inner = world.find("Levels/Level 1/Inner");
        ASSERT_NE(inner, nullptr);
        auto* link = one->get_component<Linker>();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->target.get(), inner);
        EXPECT_EQ(inner->get_component<Linker>()->target.get(), one) << "references to the copy's root reach the slot";
        EXPECT_TRUE(link->created_seen);
        // The placing line set neither tag nor position, so both come from the template's root
        // object.
        EXPECT_EQ(one->tag(), "Enemy");
        EXPECT_EQ(one->position(), (Vec3{1, 0, 0}));
        EXPECT_EQ(world.find("Levels/Level 0")->child_count(), 0u) << "the other slots stay unbuilt";

        // A slot whose template is refused stays empty and says why, once played.
        GameObject* two = world.find("Levels/Level 2");
        // Opening the scene succeeded although broken.tpl names an unknown component; the refusal
        // comes up only on activation.
        two->set_active(true);
        EXPECT_TRUE(two->components().empty());
        EXPECT_TRUE(log.contains("'Levels/Level 2' stays empty: its template 'broken.tpl' was refused", LogLevel::error));
        EXPECT_TRUE(log.contains("broken.tpl:2: unknown component 'Nope'", LogLevel::error));
    }
    {
        // A slot naming no file is the placing line's mistake, found with the file.
        World world;
        LogCapture log;
        LoadErrors errors;
        const std::string text = "object Levels {\n  build_instances_when_activated = true\n"
                                 "  instance \"gone.tpl\" as \"Level 0\" { active = false }\n}\n";
        world.add_scene({"Bad", 1, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "bad.scene", &errors); }});
        EXPECT_FALSE(world.open_scene_now("Bad"));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines[0], "bad.scene:3: template 'gone.tpl': cannot read the file");
    }
    set_content_root(old_root);
    fs::remove_all(dir);
}

TEST(SceneFile, DumpListsObjectsAndDeclaredFields) {
    World world;
    world.add_scene(text_scene("Small", 0, kScene));
    ASSERT_TRUE(world.open_scene_now("Small"));
    std::string dump = dump_world_json(world);
    EXPECT_NE(dump.find("\"path\": \"Root/Child\""), std::string::npos);
    EXPECT_NE(dump.find("\"label\": \"hello\""), std::string::npos);
    // The dump writes a component reference as path:Component, the form scene text reads after the
    // @.
    EXPECT_NE(dump.find("\"peer\": \"Root/Child:Linker\""), std::string::npos);
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    World world;
    world.add_scene(text_scene("A", 0, "object InA { }"));
    world.add_scene(text_scene("B", 1, "object InB { }"));
    ASSERT_TRUE(world.open_scene_now(0));
    auto op = world.load_scene_async("B");
    // Set before the first frame, so that the load cannot activate on its own. Thirty frames then
    // give it time to finish, and it must wait at 0.9 with the old scene still open.
    op->allow_scene_activation = false;
    for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->done);
    EXPECT_NE(world.find("InA"), nullptr);
    op->allow_scene_activation = true;
    world.frame(1.0 / 60);
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.active_scene().name(), "B");
    EXPECT_EQ(world.find("InA"), nullptr);
    EXPECT_NE(world.find("InB"), nullptr);
}

// Scene A open with B to go to, and a keeper marked to survive the change.
class PersistentScene : public ::testing::Test {
protected:
    void SetUp() override {
        world.add_scene(text_scene("A", 0, "object InA { }"));
        world.add_scene(text_scene("B", 1, "object InB { }"));
        ASSERT_TRUE(world.open_scene_now("A"));
        keeper = &world.create_object("keeper");
        // The keeper is created while A is open, so without this mark it would go when B is
        // loaded, as InA does in the test above.
        world.dont_destroy_on_load(*keeper);
    }
    World world;
    GameObject* keeper = nullptr;
};

TEST_F(PersistentScene, ObjectsSurviveSceneChanges) {
    Ref<GameObject> ref = *keeper;
    world.load_scene("B");
    world.frame(1.0 / 60);
    EXPECT_TRUE(ref.alive());
    EXPECT_EQ(world.find("keeper"), ref.get());
}

// The scene an object belongs to goes with its whole subtree: a child left naming the
// scene it came from would, once that scene is gone, be put back among its freed roots.
TEST_F(PersistentScene, ASubtreeReparentedIntoItMovesWhole) {
    GameObject& carried = world.create_object("carried");
    GameObject& child = world.create_object("child", &carried);
    // Only carried is given a new parent, yet child must change scene with it, though nothing is
    // called on child.
    carried.set_parent(keeper);
    EXPECT_EQ(child.scene(), keeper->scene());

    Ref<GameObject> ref = child;
    world.load_scene("B");
    world.frame(1.0 / 60);
    ASSERT_TRUE(ref.alive());
    // Losing its parent makes child a root of the scene it names. B has replaced A by now, so this
    // works only if that scene is the keeper's.
    ref->set_parent(nullptr);
    EXPECT_EQ(ref->scene(), keeper->scene());
    EXPECT_EQ(world.find("child"), ref.get());
}

}  // namespace
}  // namespace qs
