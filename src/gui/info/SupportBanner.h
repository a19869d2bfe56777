#pragma once

#include <QWidget>

class LinkService;
class QIcon;
class QLabel;
class ServerConfig;

// The support banner, shown after the main window on the first starts; its white panel opens the product page.
class SupportBanner : public QWidget
{
    Q_OBJECT
public:
    // links: what the panel opens the product page through; icon: the main window's icon.
    SupportBanner(const ServerConfig &servers, LinkService &links, const QIcon &icon, QWidget *parent = nullptr);

    QLabel *m_headingLabel = nullptr;
    QWidget *m_panel = nullptr;       // the white panel
    QLabel *m_headlineLink = nullptr; // inside the panel
    QLabel *m_noteLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ServerConfig &m_servers;
    LinkService &m_links;
};
