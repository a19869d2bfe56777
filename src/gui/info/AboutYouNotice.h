#pragma once

#include <QWidget>

class ServerConfig;
class QIcon;
class QLabel;
class QPlainTextEdit;

// The "About you" message: asks users to tell the maker who they are.
class AboutYouNotice : public QWidget
{
    Q_OBJECT
public:
    // servers: where the contact address points; icon: the main window's icon, used as the mouse pointer.
    AboutYouNotice(const ServerConfig &servers, const QIcon &icon, QWidget *parent = nullptr);

    QPlainTextEdit *m_messageText = nullptr;
    QLabel *m_notAgainLabel = nullptr;
};
