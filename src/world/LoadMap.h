#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace lh {

class GameObject;
class World;

// A streaming zone: switches its map piece on when the player's truck drives in and off when
// it drives out, so that only the landscape around the truck is live. The zone is named after
// the piece with "Load" added ("BerlinLoad" drives the city Berlin, "A9NorthLoad" the
// landscape piece "A9North").
//
// A landscape piece entered on the road comes on part by part, one of its children a frame, so
// that reading and first drawing its meshes never stalls one frame for the whole piece; the
// zones reach far enough beyond their pieces for that to finish long before the truck arrives.
// A piece entered where the truck already stands (the scene's start) or far inside its zone
// (a truck towed or put down there) comes on at once.
class LoadMap : public Component {
  public:
    // The truck is inside and the piece has been switched on.
    bool isins = false;
    // The piece has been switched off since the truck last came in.
    bool isunl = false;

    // The zone's name with every "Load" taken out.
    std::string PieceName() const;
    static bool IsCity(std::string_view pieceName);
    // The piece's object below "Map" (inactive ones too); nullptr when there is none.
    GameObject* FindPiece() const;

    // What a truck driving in and out does. A landscape piece's parts follow over the next
    // frames.
    void Enter();
    void Exit();
    // The parts of the piece still to come on, one each frame.
    std::size_t waitingParts() const { return waiting_.size(); }

    // Whether a point lies inside the zone's trigger box (false for a zone without one).
    bool Contains(glm::vec3 position) const;
    // Enters every streaming zone of the world's "Map" that holds the point, so that the pieces
    // around a truck just put there are on before the physics step that will report it. For a
    // scene that places the truck, or switches the pieces off, after the zones have started.
    static void EnterZonesAt(World& world, glm::vec3 position);

    void Fields(FieldReader& fields) override;

  protected:
    // The player already standing in the zone when it starts is inside: the pieces around the
    // start show in the first frame instead of after the first physics step.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Show(bool gradually);
    // Lets go of the content files, meshes and model files that no object uses any more.
    void ReleaseUnused();
    // How far inside the zone's trigger box a point lies, in metres; negative outside.
    float Depth(glm::vec3 position) const;

    std::vector<Ref<GameObject>> waiting_;
    bool partShown_ = false;  // a part came on last frame; its model file may go
};

}  // namespace lh
