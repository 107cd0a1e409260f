#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace lh {

class GameObject;

// A streaming zone: switches its map piece on when the player's truck drives in and off when
// it drives out, so that only the landscape around the truck is live. The zone is named after
// the piece with "Load" added ("BerlinLoad" drives the city Berlin, "A9NorthLoad" the
// landscape piece "A9North").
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

    // What a truck entering and leaving does; the trigger hooks call these.
    void Enter();
    void Exit();

    void Fields(FieldReader& fields) override;

  protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lh
