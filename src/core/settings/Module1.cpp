#include "core/settings/Module1.h"

#include "core/alerts/LatestEventLine.h"
#include "core/feeds/EventTable.h"
#include "core/settings/Autostart.h"
#include "core/refresh/Clock.h"
#include "core/settings/SettingsBackend.h"
#include "core/stores/EventLogService.h"
#include "core/feeds/Zones.h"
#include "core/settings/SettingNumbers.h"
#include "core/settings/TextNumber.h"
#include "core/settings/InfoTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <random>

Module1::Module1(const Platform &platform, const DataFolders::Locations &locations, const ServerConfig &servers, QObject *parent)
    : QObject(parent),
      m_platform(platform),
      m_folders(locations),
      m_servers(servers),
      m_store(*platform.settings),
      m_settings(m_store),
      m_eventTable(new EventTable(this)),
      m_latestEvent(new LatestEventLine(this)),
      m_exit([] { QCoreApplication::exit(0); })
{
    Q_ASSERT(platform.settings && platform.inet && platform.clock);
    connect(&m_settings, &LiveSettings::changed, this, [this](LiveSettings::Setting s) {
        if (s == LiveSettings::StartWOS)
            applyStartWithWindows();
    });
}

Module1::~Module1() = default;

QString Module1::NewMachineId() const
{
    const QTime t = clock().now().time();
    std::mt19937 generator(unsigned(t.msecsSinceStartOfDay() / 1000));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const int id = int(uniform(generator) * 999999.0) + 1;
    return QString::number(qBound(1, id, 999999));
}

void Module1::LoadSettings()
{
    // 1. The machine id, made once. A stored text that is not the digits of an id is made again too.
    const QString macId = QStringLiteral("MacID");
    m_identity.setMachineId(m_store.ReadSetting(macId));
    const double id = SettingNumbers::fromText(macId, m_identity.machineId());
    if (id == 0 || m_identity.machineId() != QString::number(qint64(id))) {
        m_identity.setMachineId(NewMachineId());
        m_store.StoreSetting(macId, m_identity.machineId());
    }
    // 2. The Settings dialog comes to life hidden.
    emit settingsDialogNeeded();
    // 3. The main window loads while the boxes still hold their default values.
    emit mainWindowNeeded(m_store.ReadNumber(GridSetting()) != 0);
    // 4. Start counter.
    m_identity.setRunCount(int(m_store.ReadNumber(QStringLiteral("RunTime"))) + 1);
    m_store.StoreSetting(QStringLiteral("RunTime"), QString::number(m_identity.runCount()));
    // 5. The support banner, on the first four starts.
    const int shown = int(m_store.ReadNumber(QStringLiteral("ad")));
    if (shown < 4) {
        m_store.StoreSetting(QStringLiteral("ad"), TextNumber::withBlank(shown + 1));
        m_identity.setBannerDue(true);
    }
    // 13. The first-run message counter.
    const QString noBother = m_store.ReadSetting(QStringLiteral("noBother"));
    const double nb = TextNumber::value(noBother);
    m_identity.setAboutYouDue(InfoTexts::aboutYouDue(nb));
    if (nb == 0)
        m_store.StoreSetting(QStringLiteral("noBother"), QStringLiteral("2"));
    else if (nb == 2)
        m_store.StoreSetting(QStringLiteral("noBother"), QStringLiteral("1"));
    // 2, 6 to 12, 14 to 23: the boxes of the Settings dialog.
    m_settings.loadFromStore();
    // 18. The zone's index in the list; 0 when the text is not an entry.
    m_feed.setZoneIndex(qMax(0, Zones::indexOf(m_settings.text(LiveSettings::Area))));
    // 19. The start-up entry follows the box at every start.
    applyStartWithWindows();
    // 24. The "Show log" link.
    m_folders.chooseDataFolder();
    if (eventLog)
        eventLog->UpdateShowLogLink();
    else
        m_settings.setShowLogEnabled(QFileInfo::exists(m_folders.logPath()));
    // A settings file that could not be read is said once, when the main window can show it.
    const QString problem = m_platform.settings->problem();
    if (!problem.isEmpty())
        m_statusModel.reportProblem(problem);
}

void Module1::applyStartWithWindows()
{
    if (!m_platform.autostart)
        return;
    if (m_settings.ticked(LiveSettings::StartWOS))
        m_platform.autostart->enable(m_folders.locations().programFile);
    else
        m_platform.autostart->disable();
}

void Module1::SaveZone()
{
    m_settings.store(LiveSettings::Area);
}

void Module1::QuitProgram()
{
    m_eventTable->clearRows();
    m_latestEvent->clear();
    emit quitting();
    m_exit();
}
