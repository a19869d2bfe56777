#include "core/feeds/MagnitudeScale.h"

#include "core/settings/TextNumber.h"

namespace {

// Steps 1..9, cyan for the weakest to black for the strongest.
constexpr MagnitudeScale::Rgb kScale[MagnitudeScale::kSteps] = {
    {0, 232, 216}, {88, 255, 0}, {204, 255, 0}, {255, 255, 0}, {255, 158, 0},
    {255, 116, 0}, {255, 8, 68}, {177, 65, 137}, {0, 0, 0},
};

// Entries 1..15 (entry 8 is the desktop's colour, see tagPaletteColor).
constexpr MagnitudeScale::Rgb kPalette[15] = {
    {0, 0, 255},     {255, 0, 0},     {0, 255, 0},    {0, 255, 255},   {255, 0, 255},
    {255, 255, 255}, {255, 255, 0},   {0, 0, 0},      {127, 127, 127}, {255, 0, 255},
    {255, 102, 0},   {60, 164, 255},  {255, 0, 170},  {221, 255, 120}, {255, 200, 255},
};

} // namespace

std::optional<MagnitudeScale::Rgb> MagnitudeScale::magnitudeColor(int step)
{
    if (step < 1 || step > kSteps)
        return std::nullopt;
    return kScale[step - 1];
}

int MagnitudeScale::hitMapStep(QStringView magnitude)
{
    return TextNumber::roundHalfEven(TextNumber::value(magnitude));
}

QString MagnitudeScale::hexText(const Rgb &colour)
{
    return QString::number(colour.platformValue(), 16).toUpper();
}

int MagnitudeScale::magnitudeFromColor(const QString &colourText)
{
    for (int step = 1; step <= kSteps; ++step)
        if (colourText == hexText(kScale[step - 1]))
            return step;
    if (colourText == QLatin1String("FFFFFF"))
        return NoEvent;
    return NotAScaleColour;
}

std::optional<MagnitudeScale::Rgb> MagnitudeScale::tagPaletteColor(int number)
{
    if (number == kDesktopBackgroundEntry)
        return std::nullopt;
    if (number < 1 || number > 15)
        return Rgb{0, 0, 0};
    return kPalette[number - 1];
}
