#include "platform/render/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RawImage.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

void UiDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
}

std::vector<UiVertex>& UiDrawList::Use(UiTexture texture) {
    Close();
    if (commands_.empty() || !(commands_.back().texture == texture) ||
        commands_.back().first + commands_.back().count != vertices_.size()) {
        commands_.push_back(
            UiDrawCommand{texture, static_cast<std::uint32_t>(vertices_.size()), 0});
    }
    return vertices_;
}

void UiDrawList::Close() {
    if (commands_.empty()) return;
    UiDrawCommand& last = commands_.back();
    last.count = static_cast<std::uint32_t>(vertices_.size()) - last.first;
}

void AppendText(UiDrawList& list, std::string_view text, const Rect& rect, const TextStyle& style,
                FontLibrary& fonts, std::vector<TextQuad>& scratch) {
    scratch.clear();
    LayoutText(text, rect, style, fonts, scratch);
    for (const TextQuad& quad : scratch) {
        auto& vertices = list.Use(UiTexture{quad.atlas->texture().get(), nullptr});
        AppendQuad(vertices, quad.min, quad.max, quad.uvMin, quad.uvMax, quad.color);
    }
    list.Close();
}

namespace {

// Canvas units to screen pixels, and the turn about the z axis, down to one object.
struct Frame {
    float scale = 1;
    float degrees = 0;
};

class UiBuilder {
  public:
    UiBuilder(const Screen& screen, RenderAssets& assets, FontLibrary& fonts, UiDrawList& out)
        : screen_(screen), assets_(assets), fonts_(fonts), out_(out) {}

    void Visit(const GameObject& object, Frame frame, bool isCanvasRoot) {
        if (!object.activeInHierarchy()) return;
        if (!isCanvasRoot) {
            frame.scale *= object.transform().localScale().y;
            frame.degrees += Transform::ToEuler(object.transform().localRotation()).z;
        }
        const Rect rect = ScreenRect(object, screen_);
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            if (!component.enabled()) continue;
            const std::size_t before = out_.vertices().size();
            if (const auto* image = dynamic_cast<const Image*>(&component)) {
                DrawImage(*image, rect);
            } else if (const auto* text = dynamic_cast<const Text*>(&component)) {
                DrawText(*text, rect, frame.scale);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(&component)) {
                DrawRawImage(*raw, rect);
            }
            Turn(object, rect, before, frame.degrees);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Visit(*object.GetChild(i), frame, false);
    }

  private:
    void DrawImage(const Image& image, const Rect& rect) {
        const Texture* picture =
            image.sprite.empty() ? nullptr : assets_.FindTexture(image.sprite).get();
        auto& vertices = out_.Use(UiTexture{picture, nullptr});
        const glm::vec4 whole{0, 0, 1, 1};
        switch (image.fillMethod) {
            case FillMethod::None:
                AppendQuad(vertices, rect, whole, image.color);
                break;
            case FillMethod::Horizontal:
                AppendHorizontalFill(vertices, rect, whole, image.fillAmount, image.color);
                break;
            case FillMethod::Radial360:
                AppendRadialFill(vertices, rect, whole, image.fillAmount, image.color);
                break;
        }
        out_.Close();
    }

    void DrawRawImage(const RawImage& raw, const Rect& rect) {
        UiTexture texture;
        if (!raw.texture.empty()) {
            texture.target = assets_.FindRenderTexture(raw.texture);
            if (!texture.target) texture.picture = assets_.FindTexture(raw.texture).get();
        }
        AppendQuad(out_.Use(texture), rect, raw.uvRect, raw.color);
        out_.Close();
    }

    void DrawText(const Text& text, const Rect& rect, float scale) {
        if (text.text.empty()) return;
        TextStyle style;
        style.pixelSize = text.fontSize * scale;
        style.alignment = text.alignment;
        style.color = text.color;
        style.richText = text.richText;
        AppendText(out_, text.text, rect, style, fonts_, scratch_);
    }

    void Turn(const GameObject& object, const Rect& rect, std::size_t from, float degrees) {
        const RectTransform* transform = object.rectTransform();
        if (!transform || degrees == 0 || from == out_.vertices().size()) return;
        RotateVertices(out_.Tail(from), rect.min + rect.size * transform->pivot, degrees);
    }

    const Screen& screen_;
    RenderAssets& assets_;
    FontLibrary& fonts_;
    UiDrawList& out_;
    std::vector<TextQuad> scratch_;
};

}  // namespace

void BuildUiDrawList(const std::vector<Canvas*>& canvases, const Screen& screen,
                     RenderAssets& assets, FontLibrary& fonts, UiDrawList& out) {
    UiBuilder builder(screen, assets, fonts, out);
    for (const Canvas* canvas : canvases)
        builder.Visit(canvas->gameObject(), Frame{canvas->ScaleFactor(screen), 0}, true);
}

}  // namespace lh
