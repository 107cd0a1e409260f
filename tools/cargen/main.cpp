// Writes the road traffic's cars: a glTF model per car, its materials and its templates, and
// a showroom scene to look at them in.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "CarContent.h"
#include "CarModel.h"
#include "ContentFolder.h"

namespace lh::cargen {
namespace {

// Stops at the first failure and hands it back. Files written before that stay in place, and a
// rerun that generates the same bytes for them passes over them without counting them.
Status WriteAll(ContentFolder& out) {
    for (const auto& [name, material] : CarMaterials()) {
        if (Status s = out.Json("materials", name, material); !s) return s;
    }
    for (const CarStyle& style : CarStyles()) {
        const CarMeshes m = BuildCar(style);
        Model model;
        // Body, glass and wheel each go in as a near and a far mesh, the lights as a near one
        // alone.
        model.meshes = {m.body, m.bodyLod, m.glass, m.glassLod, m.lights, m.wheel, m.wheelLod};
        if (Status s = out.Glb("Traffic/" + style.name, model); !s) return s;
        if (Status s =
                out.Json("templates", "Traffic/" + style.name, CarTemplate(style, style.paint));
            !s) {
            return s;
        }
        // Variants differ from the plain template only in the paint passed in; they add no further
        // model file. An empty list leaves just the plain template.
        for (const std::string& paint : style.variants) {
            if (Status s = out.Json("templates", "Traffic/" + style.name + "/" + paint,
                                    CarTemplate(style, paint));
                !s) {
                return s;
            }
        }
    }
    return out.Json("scenes", "CarShowroom", ShowroomScene());
}

}  // namespace
}  // namespace lh::cargen

int main(int argc, char** argv) {
    CLI::App app{"Writes the traffic cars: models, materials, templates and their showroom"};
    std::string out;
    app.add_option("--out", out, "the generated content folder")->required();
    bool report = false;
    app.add_flag("--triangles", report, "print each mesh's triangle count");
    // On bad arguments or --help this macro returns from main, so no folder is touched until the
    // options are valid.
    CLI11_PARSE(app, argc, argv);
    lh::cargen::ContentFolder folder(out);
    if (const lh::Status done = lh::cargen::WriteAll(folder); !done) {
        std::cerr << "cargen: " << done.message() << '\n';
        return 1;
    }
    // WriteAll keeps none of its meshes, so the report builds each car again.
    if (report) {
        for (const lh::cargen::CarStyle& style : lh::cargen::CarStyles()) {
            const lh::cargen::CarMeshes m = lh::cargen::BuildCar(style);
            const auto t = [](const lh::ModelMesh& mesh) { return mesh.indices.size() / 3; };
            // The model stores one wheel, counted four times here: body 1000, glass 100, lights 50
            // and wheel 200 give near 1950. The far sum has no lights term.
            std::cout << fmt::format(
                "{}: near {} (body {}, glass {}, lights {}, 4 wheels {}), far {}\n", style.name,
                t(m.body) + t(m.glass) + t(m.lights) + 4 * t(m.wheel), t(m.body), t(m.glass),
                t(m.lights), 4 * t(m.wheel), t(m.bodyLod) + t(m.glassLod) + 4 * t(m.wheelLod));
        }
    }
    std::cout << fmt::format("cargen: {} files changed in {}\n", folder.changed(), out);
    return 0;
}
