#pragma once

#include <QWidget>

class Module1;
class QLabel;

// The About window: product name, the maker's site with its two links, the users on line, the version.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWindow(Module1 &module, QWidget *parent = nullptr);

    QLabel *m_siteLink = nullptr;          // the maker's site; opens its products page
    QLabel *m_versionLabel = nullptr;
    QLabel *m_productLabel = nullptr;
    QLabel *m_usersOnlineLabel = nullptr;  // users on line, as they were when the window was opened
    QLabel *m_supportLink = nullptr;       // support forum

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QString &address);

    Module1 &m;
};
