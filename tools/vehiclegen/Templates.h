#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Styles.h"
#include "TrailerModel.h"
#include "TruckModel.h"

namespace lh::vehiclegen {

// The object trees the game instantiates, as template JSON. Mesh names point into the
// models the generator writes: "Truck/<name>#Cab" is the mesh "Cab" of models/Truck/<name>.glb.
nlohmann::json TruckTemplate(const TruckStyle& style, const TruckMeshes& meshes);
nlohmann::json TrailerTemplate(const TrailerStyle& style, const TrailerMeshes& meshes);
// An accessory: the model mesh at its fitting node, placed by the mesh itself.
nlohmann::json AccessoryTemplate(const std::string& number, const BuiltMesh& mesh, bool withLamp);
// The parking bay a job's destination gets: a trigger the size of a trailer and its markings.
nlohmann::json ParkSpotTemplate(const BuiltMesh& marks);
nlohmann::json TutorialTemplate();

// A mesh object: MeshFilter and MeshRenderer with the mesh's own materials.
nlohmann::json MeshObject(const std::string& name, const std::string& model, const BuiltMesh& mesh,
                          const BuiltMesh* lod = nullptr, float lodDistance = 0,
                          bool castShadows = true);

}  // namespace lh::vehiclegen
