#include "core/startup/StartupLoad.h"

#include "core/feeds/FeedSelection.h"
#include "core/feeds/Zones.h"
#include "core/system/Clock.h"
#include "core/system/Autostart.h"
#include "core/settings/InfoTexts.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingNumbers.h"
#include "core/system/SettingsBackend.h"
#include "core/settings/SettingsStore.h"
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

QString StartupLoad::newMachineId() const
{
    const QTime t = m_parts.clock.now().time();
    std::mt19937 generator(unsigned(t.msecsSinceStartOfDay() / 1000));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const int id = int(uniform(generator) * 999999.0) + 1;
    return QString::number(qBound(1, id, 999999));
}

void StartupLoad::loadSettings(EventLogService *eventLog)
{
    SettingsStore &store = m_parts.store;
    LiveSettings &settings = m_parts.settings;
    UserIdentity &identity = m_parts.identity;
    // The machine id, made once. A stored text that is not the digits of an id is made again too.
    identity.setMachineId(store.readSetting(SettingsCatalogue::MachineId));
    const double id = SettingNumbers::fromText(SettingsCatalogue::MachineId, identity.machineId());
    if (id == 0 || identity.machineId() != QString::number(qint64(id))) {
        identity.setMachineId(newMachineId());
        store.storeSetting(SettingsCatalogue::MachineId, identity.machineId());
    }
    // The Settings dialog comes to life hidden, before anything reads its boxes.
    emit settingsDialogNeeded();
    // The main window loads while the boxes still hold their default values.
    emit mainWindowNeeded(store.readNumber(SettingsCatalogue::GridLines) != 0);
    // The start counter.
    identity.setRunCount(int(store.readNumber(SettingsCatalogue::RunCount)) + 1);
    store.storeNumber(SettingsCatalogue::RunCount, identity.runCount());
    // The support banner, on the first four starts.
    const int shown = int(store.readNumber(SettingsCatalogue::BannerShown));
    if (shown < 4) {
        store.storeNumber(SettingsCatalogue::BannerShown, shown + 1);
        identity.setBannerDue(true);
    }
    // The "About you" message counter.
    const double nb = store.readNumber(SettingsCatalogue::AboutYouCounter);
    identity.setAboutYouDue(InfoTexts::aboutYouDue(nb));
    if (nb == 0)
        store.storeNumber(SettingsCatalogue::AboutYouCounter, 2);
    else if (nb == 2)
        store.storeNumber(SettingsCatalogue::AboutYouCounter, 1);
    // The boxes of the Settings dialog, in their load order.
    settings.loadFromStore();
    // The zone's index in the list; 0 when the text is not an entry.
    m_parts.feed.setZoneIndex(qMax(0, Zones::indexOf(settings.text(LiveSettings::Area))));
    // The start-up entry follows the box at every start.
    applyStartWithWindows();
    // The "Show log" link, once the data folder is known.
    m_parts.folders.chooseDataFolder();
    if (eventLog)
        eventLog->updateShowLogLink();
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
