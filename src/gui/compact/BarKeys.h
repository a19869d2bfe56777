#pragma once

// The keys that move and size the short bar and the long tag, in twips.
class BarKeys
{
public:
    enum class Effect { None, Placed, Narrower, Wider, HomePage };

    // What a key does: the arrows move the place by `step`; C, L and R put a window `width` wide at the
    // centre, the left or the right edge of a screen `screenWidth` wide; S and E ask the caller to narrow or
    // widen the window by `step`; W asks for the home page. Any other key does nothing.
    static Effect apply(int key, int step, int width, int screenWidth, int &top, int &left);
};
