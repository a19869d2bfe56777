#pragma once

#include <QWidget>

class SquareColumn;

// The square bar's panel: paints the two columns of squares; everything else on it is a child control.
class SquarePanel : public QWidget
{
    Q_OBJECT
public:
    enum Which { Local = 1, World = 2 };
    // Twips inside the panel.
    static constexpr int kLocalLeft = 30;
    static constexpr int kWorldLeft = 600;
    static constexpr int kSquareWidth = 435;

    SquarePanel(const SquareColumn &local, const SquareColumn &world, QWidget *parent = nullptr);

    // Repaints one column's strip only.
    void columnChanged(int which);
    // Square i of a column in pixels; empty when it has no height.
    QRect squareRect(int which, int i) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const SquareColumn &column(int which) const;
    QRect strip(int which) const;

    const SquareColumn &m_local;
    const SquareColumn &m_world;
};
