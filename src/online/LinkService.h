#pragma once

#include <QString>

// The one way the program opens an address or a file.
class LinkService
{
public:
    virtual ~LinkService() = default;
    // An address the program built itself, or a local file it names itself.
    virtual void OpenLink(const QString &target) = 0;
    // An address that came from a downloaded page: opened only when it is a plain absolute http(s) address.
    virtual void OpenPageLink(const QString &address) = 0;
};
