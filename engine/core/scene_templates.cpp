#include "engine/core/game_object.h"
#include "engine/core/internal/scene_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

// The template store's loading side: a template file is read once into the world's store,
// by the loader its extension names (levels) or as scene text with one root.

namespace qs {

namespace {
std::vector<std::pair<std::string, TemplateLoader>>& template_loaders() {
    static std::vector<std::pair<std::string, TemplateLoader>> loaders;
    return loaders;
}
}  // namespace

void register_template_loader(const std::string& extension, TemplateLoader loader) {
    for (auto& [ext, l] : template_loaders())
        if (ext == extension) {
            l = std::move(loader);
            return;
        }
    template_loaders().emplace_back(extension, std::move(loader));
}

const GameObject* load_template(World& world, const std::string& file, LoadErrors* errors) {
    if (const GameObject* t = world.find_template(file)) return t;
    if (world.template_refused(file)) {
        if (errors) errors->lines.push_back(file + ":0: refused earlier (see above)");
        return nullptr;
    }
    // Remembered as refused until it loads, so each bad template is reported once.
    world.add_template(file, nullptr);
    for (const auto& [ext, loader] : template_loaders()) {
        if (file.size() < ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string text, why;
        if (!read_content(file, text, why)) {
            std::string line = file + ":0: " + why;
            Log::error(line);
            if (errors) errors->lines.push_back(line);
            return nullptr;
        }
        LoadErrors own;
        LoadErrors& errs = errors ? *errors : own;
        std::size_t before = errs.lines.size();
        auto proto = loader(world, text, file, errs);
        if (!proto || errs.lines.size() != before) {
            for (std::size_t i = before; i < errs.lines.size(); ++i) Log::error(errs.lines[i]);
            return nullptr;
        }
        world.add_template(file, std::move(proto));
        return world.find_template(file);
    }
    std::string text, why;
    if (!read_content(file, text, why)) {
        std::string line = file + ":0: " + (why == "cannot read the file" ? "cannot read the template" : why);
        Log::error(line);
        if (errors) errors->lines.push_back(line);
        return nullptr;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!scene_text::build(world, text, file, errors, roots)) return nullptr;
    if (roots.size() != 1) {
        std::string line = file + ":1: a template holds exactly one root object, this one has " + std::to_string(roots.size());
        Log::error(line);
        if (errors) errors->lines.push_back(line);
        return nullptr;
    }
    world.add_template(file, std::move(roots[0]));
    return world.find_template(file);
}

namespace {
// The world opens deferred templates through this file, and scene files through the
// builder's; installed here so that any program holding the core can open both.
[[maybe_unused]] const bool installed = (World::set_file_openers(
    {[](World& world, Scene& scene, const std::string& file) { return load_scene_file(world, scene, file); },
     [](World& world, const std::string& file) {
         LoadErrors errors;
         return load_template(world, file, &errors);
     }}), true);
}  // namespace

}  // namespace qs
