#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per user: the first start listens on a local socket in the user's runtime folder; a later
// start finds it there, asks it to come to the front and ends without touching any file.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role { First, Later };

    // The socket of this user's running copy: in the runtime folder, which only its owner can enter.
    static QString defaultName();

    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running copy, or tells the running one to come to the front and answers Later. Every wait
    // (for another start's check, for the running copy to answer) ends after waitMs.
    Role claim(int waitMs = 3000);
    QString name() const { return m_name; }
    bool listening() const;

signals:
    // A later start asked for the running copy's windows.
    void raiseRequested();

private:
    bool tellRunningCopy(int waitMs);
    void listen();
    void accept();

    QString m_name;
    QLocalServer *m_server = nullptr;
};
