#include "FakeVendor.h"

void FakeVendor::QueryUsersOnline(std::function<void(const QStringList &fields)> done)
{
    ++queries;
    done(fields);
}
