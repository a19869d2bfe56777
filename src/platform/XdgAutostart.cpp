/*
 * Turns autostart on by writing a desktop entry and off by deleting it, so the file's presence is
 * the only state. enable() passes the program path through execValue() before placing it in the
 * Exec line.
 */
#include "platform/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

QString XdgAutostart::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/tremorlight.desktop");
}

QString XdgAutostart::execValue(const QString &program)
{
    // Inside double quotes, `"`, "`", "$" and "\" are escaped with a backslash; then, as in every string
    // value of a desktop entry, each backslash is written twice.
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Must follow the loop, so that the escaping backslashes are doubled too: a$b becomes a\$b,
    // then a\\$b. One backslash in the path ends up as four.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool XdgAutostart::enable(const QString &program)
{
    // QSaveFile does not create folders. A failure here shows up when the file cannot be opened.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tremorlight\n"
                                        "Comment=Watch the recent-earthquake lists of seismic networks\n"
                                        "Exec=%1\n"
                                        "Icon=tremorlight\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(execValue(program));
    file.write(text.toUtf8());
    // The entry replaces the old one only here. A failed write also makes commit() return false,
    // which is why write() goes unchecked.
    return file.commit();
}

bool XdgAutostart::disable()
{
    // An entry that is already absent counts as success.
    return !QFile::exists(m_fileName) || QFile::remove(m_fileName);
}
