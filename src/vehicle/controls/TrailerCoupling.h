#pragma once

namespace lh {

class CarController;
class Engine;

// Couples the trailer tagged "Trailer" to the truck at their "Static/ConnectPoint"s: joins the
// fifth wheel, lights the trailer's lamps as the truck's, stores the coupling, re-binds the
// controllers that depend on the trailer and shows the route. The cab's "ConnectTrailer"
// button calls it. False, and nothing changed, without a trailer or a truck body.
bool CoupleTrailer(Engine& engine, CarController& truck);

}  // namespace lh
