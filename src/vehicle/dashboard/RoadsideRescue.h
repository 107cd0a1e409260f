#pragma once

namespace lh {

// The roadside rescue that puts a stuck or runaway truck back on the road. The dashboard calls
// it on the component of "UI/RescueMenu" that implements it (the tow button opens it, a
// runaway speed reading rescues at once); without one nothing happens.
class RoadsideRescue {
  public:
    virtual ~RoadsideRescue() = default;

    // Opens the rescue window, where the player may pay for a tow or watch a video.
    virtual void ShowUI() = 0;
    // A rewarded rescue is free of charge.
    virtual void Rescue(bool isRewarded) = 0;
};

}  // namespace lh
