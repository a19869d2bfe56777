#include "ServiceRecorder.h"

bool ServiceRecorder::appendHistory()
{
    calls << QStringLiteral("appendHistory");
    return historyWorks;
}

void ServiceRecorder::refreshWorldSnapshot(std::function<void()> done)
{
    calls << QStringLiteral("refreshWorldSnapshot");
    if (done)
        done();
}
