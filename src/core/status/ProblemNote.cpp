#include "core/status/ProblemNote.h"

#include "core/status/StatusModel.h"

void ProblemNote::fail(const QString &text)
{
    if (text == m_said)
        return;
    m_said = text;
    m_status.reportProblem(text);
}

void ProblemNote::clear()
{
    if (m_said.isEmpty())
        return;
    if (m_status.status(1) == m_said)
        m_status.setStatus(1, QString());
    m_said.clear();
}
