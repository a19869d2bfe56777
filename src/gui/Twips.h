#pragma once

#include <QtGlobal>

// Window geometry is laid out in twips: 15 twips to one device-independent pixel.
class Twips
{
public:
    static int px(int twips) { return qRound(twips / 15.0); }
};
