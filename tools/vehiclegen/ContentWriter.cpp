/*
 * Turns generated JSON, meshes and pixels into bytes and stores them under one content folder.
 * Each public method encodes its resource completely, gets its path from PathFor and hands both to
 * Put, the one place that compares with the existing file, writes and counts. Skipping unchanged
 * files works only while the same input encodes to the same bytes.
 */
#include "ContentWriter.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Resources.h"
#include "platform/model/GltfFile.h"

namespace lh::vehiclegen {

std::filesystem::path ContentWriter::PathFor(const std::string& folder, const std::string& name,
                                             const std::string& extension) const {
    std::string file = Resources::FileNameFor(name);
    // Relies on FileNameFor ending its result in .json; those five characters make way for the
    // real extension.
    file.resize(file.size() - std::string(".json").size());
    return root_ / folder / (file + extension);
}

Status ContentWriter::Put(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return Error{fmt::format("{}: {}", file.parent_path().string(), error.message())};
    {
        // The inner block closes the reader before the same path is opened for writing. A file
        // that cannot be opened counts as absent and is written.
        std::ifstream old(file, std::ios::binary);
        if (old) {
            const std::string existing((std::istreambuf_iterator<char>(old)),
                                       std::istreambuf_iterator<char>());
            if (existing == bytes) return {};
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return Error{fmt::format("{}: cannot be written", file.string())};
    // Only real writes count, so a rerun with unchanged content leaves filesWritten at 0.
    ++written_;
    return {};
}

Status ContentWriter::Template(const std::string& name, const nlohmann::json& object) {
    // nlohmann::json keeps object keys sorted, so equal objects give equal text whatever order
    // they were filled in, as Put's comparison needs.
    return Put(PathFor("templates", name, ".json"), object.dump(1) + "\n");
}

Status ContentWriter::Scene(const std::string& name, const nlohmann::json& scene) {
    return Put(PathFor("scenes", name, ".json"), scene.dump(1) + "\n");
}

Status ContentWriter::Material(const std::string& name, const nlohmann::json& material) {
    return Put(PathFor("materials", name, ".json"), material.dump(1) + "\n");
}

Status ContentWriter::Model(const std::string& name, const std::vector<BuiltMesh>& meshes) {
    lh::Model model;
    for (const BuiltMesh& built : meshes)
        model.meshes.push_back(built.mesh);
    // The writer needs a file; write beside the target and compare, so unchanged models keep
    // their time stamps.
    const std::filesystem::path target = PathFor("models", name, ".glb");
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // The suffix follows the full name, as in car.glb.new, so the target stays untouched until Put
    // has compared the bytes.
    const std::filesystem::path scratch = target.string() + ".new";
    if (Status written = WriteGltf(scratch, model); !written) return written;
    std::ifstream in(scratch, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before removal, since Windows does not delete a file that is open in this way.
    in.close();
    std::filesystem::remove(scratch, error);
    return Put(target, bytes);
}

Status ContentWriter::Texture(const std::string& name, int width, int height,
                              const std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
    // through the context argument.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // rgba must hold width * height * 4 bytes; the encoder has no means of checking its length.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4)) {
        return Error{fmt::format("texture {}: PNG encoding failed", name)};
    }
    return Put(PathFor("textures", name, ".png"), bytes);
}

}  // namespace lh::vehiclegen
