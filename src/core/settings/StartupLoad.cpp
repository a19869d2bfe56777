#include "core/settings/StartupLoad.h"

#include "core/feeds/FeedSelection.h"
#include "core/feeds/Zones.h"
#include "core/refresh/Clock.h"
#include "core/settings/Autostart.h"
#include "core/settings/InfoTexts.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingNumbers.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"
#include "core/settings/UserIdentity.h"
#include "core/status/StatusModel.h"
#include "core/stores/DataFolders.h"
#include "core/stores/EventLogService.h"

#include <QFileInfo>
#include <random>

StartupLoad::StartupLoad(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    connect(&m_parts.settings, &LiveSettings::changed, this, [this](LiveSettings::Setting s) {
        if (s == LiveSettings::StartWOS)
            applyStartWithWindows();
    });
}

QString StartupLoad::NewMachineId() const
{
    const QTime t = m_parts.clock.now().time();
    std::mt19937 generator(unsigned(t.msecsSinceStartOfDay() / 1000));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const int id = int(uniform(generator) * 999999.0) + 1;
    return QString::number(qBound(1, id, 999999));
}

void StartupLoad::LoadSettings(EventLogService *eventLog)
{
    SettingsStore &store = m_parts.store;
    LiveSettings &settings = m_parts.settings;
    UserIdentity &identity = m_parts.identity;
    // The machine id, made once. A stored text that is not the digits of an id is made again too.
    const QString macId = QStringLiteral("MacID");
    identity.setMachineId(store.ReadSetting(macId));
    const double id = SettingNumbers::fromText(macId, identity.machineId());
    if (id == 0 || identity.machineId() != QString::number(qint64(id))) {
        identity.setMachineId(NewMachineId());
        store.StoreSetting(macId, identity.machineId());
    }
    // The Settings dialog comes to life hidden.
    emit settingsDialogNeeded();
    // The main window loads while the boxes still hold their default values.
    emit mainWindowNeeded(store.ReadNumber(GridSetting()) != 0);
    // The start counter.
    identity.setRunCount(int(store.ReadNumber(QStringLiteral("RunTime"))) + 1);
    store.StoreSetting(QStringLiteral("RunTime"), QString::number(identity.runCount()));
    // The support banner, on the first four starts.
    const int shown = int(store.ReadNumber(QStringLiteral("ad")));
    if (shown < 4) {
        store.StoreSetting(QStringLiteral("ad"), TextNumber::withBlank(shown + 1));
        identity.setBannerDue(true);
    }
    // The first-run message counter.
    const QString noBother = store.ReadSetting(QStringLiteral("noBother"));
    const double nb = TextNumber::value(noBother);
    identity.setAboutYouDue(InfoTexts::aboutYouDue(nb));
    if (nb == 0)
        store.StoreSetting(QStringLiteral("noBother"), QStringLiteral("2"));
    else if (nb == 2)
        store.StoreSetting(QStringLiteral("noBother"), QStringLiteral("1"));
    // The boxes of the Settings dialog.
    settings.loadFromStore();
    // The zone's index in the list; 0 when the text is not an entry.
    m_parts.feed.setZoneIndex(qMax(0, Zones::indexOf(settings.text(LiveSettings::Area))));
    // The start-up entry follows the box at every start.
    applyStartWithWindows();
    // The "Show log" link.
    m_parts.folders.chooseDataFolder();
    if (eventLog)
        eventLog->UpdateShowLogLink();
    else
        settings.setShowLogEnabled(QFileInfo::exists(m_parts.folders.logPath()));
    // A settings file that could not be read is said once, when the main window can show it.
    const QString problem = m_parts.backend.problem();
    if (!problem.isEmpty())
        m_parts.status.reportProblem(problem);
}

void StartupLoad::applyStartWithWindows()
{
    if (!m_parts.autostart)
        return;
    if (m_parts.settings.ticked(LiveSettings::StartWOS))
        m_parts.autostart->enable(m_parts.folders.locations().programFile);
    else
        m_parts.autostart->disable();
}
