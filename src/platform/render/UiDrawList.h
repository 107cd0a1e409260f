#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/render/UiGeometry.h"

namespace lh {

class Canvas;
class FontLibrary;
class RenderAssets;
class Screen;
class Texture;
struct RenderTexture;

// What a run of UI triangles samples: nothing (plain colour), a picture or a render texture.
struct UiTexture {
    const Texture* picture = nullptr;
    const RenderTexture* target = nullptr;
    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

struct UiDrawCommand {
    UiTexture texture;
    // Where the triangles may show, in screen pixels with the origin at the bottom left; none
    // lets them show anywhere.
    std::optional<Rect> clip;
    std::uint32_t first = 0;
    std::uint32_t count = 0;  // vertices
};

// The user interface of a frame as triangles in drawing order, split where the texture or the
// clip rectangle changes.
class UiDrawList {
  public:
    void Clear();
    // Vertices added to the returned list until the next call draw with this texture, cut to
    // the clip rectangle.
    std::vector<UiVertex>& Use(UiTexture texture, const std::optional<Rect>& clip = std::nullopt);
    void Close();
    // Draws these runs of the vertices added so far, each [first, end), in the order given
    // instead of the order they were added; together they must cover every vertex.
    struct Run {
        std::uint32_t first = 0, end = 0;
    };
    void Reorder(std::span<const Run> runs);
    // The vertices from an index on, to move them after they were added (a turned needle).
    std::span<UiVertex> Tail(std::size_t from) { return std::span(vertices_).subspan(from); }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
};

// Text in a screen rectangle through the same path as labels (the stats overlay uses it).
void AppendText(UiDrawList& list, std::string_view text, const Rect& rect, const TextStyle& style,
                FontLibrary& fonts, std::vector<TextQuad>& scratch,
                const std::optional<Rect>& clip = std::nullopt);

// Every canvas layer (platform/ui/Canvas.h: CanvasLayers), in order, over the screen: Images,
// Texts and RawImages of active objects with enabled components, parents before children,
// each cut to the RectMask2Ds above it within its layer. An Image on an object with an enabled
// Button is tinted by the button's state. canvases are the root canvases, bottom first.
void BuildUiDrawList(const std::vector<Canvas*>& canvases, const Screen& screen,
                     RenderAssets& assets, FontLibrary& fonts, UiDrawList& out);

}  // namespace lh
