#pragma once

#include "core/system/TransferResult.h"

#include <QString>

class Transfer;

// Tests: one download on a transfer control, waited for with a limit.
class TransferWait
{
public:
    // The result of get(url); a failure when get() refused or no answer came within limitMs.
    static TransferResult result(Transfer &transfer, const QString &url, int limitMs = 30000);
    // Its page, or nothing.
    static std::optional<QString> page(Transfer &transfer, const QString &url, int limitMs = 30000);
};
