/*
 * Maps resource names to paths under one root folder and writes JSON and glTF models there. Both
 * kinds of output end in Put, which creates the parent folder, compares the new bytes with those
 * on disk, and writes only on a difference. The changed count rises after a write that reports no
 * error, so it leaves out files that already matched.
 */
#include "ContentFolder.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "platform/core/Resources.h"
#include "platform/model/GltfFile.h"

namespace lh::cargen {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::filesystem::path ContentFolder::File(const std::string& folder, const std::string& name,
                                          const std::string& extension) const {
    const std::filesystem::path json = Resources::FileNameFor(name);
    return root_ / folder / std::filesystem::path(json).replace_extension(extension);
}

Status ContentFolder::Put(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return Error{fmt::format("{}: {}", file.parent_path().string(), error.message())};
    // The existence test has to come first: ReadAll gives an empty string for a file it cannot
    // open, which would otherwise match empty contents and leave the file uncreated.
    if (std::filesystem::exists(file) && ReadAll(file) == bytes) return {};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return Error{fmt::format("{}: cannot be written", file.string())};
    ++changed_;
    return {};
}

Status ContentFolder::Json(const std::string& folder, const std::string& name,
                           const nlohmann::json& value) {
    return Put(File(folder, name, ".json"), value.dump(1) + "\n");
}

Status ContentFolder::Glb(const std::string& name, const Model& model) {
    const std::filesystem::path target = File("models", name, ".glb");
    std::error_code error;
    // The scratch file sits beside the target, so its folder must exist before Put gets the chance
    // to create it.
    std::filesystem::create_directories(target.parent_path(), error);
    // The glTF writer wants a file: write a scratch one and keep it only if it differs.
    const std::filesystem::path scratch = target.string() + ".tmp";
    if (Status written = WriteGltf(scratch, model); !written) return written;
    const std::string bytes = ReadAll(scratch);
    std::filesystem::remove(scratch, error);
    return Put(target, bytes);
}

}  // namespace lh::cargen
