#pragma once

#include <QtGlobal>

// Window geometry is given in twips: 15 twips to a device-independent pixel.
class Twips
{
public:
    static int px(int twips) { return qRound(twips / 15.0); }
};
