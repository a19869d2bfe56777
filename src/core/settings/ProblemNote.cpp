#include "core/settings/ProblemNote.h"

#include "core/settings/Module1.h"

void ProblemNote::fail(const QString &text)
{
    if (text == m_said)
        return;
    m_said = text;
    m.reportProblem(text);
}

void ProblemNote::clear()
{
    if (m_said.isEmpty())
        return;
    if (m.status(1) == m_said)
        m.setStatus(1, QString());
    m_said.clear();
}
