#pragma once

#include <QGroupBox>
#include <array>

class QLabel;

// The "Current Map" strip: the city, the latitude, the longitude and the last change, each a caption and its
// value. A caption stands only beside a value (the city's and the last change's keep their room).
class CurrentMapFrame : public QGroupBox
{
    Q_OBJECT
public:
    enum Field { City, Latitude, Longitude, LastChange, FieldCount };

    explicit CurrentMapFrame(QWidget *parent);

    void setValue(int field, const QString &text);
    QString value(int field) const;

private:
    void layOut();

    std::array<QLabel *, FieldCount> m_captions{};
    std::array<QLabel *, FieldCount> m_values{};
};
