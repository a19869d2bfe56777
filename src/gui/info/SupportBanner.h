#pragma once

#include <QWidget>

class Module1;
class QIcon;
class QLabel;

// The support banner, shown after the main window on the first starts; its white panel opens the product page.
class SupportBanner : public QWidget
{
    Q_OBJECT
public:
    // icon: the main window's icon.
    SupportBanner(Module1 &module, const QIcon &icon, QWidget *parent = nullptr);

    QLabel *m_headingLabel = nullptr;
    QWidget *m_panel = nullptr;       // the white panel
    QLabel *m_headlineLink = nullptr; // inside the panel
    QLabel *m_noteLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Module1 &m;
};
