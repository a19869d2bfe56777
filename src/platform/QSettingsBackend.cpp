#include "platform/QSettingsBackend.h"

QSettingsBackend::QSettingsBackend()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Quillmere"), QStringLiteral("Tremorlight")))
{
    m_readOnly = m_settings->status() == QSettings::FormatError;
}

QSettingsBackend::QSettingsBackend(const QString &fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::NativeFormat))
{
    m_readOnly = m_settings->status() == QSettings::FormatError;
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

bool QSettingsBackend::remove(const QString &name)
{
    if (m_readOnly)
        return false;
    m_settings->remove(name);
    return commit();
}

bool QSettingsBackend::commit()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
