#include "gui/compact/TagSpacing.h"

TagSpacing::Lefts TagSpacing::fromLeft(int left0, const Widths &widths, int gap)
{
    Lefts l{};
    l[0] = left0;
    l[1] = l[0] + widths[0] + gap;
    l[2] = l[1] + widths[1] + gap;
    return l;
}

TagSpacing::Lefts TagSpacing::fromRight(int anchorLeft, const Widths &widths, int anchorGap, int gap)
{
    Lefts l{};
    l[2] = anchorLeft - widths[2] - anchorGap;
    l[1] = l[2] - widths[1] - gap;
    l[0] = l[1] - widths[0] - gap;
    return l;
}
