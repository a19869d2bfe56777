#pragma once

#include <QString>
#include <optional>

// The nine-step magnitude colour scale, its read-back, and the tag colour palette. No widgets: the hit map
// store and the windows share it.
class MagnitudeScale
{
public:
    struct Rgb
    {
        int r = 0, g = 0, b = 0;
        bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
        // The platform colour value R + 256 G + 65536 B.
        int platformValue() const { return r + 256 * g + 65536 * b; }
    };

    static constexpr int kSteps = 9;

    // The colour of a step 1..9; nothing for any other step.
    static std::optional<Rgb> magnitudeColor(int step);
    // Square i (0 at the bottom of a column) has the colour of step i + 1.
    static std::optional<Rgb> squareColor(int square) { return magnitudeColor(square + 1); }
    // The hit map's step: the magnitude text's number rounded half to even.
    static int hitMapStep(QStringView magnitude);
    // Read-back of a pixel: its platform value as upper-case hex without leading zeros.
    static QString hexText(const Rgb &colour);
    enum { NoEvent = 0, NotAScaleColour = -1 };
    // The step 1..9 for a scale colour's hex text, NoEvent for white, NotAScaleColour for anything else.
    static int magnitudeFromColor(const QString &colourText);

    // Tag palette: entry 8 is the desktop's window background, which only a window can tell.
    static constexpr int kDesktopBackgroundEntry = 8;
    // The palette colour of a number; black outside 1..15. Entry 8 gives nothing: the caller uses the
    // desktop's window background colour.
    static std::optional<Rgb> tagPaletteColor(int number);
};
