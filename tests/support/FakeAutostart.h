#pragma once

#include "core/settings/Autostart.h"

class FakeAutostart : public Autostart
{
public:
    bool enable(const QString &program) override;
    bool disable() override;
    QString entry;
    int writes = 0;
    int deletes = 0;
};
