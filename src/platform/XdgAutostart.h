#pragma once

#include "core/system/Autostart.h"

// The desktop session's autostart entry: $XDG_CONFIG_HOME/autostart/tremorlight.desktop.
class XdgAutostart : public Autostart
{
public:
    explicit XdgAutostart(const QString &fileName) : m_fileName(fileName) {}
    static QString defaultFileName();

    bool enable(const QString &program) override;
    bool disable() override;
    QString fileName() const { return m_fileName; }
    // The Exec value for a program path, quoted the way desktop entry files need it.
    static QString execValue(const QString &program);

private:
    QString m_fileName;
};
