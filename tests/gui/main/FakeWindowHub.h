#pragma once

#include "gui/WindowHub.h"

#include <QStringList>

// Records what the windows ask of each other, one entry per call.
class FakeWindowHub : public WindowHub
{
public:
    void showMainWindow() override { calls << QStringLiteral("showMainWindow"); }
    QWidget *mainWindow() override { return main; }
    void showSettings() override { calls << QStringLiteral("showSettings"); }
    void hideSettings() override { calls << QStringLiteral("hideSettings"); }
    void showHitMap() override { calls << QStringLiteral("showHitMap"); }
    void hideHitMap() override { calls << QStringLiteral("hideHitMap"); }
    bool hitMapVisible() const override { return false; }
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
    void setAutoRefresh(bool on) override { calls << QStringLiteral("setAutoRefresh %1").arg(on); }
    bool autoRefresh() const override { return false; }

    QStringList calls;
    int bar = 0;
    QWidget *main = nullptr;
};
