#include "windows/main/DesignFont.h"

#include <QApplication>
#include <QStringList>

namespace {

QFont withFamilies(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font = QApplication::font();
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont DesignFont::standard()
{
    QFont font = QApplication::font();
    font.setPointSizeF(8.25);
    return font;
}

QFont DesignFont::arial(qreal pointSize, bool bold)
{
    return withFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                         QStringLiteral("DejaVu Sans")},
                        pointSize, bold);
}

QFont DesignFont::arialNarrow(qreal pointSize, bool bold)
{
    QFont font = withFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                               QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")},
                              pointSize, bold);
    font.setStretch(QFont::Condensed);
    return font;
}
