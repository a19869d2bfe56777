#pragma once

#include "core/system/FileClone.h"

// A clone that does what it is told: refuse, or copy the file (as a file system that shares the storage
// would show it), and counts its calls in the test's counter (the store owns the clone).
class FakeFileClone : public FileClone
{
public:
    FakeFileClone(bool works, int &calls) : m_works(works), m_calls(calls) {}
    bool cloneFile(const QString &from, const QString &to) override;

private:
    bool m_works;
    int &m_calls;
};
