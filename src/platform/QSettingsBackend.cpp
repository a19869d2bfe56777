#include "platform/QSettingsBackend.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kOrganisation = QStringLiteral("Quillmere");
const QString kApplication = QStringLiteral("Tremorlight");
} // namespace

QSettingsBackend::QSettingsBackend()
{
    // The user's own file is checked alone, and before anything opens it: Qt parses a settings file once a
    // process, and the system-wide defaults beside it are not ours to move.
    m_readOnly = !keepUnreadable(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
                                 + kOrganisation + u'/' + kApplication + QStringLiteral(".conf"));
    m_settings = std::make_unique<QSettings>(kOrganisation, kApplication);
    checkOpened();
}

QSettingsBackend::QSettingsBackend(const QString &fileName)
{
    m_readOnly = !keepUnreadable(fileName);
    m_settings = std::make_unique<QSettings>(fileName, QSettings::NativeFormat);
    checkOpened();
}

void QSettingsBackend::checkOpened()
{
    // A file that still cannot be parsed is never written over.
    if (m_settings->status() == QSettings::FormatError)
        m_readOnly = true;
    if (m_readOnly && m_problem.isEmpty())
        m_problem = QStringLiteral("Settings file unreadable: changes are not saved");
}

bool QSettingsBackend::keepUnreadable(const QString &fileName)
{
    if (QSettings(fileName, QSettings::NativeFormat).status() != QSettings::FormatError)
        return true;
    // Run on defaults and never saving again would lose every change without a word (a new machine id at every
    // start); so the file is kept for the user to look at, and a fresh one is started.
    const QString broken = fileName + QStringLiteral(".broken");
    const QString brokenName = QFileInfo(broken).fileName();
    if ((!QFileInfo::exists(broken) || QFile::remove(broken)) && QFile::rename(fileName, broken)) {
        m_problem = QStringLiteral("Settings file unreadable: kept as ") + brokenName
                    + QStringLiteral(", starting fresh");
        return true;
    }
    return false;
}

QString QSettingsBackend::read(const QString &name) const
{
    const QVariant v = m_settings->value(name);
    // A text with commas written by hand without quotes reads back as a list: join it again.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    // Another tool may have written a number; it reads as its decimal text.
    if (!v.isValid() || !v.canConvert<QString>())
        return QString();
    return v.toString();
}

bool QSettingsBackend::write(const QString &name, const QString &value)
{
    if (m_readOnly)
        return false;
    m_settings->setValue(name, value);
    return commit();
}

bool QSettingsBackend::commit()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
