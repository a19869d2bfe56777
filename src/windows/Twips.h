#pragma once

#include <QtGlobal>

// The design's lengths are twips: 15 twips to one device-independent pixel.
class Twips
{
public:
    static int px(int twips) { return qRound(twips / 15.0); }
};
