#pragma once

#include "platform/Autostart.h"

class FakeAutostart : public Autostart
{
public:
    bool enable(const QString &program) override
    {
        entry = program;
        ++writes;
        return true;
    }
    bool disable() override
    {
        entry.clear();
        ++deletes;
        return true;
    }
    QString entry;
    int writes = 0;
    int deletes = 0;
};
