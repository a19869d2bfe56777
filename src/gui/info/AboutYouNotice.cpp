#include "gui/info/AboutYouNotice.h"

#include "core/settings/ServerConfig.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "core/settings/InfoTexts.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

AboutYouNotice::AboutYouNotice(const ServerConfig &servers, const QIcon &icon, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutYouNotice"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Tremorlight - About you (the user)"));
    setFixedSize(Twips::px(8355), Twips::px(3060));
    if (!icon.isNull())
        setCursor(QCursor(icon.pixmap(32, 32)));

    m_messageText = new QPlainTextEdit(this);
    m_messageText->setObjectName(QStringLiteral("messageText"));
    m_messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_messageText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The message keeps its CR LF line ends; the box breaks lines at LF.
    m_messageText->setPlainText(InfoTexts::aboutYouMessage(InfoTexts::contactAddress(servers))
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    m_notAgainLabel = new QLabel(QStringLiteral("This screen will not show again"), this);
    m_notAgainLabel->setObjectName(QStringLiteral("notAgainLabel"));
    m_notAgainLabel->resize(Twips::px(2400), m_notAgainLabel->sizeHint().height());
    TextFit::fit(m_notAgainLabel);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::px(90), Twips::px(60), Twips::px(90), Twips::px(60));
    column->setSpacing(Twips::px(90));
    column->addWidget(m_messageText, 1);
    column->addWidget(m_notAgainLabel);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}
