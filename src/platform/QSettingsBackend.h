#pragma once

#include "core/system/SettingsBackend.h"

#include <QSettings>
#include <memory>

// Settings in the user's configuration folder (an INI file on Linux), every value a string at the top level.
class QSettingsBackend : public SettingsBackend
{
public:
    // The program's own store: QSettings("Quillmere", "Tremorlight") in the native format.
    QSettingsBackend();
    // A store in the given file (tests).
    explicit QSettingsBackend(const QString &fileName);

    QString read(const QString &name) const override;
    bool write(const QString &name, const QString &value) override;

    QString problem() const override { return m_problem; }

    QString fileName() const { return m_settings->fileName(); }
    // A file that cannot be parsed is kept beside it as <file>.broken, and the store starts afresh. When it
    // cannot be kept, it is never written over: the store is then read-only.
    bool readOnly() const { return m_readOnly; }

private:
    // Moves an unparsable settings file out of the way; false when it is unparsable and stays.
    bool keepUnreadable(const QString &fileName);
    void checkOpened();
    bool commit();

    std::unique_ptr<QSettings> m_settings;
    bool m_readOnly = false;
    QString m_problem;
};
