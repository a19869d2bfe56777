#pragma once

// Whether the processor running the program has the 256-bit integer vectors: the text searches take them
// where it has, and the vectors every x86-64 processor has where not.
class WideVectors
{
public:
    static bool available();
};
