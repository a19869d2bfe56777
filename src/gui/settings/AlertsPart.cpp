#include "gui/settings/AlertsPart.h"

#include "core/alerts/HomePosition.h"
#include "core/alerts/AlertSettings.h"
#include "gui/settings/FieldMark.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QString degreesText(double v)
{
    return QString::number(v, 'g', 10);
}

} // namespace

AlertsPart::AlertsPart(AlertSettings &settings, QWidget *parent)
    : QGroupBox(QStringLiteral("Alerts"), parent), m_settings(settings)
{
    setObjectName(QStringLiteral("alertsPart"));
    m_everyNew = named(new QCheckBox(QStringLiteral("Alert on every new event"), this), "everyNewCheck");
    m_repeat = named(new QCheckBox(QStringLiteral("Repeat at every refresh"), this), "repeatCheck");
    m_homeEdits[0] = named(new QLineEdit(this), "homeLatitudeEdit");
    m_homeEdits[1] = named(new QLineEdit(this), "homeLongitudeEdit");
    m_homeEdits[0]->setPlaceholderText(QStringLiteral("35.68"));
    m_homeEdits[1]->setPlaceholderText(QStringLiteral("139.69"));
    m_homeEdits[0]->setAccessibleName(QStringLiteral("Home latitude"));
    m_homeEdits[1]->setAccessibleName(QStringLiteral("Home longitude"));
    m_zonePosition = named(new QPushButton(QStringLiteral("Use the zone's position"), this), "zonePositionButton");
    m_zonePosition->setAutoDefault(false);
    m_homeProblem = named(new QLabel(this), "homeProblemLabel");
    m_homeProblem->setWordWrap(true);
    QPalette problem = m_homeProblem->palette();
    problem.setColor(QPalette::WindowText, QColor(180, 0, 0));
    m_homeProblem->setPalette(problem);
    m_homeProblem->hide();
    m_withinKm = named(new QLineEdit(this), "withinKmEdit");
    m_withinKm->setAccessibleName(QStringLiteral("Only within km"));
    m_withinKm->setToolTip(QStringLiteral("0 or empty: anywhere"));
    m_anywhereFrom = named(new QLineEdit(this), "anywhereFromEdit");
    m_anywhereFrom->setAccessibleName(QStringLiteral("or anywhere from magnitude"));
    m_anywhereFrom->setToolTip(QStringLiteral("Empty: only within the distance"));
    m_byWindow = named(new QCheckBox(QStringLiteral("window and siren"), this), "alertWindowCheck");
    m_byDesktop = named(new QCheckBox(QStringLiteral("desktop notification"), this), "alertDesktopCheck");
    m_utc = named(new QCheckBox(QStringLiteral("Show times in UTC"), this), "utcCheck");
    m_realTime = named(new QCheckBox(QStringLiteral("Real-time events (EMSC)"), this), "realTimeCheck");
    m_realTime->setToolTip(QStringLiteral("Events the service pushes as they happen, besides the refresh"));

    auto *grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(m_everyNew, row++, 0, 1, 4);
    grid->addWidget(m_repeat, row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Home latitude"), this), row, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("longitude"), this), row++, 2, 1, 2);
    grid->addWidget(m_homeEdits[0], row, 0, 1, 2);
    grid->addWidget(m_homeEdits[1], row++, 2, 1, 2);
    grid->addWidget(m_homeProblem, row++, 0, 1, 4);
    grid->addWidget(m_zonePosition, row++, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Only within"), this), row, 0);
    grid->addWidget(m_withinKm, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("km, or anywhere from M"), this), row, 2);
    grid->addWidget(m_anywhereFrom, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Alert with:"), this), row++, 0, 1, 4);
    grid->addWidget(m_byWindow, row, 0, 1, 2);
    grid->addWidget(m_byDesktop, row++, 2, 1, 2);
    grid->addWidget(m_utc, row++, 0, 1, 4);
    grid->addWidget(m_realTime, row++, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    const auto ticks = [this](QCheckBox *box, AlertSettings::Setting s) {
        connect(box, &QCheckBox::toggled, this, [this, s](bool on) {
            if (!m_showing)
                m_settings.setTicked(s, on);
        });
    };
    ticks(m_everyNew, AlertSettings::EveryNew);
    ticks(m_repeat, AlertSettings::Repeat);
    ticks(m_byWindow, AlertSettings::AlertWindow);
    ticks(m_byDesktop, AlertSettings::AlertDesktop);
    ticks(m_utc, AlertSettings::TimesInUtc);
    ticks(m_realTime, AlertSettings::RealTimeEvents);
    connect(m_realTime, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            emit realTimeToggled(on);
    });
    const auto texts = [this](QLineEdit *edit, AlertSettings::Setting s) {
        connect(edit, &QLineEdit::textChanged, this, [this, s](const QString &text) {
            if (!m_showing)
                m_settings.setText(s, text.trimmed());
        });
    };
    texts(m_withinKm, AlertSettings::WithinKm);
    texts(m_anywhereFrom, AlertSettings::AnywhereFrom);
    // Checked as typed, stored when left: a number half typed is no home to keep.
    for (QLineEdit *edit : m_homeEdits) {
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!m_showing)
                homeEdited();
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            m_settings.storeHome(m_homeEdits[0]->text(), m_homeEdits[1]->text());
            emit homeChanged();
        });
    }
    connect(m_zonePosition, &QPushButton::clicked, this, &AlertsPart::zonePositionWanted);
    showValues();
}

