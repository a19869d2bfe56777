#pragma once

#include <QString>

// Makes a file that holds what another holds without copying its bytes (a clone sharing the storage until
// either is written), where the file system can.
class FileClone
{
public:
    virtual ~FileClone() = default;
    // Creates to (which must not exist) as a clone of from. False when the file system cannot; nothing is
    // left behind then.
    virtual bool cloneFile(const QString &from, const QString &to) = 0;
};
