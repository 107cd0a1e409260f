#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lh {

// The ads SDK's consent steps, as the app provides them to the engine
// (engine.Provide<AdvertisingConsent>(sdk)). Each step answers once, on the main thread, with
// nothing on success or the SDK's error message.
class AdvertisingConsent {
  public:
    using Answer = std::function<void(std::optional<std::string> error)>;

    virtual ~AdvertisingConsent() = default;

    virtual void RequestConsentInfoUpdate(bool underAgeOfConsent, Answer answer) = 0;
    // Loads and shows the consent form when the user's answer is still needed.
    virtual void LoadAndShowConsentFormIfRequired(Answer answer) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace lh
