#include "core/refresh/PageFetch.h"

#include "core/online/Transfer.h"

#include <QCoreApplication>

bool PageFetch::WaitForTransfer(Transfer &inet)
{
    for (int n = 0;; ++n) {
        QCoreApplication::processEvents();
        if (n == 20)
            inet.Cancel();
        if (n == 22)
            return false;
        if (!inet.StillExecuting())
            return true;
    }
}

QString PageFetch::FetchPage(Transfer &inet, const QString &address)
{
    if (!WaitForTransfer(inet))
        return QString();
    return inet.OpenURL(address).value_or(QString());
}
