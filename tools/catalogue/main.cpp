// Draws the catalogue picture "Catalogue/<name>" of every generated truck and trailer from its
// template and model: the body and cab as they stand, with the wheels where the template puts
// them. Run after the vehicle generator, over the same generated folder.
#include <fmt/format.h>
#include <stb_image_write.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SidePicture.h"
#include "platform/model/GltfFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;

// Only what shows from outside: the rest (cab interior, lights, rain on the glass) and the
// far-away stand-ins would only muddy the outline.
bool Shows(const std::string& mesh) {
    const std::string part = mesh.substr(mesh.find('#') + 1);
    return part == "Body" || part == "Cab" || part == "Front" || part == "Dual" || part == "Wheel";
}

struct Found {
    std::string mesh;
    glm::vec3 offset;
    bool mirrored;
};

void Collect(const nlohmann::json& object, glm::vec3 at, std::vector<Found>& found) {
    if (const auto p = object.find("position"); p != object.end() && p->is_array()) {
        at += glm::vec3((*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>());
    }
    bool mirrored = false;
    if (const auto r = object.find("rotation");
        r != object.end() && r->is_array() && r->size() == 3) {
        mirrored = std::abs(std::abs((*r)[1].get<float>()) - 180.0f) < 1.0f;
    }
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "MeshFilter") continue;
        const std::string mesh = component.value("mesh", "");
        if (!mesh.empty() && Shows(mesh)) found.push_back({mesh, at, mirrored});
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) {
        Collect(child, at, found);
    }
}

// The picture is named after the model of the vehicle's body, which is its catalogue name
// (a template file name may carry an escaped blank that the catalogue name lacks).
bool Draw(const fs::path& out, const fs::path& templateFile) {
    std::ifstream file(templateFile);
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    if (root.is_discarded()) {
        fmt::print(stderr, "catalogue: {} is not JSON\n", templateFile.string());
        return false;
    }
    std::vector<Found> found;
    Collect(root, glm::vec3(0.0f), found);
    std::string name;
    for (const Found& f : found) {
        if (f.mesh.ends_with("#Body"))
            name = fs::path(f.mesh.substr(0, f.mesh.find('#'))).filename();
    }
    if (name.empty()) return true;  // not a vehicle of its own, e.g. an upgrade part
    std::map<std::string, lh::Model> models;
    std::vector<lh::PlacedMesh> placed;
    for (const Found& f : found) {
        const std::string modelName = f.mesh.substr(0, f.mesh.find('#'));
        if (!models.contains(modelName)) {
            auto model = lh::ReadGltf(out / "models" / (modelName + ".glb"));
            if (!model) {
                fmt::print(stderr, "catalogue: {}: {}\n", modelName, model.error().message);
                return false;
            }
            models.emplace(modelName, std::move(*model));
        }
    }
    for (const Found& f : found) {
        const lh::Model& model = models.at(f.mesh.substr(0, f.mesh.find('#')));
        if (const lh::ModelMesh* mesh = model.Find(f.mesh.substr(f.mesh.find('#') + 1))) {
            const bool tyre = !f.mesh.ends_with("#Body") && !f.mesh.ends_with("#Cab");
            placed.push_back(
                {mesh, f.offset, f.mirrored,
                 tyre ? glm::vec3(0.16f, 0.17f, 0.19f) : glm::vec3(0.80f, 0.82f, 0.86f)});
        }
    }
    if (placed.empty()) {
        fmt::print(stderr, "catalogue: {} shows no body\n", templateFile.string());
        return false;
    }
    const lh::Picture picture = lh::DrawSideView(placed, kWidth, kHeight);
    const fs::path target = out / "textures" / "Catalogue" / (name + ".png");
    fs::create_directories(target.parent_path());
    if (stbi_write_png(target.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                       picture.width * 4) == 0) {
        fmt::print(stderr, "catalogue: could not write {}\n", target.string());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the catalogue pictures of the trucks and trailers"};
    fs::path out;
    app.add_option("--out", out, "generated content folder with the vehicle models")->required();
    CLI11_PARSE(app, argc, argv);

    int drawn = 0;
    bool ok = true;
    for (const std::string kind : {"Truck", "Trailer"}) {
        const fs::path folder = out / "templates" / kind;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            ok = Draw(out, entry.path()) && ok;
            ++drawn;
        }
    }
    fmt::print("catalogue: {} pictures\n", drawn);
    return ok ? 0 : 1;
}
