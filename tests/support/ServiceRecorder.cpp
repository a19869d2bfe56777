#include "ServiceRecorder.h"

bool ServiceRecorder::AppendHistory()
{
    calls << QStringLiteral("AppendHistory");
    return historyWorks;
}

void ServiceRecorder::RefreshWorldSnapshot(std::function<void()> done)
{
    calls << QStringLiteral("RefreshWorldSnapshot");
    if (done)
        done();
}
