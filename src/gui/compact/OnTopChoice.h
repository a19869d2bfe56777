#pragma once

class SettingsStore;

// The "On Top" menu choice the three compact windows share, stored as "1" or "0" under one name.
class OnTopChoice
{
public:
    static bool read(const SettingsStore &store);
    static void store(SettingsStore &store, bool onTop);
};
