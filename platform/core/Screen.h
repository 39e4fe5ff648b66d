#pragma once
/// Size of the game's screen in pixels: the letter-boxed game area of the window, or the
/// headless size. Screen points from input are in this space (origin top left).

namespace bs {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void setSize(int w, int h) {
        s_width = w > 0 ? w : 1;
        s_height = h > 0 ? h : 1;
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
};

}  // namespace bs
