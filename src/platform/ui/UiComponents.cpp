/*
 * Binds the widget classes to the text names by which the registry knows them, and for some of
 * them binds methods to names as well. The strings are independent of the C++ identifiers:
 * renaming a class leaves its string as it was, while changing a string breaks content that uses
 * the old one.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimation.h"

namespace lh {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    // Method chains onto the registration just made, so it adds the name to that widget type
    // alone.
    registry.Register<Toggle>("Toggle").Method("SetIsOn", &Toggle::SetIsOn);
    registry.Register<ToggleGroup>("ToggleGroup")
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    registry.Register<Slider>("Slider").Method("SetValue", &Slider::SetValue);
    registry.Register<InputField>("InputField").Method("SetText", &InputField::SetText);
    registry.Register<ScrollRect>("ScrollRect").Method("StopMovement", &ScrollRect::StopMovement);
    registry.Register<Pressable>("Pressable");
    registry.Register<RectMask2D>("RectMask2D");
    // Play takes the clip's name as its argument; Stop takes none.
    registry.Register<UiAnimation>("UiAnimation")
        .Method("Play", &UiAnimation::Play)
        .Method("Stop", &UiAnimation::Stop);
    registry.Register<EventSystem>("EventSystem");
}

}  // namespace lh
