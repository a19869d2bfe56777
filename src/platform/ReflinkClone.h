#pragma once

#include "core/system/FileClone.h"

// A clone through the kernel's file clone request (FICLONE): copy-on-write file systems share the storage;
// others (ext4, tmpfs) say no and the caller copies.
class ReflinkClone : public FileClone
{
public:
    bool cloneFile(const QString &from, const QString &to) override;
};
