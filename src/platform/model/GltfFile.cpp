/*
 * Converts models between the engine's mesh arrays and glTF 2.0 files through tinygltf. Writing
 * runs each mesh through GltfWriter::Add, which checks and converts it and packs its arrays into
 * one byte buffer, and then Write emits that buffer with the JSON that describes it. Reading loads
 * the whole file and appends each mesh's triangle primitives to one ModelMesh, merging their
 * vertices and rebasing their indices. Both ways use the same mirror, texture flip and winding
 * swap, so a model that is written and read back keeps its orientation.
 */
#include "platform/model/GltfFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>
#include <limits>
#include <map>

#include "platform/model/TinyGltf.h"

namespace lh {

namespace {

// glTF is right-handed with counter-clockwise front faces and pictures whose rows run top
// down; the engine mirrors x, winds front faces clockwise and reads pictures bottom up. The
// conversion is its own inverse, so reading and writing share it.
glm::vec3 MirrorX(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
glm::vec2 FlipV(glm::vec2 uv) {
    // A v of 0.25 from the bottom is 0.75 from the top, and the same step turns it back.
    return {uv.x, 1.0F - uv.y};
}

// Mirroring one axis turns every triangle inside out, so triangle (0, 1, 2) becomes (0, 2, 1).
// Must go together with MirrorX: one without the other would make front faces count as back faces.
void ReverseWinding(std::vector<std::uint32_t>& indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
}

// Writes each mesh's arrays into one binary buffer, an accessor per array.
class GltfWriter {
  public:
    // Adds one mesh with its own node at the scene's root. The arrays are checked before anything
    // is stored, but a bad primitive is found only after the vertex data was added, so a writer
    // whose Add failed must be dropped, as WriteGltf does.
    Status Add(const ModelMesh& mesh) {
        const std::size_t count = mesh.positions.size();
        for (const auto& [array, size] :
             {std::pair{"normals", mesh.normals.size()}, std::pair{"uvs", mesh.uvs.size()},
              std::pair{"colors", mesh.colors.size()}}) {
            // An empty array means the mesh lacks that attribute; any other must have one entry
            // per position, because glTF looks up all attributes with the same index.
            if (size != 0 && size != count) {
                return Error{fmt::format("mesh \"{}\" has {} {} for {} positions", mesh.name, size,
                                         array, count)};
            }
        }
        for (const std::uint32_t index : mesh.indices) {
            if (index >= count) {
                return Error{
                    fmt::format("mesh \"{}\" indexes vertex {} of {}", mesh.name, index, count)};
            }
        }
        if (mesh.indices.size() % 3 != 0) {
            return Error{fmt::format("mesh \"{}\" has {} indices, not whole triangles", mesh.name,
                                     mesh.indices.size())};
        }

        std::vector<glm::vec3> positions(mesh.positions.size());
        std::transform(mesh.positions.begin(), mesh.positions.end(), positions.begin(), MirrorX);
        std::vector<glm::vec3> normals(mesh.normals.size());
        std::transform(mesh.normals.begin(), mesh.normals.end(), normals.begin(), MirrorX);
        std::vector<glm::vec2> uvs(mesh.uvs.size());
        std::transform(mesh.uvs.begin(), mesh.uvs.end(), uvs.begin(), FlipV);
        // A copy, since the winding is changed and the caller's mesh is const.
        std::vector<std::uint32_t> indices = mesh.indices;
        ReverseWinding(indices);

        // All primitives of the mesh get this same map, so the vertex data is stored once however
        // many materials the mesh has. AppendPrimitive relies on the shared position accessor to
        // merge them again.
        std::map<std::string, int> attributes;
        attributes["POSITION"] = AddPositions(positions);
        if (!normals.empty()) attributes["NORMAL"] = AddArray(normals, TINYGLTF_TYPE_VEC3);
        if (!uvs.empty()) attributes["TEXCOORD_0"] = AddArray(uvs, TINYGLTF_TYPE_VEC2);
        if (!mesh.colors.empty()) attributes["COLOR_0"] = AddArray(mesh.colors, TINYGLTF_TYPE_VEC4);

        tinygltf::Mesh out;
        out.name = mesh.name;
        std::vector<ModelPrimitive> primitives = mesh.primitives;
        if (primitives.empty()) {
            // A mesh without primitives is written as a single one that covers all indices and
            // names no material.
            primitives.push_back({0, static_cast<std::uint32_t>(indices.size()), ""});
        }
        for (const ModelPrimitive& primitive : primitives) {
            // Widened to size_t first, because the sum of two 32-bit values could wrap round and
            // pass the check.
            if (std::size_t{primitive.firstIndex} + primitive.indexCount > indices.size() ||
                primitive.indexCount % 3 != 0) {
                return Error{
                    fmt::format("mesh \"{}\" has a primitive outside its indices", mesh.name)};
            }
            tinygltf::Primitive part;
            part.mode = TINYGLTF_MODE_TRIANGLES;
            part.attributes = attributes;
            part.indices = AddIndices(indices, primitive);
            // Without a name the index keeps tinygltf's default of -1, meaning no material.
            if (!primitive.material.empty()) part.material = MaterialIndex(primitive.material);
            out.primitives.push_back(std::move(part));
        }
        tinygltf::Node node;
        node.name = mesh.name;
        // Taken before the push, so the size is the index the mesh is about to get; the node's
        // index below works the same way.
        node.mesh = static_cast<int>(model_.meshes.size());
        model_.meshes.push_back(std::move(out));
        scene_.nodes.push_back(static_cast<int>(model_.nodes.size()));
        model_.nodes.push_back(std::move(node));
        return {};
    }

    // Finishes the document and saves it. Call it once, after the last Add: the bytes are moved
    // out and the scene is appended to the model.
    Status Write(const std::filesystem::path& file) {
        tinygltf::Buffer buffer;
        buffer.data = std::move(bytes_);
        model_.buffers.push_back(std::move(buffer));
        model_.scenes.push_back(scene_);
        model_.defaultScene = 0;
        model_.asset.version = "2.0";
        model_.asset.generator = "Long Haul content tools";
        std::error_code error;
        // The overload with an error code does not throw; a folder that could not be made shows up
        // as the failed write below.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        tinygltf::TinyGLTF gltf;
        // The flags leave images unembedded, embed the buffer, skip pretty printing and choose the
        // binary container. The output is binary whatever the extension, and ReadGltf takes only
        // ".glb" as binary, so file names should end in that.
        if (!gltf.WriteGltfSceneToFile(&model_, file.string(), false, true, false, true)) {
            return Error{fmt::format("cannot write the model {}", file.string())};
        }
        return {};
    }

  private:
    template <typename T>
    int AddView(const std::vector<T>& values, int target) {
        // glTF wants data aligned to its component size, which is 4 bytes for the floats and
        // 32-bit indices written here. A buffer of 10 bytes would be padded to 12 before the next
        // view starts.
        while (bytes_.size() % 4 != 0)
            bytes_.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes_.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        // The values are copied as they lie in memory, so T must be tightly packed; byteStride
        // stays 0, which tells readers the same.
        const auto* raw = reinterpret_cast<const unsigned char*>(values.data());
        bytes_.insert(bytes_.end(), raw, raw + view.byteLength);
        model_.bufferViews.push_back(view);
        return static_cast<int>(model_.bufferViews.size()) - 1;
    }

    template <typename T>
    int AddArray(const std::vector<T>& values, int type) {
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(values, TINYGLTF_TARGET_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Counts whole elements, not floats: 100 normals are 100, though they hold 300 floats.
        accessor.count = values.size();
        accessor.type = type;
        model_.accessors.push_back(accessor);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    // glTF requires the bounds of every position accessor.
    int AddPositions(const std::vector<glm::vec3>& positions) {
        // Expects positions that are already mirrored, since the bounds must describe the stored
        // data: x from 1 to 3 in the engine is stored as -3 to -1.
        const int index = AddArray(positions, TINYGLTF_TYPE_VEC3);
        glm::vec3 low(std::numeric_limits<float>::max());
        glm::vec3 high(std::numeric_limits<float>::lowest());
        for (const glm::vec3& p : positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // With no points the loop leaves the starting extremes in place, which would make nonsense
        // bounds.
        if (positions.empty()) low = high = glm::vec3(0);
        model_.accessors[static_cast<std::size_t>(index)].minValues = {low.x, low.y, low.z};
        model_.accessors[static_cast<std::size_t>(index)].maxValues = {high.x, high.y, high.z};
        return index;
    }

    // Copies the primitive's slice into a view of its own. The values are not rebased: they still
    // count from the mesh's first vertex, which is right because the primitives share the mesh's
    // vertex arrays. The caller has checked the range.
    int AddIndices(const std::vector<std::uint32_t>& indices, const ModelPrimitive& primitive) {
        const std::vector<std::uint32_t> part(
            indices.begin() + primitive.firstIndex,
            indices.begin() + primitive.firstIndex + primitive.indexCount);
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(part, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        accessor.count = part.size();
        accessor.type = TINYGLTF_TYPE_SCALAR;
        model_.accessors.push_back(accessor);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    // Finds the material by name or adds it, so meshes that use the same name share one entry.
    // Only the name is stored.
    int MaterialIndex(const std::string& name) {
        for (std::size_t i = 0; i < model_.materials.size(); ++i) {
            if (model_.materials[i].name == name) return static_cast<int>(i);
        }
        tinygltf::Material material;
        material.name = name;
        model_.materials.push_back(material);
        return static_cast<int>(model_.materials.size()) - 1;
    }

    tinygltf::Model model_;
    // Gathers the root nodes as meshes are added and joins the model in Write.
    tinygltf::Scene scene_;
    // Data of all views, which becomes buffer 0 in Write; AddView names that buffer before it
    // exists.
    std::vector<unsigned char> bytes_;
};

// Reads one accessor as floats, whatever its component type, normalising integer types.
Result<std::vector<float>> ReadFloats(const tinygltf::Model& model, int accessorIndex,
                                      int components) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model.accessors.size()) {
        return Error{fmt::format("accessor {} does not exist", accessorIndex)};
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    // glTF allows an accessor with no buffer view, but there are no stored bytes to read then, so
    // it is refused.
    if (accessor.bufferView < 0) return Error{"an accessor without data"};
    const tinygltf::BufferView& view =
        model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    const int size =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (have <= 0 || size <= 0) return Error{"an accessor of unknown type"};
    // A stride of 0 means tightly packed, so three floats advance by 12 bytes; interleaved
    // vertices give a larger stride of their own.
    const std::size_t stride =
        view.byteStride != 0 ? view.byteStride : static_cast<std::size_t>(have * size);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 32 need 2 * 32 + 12 = 76. The test for a count above 0 keeps count - 1 from wrapping.
    if (accessor.count > 0 &&
        start + (accessor.count - 1) * stride + static_cast<std::size_t>(have * size) >
            buffer.data.size()) {
        return Error{"an accessor runs past the end of its buffer"};
    }

    // Components the file lacks stay 1, so a colour stored as RGB gets an alpha of 1. Extra
    // components are skipped by the inner loop's limit.
    std::vector<float> values(accessor.count * static_cast<std::size_t>(components), 1.0F);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = buffer.data.data() + start + i * stride;
        for (int c = 0; c < std::min(have, components); ++c) {
            const unsigned char* at = element + c * size;
            float value = 0;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied instead of cast, since a file's offsets need not suit a float's
                    // alignment.
                    std::memcpy(&value, at, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Maps the full integer range onto 0..1: 255 becomes 1 and 51 becomes 0.2.
                    value = *at / 255.0F;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t raw = 0;
                    std::memcpy(&raw, at, 2);
                    value = raw / 65535.0F;
                    break;
                }
                default:
                    return Error{"an attribute of an unsupported component type"};
            }
            values[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return values;
}

// Returns indices that count from the primitive's own first vertex, each checked to be below
// vertexCount; AddIndices shifts them to their place in the mesh.
Result<std::vector<std::uint32_t>> ReadIndices(const tinygltf::Model& model, int accessorIndex,
                                               std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    // A primitive without an index accessor uses its vertices in order, so the list 0, 1, 2 and so
    // on stands in for it.
    if (accessorIndex < 0) {
        for (std::uint32_t i = 0; i < vertexCount; ++i)
            indices.push_back(i);
        return indices;
    }
    if (static_cast<std::size_t>(accessorIndex) >= model.accessors.size()) {
        return Error{fmt::format("accessor {} does not exist", accessorIndex)};
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.bufferView < 0) return Error{"an index accessor without data"};
    const tinygltf::BufferView& view =
        model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    const int size =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (size <= 0) return Error{"indices of unknown type"};
    const std::size_t stride =
        view.byteStride != 0 ? view.byteStride : static_cast<std::size_t>(size);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The same end-of-buffer rule as in ReadFloats, with one component per element.
    if (accessor.count > 0 &&
        start + (accessor.count - 1) * stride + static_cast<std::size_t>(size) >
            buffer.data.size()) {
        return Error{"indices run past the end of their buffer"};
    }
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data.data() + start + i * stride;
        std::uint32_t index = 0;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                index = *at;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t raw = 0;
                std::memcpy(&raw, at, 2);
                index = raw;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&index, at, 4);
                break;
            default:
                return Error{"indices of an unsupported component type"};
        }
        // Must be checked here, before the shift by base: afterwards a bad index could land on
        // another primitive's vertices and go unnoticed.
        if (index >= vertexCount) {
            return Error{fmt::format("index {} is past the {} vertices", index, vertexCount)};
        }
        indices.push_back(index);
    }
    if (indices.size() % 3 != 0) return Error{"indices that do not make whole triangles"};
    return indices;
}

// Gives -1 for an attribute the primitive lacks, which callers test for before reading.
int AttributeAccessor(const tinygltf::Primitive& primitive, const char* name) {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
}

// Where the vertices read from one position accessor sit in the mesh.
struct VertexRun {
    // Index in mesh.positions of the run's first vertex.
    std::size_t base = 0;
    // Limit for the indices of any later primitive that reuses the run.
    std::size_t count = 0;
};

// Adds a primitive's triangles, whose vertices start at `base`, with its material.
void AddIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                std::size_t base, std::vector<std::uint32_t> indices, ModelMesh& mesh) {
    ReverseWinding(indices);
    ModelPrimitive part;
    // Taken before the indices are appended, so it marks where this part begins.
    part.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    part.indexCount = static_cast<std::uint32_t>(indices.size());
    // A material index that is absent or out of range leaves the name empty instead of failing the
    // read.
    if (primitive.material >= 0 &&
        static_cast<std::size_t>(primitive.material) < model.materials.size()) {
        part.material = model.materials[static_cast<std::size_t>(primitive.material)].name;
    }
    for (const std::uint32_t index : indices) {
        // With 100 vertices already in the mesh, a primitive's index 2 becomes 102.
        mesh.indices.push_back(static_cast<std::uint32_t>(base) + index);
    }
    mesh.primitives.push_back(std::move(part));
}

// Appends one triangle primitive to the mesh, offsetting its indices past what is there.
// Primitives that share their vertex arrays (as ours do) share the vertices once read.
Status AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                       std::map<int, VertexRun>& vertexRuns, ModelMesh& mesh) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return Error{"only triangle lists are read"};
    const int positionAccessor = AttributeAccessor(primitive, "POSITION");
    if (positionAccessor < 0) return Error{"a primitive without positions"};
    // Two primitives over the same 100 vertices thus give 100 vertices in the mesh, not 200; the
    // second adds only indices and a material.
    if (const auto shared = vertexRuns.find(positionAccessor); shared != vertexRuns.end()) {
        auto indices = ReadIndices(model, primitive.indices, shared->second.count);
        if (!indices) return indices.error();
        AddIndices(model, primitive, shared->second.base, std::move(*indices), mesh);
        return {};
    }
    auto positions = ReadFloats(model, positionAccessor, 3);
    if (!positions) return positions.error();
    const std::size_t count = positions->size() / 3;
    const std::size_t base = mesh.positions.size();

    const auto readOptional = [&](const char* name, int components) -> Result<std::vector<float>> {
        const int accessor = AttributeAccessor(primitive, name);
        // An empty result means the attribute is absent, which is no error.
        if (accessor < 0) return std::vector<float>{};
        auto values = ReadFloats(model, accessor, components);
        // Later loops index these arrays by position number, so a shorter one would be read past
        // its end.
        if (values && values->size() != count * static_cast<std::size_t>(components)) {
            return Error{fmt::format("{} has another count than the positions", name)};
        }
        return values;
    };
    auto normals = readOptional("NORMAL", 3);
    if (!normals) return normals.error();
    auto uvs = readOptional("TEXCOORD_0", 2);
    if (!uvs) return uvs.error();
    auto colors = readOptional("COLOR_0", 4);
    if (!colors) return colors.error();
    // The last read that can fail. The mesh is changed only below this point, so a bad primitive
    // leaves it as it was.
    auto indices = ReadIndices(model, primitive.indices, count);
    if (!indices) return indices.error();

    // A mesh's arrays stay parallel: a primitive missing an attribute the others have gets
    // neutral values, and one that brings a new attribute gives the earlier vertices some.
    const auto fill = [](auto& array, std::size_t upTo, auto value) {
        // Only grows the array; one that is already long enough is left alone.
        if (array.size() < upTo) array.resize(upTo, value);
    };
    // Pads the earlier vertices up to base before this primitive's values are pushed, so that
    // those land beside their positions. If 100 vertices had no uvs and 50 new ones do, 100 zeros
    // go in first and the array ends at 150.
    if (!normals->empty() || !mesh.normals.empty()) fill(mesh.normals, base, glm::vec3(0, 1, 0));
    if (!uvs->empty() || !mesh.uvs.empty()) fill(mesh.uvs, base, glm::vec2(0));
    if (!colors->empty() || !mesh.colors.empty()) fill(mesh.colors, base, glm::vec4(1));
    for (std::size_t i = 0; i < count; ++i) {
        const float* p = &(*positions)[i * 3];
        mesh.positions.push_back(MirrorX({p[0], p[1], p[2]}));
        if (!normals->empty()) {
            const float* n = &(*normals)[i * 3];
            mesh.normals.push_back(MirrorX({n[0], n[1], n[2]}));
        }
        if (!uvs->empty()) mesh.uvs.push_back(FlipV({(*uvs)[i * 2], (*uvs)[i * 2 + 1]}));
        if (!colors->empty()) {
            const float* c = &(*colors)[i * 4];
            mesh.colors.push_back({c[0], c[1], c[2], c[3]});
        }
    }
    // The opposite case: the mesh has the attribute but this primitive does not, so its own
    // vertices get the neutral value.
    if (!mesh.normals.empty()) fill(mesh.normals, mesh.positions.size(), glm::vec3(0, 1, 0));
    if (!mesh.uvs.empty()) fill(mesh.uvs, mesh.positions.size(), glm::vec2(0));
    if (!mesh.colors.empty()) fill(mesh.colors, mesh.positions.size(), glm::vec4(1));

    // Recorded under the position accessor so that later primitives of this mesh can find the run.
    vertexRuns.emplace(positionAccessor, VertexRun{base, count});
    AddIndices(model, primitive, base, std::move(*indices), mesh);
    return {};
}

}  // namespace

// Converts all meshes in memory first, so a model with a bad mesh fails before the target file is
// touched.
Status WriteGltf(const std::filesystem::path& file, const Model& model) {
    GltfWriter writer;
    for (const ModelMesh& mesh : model.meshes) {
        if (Status added = writer.Add(mesh); !added) {
            return Error{
                fmt::format("cannot write the model {}: {}", file.string(), added.message())};
        }
    }
    return writer.Write(file);
}

Result<Model> ReadGltf(const std::filesystem::path& file) {
    tinygltf::TinyGLTF gltf;
    tinygltf::Model source;
    std::string error;
    std::string warning;
    // The extension alone decides, and the comparison is case-sensitive: any name not ending in
    // ".glb" is parsed as JSON glTF.
    const bool binary = file.extension() == ".glb";
    const bool loaded = binary ? gltf.LoadBinaryFromFile(&source, &error, &warning, file.string())
                               : gltf.LoadASCIIFromFile(&source, &error, &warning, file.string());
    if (!loaded) {
        return Error{fmt::format("cannot read the model {}: {}", file.string(),
                                 error.empty() ? "not a glTF file" : error)};
    }
    Model model;
    // Goes through the meshes, not the nodes, so node transforms are not applied and a mesh placed
    // by several nodes is returned once.
    for (std::size_t m = 0; m < source.meshes.size(); ++m) {
        const tinygltf::Mesh& mesh = source.meshes[m];
        ModelMesh out;
        // Unnamed meshes are named by their place in the file: the third becomes "mesh2".
        out.name = mesh.name.empty() ? fmt::format("mesh{}", m) : mesh.name;
        // Fresh for each mesh, because a run's base is a position within that mesh's arrays. Kept
        // across meshes, it would point into the wrong one.
        std::map<int, VertexRun> vertexRuns;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (Status appended = AppendPrimitive(source, primitive, vertexRuns, out); !appended) {
                return Error{fmt::format("cannot read the model {}: mesh \"{}\": {}", file.string(),
                                         out.name, appended.message())};
            }
        }
        model.meshes.push_back(std::move(out));
    }
    return model;
}

}  // namespace lh
