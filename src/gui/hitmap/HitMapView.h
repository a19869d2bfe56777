#pragma once

#include <QImage>
#include <QWidget>

class HitMap;
class QLabel;

// The hit map's map box: the world picture, the equator line, the six longitude bands, the
// dashes of the run, the selection frame and the arrow, all drawn into one image of its own. Moving the
// pointer over it reads that image's colour back as a magnitude.
class HitMapView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 393;
    static constexpr int kBoxHeight = 233;
    static constexpr int kPictureWidth = 391;
    static constexpr int kPictureHeight = 231;

    explicit HitMapView(HitMap &hits, QWidget *parent = nullptr);

    // The selection frame around a dash; hidden with a negative marker.
    void showFrame(int marker);
    void hideFrame();
    bool frameVisible() const { return m_frame >= 0; }
    void setArrowVisible(bool on);
    bool arrowVisible() const { return m_arrowVisible; }

    // What the box shows, in its own pixel coordinates (the picture's).
    const QImage &rendered() const { return m_image; }
    // The read-back text for a point of the box ("~ 7"), or empty over the white background.
    QString readBack(const QPoint &picturePoint) const;
    QLabel *hoverLabel() const { return m_hover; }

signals:
    // The pointer read a magnitude ("~ " and the step, 0 off the scale).
    void magnitudeRead(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void refresh();
    void drawBase();

    HitMap &m_hits;
    QImage m_picture;
    QImage m_base;     // picture, line, bands and the dashes drawn so far
    QImage m_image;    // m_base with the frame and the arrow
    QImage m_arrow;
    std::size_t m_drawn = 0;
    int m_frame = -1;
    bool m_arrowVisible = true;
    QLabel *m_hover;
};
