#pragma once

#include <QObject>

// The world snapshot: the newest worldwide event into the Global Monitor line and the hit map.
class SnapshotService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SnapshotService() override = default;
    virtual void RefreshWorldSnapshot() = 0;
    // The "Refresh" link of the main window: runs a snapshot, then disables the link.
    virtual void RefreshLinkClicked() = 0;
    // Enabled only after a snapshot that left the Global Monitor line empty.
    virtual bool refreshLinkEnabled() const = 0;
    // The Global Monitor line is hidden until the first snapshot has run.
    virtual bool lineShown() const = 0;

signals:
    void refreshLinkEnabledChanged(bool enabled);
    void lineShownChanged(bool shown);
};
