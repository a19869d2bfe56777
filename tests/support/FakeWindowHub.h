#pragma once

#include "gui/WindowHub.h"

#include <QStringList>

// Records what the windows ask of each other, one entry per call, and keeps the states they set.
class FakeWindowHub : public WindowHub
{
public:
    void showMainWindow() override { calls << QStringLiteral("showMainWindow"); }
    QWidget *mainWindow() override { return main; }
    void showSettings() override { calls << QStringLiteral("showSettings"); }
    void hideSettings() override { calls << QStringLiteral("hideSettings"); }
    void showHitMap() override;
    void hideHitMap() override;
    bool hitMapVisible() const override { return hitMap; }
    void showShortBar() override { calls << QStringLiteral("showShortBar"); }
    void showLongTag() override { calls << QStringLiteral("showLongTag"); }
    void unloadLongTag() override { calls << QStringLiteral("unloadLongTag"); }
    void showSquareBar() override { calls << QStringLiteral("showSquareBar"); }
    int activeBar() const override { return bar; }
    void setActiveBar(int value) override { bar = value; }
    void layoutActiveBar() override { calls << QStringLiteral("layoutActiveBar"); }
    void raiseSettingsButton() override { calls << QStringLiteral("raiseSettingsButton"); }
    void showAbout() override { calls << QStringLiteral("showAbout"); }
    void showLocalGraph() override { calls << QStringLiteral("showLocalGraph"); }
    void openFeltReport(bool summary, const QString &eventKey) override;
    void setAutoRefresh(bool on) override;
    bool autoRefresh() const override { return refreshOn; }

    QStringList calls;
    int bar = 0;
    bool hitMap = false;
    bool refreshOn = false;
    QWidget *main = nullptr;
};