void AlertsPart::showValues()
{
    m_showing = true;
    m_everyNew->setChecked(m_settings.ticked(AlertSettings::EveryNew));
    m_repeat->setChecked(m_settings.ticked(AlertSettings::Repeat));
    m_byWindow->setChecked(m_settings.ticked(AlertSettings::AlertWindow));
    m_byDesktop->setChecked(m_settings.ticked(AlertSettings::AlertDesktop));
    m_utc->setChecked(m_settings.ticked(AlertSettings::TimesInUtc));
    m_realTime->setChecked(m_settings.ticked(AlertSettings::RealTimeEvents));
    m_homeEdits[0]->setText(m_settings.text(AlertSettings::HomeLatitude));
    m_homeEdits[1]->setText(m_settings.text(AlertSettings::HomeLongitude));
    m_withinKm->setText(m_settings.text(AlertSettings::WithinKm));
    m_anywhereFrom->setText(m_settings.text(AlertSettings::AnywhereFrom));
    m_showing = false;
    homeEdited();
}

void AlertsPart::useZonePosition(const QString &zoneLatitude, const QString &zoneLongitudeWest)
{
    const std::optional<double> lat = HomePosition::decimalDegrees(zoneLatitude);
    const std::optional<double> west = HomePosition::decimalDegrees(zoneLongitudeWest);
    m_homeEdits[0]->setText(lat ? degreesText(*lat) : zoneLatitude.trimmed());
    m_homeEdits[1]->setText(west ? degreesText(*west == 0 ? 0.0 : -*west) : zoneLongitudeWest.trimmed());
    m_settings.storeHome(m_homeEdits[0]->text(), m_homeEdits[1]->text());
    emit homeChanged();
}

void AlertsPart::homeEdited()
{
    const HomePosition home = HomePosition::parse(m_homeEdits[0]->text(), m_homeEdits[1]->text());
    m_settings.setHomeUnusable(!home.isValid());
    markHome(home.problemBox() == HomePosition::Box::Latitude    ? 0
             : home.problemBox() == HomePosition::Box::Longitude ? 1
                                                                 : -1,
             home.problem());
    // Without a usable home the distance says nothing.
    m_withinKm->setEnabled(home.isSet());
    m_anywhereFrom->setEnabled(home.isSet());
    emit homeChanged();
}

void AlertsPart::markHome(int box, const QString &why)
{
    for (int i = 0; i < 2; ++i) {
        if (i == box)
            FieldMark::mark(m_homeEdits[i], why);
        else
            FieldMark::clear(m_homeEdits[i]);
    }
    m_homeProblem->setText(box < 0 ? QString() : why + QStringLiteral(" \u2014 the distance filter is off."));
    m_homeProblem->setVisible(box >= 0);
}
