#pragma once

#include <QString>

// Who this installation is to the vendor server and what its start brings: the machine id made once, the
// count of starts (-1 once the registration went through) and the first-start notices that are due.
class UserIdentity
{
public:
    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &id) { m_machineId = id; }
    int runCount() const { return m_runCount; }
    void setRunCount(int count) { m_runCount = count; }
    // The support banner, on the first four starts.
    bool bannerDue() const { return m_bannerDue; }
    void setBannerDue(bool due) { m_bannerDue = due; }
    // The "About you" message, after the main window.
    bool aboutYouDue() const { return m_aboutYouDue; }
    void setAboutYouDue(bool due) { m_aboutYouDue = due; }

private:
    QString m_machineId;
    int m_runCount = 0;
    bool m_bannerDue = false;
    bool m_aboutYouDue = false;
};
