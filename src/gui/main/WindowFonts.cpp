#include "gui/main/WindowFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

// The first installed family of the list; the windows are laid out for the narrow fonts they name, so a
// metric-compatible or condensed face stands in before a wide one.
QFont firstInstalled(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font = QApplication::font();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        // "X Condensed" is often the condensed width of family X rather than a family of its own.
        const bool condensed = family.endsWith(QLatin1String(" Condensed"));
        const QString base = condensed ? family.chopped(10) : family;
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
        if (condensed && installed.contains(base, Qt::CaseInsensitive)
            && QFontDatabase::styles(base).contains(QLatin1String("Condensed"), Qt::CaseInsensitive)) {
            font.setFamily(base);
            font.setStretch(QFont::Condensed);
            break;
        }
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont WindowFonts::standard()
{
    return firstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                           QStringLiteral("DejaVu Sans Condensed"), QApplication::font().family()},
                          8.25, false);
}

QFont WindowFonts::arial(qreal pointSize, bool bold)
{
    return firstInstalled({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                           QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans Condensed"),
                           QApplication::font().family()},
                          pointSize, bold);
}

QFont WindowFonts::arialNarrow(qreal pointSize, bool bold)
{
    return firstInstalled({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                           QStringLiteral("DejaVu Sans Condensed"), QApplication::font().family()},
                          pointSize, bold);
}
