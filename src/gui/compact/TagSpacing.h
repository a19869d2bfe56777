#pragma once

#include <array>

// Where the three tags of a row go: each tag starts a fixed gap after its neighbour's right edge, counted
// from the left, or ends a fixed gap before its neighbour, counted from an anchor on the right.
class TagSpacing
{
public:
    using Lefts = std::array<int, 3>;
    using Widths = std::array<int, 3>;

    // Tag 0 at left0, then tag 1 and tag 2, each gap after the one before.
    static Lefts fromLeft(int left0, const Widths &widths, int gap);
    // Tag 2 ends anchorGap before anchorLeft; tag 1 and tag 0 end gap before the tag after them.
    static Lefts fromRight(int anchorLeft, const Widths &widths, int anchorGap, int gap);
};
