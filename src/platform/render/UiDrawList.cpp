/*
 * Builds the list of vertices and draw commands for the UI. BuildUiDrawList has a UiBuilder draw
 * each root canvas as a layer, walking its objects depth first and setting nested sorted canvases
 * aside as later layers. Components append vertices through Use, which picks the command for a
 * texture and clip, and Close, which counts what was added. Each layer's vertex range is recorded,
 * and if the ranges are not in sorting order, Reorder rearranges the commands while the vertices
 * stay in place.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RawImage.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace lh {

namespace {

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->min == b->min && a->size == b->size);
}

}  // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
}

// Continues the last command when texture and clip match, so neighbours with the same look share
// one draw. The caller appends to the returned vertices and then calls Close; Use also closes
// first, to bring the last count up to date.
std::vector<UiVertex>& UiDrawList::Use(UiTexture texture, const std::optional<Rect>& clip) {
    Close();
    if (commands_.empty() || !(commands_.back().texture == texture) ||
        !SameClip(commands_.back().clip, clip) ||
        commands_.back().first + commands_.back().count != vertices_.size()) {
        commands_.push_back(
            UiDrawCommand{texture, clip, static_cast<std::uint32_t>(vertices_.size()), 0});
    }
    return vertices_;
}

void UiDrawList::Close() {
    if (commands_.empty()) return;
    UiDrawCommand& last = commands_.back();
    // Everything from the command's first vertex to the end of the array belongs to it, so only
    // the last command can grow.
    last.count = static_cast<std::uint32_t>(vertices_.size()) - last.first;
}

// Cuts each command to the part inside each run, taking the runs in their new order. One command
// over vertices 0 to 12 with runs 6 to 12 and 0 to 6 becomes two commands, the later half first.
// Vertices that no run covers lose their command.
void UiDrawList::Reorder(std::span<const Run> runs) {
    Close();
    std::vector<UiDrawCommand> reordered;
    reordered.reserve(commands_.size() + runs.size());
    for (const Run& run : runs) {
        // Within a run the commands keep their old order, so what lay on top in a layer stays on
        // top.
        for (const UiDrawCommand& command : commands_) {
            const std::uint32_t first = std::max(command.first, run.first);
            const std::uint32_t end = std::min(command.first + command.count, run.end);
            if (first >= end) continue;
            UiDrawCommand& part = reordered.emplace_back(command);
            part.first = first;
            part.count = end - first;
        }
    }
    // Later additions go after everything, in a command of their own that Close can grow.
    reordered.push_back(
        UiDrawCommand{{}, std::nullopt, static_cast<std::uint32_t>(vertices_.size()), 0});
    // Without the empty command at the end, the next Close would stretch the last reordered part
    // to the end of the array and draw other layers' vertices again.
    commands_ = std::move(reordered);
}

void AppendText(UiDrawList& list, std::string_view text, const Rect& rect, const TextStyle& style,
                FontLibrary& fonts, std::vector<TextQuad>& scratch,
                const std::optional<Rect>& clip) {
    // LayoutText only appends, so quads of the previous label must go first.
    scratch.clear();
    LayoutText(text, rect, style, fonts, scratch);
    for (const TextQuad& quad : scratch) {
        // Asked for each quad because bold and regular runs can use different atlases; quads of
        // the same atlas still share a command.
        auto& vertices = list.Use(UiTexture{quad.atlas->texture().get(), nullptr}, clip);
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

Color Tinted(Color color, Color tint) {
    return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Empty(const Rect& rect) {
    return rect.size.x <= 0 || rect.size.y <= 0;
}

// What the renderer needs to know about an object's components before drawing any of them.
struct Traits {
    const RectMask2D* mask = nullptr;
    const Button* button = nullptr;
    const Canvas* ownLayer = nullptr;  // a nested canvas that draws as a layer of its own
};

// Gathers these in a pass of their own because a button or mask may come after the image it
// affects in component order. Disabled components do not count.
Traits TraitsOf(const GameObject& object) {
    Traits traits;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (!component.enabled()) continue;
        if (const auto* mask = dynamic_cast<const RectMask2D*>(&component)) {
            traits.mask = mask;
        } else if (const auto* button = dynamic_cast<const Button*>(&component)) {
            traits.button = button;
        } else if (const auto* canvas = dynamic_cast<const Canvas*>(&component)) {
            // A nested canvas without its own sorting is drawn in place, like any other object of
            // its parent's layer.
            if (canvas->overrideSorting) traits.ownLayer = canvas;
        }
    }
    return traits;
}

// Lives for one build: DrawLayer runs for every root, then SortLayers once, over the runs gathered
// on the way.
class UiBuilder {
  public:
    UiBuilder(const Screen& screen, RenderAssets& assets, FontLibrary& fonts, UiDrawList& out)
        : screen_(screen), assets_(assets), fonts_(fonts), out_(out) {}

    // A layer starts with an unclipped drawing: masks outside its canvas do not reach in. The
    // nested layers met under it follow it, in hierarchy order.
    void DrawLayer(const Canvas& canvas) {
        const GameObject& object = canvas.gameObject();
        const auto first = static_cast<std::uint32_t>(out_.vertices().size());
        std::vector<const Canvas*> nested;
        if (const auto placement = CanvasPlacement::Of(object, screen_))
            Visit(object, *placement, FrameOf(object), std::nullopt, true, nested);
        // The range is closed before the nested layers are drawn, so their vertices fall after it
        // and no two layers overlap. A canvas without a placement records an empty range.
        runs_.push_back(
            {canvas.sortingOrder, {first, static_cast<std::uint32_t>(out_.vertices().size())}});
        for (const Canvas* layer : nested)
            DrawLayer(*layer);
    }

    // The layers were drawn root by root, each followed by its nested ones; they show by
    // sorting order, equal orders as drawn, as CanvasLayers orders them for touches. Walking
    // the tree for nested canvases before drawing would cost every frame; most frames have
    // none, and only they pay for the reordering.
    void SortLayers() {
        const auto byOrder = [](const LayerRun& a, const LayerRun& b) { return a.order < b.order; };
        if (std::is_sorted(runs_.begin(), runs_.end(), byOrder)) return;
        // Stable, so layers drawn with orders 0, 5, 1, 1 show as 0, 1, 1, 5 with the two equal
        // ones as drawn.
        std::stable_sort(runs_.begin(), runs_.end(), byOrder);
        std::vector<UiDrawList::Run> runs;
        runs.reserve(runs_.size());
        for (const LayerRun& layer : runs_)
            runs.push_back(layer.vertices);
        out_.Reorder(runs);
    }

  private:
    // The root canvas's scale and the scales and turns of the objects below it down to a
    // nested canvas, which keeps its parent's layout when it draws as a layer of its own.
    Frame FrameOf(const GameObject& layer) const {
        // The walk goes on to the top, so root ends as the highest enabled canvas. With none
        // enabled it stays the layer itself, which must therefore carry a Canvas.
        const GameObject* root = &layer;
        for (const GameObject* at = &layer; at; at = at->parent()) {
            if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->enabled())
                root = at;
        }
        Frame frame{root->GetComponent<Canvas>()->ScaleFactor(screen_), 0};
        // Includes the layer's own scale and turn but not the root's: a root factor of 2 over a
        // parent scaled 0.5 and a layer scaled 1 gives 1.
        for (const GameObject* at = &layer; at != root; at = at->parent()) {
            frame.scale *= at->transform().localScale().y;
            frame.degrees += Transform::ToEuler(at->transform().localRotation()).z;
        }
        return frame;
    }

    // Draws an object's components, then its children over them. Frame and clip are passed by
    // value, so what one branch changes does not reach its siblings.
    void Visit(const GameObject& object, const CanvasPlacement& placement, Frame frame,
               std::optional<Rect> clip, bool layerStart, std::vector<const Canvas*>& nested) {
        if (!object.activeInHierarchy()) return;
        const Traits traits = TraitsOf(object);
        // The first object of a layer already has its own scale and turn from FrameOf. It must
        // also skip the nested check, or a nested canvas would be set aside again each time it was
        // drawn.
        if (!layerStart) {
            if (traits.ownLayer) {
                nested.push_back(traits.ownLayer);
                return;
            }
            frame.scale *= object.transform().localScale().y;
            frame.degrees += Transform::ToEuler(object.transform().localRotation()).z;
        }
        const Rect rect = placement.ScreenRect();
        // A mask clips its own object's drawing as well as the children's, and can only narrow the
        // clip from above.
        if (traits.mask) clip = clip ? Intersect(*clip, rect) : rect;
        if (clip && Empty(*clip)) return;
        // The button's tint reaches the images on its own object only, not its texts, raw images
        // or children.
        const Color tint = traits.button ? traits.button->tint() : Color{};
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            if (!component.enabled()) continue;
            // Marks where this component's vertices begin, so that Turn leaves the earlier ones
            // alone.
            const std::size_t before = out_.vertices().size();
            if (const auto* image = dynamic_cast<const Image*>(&component)) {
                DrawImage(*image, rect, tint, clip);
            } else if (const auto* text = dynamic_cast<const Text*>(&component)) {
                DrawText(*text, rect, frame.scale, clip);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(&component)) {
                DrawRawImage(*raw, rect, clip);
            }
            Turn(object, rect, before, frame.degrees);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            const GameObject& child = *object.GetChild(i);
            Visit(child, placement.Child(child), frame, clip, false, nested);
        }
    }

    void DrawImage(const Image& image, const Rect& rect, Color tint,
                   const std::optional<Rect>& clip) {
        // An empty sprite name skips the lookup and leaves the picture null, and the shape is
        // still added in its colour.
        const Texture* picture =
            image.sprite.empty() ? nullptr : assets_.FindTexture(image.sprite).get();
        auto& vertices = out_.Use(UiTexture{picture, nullptr}, clip);
        const glm::vec4 whole{0, 0, 1, 1};
        const Color color = Tinted(image.color, tint);
        switch (image.fillMethod) {
            case FillMethod::None:
                AppendQuad(vertices, rect, whole, color);
                break;
            case FillMethod::Horizontal:
                AppendHorizontalFill(vertices, rect, whole, image.fillAmount, color);
                break;
            case FillMethod::Radial360:
                AppendRadialFill(vertices, rect, whole, image.fillAmount, color);
                break;
        }
        out_.Close();
    }

    void DrawRawImage(const RawImage& raw, const Rect& rect, const std::optional<Rect>& clip) {
        UiTexture texture;
        if (!raw.texture.empty()) {
            // A render texture takes precedence over a picture of the same name.
            texture.target = assets_.FindRenderTexture(raw.texture);
            if (!texture.target) texture.picture = assets_.FindTexture(raw.texture).get();
        }
        AppendQuad(out_.Use(texture, clip), rect, raw.uvRect, raw.color);
        out_.Close();
    }

    void DrawText(const Text& text, const Rect& rect, float scale,
                  const std::optional<Rect>& clip) {
        if (text.text.empty()) return;
        TextStyle style;
        // Text is laid out at its final screen size instead of being stretched afterwards: size 20
        // at scale 1.5 asks for 30 pixels.
        style.pixelSize = text.fontSize * scale;
        style.alignment = text.alignment;
        style.color = text.color;
        style.richText = text.richText;
        std::string_view shown = text.text;
        // A bold label is one bold run. Plain text without a "<" reads the same through the
        // rich-text path, so only plain text that could hold a tag stays regular.
        if (text.fontStyle == FontStyle::Bold &&
            (text.richText || shown.find('<') == std::string_view::npos)) {
            // Kept in a member because shown is only a view, and the characters must last until
            // AppendText returns.
            bold_.assign("<b>").append(shown).append("</b>");
            shown = bold_;
            style.richText = true;
        }
        AppendText(out_, shown, rect, style, fonts_, scratch_, clip);
    }

    // Turns the new vertices about the object's pivot on screen: a rectangle at (100, 50) sized
    // 200 by 40 with pivot (0.5, 0.5) turns about (200, 70). The clip rectangle stays upright.
    void Turn(const GameObject& object, const Rect& rect, std::size_t from, float degrees) {
        const RectTransform* transform = object.rectTransform();
        if (!transform || degrees == 0 || from == out_.vertices().size()) return;
        RotateVertices(out_.Tail(from), rect.min + rect.size * transform->pivot, degrees);
    }

    const Screen& screen_;
    RenderAssets& assets_;
    FontLibrary& fonts_;
    UiDrawList& out_;
    // A layer's sorting order with the range of its own vertices, nested layers excluded.
    struct LayerRun {
        int order = 0;
        UiDrawList::Run vertices;
    };

    // Reused from label to label, which saves allocating for each one.
    std::vector<TextQuad> scratch_;
    std::string bold_;
    std::vector<LayerRun> runs_;
};

}  // namespace

// Expects a cleared list: sorting keeps commands only for the layers drawn here, so anything added
// earlier would drop out whenever the layers need reordering.
void BuildUiDrawList(const std::vector<Canvas*>& canvases, const Screen& screen,
                     RenderAssets& assets, FontLibrary& fonts, UiDrawList& out) {
    UiBuilder builder(screen, assets, fonts, out);
    for (const Canvas* root : canvases)
        builder.DrawLayer(*root);
    builder.SortLayers();
}

}  // namespace lh
