#pragma once

namespace lh {

// The size of the game's drawable area in pixels. The window backend keeps it current;
// headless runs keep the reference size unless a test sets another.
class Screen {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

  private:
    int width_ = 1920;
    int height_ = 1080;
};

}  // namespace lh
