#pragma once

#include "gui/WindowHub.h"

// The other windows, absent: for tools and tests that show one window alone.
class QuietWindowHub : public WindowHub
{
public:
    void showMainWindow() override {}
    QWidget *mainWindow() override { return nullptr; }
    void showSettings() override {}
    void showHitMap() override {}
    void hideHitMap() override {}
    bool hitMapVisible() const override { return false; }
    void showShortBar() override {}
    void showLongTag() override {}
    void unloadLongTag() override {}
    void showSquareBar() override {}
    int activeBar() const override { return m_bar; }
    void setActiveBar(int bar) override { m_bar = bar; }
    void layoutActiveBar() override {}
    void raiseSettingsButton() override {}
    void showAbout() override {}
    void showLocalGraph() override {}
    void openFeltReport(bool, const QString &) override {}
    void setAutoRefresh(bool on) override { m_on = on; }
    bool autoRefresh() const override { return m_on; }

private:
    bool m_on = false;

private:
    int m_bar = 0;
};
