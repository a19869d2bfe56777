#include "FakeTransfer.h"

std::optional<QString> FakeTransfer::OpenURL(const QString &url)
{
    requests << url;
    if (!pages.contains(url))
        return failUnknown ? std::nullopt : std::optional<QString>(QString());
    return pages.value(url);
}

bool FakeTransfer::StillExecuting() const
{
    ++questions;
    return busyAnswers < 0 || questions <= busyAnswers;
}
