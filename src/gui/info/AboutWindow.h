#pragma once

#include <QWidget>

class LinkService;
class QLabel;
class ServerConfig;
class StatusModel;

// The About window: product name, the maker's site with its two links, the users on line, the version.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    // status: the users-on-line text; links: what the two links open through.
    AboutWindow(const ServerConfig &servers, const StatusModel &status, LinkService &links, QWidget *parent = nullptr);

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

    const ServerConfig &m_servers;
    const StatusModel &m_status;
    LinkService &m_links;
};
