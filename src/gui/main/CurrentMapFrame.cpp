#include "gui/main/CurrentMapFrame.h"

#include "gui/Twips.h"
#include "gui/main/ReportWidgets.h"

#include <QHBoxLayout>
#include <QLabel>

CurrentMapFrame::CurrentMapFrame(QWidget *parent) : QGroupBox(QStringLiteral(" Current Map "), parent)
{
    setObjectName(QStringLiteral("currentMapFrame"));
    const char *captions[FieldCount] = {"City:", "Latitude:", "Longitude:", "Last change:"};
    const char *names[FieldCount] = {"city", "latitude", "longitude", "lastChange"};
    for (int i = 0; i < FieldCount; ++i) {
        m_captions[i] = ReportWidgets::label(this, "", QLatin1String(captions[i]));
        m_captions[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("Caption"));
        m_captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ReportWidgets::keepRoomWhenHidden(m_captions[i]);
        m_values[i] = ReportWidgets::label(this, "", QString());
        m_values[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("Value"));
        m_values[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_captions[Latitude]->hide();
    m_captions[Longitude]->hide();
    layOut();
}

void CurrentMapFrame::layOut()
{
    const int gap = Twips::px(60);
    auto *mapRow = new QHBoxLayout(this);
    mapRow->setContentsMargins(gap, 0, gap, Twips::px(30));
    const int valueWidths[FieldCount] = {2700, 585, 585, 1380};
    for (int i = 0; i < FieldCount; ++i) {
        mapRow->addStretch(1);
        m_values[i]->setMinimumWidth(Twips::px(valueWidths[i]));
        mapRow->addWidget(m_captions[i]);
        mapRow->addWidget(m_values[i], i == City ? 4 : 0);
    }
    mapRow->addStretch(1);
}

void CurrentMapFrame::setValue(int field, const QString &text)
{
    m_values[field]->setText(text);
    m_captions[field]->setVisible(!text.isEmpty());
}

QString CurrentMapFrame::value(int field) const
{
    return m_values[field]->text();
}
