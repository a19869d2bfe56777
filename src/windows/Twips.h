#pragma once

#include <QtGlobal>

// Window layouts are given in twips; 15 twips make one device-independent pixel.
class Twips
{
public:
    static int px(int twips) { return qRound(twips / 15.0); }
};
