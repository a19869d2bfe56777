#include "FakeVendor.h"

QStringList FakeVendor::QueryUsersOnline()
{
    ++queries;
    return fields;
}
