#pragma once

#include "core/system/Autostart.h"

class FakeAutostart : public Autostart
{
public:
    bool enable(const QString &program) override;
    bool disable() override;
    QString entry;
    int writes = 0;
    int deletes = 0;
};
