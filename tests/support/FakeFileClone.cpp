#include "FakeFileClone.h"

#include <QFile>

bool FakeFileClone::cloneFile(const QString &from, const QString &to)
{
    ++m_calls;
    return m_works && QFile::copy(from, to);
}
