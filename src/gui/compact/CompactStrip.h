#pragma once

#include "core/settings/SettingsCatalogue.h"
#include "gui/compact/CompactDisplay.h"

// What the short bar and the long tag share beyond CompactDisplay: a place kept in twips, the keys that move
// and size it, and the place stored under their own names.
class CompactStrip : public CompactDisplay
{
    Q_OBJECT
public:
    // Place in twips, as the keys and the stored settings see it.
    int leftTwips() const { return m_left; }
    int topTwips() const { return m_top; }
    int widthTwips() const { return m_width; }
    // The Settings dialog's "Bar Top" moves the strip (twips).
    void setBarTop(int twips);

protected:
    // `place` names the stored top, left and width; without a screen the keys see one `screenFallback` twips
    // wide.
    CompactStrip(const Services &services, WindowHub &hub, const QString &objectName,
                 const SettingsCatalogue::StripPlace &place, int left, int width, int screenFallback, QWidget *parent);

    void keyReleaseEvent(QKeyEvent *event) override;
    // Puts the window and its parts where the twips say.
    virtual void applyPlace() = 0;
    // Makes the strip wider (or narrower) by `delta` twips.
    virtual void resizeBy(int delta) = 0;
    // A released key after the shared ones, before the place is applied and stored.
    virtual void afterStripKey(int key);
    int screenWidthTwips() const;
    // The menu's last part: a separator, On Top, About (named `aboutName`) and Exit.
    void addMenuEnd(const char *aboutName);
    // Ticks On Top as stored.
    void readOnTop();
    // With "Save size and position".
    void storePlace();

    static constexpr int kStep = 50;
    static constexpr int kTagGap = 100;

    int m_left;
    int m_top = 0;
    int m_width;

private:
    SettingsCatalogue::StripPlace m_place;
    int m_screenFallback;
};
