#pragma once

#include <QString>

class QWidget;

// The windows' way to reach each other: every window exists at most once, is created on first use and stays
// loaded. The program's builder implements it; window tests use a recording fake.
class WindowHub
{
public:
    virtual ~WindowHub() = default;

    virtual void showMainWindow() = 0;
    virtual QWidget *mainWindow() = 0;
    // The Settings dialog, modeless (its one-shot check timer starts each time).
    virtual void showSettings() = 0;
    // Hides the Settings dialog (the main window's Settings button was raised).
    virtual void hideSettings() {}
    virtual void showHitMap() = 0;
    virtual void hideHitMap() = 0;
    virtual bool hitMapVisible() const = 0;
    // The compact displays (the main window hides when one is active).
    virtual void showShortBar() = 0;
    virtual void showLongTag() = 0;
    virtual void unloadLongTag() = 0;
    virtual void showSquareBar() = 0;
    // Which compact display stands in for the main window: 0 none, 1 the short bar, 2 the long tag.
    virtual int activeBar() const = 0;
    virtual void setActiveBar(int bar) = 0;
    // Re-lays out the compact display in use (tag colours, "Colorize Bar tags").
    virtual void layoutActiveBar() = 0;
    // "Bar Top" was edited while the short bar or the long tag is in use: its top moves there.
    virtual void moveActiveBarTop(int /*twips*/) {}
    // Raises the main window's Settings toolbar button (the dialog was closed).
    virtual void raiseSettingsButton() = 0;
    virtual void showAbout() = 0;
    virtual void showLocalGraph() = 0;
    // The felt-report window, for the questionnaire or for the summary of reports, for one event key.
    virtual void openFeltReport(bool summary, const QString &eventKey) = 0;
    // The auto-refresh switch, mirrored by the main window's toolbar button 1 and the short bar's box.
    virtual void setAutoRefresh(bool on) = 0;
    virtual bool autoRefresh() const = 0;
};
