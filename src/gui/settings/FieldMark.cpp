#include "gui/settings/FieldMark.h"

#include <QLineEdit>

void FieldMark::mark(QLineEdit *edit, const QString &why)
{
    // The field colour of the box's surroundings: the box's own may be tinted already.
    const QColor base = edit->parentWidget()->palette().color(QPalette::Active, QPalette::Base);
    const auto tint = [](int field, int red) { return (field * 3 + red * 2) / 5; };
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, QColor(tint(base.red(), 230), tint(base.green(), 40), tint(base.blue(), 40)));
    edit->setPalette(p);
    edit->setToolTip(why);
}

void FieldMark::clear(QLineEdit *edit)
{
    edit->setPalette(QPalette());
    edit->setToolTip(QString());
}
