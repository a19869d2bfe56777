#pragma once

#include "core/stores/EventLogService.h"

#include <QStringList>

class FakeEventLog : public EventLogService
{
public:
    void AppendEventLog() override { calls << QStringLiteral("AppendEventLog"); }
    void UpdateShowLogLink() override { calls << QStringLiteral("UpdateShowLogLink"); }
    QStringList calls;
};
