#include "gui/info/AboutYouNotice.h"

#include "core/settings/ServerConfig.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "core/settings/InfoTexts.h"

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

AboutYouNotice::AboutYouNotice(const ServerConfig &servers, const QIcon &icon, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("nobotherfrm"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Tremorlight - About you (the user)"));
    setFixedSize(Twips::px(8355), Twips::px(3060));
    if (!icon.isNull())
        setCursor(QCursor(icon.pixmap(32, 32)));

    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(Twips::px(90), Twips::px(60), Twips::px(8175), Twips::px(2550));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The message keeps its CR LF line ends; the box breaks lines at LF.
    Text1->setPlainText(InfoTexts::aboutYouMessage(InfoTexts::contactAddress(servers))
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    Label1 = new QLabel(QStringLiteral("This screen will not show again"), this);
    Label1->setGeometry(Twips::px(150), Twips::px(2730), Twips::px(2400), Twips::px(255));
    TextFit::fit(Label1);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}
