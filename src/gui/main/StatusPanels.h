#pragma once

#include <QStatusBar>
#include <array>

class QLabel;
class StatusModel;

// The Last Events window's status bar: the message, last-refresh and auto-refresh panels as the status model
// sets them, and the real-time events' panel while they are on.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    StatusPanels(StatusModel &status, QWidget *parent);

private:
    void showLive(const QString &text);

    std::array<QLabel *, 3> m_panels{};
    QLabel *m_live;
};
