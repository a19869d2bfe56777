/*
 * Notes each URL in call order and reports success without opening it.
 */
#include "FakeLinkLauncher.h"

bool FakeLinkLauncher::open(const QUrl &url)
{
    opened << url;
    return true;
}
