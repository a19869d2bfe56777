#include "core/status/StatusModel.h"

#include <cstdio>

void StatusModel::reportProblem(const QString &text)
{
    std::fprintf(stderr, "tremorlight: %s\n", text.toLocal8Bit().constData());
    setStatus(1, text);
    emit problemReported(text);
}

QString StatusModel::status(int panel) const
{
    return panel >= 1 && panel <= 3 ? m_status[panel - 1] : QString();
}

void StatusModel::setStatus(int panel, const QString &text)
{
    if (panel < 1 || panel > 3)
        return;
    m_status[panel - 1] = text;
    emit statusChanged(panel, text);
}

void StatusModel::setLive(const QString &text)
{
    if (text == m_live)
        return;
    m_live = text;
    emit liveChanged(text);
}

void StatusModel::setCaption(const QString &caption)
{
    m_caption = caption;
    emit captionChanged(caption);
}

void StatusModel::setBusy(bool busy)
{
    emit busyChanged(busy);
}

void StatusModel::setGlobalMonitor(const GlobalMonitor &line)
{
    m_globalMonitor = line;
    emit globalMonitorChanged();
}

void StatusModel::setUsersOnline(const QString &text)
{
    m_usersOnline = text;
    emit usersOnlineChanged(text);
}
