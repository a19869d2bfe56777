#pragma once

#include <QWidget>

class HitMap;
class HitMapView;
class QLabel;
class QTreeView;

// The hit map window: the map box, its labels, "First:" and "Last:", and the hit list that opens to the
// right. A fixed-size tool window; Esc or F4 hides it, H and S hide and show the arrow, the keypad's
// digits set its opacity.
class HitMapWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCollapsedWidthTwips = 6360;
    static constexpr int kExpandedWidthTwips = 8145;
    static constexpr int kClientHeight = 265;

    explicit HitMapWindow(HitMap &hits, QWidget *parent = nullptr);

    bool expanded() const;
    // The ">>" / "<<" toggle's click: opens or closes the list part.
    void toggleList();
    HitMapView *mapBox() const { return m_map; }
    QTreeView *listView() const { return m_list; }
    QLabel *readBackLabel() const { return m_readBack; }
    QLabel *listToggle() const { return m_toggle; }
    QLabel *rowTimeLabel() const { return m_rowTime; }

signals:
    // Hidden by Esc or F4: every "Hit map" check mark is to be cleared.
    void hidden();
    // Closed with the close box: the run's dashes and rows are gone.
    void unloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    void rowClicked(const QModelIndex &index);
    void updateLabels();
    void placeToggle();

    HitMap &m_hits;
    HitMapView *m_map;
    QLabel *m_readBack;
    QLabel *m_last;
    QLabel *m_first;
    QLabel *m_toggle;
    // The list part: the selected row's date and time over the hit list; there only while expanded.
    QWidget *m_listPart;
    QLabel *m_rowTime;
    QTreeView *m_list;
    bool m_placed = false;
};
